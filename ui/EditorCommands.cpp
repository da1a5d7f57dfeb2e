// The main window's commands that start and place the editor and size the
// browser window.
#include "classlib/Application.h"
#include "engine/EditorLaunch.h"
#include "engine/MainWindowLink.h"
#include "ui/Unit1.h"

namespace {

// The preset page sizes, in the order of every size menu.
struct PageSize {
    int width, height;
};
constexpr PageSize kPageSizes[] = {{640, 480}, {800, 600}, {1024, 768}};

// Each size item is offered only when the size fits the screen.
void EnableSizeItems(TMenuItem* const (&items)[3]) {
    for (int i = 0; i < 3; ++i)
        if (items[i]) items[i]->SetEnabled(FitsScreen(kPageSizes[i].width, kPageSizes[i].height));
}

void ResizeToPage(int i) { ResizeBrowserWindow(kPageSizes[i].width, kPageSizes[i].height, false); }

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

void TPlZorveMain::New1Click(TObject*) {
    if (EditorFile.empty()) {
        ShowEngineError("テキストエディタの実行ファイルを指定して下さい。");
        return;
    }
    LaunchEditor("", HtmlOpenDir);
}

void TPlZorveMain::ToolButton34Click(TObject* Sender) {
    WhilePressed(Sender, [&] { New1Click(Sender); });
}

void TPlZorveMain::N128Click(TObject*) { PlaceEditorWindow(false); }

void TPlZorveMain::ToolButton54Click(TObject* Sender) {
    WhilePressed(Sender, [&] { N128Click(Sender); });
}

void TPlZorveMain::N129Click(TObject*) { EnableSizeItems({N640x4801, N800x6001, N1024x7681}); }
void TPlZorveMain::B1Click(TObject*) { EnableSizeItems({N640x4802, N800x6002, N1024x7682}); }
void TPlZorveMain::PopupMenu_BWSIZEPopup(TObject*) { EnableSizeItems({N640x4803, N800x6003, N1024x7683}); }

void TPlZorveMain::N640x4801Click(TObject*) { ResizeToPage(0); }
void TPlZorveMain::N800x6001Click(TObject*) { ResizeToPage(1); }
void TPlZorveMain::N1024x7681Click(TObject*) { ResizeToPage(2); }
void TPlZorveMain::N640x4803Click(TObject*) { ResizeToPage(0); }
void TPlZorveMain::N800x6003Click(TObject*) { ResizeToPage(1); }
void TPlZorveMain::N1024x7683Click(TObject*) { ResizeToPage(2); }
