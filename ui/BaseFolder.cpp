#include "ui/BaseFolder.h"

#include <windows.h>
#include <shellapi.h>

#include "classlib/Application.h"
#include "classlib/FileUtils.h"
#include "engine/EditorTitle.h"
#include "engine/FileInsert.h"
#include "engine/MainWindowLink.h"
#include "ui/BusyFlags.h"
#include "ui/DialogHostForm.h"
#include "ui/MainForm.h"
#include "ui/WinHelpers.h"

namespace {

// The clear item is enabled only with a base folder; the relative-path item
// shows SoutaiPathIns.
void SetBaseFolderItems(TMenuItem* clearItem, TMenuItem* relativePathItem) {
    clearItem->SetEnabled(!Public_Dir.empty());
    relativePathItem->SetChecked(SoutaiPathIns);
}

}  // namespace

void ChooseBaseFolder() {
    {
        BusyScope scope(DialogBusy);
        FocusOwnApplication();
        scope.DisableMainWindow();
        TBrowseFolderDlg* picker = ColorForm->BrowseFolderDlg1;
        picker->Directory = Public_Dir;
        if (picker->Execute()) {
            Public_Dir = picker->Directory;
            ShowBaseFolder();
        }
    }
    if (MainWindowShown())
        SetForegroundWindow(PlZorveMain->Handle());
    else
        RestoreTargetFocus();
}

void ClearBaseFolder() {
    {
        BusyScope scope(DialogBusy);
        FocusOwnApplication();
        scope.DisableMainWindow();
        if (MessageBoxA(PlZorveMain->Handle(), "基本フォルダをクリアします。よろしいですか？", "基本フォルダクリアの確認",
                        MB_YESNO | MB_ICONQUESTION) == IDYES) {
            Public_Dir.clear();
            ShowBaseFolder();
        }
    }
    RestoreTargetFocus();
}

void ShowBaseFolder() {
    TPlZorveMain& m = *PlZorveMain;
    const BaseFolderDisplay d = BaseFolderDisplayFor(Public_Dir, SoutaiPathIns, Screen->Width());
    m.Label1->SetCaption(d.Label1);
    m.Panel8->SetHint(d.Hint);
    if (d.SetDialogFolders) {
        FileNameInsDir = Public_Dir;
        HtmlOpenDir = Public_Dir;
    }
    m.Label2->SetCaption(d.Label2);
    m.Label1->Font().SetColor(d.LabelColours ? clWindowText : clBtnFace);
    m.Label2->Font().SetColor(d.LabelColours ? clRed : clBtnFace);
}

void OpenBaseFolder() {
    std::string folder = Public_Dir;
    if (folder.empty()) {
        GetHtmlPathFromEditor(true, folder);
        if (folder.empty()) return;
    }
    bool started = false;
    // Only a folder: a base folder that names a program or a document must not run it.
    const auto command = BaseFolderOpenCommand(folder, KihonDirOpenStyle);
    if (command && DirectoryExists(folder)) {
        const HINSTANCE result = ShellExecuteA(PlZorveMain->Handle(), "open", command->File.c_str(),
                                               command->Params.empty() ? nullptr : command->Params.c_str(), nullptr,
                                               SW_SHOW);
        started = reinterpret_cast<INT_PTR>(result) > 32;
    }
    if (!started) ShowEngineError("基本フォルダをオープンできませんでした。", BoxFraming::Unframed);
}

// ---- the main window's base-folder commands ---------------------------------------

void TPlZorveMain::B2Click(TObject*) { ChooseBaseFolder(); }

void TPlZorveMain::D2Click(TObject*) { ClearBaseFolder(); }

void TPlZorveMain::O2Click(TObject*) { OpenBaseFolder(); }

void TPlZorveMain::P6Click(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    SoutaiPathIns = item ? !item->Checked() : !SoutaiPathIns;
    ShowBaseFolder();
}

void TPlZorveMain::E4Click(TObject*) { SetBaseFolderItems(D2, P6); }

void TPlZorveMain::B5Click(TObject*) { SetBaseFolderItems(D4, P7); }

void TPlZorveMain::E5Click(TObject*) { SetBaseFolderItems(D7, P9); }

void TPlZorveMain::PopupMenu5Popup(TObject*) { SetBaseFolderItems(D3, P8); }
