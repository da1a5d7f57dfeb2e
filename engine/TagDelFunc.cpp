#include "engine/TagDelFunc.h"

#include "classlib/Clipbrd.h"
#include "engine/HtmlFunc.h"
#include "engine/TagInsertion.h"
#include "engine/TargetWindow.h"

namespace {

RemovalHost* Host = nullptr;

}  // namespace

void SetRemovalHost(RemovalHost* host) {
    Host = host;
    AbandonTurn();
}

void StartTagRemoval(int mode, bool activateTarget) {
    // The selection is cut here and comes back from PasteTimer2: no other
    // command may replace the clipboard in between.
    InTurn([mode, activateTarget] {
        ProcessPendingMessages();
        if (!Host) {
            InsertionBeep();
            return;
        }
        TagDelMode = mode;
        if (activateTarget) ActivateTargetWindow();
        TakeSelection(SelectionSendFor(HasamiSelStr));
        KeepTurnForTimers();
        Host->SetTimer2Enabled(true);
    });
}

void RemovalWaitStep() {
    if (!Host) return;
    Host->SetTimer2Enabled(false);
    try {
        WaitForClipboardClosed();
        Host->SetPasteTimer2Enabled(true);
    } catch (...) {
        AbandonTurn();
        throw;
    }
}

namespace {

void RunRemovalPasteStep() {
    const bool hasText = Clipboard().HasText();
    if (hasText) SelText = Clipboard().AsText();
    switch (PlanRemovalStep(hasText, SelText)) {
        case RemovalStep::EscapeAndBeep:
            PressEscape();
            InsertionBeep();
            return;
        case RemovalStep::Beep: InsertionBeep(); return;
        case RemovalStep::PasteUnchanged:
            InsertionBeep();
            TagText = SelText;
            break;
        case RemovalStep::PasteRemoved: TagText = RemoveTags(Host->RemovalAWKStr(), TagDelMode, SelText); break;
    }
    Clipboard().SetAsText(TagText);
    SendPaste();
}

}  // namespace

void RemovalPasteStep() {
    if (!Host) return;
    Host->SetPasteTimer2Enabled(false);
    try {
        RunRemovalPasteStep();
    } catch (...) {
        AbandonTurn();
        throw;
    }
    EndTimedTurn();
}
