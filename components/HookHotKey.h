// THookHotKey: system-wide hot keys registered on a hidden window of the
// component's own; every hot key pressed fires OnHotKey with the id it was
// registered under. The caller picks ids and chords and removes what it
// registered: the component keeps no list and unregisters nothing itself.
#pragma once

#include <windows.h>

#include <functional>

#include "classlib/Classes.h"
#include "classlib/ShortCut.h"

// Sender: the component; Index: the hot key's id.
using THotKeyEvent = std::function<void(TObject* Sender, int Index)>;

class THookHotKey : public TComponent {
public:
    // The owner must be a window control when Activate is on.
    explicit THookHotKey(TComponent* owner);
    ~THookHotKey() override;

    // On: the owner's window comes to the foreground before OnHotKey.
    bool Activate = true;
    THotKeyEvent OnHotKey;

    // True exactly when the system accepted the registration.
    bool AddHotKey(int Index, TShortCut shortCut);
    // False for an id that is not registered.
    bool RemoveHotKey(int Index);

    // The shortcut as RegisterHotKey's modifiers (MOD_ALT, MOD_CONTROL,
    // MOD_SHIFT) and virtual key.
    static void ShortCutToHotKey(TShortCut shortCut, UINT& modifiers, UINT& virtualKey);

    HWND WindowHandle() const { return window_; }

protected:
    virtual void DoHotKey(int Index);

private:
    LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
};
