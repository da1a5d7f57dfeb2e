// The main window and its tray icon: the wrap-mode indicators (two grouped
// tool buttons, three menu toggles and the mode icon in the tray and on the
// application), the tray icon's clicks and menu, and closing to the tray.
#include <windows.h>

#include "classlib/Application.h"
#include "engine/SettingsFile.h"
#include "engine/TargetWindow.h"
#include "ui/BusyFlags.h"
#include "ui/MainForm.h"

namespace {

bool ApplicationMinimized() { return IsIconic(Application->Handle()) != FALSE; }

}  // namespace

void TPlZorveMain::UpdateHasamiModeUI() {
    if (HasamiMode) {
        TB_Hasami_On->SetDown(true);
        TB_Hasami_Off->SetDown(false);
    } else {
        TB_Hasami_Off->SetDown(true);
        TB_Hasami_On->SetDown(false);
    }
    UpdateModeIcon();
}

// A shell that refuses the tray's refresh stops neither the caller (a wrap
// paste among them) nor the task-bar icon; the refusal waits for TellTrayRefusal.
void TPlZorveMain::UpdateModeIcon() {
    TIcon icon;
    MyAppIcons->GetIcon(HasamiMode ? 1 : 0, icon);
    trayRefusal_.clear();
    try {
        if (TaskTray1) TaskTray1->SetIcon(&icon);
    } catch (const EInvalidOperation& e) {
        trayRefusal_ = e.Message();
    }
    Application->SetIcon(icon);
}

// Told once in a run, and only by the window's own toggles: a box in the middle
// of a tag command or over the editor would take the keys meant for the editor.
void TPlZorveMain::TellTrayRefusal() {
    if (trayRefusal_.empty() || trayRefusalTold_) return;
    trayRefusalTold_ = true;
    Application->ShowException(trayRefusal_);
}

// The toggles turn over the check mark their menu's opening handler has set.
void TPlZorveMain::File1Click(TObject*) { Menu_Hasami->SetChecked(HasamiMode); }

void TPlZorveMain::Menu_HasamiClick(TObject*) {
    HasamiMode = !Menu_Hasami->Checked();
    UpdateHasamiModeUI();
    TellTrayRefusal();
}

void TPlZorveMain::Pop_HasamiClick(TObject*) {
    HasamiMode = !Pop_Hasami->Checked();
    UpdateHasamiModeUI();
    TellTrayRefusal();
}

void TPlZorveMain::TaskMenu_HasamiClick(TObject*) {
    HasamiMode = !TaskMenu_Hasami->Checked();
    UpdateHasamiModeUI();
    TellTrayRefusal();
}

// The group has already set both buttons.
void TPlZorveMain::TB_Hasami_OnClick(TObject*) {
    HasamiMode = TB_Hasami_On->Down();
    UpdateModeIcon();
    TellTrayRefusal();
}

void TPlZorveMain::TB_Hasami_OffClick(TObject*) {
    HasamiMode = !TB_Hasami_Off->Down();
    UpdateModeIcon();
    TellTrayRefusal();
}

// The tray component has brought this window forward already.
void TPlZorveMain::TaskTray1MouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (!Enabled() || (HandleAllocated() && !IsWindowEnabled(HandleIfAllocated())) || IsHotKeyBlocked()) return;
    switch (Button) {
        case mbLeft:
            if (ApplicationMinimized()) Application->Restore();
            Show();
            break;
        case mbRight:
            SetForegroundWindow(Handle());
            Application->ProcessMessages();
            PopupMenu2->Popup(X, Y);
            if (!MenuClickOnMenu) Application->ProcessMessages();
            break;
        default:
            break;
    }
}

void TPlZorveMain::PopupMenu2Popup(TObject*) {
    Open1->SetEnabled(!Visible() || ApplicationMinimized());
    TaskMenu_Hasami->SetChecked(HasamiMode);
}

void TPlZorveMain::Open1Click(TObject*) {
    if (ApplicationMinimized()) Application->Restore();
    Show();
}

void TPlZorveMain::TrayExitClick(TObject*) {
    ExitRequested = true;
    Close();
}

// A window hidden without the icon in the tray could never be brought back,
// and a second start would end silently while this one runs.
bool TPlZorveMain::HidesToTray() const { return TrayIcon && !AppbarActive && TaskTray1 && TaskTray1->IconAdded(); }

// With the tray icon a close request only hides the window; a minimised one stays so.
void TPlZorveMain::FormClose(TObject*, TCloseAction& Action) {
    if (!HidesToTray() || ExitRequested) return;
    if (!ApplicationMinimized()) Hide();
    Action = caNone;
}

void TPlZorveMain::FormKeyDown(TObject*, WORD& Key, TShiftState) {
    if (Key != VK_ESCAPE) return;
    if (EscClose && HidesToTray()) {
        Hide();
        return;
    }
    if (HWND target = FindTargetWindow()) SetForegroundWindow(target);
}
