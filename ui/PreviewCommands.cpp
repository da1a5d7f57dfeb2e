// The main window's preview commands: the edited file in Internet Explorer or
// Netscape Navigator.
#include "engine/EditorTitle.h"
#include "engine/MainWindowLink.h"
#include "engine/WwwFunc.h"
#include "ui/MainForm.h"

namespace {

// Nothing when the browser's executable is not set; else the path from the
// editor's title ("" after its own message, which the preview ignores).
void PreviewEditedFile(const std::string& exeFile, const char* notSetMessage, void (*preview)(const std::string&)) {
    if (exeFile.empty()) {
        ShowEngineError(notSetMessage);
        return;
    }
    std::string path;
    GetHtmlPathFromEditor(false, path);
    preview(path);
}

}  // namespace

void TPlZorveMain::InternetExplorerI1Click(TObject*) {
    PreviewEditedFile(IeFile, "Internet Explorer の実行ファイルを指定して下さい。", PreviewInInternetExplorer);
}

void TPlZorveMain::NetscapeNavigatorN1Click(TObject*) {
    PreviewEditedFile(NnFile, "Netscape Navigator の実行ファイルを指定して下さい。", PreviewInNetscape);
}

void TPlZorveMain::ToolButton48Click(TObject* Sender) { RunPressed(Sender, &TPlZorveMain::InternetExplorerI1Click); }
void TPlZorveMain::ToolButton55Click(TObject* Sender) { RunPressed(Sender, &TPlZorveMain::NetscapeNavigatorN1Click); }
