// The hook library as the main program sees it: its file, its exports and the
// notifications it sends.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr UINT WM_MOUSEHOOKNOTIFY = WM_USER + 100;

std::string ExeFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path);
  return s.substr(0, s.find_last_of('\\') + 1);
}

std::string LibraryPath() { return ExeFolder() + "Plzhovlet.dll"; }

// Just enough of a PE reader to look at the export directory and the sections.
struct PeImage {
  std::vector<char> bytes;
  const IMAGE_NT_HEADERS32* nt = nullptr;

  explicit PeImage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (bytes.size() < sizeof(IMAGE_DOS_HEADER)) return;
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
    nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(bytes.data() + dos->e_lfanew);
  }
  const IMAGE_SECTION_HEADER* Sections() const { return IMAGE_FIRST_SECTION(nt); }
  int SectionCount() const { return nt->FileHeader.NumberOfSections; }
  const IMAGE_SECTION_HEADER* Section(const char* name) const {
    for (int i = 0; i < SectionCount(); ++i)
      if (std::strncmp(reinterpret_cast<const char*>(Sections()[i].Name), name, 8) == 0) return &Sections()[i];
    return nullptr;
  }
  const char* At(DWORD rva) const {
    for (int i = 0; i < SectionCount(); ++i) {
      const auto& s = Sections()[i];
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.Misc.VirtualSize)
        return bytes.data() + s.PointerToRawData + (rva - s.VirtualAddress);
    }
    return nullptr;
  }
};

TEST(HookLibraryFile, IsA32BitLibraryWithNamedAndNumberedExports) {
  PeImage pe(LibraryPath());
  ASSERT_NE(pe.nt, nullptr) << LibraryPath();
  EXPECT_EQ(pe.nt->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
  EXPECT_TRUE(pe.nt->FileHeader.Characteristics & IMAGE_FILE_DLL);

  const auto& dir = pe.nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  auto exp = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(pe.At(dir.VirtualAddress));
  ASSERT_NE(exp, nullptr);
  EXPECT_STREQ(pe.At(exp->Name), "hovlet.dll");
  EXPECT_EQ(exp->Base, 3u);
  EXPECT_EQ(exp->NumberOfFunctions, 3u);

  std::map<std::string, DWORD> ordinals;
  auto names = reinterpret_cast<const DWORD*>(pe.At(exp->AddressOfNames));
  auto index = reinterpret_cast<const WORD*>(pe.At(exp->AddressOfNameOrdinals));
  for (DWORD i = 0; i < exp->NumberOfNames; ++i) ordinals[pe.At(names[i])] = exp->Base + index[i];
  const std::map<std::string, DWORD> expected = {{"hovletProc", 3}, {"SetHook", 4}, {"UnHook", 5}};
  EXPECT_EQ(ordinals, expected);
}

TEST(HookLibraryFile, SharedSectionHoldsEightInitialisedBytes) {
  PeImage pe(LibraryPath());
  ASSERT_NE(pe.nt, nullptr);
  const IMAGE_SECTION_HEADER* s = pe.Section("my_share");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Misc.VirtualSize, 8u);
  const DWORD flags = IMAGE_SCN_CNT_INITIALIZED_DATA | IMAGE_SCN_MEM_READ | IMAGE_SCN_MEM_WRITE | IMAGE_SCN_MEM_SHARED;
  EXPECT_EQ(s->Characteristics & flags, flags);
  EXPECT_EQ(s->Characteristics & IMAGE_SCN_MEM_EXECUTE, 0u);
}

TEST(HookLibraryFile, CarriesItsModuleDescription) {
  const std::string path = LibraryPath();
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, info.data()));
  char* text = nullptr;
  UINT len = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\StringFileInfo\\041103A4\\FileDescription", reinterpret_cast<void**>(&text), &len));
  EXPECT_STREQ(text, "hovlet DLL");
}

// The library loaded as the main program loads it, with a window that counts
// the notifications it gets.
class HookLibrary : public ::testing::Test {
 protected:
  using SetHookFn = BOOL(__cdecl*)(HWND);
  using UnHookFn = BOOL(__cdecl*)();
  using ProcFn = LRESULT(CALLBACK*)(int, WPARAM, LPARAM);

  static inline std::map<WPARAM, int> received;

  static LRESULT CALLBACK WndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_MOUSEHOOKNOTIFY) {
      ++received[wp];
      return 0;
    }
    return DefWindowProcA(w, m, wp, lp);
  }

  template <class F>
  F Bind(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  }

  void SetUp() override {
    library = LoadLibraryA(LibraryPath().c_str());
    ASSERT_NE(library, nullptr);
    SetHook = Bind<SetHookFn>("SetHook");
    UnHook = Bind<UnHookFn>("UnHook");
    Proc = Bind<ProcFn>("hovletProc");
    ASSERT_TRUE(SetHook && UnHook && Proc);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "HookTestReceiver";
    RegisterClassA(&wc);
    window = CreateWindowExA(0, "HookTestReceiver", "receiver", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    received.clear();
  }
  void TearDown() override {
    if (window) DestroyWindow(window);
  }

  // Pumps messages until `done` holds or the bound runs out.
  template <class F>
  bool PumpUntil(F done, int seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      if (done()) return true;
    }
    return false;
  }

  HMODULE library = nullptr;
  SetHookFn SetHook = nullptr;
  UnHookFn UnHook = nullptr;
  ProcFn Proc = nullptr;
  HWND window = nullptr;
};

TEST_F(HookLibrary, InstallAndRemove) {
  EXPECT_EQ(UnHook(), 0) << "nothing installed yet";
  EXPECT_EQ(SetHook(window), 1);
  EXPECT_NE(UnHook(), 0);
  EXPECT_EQ(UnHook(), 0) << "the stale handle is passed on and refused";
}

TEST_F(HookLibrary, ActionCodesNotifyAndOtherCodesDoNot) {
  ASSERT_EQ(SetHook(window), 1);
  MOUSEHOOKSTRUCT info = {};
  Proc(-1, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(received[WM_MOUSEMOVE], 0);
  Proc(HC_ACTION, WM_LBUTTONDOWN, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(received[WM_LBUTTONDOWN], 1);
  UnHook();
}

TEST_F(HookLibrary, MouseMovesInAnotherProgramReachTheWindow) {
  ASSERT_EQ(SetHook(window), 1);
  std::string cmd = "\"" + ExeFolder() + "hook_mouse_mover.exe\"";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  ASSERT_TRUE(CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  bool got = PumpUntil([] { return received[WM_MOUSEMOVE] > 0; }, 20);
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 5000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  UnHook();
  EXPECT_TRUE(got) << "no WM_MOUSEHOOKNOTIFY with WM_MOUSEMOVE from the other program";
}

}  // namespace
