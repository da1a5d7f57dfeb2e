/*
 * Queues the commands that type into the editor and carries one insertion from template to paste.
 * InTurn runs a command at once or stores it in Waiting; its steps fill TagTemplate, and the
 * modifier keys and HasamiMode choose the path. A wrap paste outlives the call: StartWrapPaste
 * enables Timer1, WrapWaitStep enables PasteTimer, and WrapPasteStep pastes and calls
 * EndTimedTurn, which starts the next waiting command. The turn flags have no lock, so calls must
 * come from one thread.
 */
#include "engine/TagInsertion.h"

#include <deque>
#include <functional>

#include "classlib/Clipbrd.h"
#include "engine/DeliveryRules.h"
#include "engine/HtmlFunc.h"
#include "engine/TargetWindow.h"

namespace {

InsertionHost* Host = nullptr;

bool UnderWay = false;
bool TimersPending = false;  // Timer1 and PasteTimer, or Timer2 and PasteTimer2, still to come
// Set while RunWaitingCommands loops; a nested call, made when a running command processes
// messages, returns at once and leaves the queue to the outer loop.
bool Draining = false;
std::deque<std::function<void()>> Waiting;

void RunCommand(const std::function<void()>& steps) {
    UnderWay = true;
    try {
        steps();
    } catch (...) {
        // Without this UnderWay would stay true, and later commands would be queued but not run.
        AbandonTurn();
        throw;
    }
    if (!TimersPending) UnderWay = false;
}

void RunWaitingCommands() {
    if (Draining) return;
    Draining = true;
    try {
        // With a wrap paste and a second command waiting, the first leaves UnderWay true and ends
        // the loop; EndTimedTurn resumes it for the second.
        while (!UnderWay && !Waiting.empty()) {
            // Taken off the queue before it runs, because the command may append to Waiting or
            // clear it through AbandonTurn.
            const std::function<void()> next = std::move(Waiting.front());
            Waiting.pop_front();
            RunCommand(next);
        }
    } catch (...) {
        Draining = false;
        throw;
    }
    Draining = false;
}

bool PopupModeOn() { return Host && Host->PopupMode(); }

void SetTimer1(bool enabled) {
    if (Host) Host->SetTimer1Enabled(enabled);
}

void SetPasteTimer(bool enabled) {
    if (Host) Host->SetPasteTimerEnabled(enabled);
}

void NoSelectionFallback(NoSelection fallback) {
    if (fallback == NoSelection::PasteTag)
        PasteTagWithoutSelection();
    else
        InsertionBeep();
}

// Steps after the messages were processed; activate is false for a pop-up,
// which has recorded TargetFocusWnd itself.
void Insert(const std::function<std::string()>& readTemplate, bool userTag, bool activate) {
    // Read before the template and the activation, which can take long enough for the user to let
    // go of the keys.
    const bool shift = IsShiftDown();
    const bool ctrl = IsCtrlDown();
    TagText.clear();
    SelText.clear();
    TagTemplate.clear();
    PrepareTagTemplate(readTemplate(), userTag);
    // A missing template would paste nothing over the user's selection.
    if (TagTemplate.empty()) {
        InsertionBeep();
        return;
    }
    if (activate) ActivateTargetWindow();
    switch (ChooseInsertionPath(ctrl, shift, HasamiMode)) {
        case InsertionPath::ClosingPart: PasteClosingPart(); break;
        case InsertionPath::OpeningPart: PasteOpeningPart(); break;
        case InsertionPath::WrapPaste: StartWrapPaste(); break;
        case InsertionPath::NormalPaste: PasteTagWithoutSelection(); break;
    }
}

}  // namespace

void SetInsertionHost(InsertionHost* host) {
    Host = host;
    // Timers of a previous host may no longer fire, so a turn waiting for them would block the
    // queue.
    AbandonTurn();
}

// The steps may run after the caller has returned, so they must capture their arguments by value.
void InTurn(std::function<void()> steps) {
    if (UnderWay) {
        Waiting.push_back(std::move(steps));
        return;
    }
    RunCommand(steps);
    RunWaitingCommands();
}

void KeepTurnForTimers() { TimersPending = true; }

