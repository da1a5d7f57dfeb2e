// Wine's notification area as a user sees it, and the other windows the tray
// tests need: every tray icon window, real clicks at a screen point, a window
// of another thread in front, and a notification area that refuses icons.
#pragma once

#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

#include "classlib/Controls.h"

// The icon windows ("__winex11_tray_icon") of the tray, any process's.
std::vector<HWND> TrayIconWindows();
// An icon window that is not among `before`, or 0.
HWND NewTrayIconWindow(const std::vector<HWND>& before);
// A real press and release of the button at a screen point.
void ClickScreen(POINT p, TMouseButton button);

// A visible window of a thread of its own, brought to the front.
class OtherThreadWindowInFront {
public:
    OtherThreadWindowInFront();
    ~OtherThreadWindowInFront();
    OtherThreadWindowInFront(const OtherThreadWindowInFront&) = delete;
    OtherThreadWindowInFront& operator=(const OtherThreadWindowInFront&) = delete;
    HWND Window() const { return window_; }

private:
    std::thread thread_;
    std::atomic<HWND> window_ = nullptr;
    std::atomic<DWORD> threadId_ = 0;
};

// A shell that refuses every icon added or changed while the object lives, as
// one does before its notification area exists or after it was rebuilt
// without the icon. The shell's functions hand each request to the first
// window of the class "Shell_TrayWnd"; this one, of a thread of its own, comes
// before the real one and answers the adds and changes with FALSE. Deletions
// go on to the real one, so that no icon is left behind there.
class RefusingShell {
public:
    RefusingShell();
    ~RefusingShell();
    RefusingShell(const RefusingShell&) = delete;
    RefusingShell& operator=(const RefusingShell&) = delete;
    // How many requests of the kind (NIM_ADD, NIM_MODIFY) it refused.
    int Refused(DWORD message) const;

private:
    static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
    std::thread thread_;
    std::atomic<HWND> window_ = nullptr;
    std::atomic<DWORD> threadId_ = 0;
    std::atomic<int> adds_ = 0, modifies_ = 0;
};
