#include "ui/WinHelpers.h"

#include "classlib/Application.h"
#include "engine/SettingsFile.h"
#include "engine/TargetWindow.h"
#include "ui/Unit1.h"
#undef SendMessage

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

void FocusOwnApplication() { SetForegroundWindow(Application->Handle()); }

void RestoreTargetFocus() {
    if (!PlZorveMain->Visible() || IsIconic(Application->Handle())) SetForegroundWindow(FindTargetWindow());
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

void SetMainFormOnTop(bool on) {
    SetWindowPos(PlZorveMain->Handle(), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
