// The main window's dialog commands: a colour, a file name, an Internet
// shortcut's address or a text file picked in a standard dialog and pasted
// into the editor like a tag; an HTML file or a new file opened in the editor.
#include <functional>
#include <optional>

#include "classlib/Application.h"
#include "classlib/Clipbrd.h"
#include "classlib/FileUtils.h"
#include "classlib/IniFiles.h"
#include "engine/DialogText.h"
#include "engine/EditorTitle.h"
#include "engine/FileInsert.h"
#include "engine/FileTexts.h"
#include "engine/HtmlFunc.h"
#include "engine/MainWindowLink.h"
#include "engine/TagInsertion.h"
#include "engine/TargetWindow.h"
#include "ui/BusyFlags.h"
#include "ui/DialogHostForm.h"
#include "ui/MainForm.h"
#include "ui/WinHelpers.h"

namespace {

// The editor forward and its focused control recorded, also after a cancel.
// False when there is no editor: then nothing may be pasted, as the paste
// would go to whatever window has the focus.
bool ActivateEditor() {
    HWND target = FindTargetWindow();
    if (!target) return false;
    const DWORD self = GetCurrentThreadId();
    const DWORD tid = GetWindowThreadProcessId(target, nullptr);
    AttachThreadInput(self, tid, TRUE);
    SetForegroundWindow(target);
    TargetFocusWnd = GetFocus();
    AttachThreadInput(self, tid, FALSE);
    return true;
}

// What a text command does with what the user chose.
enum class Outcome {
    Paste,    // the text is on the clipboard
    NoPaste,  // nothing to paste; the editor still comes forward
    Stop,     // a message was shown; the command ends there
};

// A text command's run: the dialog, the text from what was chosen, the editor
// forward (also after a cancel), the paste.
void RunTextCommand(bool& busy, TOpenDialog* dialog, std::string* folder, const std::function<bool()>& execute,
                    const std::function<Outcome(std::string& text)>& build) {
    BusyScope frame(busy);
    if (dialog) {
        dialog->FileName.clear();
        dialog->InitialDir = *folder;
    }
    BringProgramForward();
    frame.DisableMainWindow();
    if (HWND dialogHost = ColorForm->Handle()) SetForegroundWindow(dialogHost);
    Outcome outcome = Outcome::NoPaste;
    std::string text;
    if (execute()) {
        if (dialog) *folder = ExtractFileDir(dialog->FileName);
        outcome = build(text);
        if (outcome == Outcome::Stop) return;
    }
    // A tag removal begun before the dialog may still have the selection on
    // the clipboard: the paste waits until it is back in the editor.
    InTurn([outcome, text] {
        if (!ActivateEditor()) {
            if (outcome == Outcome::Paste) InsertionBeep();
            return;
        }
        if (outcome != Outcome::Paste) return;
        Clipboard().SetAsText(text);
        SendPaste();
    });
}

}  // namespace

void TPlZorveMain::Color2Click(TObject*) {
    TColorDialog& dialog = *ColorForm->ColorDialog1;
    RunTextCommand(ColorDialogBusy, nullptr, nullptr, [&] { return dialog.Execute(); }, [&](std::string& text) {
        text = ColorInsertText(GetRValue(dialog.Color), GetGValue(dialog.Color), GetBValue(dialog.Color),
                               InsTextLower);
        return Outcome::Paste;
    });
}

void TPlZorveMain::T5Click(TObject*) {
    TOpenDialog& dialog = *ColorForm->OpenDialog3;
    RunTextCommand(TextDialogBusy, &dialog, &TextInsDir, [&] { return dialog.Execute(); }, [&](std::string& text) {
        const std::int64_t size = FileSizeOf(dialog.FileName);
        const char* refusal = nullptr;
        std::optional<std::string> contents;
        // The directory entry can lag behind a file that grows: what is read,
        // one byte past the limit at most, tells.
        std::string bytes;
        if (size >= 0 && size <= TextInsertMaxSize) bytes = ReadFileBytes(dialog.FileName, TextInsertMaxSize + 1);
        if (size < 0)
            refusal = "指定したファイルが見当たりません。";
        else if (size > TextInsertMaxSize || static_cast<std::int64_t>(bytes.size()) > TextInsertMaxSize)
            refusal = "サイズオーバー。差し込み可能なサイズは100,000バイトまでです。";
        else if (!(contents = TextFileInsertText(bytes)))
            refusal = "指定したファイルは値0のバイトを含むため、差し込みできません。";
        if (refusal) {
            ShowEngineError(refusal);
            return Outcome::Stop;
        }
        text = std::move(*contents);
        return Outcome::Paste;
    });
}

void TPlZorveMain::F2Click(TObject*) {
    if (Public_Dir.empty() && SoutaiPathIns) {
        std::string folder;
        GetHtmlPathFromEditor(true, folder);
        if (folder.empty()) return;  // its message has been shown
    }
    TOpenDialog& dialog = *ColorForm->OpenDialog1;
    dialog.Title = ImageSize ? "ファイル名入力 (Shift=リンク)  画像 (Ctrl=ファイル名  Shift=IMGタグ  Ctrl+Shift=リンク)"
                             : "ファイル名入力 (Shift=リンク)  画像 (Ctrl=縦横サイズ  Shift=リンク  Ctrl+Shift=IMGタグ)";
    RunTextCommand(FileDialogBusy, &dialog, &FileNameInsDir, [&] { return dialog.Execute(); }, [&](std::string& text) {
        BuildFileInsertText(dialog.FileName, IsCtrlDown(), IsShiftDown(), text);
        return text.empty() ? Outcome::NoPaste : Outcome::Paste;
    });
}

void TPlZorveMain::URLA1Click(TObject*) {
    TOpenDialog& dialog = *ColorForm->OpenDialog2;
    RunTextCommand(UrlDialogBusy, &dialog, &UrlInsDir, [&] { return dialog.Execute(); }, [&](std::string& text) {
        const bool shift = IsShiftDown();
        const std::string address = TIniFile(dialog.FileName).ReadString("InternetShortcut", "URL", "");
        BuildUrlInsertText(dialog.FileName, shift ? AttributeSafeUrl(address) : address, shift, text);
        return Outcome::Paste;
    });
}

// A tool button that runs a dialog command stays drawn pressed while its
// dialog is open.
void TPlZorveMain::RunPressed(TObject* Sender, void (TPlZorveMain::*command)(TObject*)) {
    auto* button = dynamic_cast<TToolButton*>(Sender);
    if (button) button->SetDown(true);
    Application->ProcessMessages();
    struct Release {
        TToolButton* b;
        ~Release() {
            if (b) b->SetDown(false);
        }
    } release{button};
    (this->*command)(Sender);
}

void TPlZorveMain::ToolButton36Click(TObject* Sender) { RunPressed(Sender, &TPlZorveMain::Color2Click); }
void TPlZorveMain::ToolButton42Click(TObject* Sender) { RunPressed(Sender, &TPlZorveMain::T5Click); }
void TPlZorveMain::ToolButton39Click(TObject* Sender) { RunPressed(Sender, &TPlZorveMain::F2Click); }
void TPlZorveMain::ToolButton41Click(TObject* Sender) { RunPressed(Sender, &TPlZorveMain::URLA1Click); }

void TPlZorveMain::OpenDialog1Show(TObject*) { FocusFileListOf(*OpenDialog1); }
