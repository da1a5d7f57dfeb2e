#include "tests/tray/TrayWindows.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/driver/Driver.h"

namespace {

BOOL CALLBACK CollectIcon(HWND w, LPARAM lp) {
    if (pzdriver::ClassOf(w) == "__winex11_tray_icon" && IsWindowVisible(w))
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
    return TRUE;
}

// An icon window can be top-level or nested in a tray window, so both the window and its
// descendants are tested.
BOOL CALLBACK SearchTopLevel(HWND w, LPARAM lp) {
    CollectIcon(w, lp);
    EnumChildWindows(w, CollectIcon, lp);
    return TRUE;
}

}  // namespace

std::vector<HWND> TrayIconWindows() {
    std::vector<HWND> found;
    EnumWindows(SearchTopLevel, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND NewTrayIconWindow(const std::vector<HWND>& before) {
    for (HWND w : TrayIconWindows())
        if (std::find(before.begin(), before.end(), w) == before.end()) return w;
    return nullptr;
}

// The assertion returns early when there is no notify window. SendMessageA returns only after the
// handler has run, so a caller can check the effect at once.
void ShellSays(const TTaskTray* tray, UINT mouseMessage) {
    ASSERT_NE(TrayNotifyWindow, nullptr);
    SendMessageA(TrayNotifyWindow->Handle(), WM_TASKTRAY, static_cast<WPARAM>(tray->IconID()), mouseMessage);
}

RefusingShell::RefusingShell()
    : shell_([this] {
          WNDCLASSA wc{};
          wc.lpfnWndProc = Proc;
          wc.hInstance = GetModuleHandleA(nullptr);
          wc.lpszClassName = "Shell_TrayWnd";
          RegisterClassA(&wc);
          // Hidden, and above the real one in the order the shell's functions search.
          HWND w = CreateWindowExA(0, wc.lpszClassName, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   wc.hInstance, nullptr);
          SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
          return w;
      }) {}

// Messages other than NIM_ADD and NIM_MODIFY give 0, as they are forwarded and not counted.
int RefusingShell::Refused(DWORD message) const {
    return message == NIM_ADD ? adds_.load() : message == NIM_MODIFY ? modifies_.load() : 0;
}

// FALSE is the shell's answer for failure, so the sender's Shell_NotifyIcon call fails. A
// NIM_DELETE still reaches the real shell, so an icon added earlier can be removed.
LRESULT CALLBACK RefusingShell::Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_COPYDATA) return DefWindowProcA(w, msg, wp, lp);
    auto* self = reinterpret_cast<RefusingShell*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    if (!self || !data) return FALSE;
    switch (data->dwData) {
        case NIM_ADD: ++self->adds_; return FALSE;
        case NIM_MODIFY: ++self->modifies_; return FALSE;
        default:
            // The next window of the class is the real shell's.
            if (HWND real = FindWindowExA(nullptr, w, "Shell_TrayWnd", nullptr)) return SendMessageA(real, msg, wp, lp);
            return FALSE;
    }
}
