// TTimer: OnTimer every Interval milliseconds while Enabled, on a hidden window
// of its own, so nested message loops (menus, message boxes, modal forms) keep
// it running.
#pragma once

#include <windows.h>

#include "classlib/Classes.h"

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    // Only while it is armed: a zero interval or no handler never fires, and a
    // timer that says it is enabled must fire.
    bool Enabled() const { return enabled_ && armed_; }
    void SetEnabled(bool enabled);
    unsigned Interval() const { return interval_; }
    // Restarts the count when the timer runs.
    void SetInterval(unsigned milliseconds);
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);

private:
    void UpdateTimer();
    LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    bool enabled_ = true;
    bool armed_ = false;
    unsigned interval_ = 1000;
    TNotifyEvent onTimer_;
    HWND window_ = nullptr;
};
