// The main window's openers of the options dialog: the options on page 0, the
// user tags on page 9, the external tools on page 4.
#include <windows.h>

#include "classlib/Application.h"
#include "ui/BusyFlags.h"
#include "ui/MainForm.h"
#include "ui/OptionForm.h"
#include "ui/WinHelpers.h"

namespace {

constexpr int kOptionsPage = 0;
constexpr int kToolsPage = 4;
constexpr int kUserTagsPage = 9;

}  // namespace

void TPlZorveMain::OpenOptionsDialog(int page) {
    HWND app = Application->Handle();
    if (page == kOptionsPage && IsIconic(app)) SetForegroundWindow(app);
    if (!Visible()) {
        // No task-bar button while the dialog is open over the hidden window.
        if (page == kOptionsPage) SetForegroundWindow(app);
        ShowWindow(app, SW_HIDE);
        SetWindowLongA(app, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    }
    {
        // Released and forgotten on every path, so hot keys never stay blocked.
        struct Opened {
            TPlzOptionForm* form;
            ~Opened() {
                form->Release();
                PlzOptionForm = nullptr;
            }
        } opened{Create<TPlzOptionForm>(Application)};
        PlzOptionForm = opened.form;
        opened.form->PageControl1->SetActivePageIndex(page);
        opened.form->ShowModal();
    }
    if (!Visible()) SetWindowLongA(app, GWL_EXSTYLE, WS_EX_APPWINDOW);
    RestoreTargetFocus();
}

void TPlZorveMain::Menu_OptionClick(TObject*) { OpenOptionsDialog(kOptionsPage); }

void TPlZorveMain::S3Click(TObject* Sender) {
    SetForegroundWindow(Application->Handle());
    Menu_OptionClick(Sender);
}

void TPlZorveMain::Menu_UserTagEditClick(TObject*) { OpenOptionsDialog(kUserTagsPage); }

void TPlZorveMain::E6Click(TObject*) { OpenOptionsDialog(kToolsPage); }

void TPlZorveMain::ToolButton49Click(TObject* Sender) { RunPressed(Sender, &TPlZorveMain::Menu_OptionClick); }

// The buttons whose drop-down menus hold these items are drawn pressed.
void TPlZorveMain::E2Click(TObject*) { RunPressed(ToolButton38, &TPlZorveMain::Menu_UserTagEditClick); }

void TPlZorveMain::E7Click(TObject*) { RunPressed(ToolButton53, &TPlZorveMain::E6Click); }
