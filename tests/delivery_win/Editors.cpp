#include "Editors.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct FindByProcess {
    DWORD Pid;
    const char* ClassName;
    bool Visible = true;
    HWND Found = nullptr;
};

BOOL CALLBACK TestWindow(HWND hwnd, LPARAM lp) {
    auto* f = reinterpret_cast<FindByProcess*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char name[256] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (pid != f->Pid || lstrcmpiA(name, f->ClassName) != 0 || (f->Visible && !IsWindowVisible(hwnd))) return TRUE;
    f->Found = hwnd;
    return FALSE;
}

HeldKey* PendingRelease = nullptr;

void CALLBACK ReleasePending(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (PendingRelease) PendingRelease->Release();
    PendingRelease = nullptr;
}

HWND FindProcessWindow(DWORD pid, const char* className, bool visible = true) {
    FindByProcess f{pid, className, visible};
    EnumWindows(TestWindow, reinterpret_cast<LPARAM>(&f));
    return f.Found;
}

std::string WindowText(HWND hwnd) {
    const int n = static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
    std::vector<char> buf(n + 2);
    SendMessageA(hwnd, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
    return buf.data();
}

}  // namespace

bool PumpUntil(const std::function<bool()>& pred, DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (pred()) return true;
        const DWORD spent = GetTickCount() - start;
        if (spent >= ms) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(20, ms - spent), QS_ALLINPUT);
    }
}

void Pump(DWORD ms) { PumpUntil([] { return false; }, ms); }

std::string ExeFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of('\\') + 1);
}

bool EditorProcess::Launch(const std::string& commandLine) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::string cmd = commandLine;
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_)) return false;
    WaitForInputIdle(pi_.hProcess, 10000);
    return true;
}

bool EditorProcess::StartTestEditor(const std::string& title) {
    if (!Launch("\"" + ExeFolder() + "delivery_test_editor.exe\" " + title)) return false;
    PumpUntil([&] { return (main_ = FindProcessWindow(pi_.dwProcessId, "PzTestEditor")) != nullptr; }, 10000);
    if (!main_) return false;
    edit_ = GetDlgItem(main_, 1);
    log_ = GetDlgItem(main_, 2);
    return edit_ && log_;
}

bool EditorProcess::StartNotepad() {
    if (!Launch("notepad.exe")) return false;
    PumpUntil([&] { return (main_ = FindProcessWindow(pi_.dwProcessId, "Notepad")) != nullptr; }, 10000);
    if (!main_) return false;
    edit_ = FindWindowExA(main_, nullptr, "Edit", nullptr);
    return edit_ != nullptr;
}

bool EditorProcess::StartWindow(const std::string& className, DWORD style, DWORD exStyle) {
    char args[64];
    std::snprintf(args, sizeof args, " --window %lx %lx ", static_cast<unsigned long>(style),
                  static_cast<unsigned long>(exStyle));
    if (!Launch("\"" + ExeFolder() + "delivery_test_editor.exe\"" + args + className)) return false;
    PumpUntil([&] { return (main_ = FindProcessWindow(pi_.dwProcessId, className.c_str(), false)) != nullptr; }, 10000);
    return main_ != nullptr;
}

void EditorProcess::Stop() {
    if (!pi_.hProcess) return;
    // Neither editor keeps anything worth saving, and a closing window costs
    // Wine two seconds without a window manager.
    TerminateProcess(pi_.hProcess, 1);
    WaitForSingleObject(pi_.hProcess, 5000);
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
    pi_ = {};
    main_ = edit_ = log_ = nullptr;
}

std::string EditorProcess::Text() const { return WindowText(edit_); }

std::pair<int, int> EditorProcess::Selection() const {
    const DWORD sel = static_cast<DWORD>(SendMessageA(edit_, EM_GETSEL, 0, 0));
    return {LOWORD(sel), HIWORD(sel)};
}

std::string EditorProcess::BeforeCaret() const {
    const std::string text = Text();
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    wide.resize(std::min<std::size_t>(wide.size(), Selection().first));
    std::string out(wide.size() * 2 + 1, '\0');
    out.resize(WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), out.data(),
                                   static_cast<int>(out.size()), nullptr, nullptr));
    return out;
}

void EditorProcess::SetText(const std::string& text) const {
    SendMessageA(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void EditorProcess::Select(int start, int end) const { SendMessageA(edit_, EM_SETSEL, start, end); }

std::string EditorProcess::Log() const { return WindowText(log_); }

void EditorProcess::ClearLog() const { SendMessageA(log_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("")); }

HeldKey::HeldKey(BYTE vk) : vk_(vk) {
    keybd_event(vk, static_cast<BYTE>(MapVirtualKeyA(vk, 0)), 0, 0);
    // Wine may answer GetAsyncKeyState from a thread's copy of the key state for
    // 50 ms; a user's key is down far longer than that before a command.
    Sleep(100);
}

void HeldKey::Release() {
    if (PendingRelease == this) PendingRelease = nullptr;
    if (!down_) return;
    down_ = false;
    keybd_event(vk_, static_cast<BYTE>(MapVirtualKeyA(vk_, 0)), KEYEVENTF_KEYUP, 0);
}

void ReleaseAfter(HeldKey& key, UINT ms) {
    PendingRelease = &key;
    SetTimer(nullptr, 0, ms, ReleasePending);
}
