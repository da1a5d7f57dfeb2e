#include "ui/WinHelpers.h"

#include "classlib/Application.h"
#include "engine/SettingsFile.h"
#include "engine/TargetWindow.h"
#include "ui/MainForm.h"

void BringToTopAttached(HWND window) {
    const DWORD windowThread = GetWindowThreadProcessId(window, nullptr);
    const DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    if (windowThread == foregroundThread) {
        BringWindowToTop(window);
        return;
    }
    AttachThreadInput(windowThread, foregroundThread, TRUE);
    BringWindowToTop(window);
    AttachThreadInput(windowThread, foregroundThread, FALSE);
}

bool MainWindowShown() { return PlZorveMain->Visible() && !IsIconic(Application->Handle()); }

void FocusOwnApplication() { SetForegroundWindow(Application->Handle()); }

void BringProgramForward() {
    const HWND app = Application->Handle();
    if (MainWindowShown())
        BringToTopAttached(app);
    else
        SetForegroundWindow(app);
}

void RestoreTargetFocus() {
    if (!MainWindowShown()) SetForegroundWindow(FindTargetWindow());
}

void ApplyMenuImages() {
    TPlZorveMain& m = *PlZorveMain;
    const bool shown = m.PopupMenu1->Images() == m.IL_ToolBt;
    if (shown == MenuImg) return;
    TCustomImageList* images = MenuImg ? m.IL_ToolBt : nullptr;
    // The application bar without a menu bar has freed MainMenu1.
    if (m.MainMenu1) m.MainMenu1->SetImages(images);
    for (TMenu* menu : {m.PopupMenu1, m.PopupMenu2, m.PopupMenu3, m.PopupMenu4, m.PopupMenu5, m.PopupMenu6})
        menu->SetImages(images);
}

bool AppHelpHandler(WORD Command, ULONG_PTR Data, bool& CallHelp) {
    if (Command == HELP_CONTEXT && Data == 0) CallHelp = false;
    return true;
}

namespace {

struct OwnedPopups {
    HWND owner;
    HWND newOwner;
};

BOOL CALLBACK HandOverTopmostPopup(HWND w, LPARAM p) {
    const auto* o = reinterpret_cast<const OwnedPopups*>(p);
    if (GetWindow(w, GW_OWNER) == o->owner && (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST))
        SetWindowLongPtrA(w, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(o->newOwner));
    return TRUE;
}

bool IsTopmost(HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

}  // namespace

// Wine keeps the topmost state of a window that owns topmost pop-ups (the tool
// bars' tooltips) as it is: they go to the application window first, where they
// float above the main window all the same. A pop-up made while the window was
// topmost still holds it there; the window lets go of its owner for that moment.
void SetMainFormOnTop(bool on) {
    HWND main = PlZorveMain->Handle();
    HWND app = Application->Handle();
    OwnedPopups popups{main, app};
    EnumThreadWindows(GetCurrentThreadId(), HandOverTopmostPopup, reinterpret_cast<LPARAM>(&popups));
    SetWindowPos(main, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (on || !IsTopmost(main)) return;
    HWND owner = GetWindow(main, GW_OWNER);
    SetWindowLongPtrA(main, GWLP_HWNDPARENT, 0);
    SetWindowPos(main, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowLongPtrA(main, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}
