// The main window's tag removals and the two timers that finish them. The
// menu bar, the tray menu and the tool bar's drop-down activate the editor
// first; the hot-key tool pop-up has recorded the editor's focused control
// itself when it opened.
#include "engine/TagDelFunc.h"
#include "ui/MainForm.h"

namespace {

enum RemovalMode { Outermost = 0, AllTags = 1, CommentMarkers = 2 };

}  // namespace

void TPlZorveMain::H2Click(TObject*) { StartTagRemoval(Outermost, true); }
void TPlZorveMain::A1Click(TObject*) { StartTagRemoval(AllTags, true); }
void TPlZorveMain::N135Click(TObject*) { StartTagRemoval(CommentMarkers, true); }
void TPlZorveMain::T11Click(TObject*) { StartTagRemoval(Outermost, false); }
void TPlZorveMain::A4Click(TObject*) { StartTagRemoval(AllTags, false); }
void TPlZorveMain::C3Click(TObject*) { StartTagRemoval(CommentMarkers, false); }

void TPlZorveMain::Timer2Timer(TObject*) { RemovalWaitStep(); }
void TPlZorveMain::PasteTimer2Timer(TObject*) { RemovalPasteStep(); }

rx::TAWKStr& TPlZorveMain::RemovalAWKStr() { return *AWKStr1; }

void TPlZorveMain::SetTimer2Enabled(bool enabled) {
    if (Timer2) Timer2->SetEnabled(enabled);
}

void TPlZorveMain::SetPasteTimer2Enabled(bool enabled) {
    if (PasteTimer2) PasteTimer2->SetEnabled(enabled);
}
