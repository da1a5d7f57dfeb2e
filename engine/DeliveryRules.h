// Decisions of tag delivery that need no window: the built-in window classes
// the target search skips, the cut/copy/paste chord tables, and which way an
// insertion goes by the modifier keys, wrap mode and the clipboard. Portable;
// engine/TargetWindow and engine/TagInsertion carry them out on Win32.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "classlib/Classes.h"

// ---- Target search -------------------------------------------------------
// The nine built-in classes, in their fixed order (exact, case-sensitive).
std::span<const char* const> ExcludedWindowClasses();
bool IsExcludedWindowClass(const std::string& className);

// What the target search learns of one top-level window.
struct WindowFacts {
    bool Visible = false;
    bool Enabled = false;
    bool Iconic = false;
    std::string ClassName;
    bool OwnProcess = false;  // a window of the program itself (a tooltip, a box)
};
// Visible and enabled, not the program's own, class not built-in excluded, not
// minimised, class on no entry of the user's list (exact; an empty entry never
// matches a class).
bool QualifiesAsTarget(const WindowFacts& w, const TStringList& throughWindows);

// ---- Key chords ----------------------------------------------------------
inline constexpr unsigned char VkShift = 0x10;
inline constexpr unsigned char VkControl = 0x11;
inline constexpr unsigned char VkMenu = 0x12;  // Alt
inline constexpr unsigned char VkEscape = 0x1B;
inline constexpr unsigned char VkInsert = 0x2D;
inline constexpr unsigned char VkDelete = 0x2E;
inline constexpr unsigned char VkF7 = 0x76;
inline constexpr unsigned char VkF8 = 0x77;
inline constexpr unsigned char VkF9 = 0x78;

struct KeyChord {
    const char* Name;                   // as the key-setting dialog lists it
    std::vector<unsigned char> Modifiers;  // pressed in this order
    unsigned char Key;
};
// Index = value of SendKey_Cut / SendKey_Copy / SendKey_Paste; 0 is the Windows
// standard chord.
std::span<const KeyChord> CutChords();    // 6 entries
std::span<const KeyChord> CopyChords();   // 5 entries
std::span<const KeyChord> PasteChords();  // 5 entries
// nullptr for an index outside the table (negative ones included).
const KeyChord* ChordAt(std::span<const KeyChord> table, int index);

// One keybd_event of a chord. ScanZero: sent with scan code 0 instead of the
// mapped one (the letters X, C and V).
struct KeyEvent {
    unsigned char Vk;
    bool Up;
    bool ScanZero;
    bool operator==(const KeyEvent&) const = default;
};
// Modifiers down in order, key down and up, modifiers up in reverse order.
std::vector<KeyEvent> ChordEvents(const KeyChord& chord);

// ---- Insertion -----------------------------------------------------------
enum class InsertionPath { ClosingPart, OpeningPart, WrapPaste, NormalPaste };
// Ctrl and Shift: closing part; Ctrl: opening part; wrap mode or Shift: wrap
// paste; otherwise the normal paste.
InsertionPath ChooseInsertionPath(bool ctrl, bool shift, bool hasamiMode);

enum class SelectionSend { Cut, Copy, Nothing };
SelectionSend SelectionSendFor(int hasamiSelStr);  // 0 cut, 1 copy, else nothing

// What a wrap paste without a selection to put in does instead.
enum class NoSelection { PasteTag, Beep };
constexpr NoSelection NoSelectionFallback(bool noSelStrTagPaste) {
    return noSelStrTagPaste ? NoSelection::PasteTag : NoSelection::Beep;
}

// Start of a wrap paste. Wrap mode goes off first with PasteHasamiOff, also
// when the wrap then fails; without a placeholder no selection is taken.
struct WrapStartPlan {
    bool SwitchHasamiModeOff = false;
    bool TakeSelection = false;           // empty the clipboard, send, start Timer1
    SelectionSend Send = SelectionSend::Nothing;
    NoSelection Fallback = NoSelection::Beep;  // when !TakeSelection
};
WrapStartPlan PlanWrapStart(bool pasteHasamiOff, bool templateHasPlaceholder, bool noSelStrTagPaste,
                            int hasamiSelStr);

// The paste step, once the clipboard was given time to receive the selection.
enum class PasteStep {
    EscapeAndBeep,          // no text on the clipboard at all
    PasteTagWithoutSelection,
    Beep,
    PasteWrapped,           // the selection at every placeholder
};
PasteStep PlanPasteStep(bool clipboardHasText, const std::string& selText, bool noSelStrTagPaste);

// The paste timers' interval from HasamiTime, held to the options dialog's
// 1 to 10000 ms: a hand-edited 0 or negative value would leave a wrap paste
// that never pastes the selection back.
constexpr int MinHasamiTime = 1;
constexpr int MaxHasamiTime = 10000;
unsigned PasteTimerInterval(int hasamiTime);
