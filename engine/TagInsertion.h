// The road of one tag insertion: a tag identifier or user-tag number in, the
// prepared template pasted into the editor out, as a normal paste with
// caret-back, an opening or closing part, or a wrap paste around the selection
// that the main window's two timers finish. Failures only beep.
#pragma once

#include <functional>
#include <string>

#include "engine/DeliveryRules.h"
#include "engine/SettingsFile.h"

// What the insertion needs from the main window, which implements it and
// registers itself with SetInsertionHost for its lifetime.
class InsertionHost {
public:
    virtual ~InsertionHost() = default;
    // The wrap paste has switched HasamiMode off (PasteHasamiOff): show it.
    virtual void UpdateHasamiModeUI() = 0;
    // A hot-key tag pop-up menu is open over the editor.
    virtual bool PopupMode() const = 0;
    // Timer1 (interval 1 ms) and PasteTimer (interval HasamiTime); their
    // events call WrapWaitStep and WrapPasteStep below.
    virtual void SetTimer1Enabled(bool enabled) = 0;
    virtual void SetPasteTimerEnabled(bool enabled) = 0;
};
// nullptr detaches: no display update, PopupMode off, and a wrap paste stops
// after the cut or copy. Either way commands still waiting are dropped.
void SetInsertionHost(InsertionHost* host);

// One command at a time. The commands that type into the editor (insertions,
// tag removals, the dialog commands' pastes) process messages while their keys
// are on their way and while their timers wait, so a second command would
// replace the clipboard under the first: one that comes while another is
// under way runs after it, in the order of the calls.
void InTurn(std::function<void()> steps);
// The command under way goes on in timer events; it keeps its turn until
// EndTimedTurn.
void KeepTurnForTimers();
// The last timer step of the command under way is done: the next one runs.
void EndTimedTurn();
// A step failed: the command under way and those waiting are dropped.
void AbandonTurn();
// A command's keys are on their way, or its timers are still to come.
bool CommandUnderWay();

// The beep that answers every failure; MessageBeep(0) unless replaced.
using BeepFunc = void (*)();
void DefaultBeep();
inline BeepFunc InsertionBeep = DefaultBeep;

// How long WaitForClipboardClosed waits at most for another window to close
// the clipboard; at the bound the paste timer starts anyway, and its read
// either finds the clipboard free by then or raises the clipboard error.
inline DWORD ClipboardWaitLimitMs = 5000;
// Returns once no window holds the clipboard open (the editor may still be
// writing the selection), or at ClipboardWaitLimitMs; wakes for our messages
// and every 10 ms. WrapWaitStep and RemovalWaitStep wait with it.
void WaitForClipboardClosed();

// The editor's selection onto the clipboard by send, the clipboard emptied
// first: an empty text left there afterwards means nothing was selected.
void TakeSelection(SelectionSend send);

// Template of the identifier from "Html.dat": reads Shift and Ctrl once,
// prepares the template, activates the target window, then by the modifiers
// and HasamiMode pastes the closing part (Ctrl+Shift), the opening part
// (Ctrl), starts the wrap paste (HasamiMode or Shift) or pastes the plain text
// with caret-back.
// Each takes its turn (InTurn) and reads the modifiers when it comes.
void InsertHtmlTag(const std::string& tagId);
// While PopupMode is on: the same without the target activation, into the
// control the pop-up recorded in TargetFocusWnd. Otherwise InsertHtmlTag.
void InsertHtmlTagFromPopup(const std::string& tagId);
// The same for user tag n (key Tag<n> of section UserTag).
void InsertUserTag(int n);
void InsertUserTagFromPopup(int n);

// Takes the selection through the clipboard (cut, copy or nothing by
// HasamiSelStr) and enables Timer1; without a placeholder it pastes the tag
// (NoSelStr_TagPaste) or beeps.
void StartWrapPaste();
// TagTemplate without its placeholders pasted, then Left CursorBackCount times
// when CursorBak is on.
void PasteTagWithoutSelection();

// Timer1's event: waits until no window holds the clipboard open, then
// enables PasteTimer.
void WrapWaitStep();
// PasteTimer's event: reads the selection and pastes it inside the tag.
void WrapPasteStep();
