// The mouse-hook library: a system-wide WH_MOUSE hook that tells one window of
// the main program about every mouse event on the desktop. It runs inside
// other programs' threads, so it allocates nothing and locks nothing.
#include <windows.h>

namespace {

constexpr UINT WM_MOUSEHOOKNOTIFY = WM_USER + 100;

// How long a hooked thread waits for the main program. The main program can be
// blocked for seconds (waiting for an editor it started to become ready); a
// short bounded send keeps every other program's mouse responsive meanwhile.
constexpr UINT NotifyTimeoutMs = 50;

// One copy for every process that maps the library: the hook procedure running
// in another program reads what SetHook stored in the main program.
struct SharedData {
  HHOOK HookHandle;
  HWND NotifyWindow;
};

}  // namespace

__attribute__((section("my_share"), shared)) SharedData my_share = {nullptr, nullptr};
static_assert(sizeof(SharedData) == 8, "the shared section holds two 32-bit fields");

static HINSTANCE ModuleInstance = nullptr;

extern "C" {

LRESULT CALLBACK hovletProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(my_share.NotifyWindow, WM_MOUSEHOOKNOTIFY, wParam, 0,
                        SMTO_ABORTIFHUNG | SMTO_NORMAL, NotifyTimeoutMs, &ignored);
  }
  return CallNextHookEx(my_share.HookHandle, code, wParam, lParam);
}

__declspec(dllexport) BOOL __cdecl SetHook(HWND window) {
  my_share.NotifyWindow = window;
  my_share.HookHandle = SetWindowsHookExA(WH_MOUSE, hovletProc, ModuleInstance, 0);
  return my_share.HookHandle != nullptr ? 1 : 0;
}

__declspec(dllexport) BOOL __cdecl UnHook() {
  if (my_share.HookHandle == nullptr) return 0;
  return UnhookWindowsHookEx(my_share.HookHandle);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD /*reason*/, LPVOID /*reserved*/) {
  ModuleInstance = instance;
  return TRUE;
}

}  // extern "C"
