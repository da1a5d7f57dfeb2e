// The main window's commands that start the editor (with a new or a chosen
// HTML file) and place it, and that size the browser window.
#include "classlib/Dialogs.h"
#include "engine/EditorLaunch.h"
#include "engine/MainWindowLink.h"
#include "ui/BusyFlags.h"
#include "ui/MainForm.h"
#include "ui/WinHelpers.h"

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

bool NoEditorFile() {
    if (!EditorFile.empty()) return false;
    ShowEngineError("テキストエディタの実行ファイルを指定して下さい。");
    return true;
}

}  // namespace

void TPlZorveMain::New1Click(TObject*) {
    if (NoEditorFile()) return;
    LaunchEditor("", HtmlOpenDir);
}

void TPlZorveMain::Open2Click(TObject*) {
    if (NoEditorFile()) return;
    {
        OpenDialog1->FileName.clear();
        OpenDialog1->InitialDir = HtmlOpenDir;
        BusyScope frame(HtmlOpenDialogBusy);
        BringProgramForward();
        frame.DisableMainWindow();
        if (OpenDialog1->Execute()) {
            HtmlOpenDir = ExtractFileDir(OpenDialog1->FileName);
            LaunchEditor(OpenDialog1->FileName, HtmlOpenDir);
        }
    }
    // Also after a cancel.
    RestoreTargetFocus();
}

void TPlZorveMain::ToolButton35Click(TObject* Sender) { RunPressed(Sender, &TPlZorveMain::Open2Click); }

void TPlZorveMain::ToolButton34Click(TObject* Sender) { RunPressed(Sender, &TPlZorveMain::New1Click); }

void TPlZorveMain::N128Click(TObject*) { PlaceEditorWindow(false); }

void TPlZorveMain::ToolButton54Click(TObject* Sender) { RunPressed(Sender, &TPlZorveMain::N128Click); }

void TPlZorveMain::N129Click(TObject*) { EnableSizeItems({N640x4801, N800x6001, N1024x7681}); }
void TPlZorveMain::B1Click(TObject*) { EnableSizeItems({N640x4802, N800x6002, N1024x7682}); }
void TPlZorveMain::PopupMenu_BWSIZEPopup(TObject*) { EnableSizeItems({N640x4803, N800x6003, N1024x7683}); }

void TPlZorveMain::N640x4801Click(TObject*) { ResizeToPage(0); }
void TPlZorveMain::N800x6001Click(TObject*) { ResizeToPage(1); }
void TPlZorveMain::N1024x7681Click(TObject*) { ResizeToPage(2); }
void TPlZorveMain::N640x4803Click(TObject*) { ResizeToPage(0); }
void TPlZorveMain::N800x6003Click(TObject*) { ResizeToPage(1); }
void TPlZorveMain::N1024x7683Click(TObject*) { ResizeToPage(2); }
