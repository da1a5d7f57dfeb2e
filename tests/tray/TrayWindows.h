// Wine's notification area as a user sees it, and the other windows the tray
// tests need: every tray icon window, real clicks at a screen point, and a
// window of another thread in front.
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
