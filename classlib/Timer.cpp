#include "Timer.h"

#include "Application.h"

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    // It only ever gets WM_TIMER.
    window_ = AllocateHWnd([this](HWND h, UINT m, WPARAM w, LPARAM l) { return WndProc(h, m, w, l); }, true);
}

TTimer::~TTimer() {
    KillTimer(window_, 1);
    DeallocateHWnd(window_);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    KillTimer(window_, 1);
    armed_ = false;
    if (!enabled_ || interval_ == 0 || !onTimer_) return;
    if (!SetTimer(window_, 1, interval_, nullptr)) throw EInvalidOperation("タイマーが足りません");
    armed_ = true;
}

LRESULT TTimer::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) {
        // Guarded here, so that one failing tick is shown and the next one comes.
        try {
            if (onTimer_) {
                TNotifyEvent handler = onTimer_;  // the handler may replace itself
                handler(this);
            }
        } catch (...) {
            HandleCallbackException(this);
        }
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}
