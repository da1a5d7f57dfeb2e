// The main window's preview commands: the edited file in Internet Explorer or
// Netscape Navigator.
#include "classlib/Application.h"
#include "engine/EditorTitle.h"
#include "engine/MainWindowLink.h"
#include "engine/WwwFunc.h"
#include "ui/Unit1.h"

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

// A tool button stays drawn pressed while its command runs.
template <class Command>
void WhilePressed(TObject* sender, Command command) {
    auto* button = dynamic_cast<TToolButton*>(sender);
    if (button) button->SetDown(true);
    Application->ProcessMessages();
    command();
    if (button) button->SetDown(false);
}

}  // namespace

void TPlZorveMain::InternetExplorerI1Click(TObject*) {
    PreviewEditedFile(IeFile, "Internet Explorer の実行ファイルを指定して下さい。", PreviewInInternetExplorer);
}

void TPlZorveMain::NetscapeNavigatorN1Click(TObject*) {
    PreviewEditedFile(NnFile, "Netscape Navigator の実行ファイルを指定して下さい。", PreviewInNetscape);
}

void TPlZorveMain::ToolButton48Click(TObject* Sender) {
    WhilePressed(Sender, [&] { InternetExplorerI1Click(Sender); });
}

void TPlZorveMain::ToolButton55Click(TObject* Sender) {
    WhilePressed(Sender, [&] { NetscapeNavigatorN1Click(Sender); });
}