void EndTimedTurn() {
    // A timer event arriving after AbandonTurn ends nothing here.
    if (!TimersPending) return;
    TimersPending = UnderWay = false;
    RunWaitingCommands();
}

void AbandonTurn() {
    UnderWay = TimersPending = false;
    Waiting.clear();
}

bool CommandUnderWay() { return UnderWay; }

void DefaultBeep() { MessageBeep(0); }

void WaitForClipboardClosed() {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32 ms.
    const DWORD start = GetTickCount();
    while (GetOpenClipboardWindow() && GetTickCount() - start < ClipboardWaitLimitMs) WaitForMessagesOrTimeout(10);
}

void TakeSelection(SelectionSend send) {
    Clipboard().SetAsText("");
    switch (send) {
        case SelectionSend::Cut: SendCut(); break;
        case SelectionSend::Copy: SendCopy(); break;
        case SelectionSend::Nothing: break;
    }
}

void InsertHtmlTag(const std::string& tagId) {
    InTurn([tagId] {
        ProcessPendingMessages();
        Insert([&] { return ReadTagTemplate(tagId); }, false, true);
    });
}

void InsertHtmlTagFromPopup(const std::string& tagId) {
    InTurn([tagId] {
        ProcessPendingMessages();
        // PopupMode is read when the turn comes and messages are processed, not when the command
        // was queued.
        Insert([&] { return ReadTagTemplate(tagId); }, false, !PopupModeOn());
    });
}

void InsertUserTag(int n) {
    InTurn([n] {
        ProcessPendingMessages();
        Insert([n] { return ReadUserTagTemplate(n); }, true, true);
    });
}

void InsertUserTagFromPopup(int n) {
    InTurn([n] {
        ProcessPendingMessages();
        Insert([n] { return ReadUserTagTemplate(n); }, true, !PopupModeOn());
    });
}

void StartWrapPaste() {
    const WrapStartPlan plan =
        PlanWrapStart(PasteHasamiOff, OpeningPart(TagTemplate).has_value(), NoSelStr_TagPaste, HasamiSelStr);
    // Done before the selection is considered, so the mode goes off even when only the fallback
    // follows.
    if (plan.SwitchHasamiModeOff) {
        HasamiMode = false;
        if (Host) Host->UpdateHasamiModeUI();
    }
    if (!plan.TakeSelection) {
        NoSelectionFallback(plan.Fallback);
        return;
    }
    TakeSelection(plan.Send);
    // Without a host no timer comes, and the wrap ends here.
    if (Host) KeepTurnForTimers();
    // Enabled after the cut or copy, since sending can process messages and would let WrapWaitStep
    // run too early.
    SetTimer1(true);
}

void PasteTagWithoutSelection() {
    TagText = PlainText(TagTemplate);
    Clipboard().SetAsText(TagText);
    SendPaste();
    // SendPaste has waited for the editor to take the paste, so the Left keys act on the pasted
    // text.
    if (CursorBackCount != 0 && CursorBak) MoveCaretLeft(CursorBackCount);
}

void WrapWaitStep() {
    // Off first: the wait below processes messages, and the 1 ms timer would enter this step
    // again.
    SetTimer1(false);
    try {
        WaitForClipboardClosed();
        SetPasteTimer(true);
    } catch (...) {
        AbandonTurn();
        throw;
    }
}

namespace {

void RunPasteStep() {
    const bool hasText = Clipboard().HasText();
    if (hasText) SelText = Clipboard().AsText();
    switch (PlanPasteStep(hasText, SelText, NoSelStr_TagPaste)) {
        case PasteStep::EscapeAndBeep:
            PressEscape();
            InsertionBeep();
            return;
        case PasteStep::PasteTagWithoutSelection: PasteTagWithoutSelection(); return;
        case PasteStep::Beep: InsertionBeep(); return;
        case PasteStep::PasteWrapped:
            TagText = WrappedText(TagTemplate, SelText);
            Clipboard().SetAsText(TagText);
            SendPaste();
            return;
    }
}

}  // namespace

void WrapPasteStep() {
    // Makes the timer fire once; pasting processes messages, and another event would paste a
    // second time.
    SetPasteTimer(false);
    try {
        RunPasteStep();
    } catch (...) {
        AbandonTurn();
        throw;
    }
    EndTimedTurn();
}
