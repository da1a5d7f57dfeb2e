#include "components/HookHotKey.h"

#include "classlib/Application.h"
#include "classlib/Controls.h"

THookHotKey::THookHotKey(TComponent* owner) : TComponent(owner) {
    window_ = AllocateHWnd([this](HWND h, UINT m, WPARAM w, LPARAM l) { return WndProc(h, m, w, l); });
}

// Registrations still held die with the window.
THookHotKey::~THookHotKey() { DeallocateHWnd(window_); }

void THookHotKey::ShortCutToHotKey(TShortCut shortCut, UINT& modifiers, UINT& virtualKey) {
    virtualKey = shortCut & scKeyMask;
    modifiers = 0;
    if (shortCut & scAlt) modifiers |= MOD_ALT;
    if (shortCut & scShift) modifiers |= MOD_SHIFT;
    if (shortCut & scCtrl) modifiers |= MOD_CONTROL;
}

bool THookHotKey::AddHotKey(int Index, TShortCut shortCut) {
    UINT modifiers = 0;
    UINT key = 0;
    ShortCutToHotKey(shortCut, modifiers, key);
    return RegisterHotKey(window_, Index, modifiers, key) != FALSE;
}

bool THookHotKey::RemoveHotKey(int Index) { return UnregisterHotKey(window_, Index) != FALSE; }

void THookHotKey::DoHotKey(int Index) {
    if (!OnHotKey) return;
    if (Activate) {
        if (auto* control = dynamic_cast<TWinControl*>(Owner())) SetForegroundWindow(control->Handle());
    }
    THotKeyEvent handler = OnHotKey;  // the handler may replace itself
    handler(this, Index);
}

LRESULT THookHotKey::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_HOTKEY) return DefWindowProcA(hwnd, msg, wParam, lParam);
    // Shown here with this component as the sender; the next hot key still comes.
    try {
        DoHotKey(static_cast<int>(wParam));
    } catch (...) {
        HandleCallbackException(this);
    }
    return 0;
}
