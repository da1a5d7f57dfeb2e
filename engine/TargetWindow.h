// The editor window the program types into: finding it (and the class name
// windows are told apart by), bringing it forward and recording its focused
// control, the modifier tests, and making that control cut, copy or paste by
// key chords or by clipboard messages.
#pragma once

#include <string>

#include "classlib/Application.h"  // ProcessPendingMessages
#include "classlib/Classes.h"
#include "engine/DeliveryRules.h"
#include "engine/SettingsFile.h"

// Window classes the target search skips besides the built-in ones; filled
// from section ThroughWindow of the settings file.
extern TStringList ThroughWindowList;
// Focused control of the target when it was last activated; destination of
// WM_CUT, WM_COPY and WM_PASTE. 0 until first set.
extern HWND TargetFocusWnd;

// A window's class name, as the target search and the editor's recognition
// compare it (at most 254 bytes).
std::string WindowClassName(HWND window);

// The topmost visible, enabled, not minimised top-level window whose class is
// neither built-in excluded nor on ThroughWindowList; 0 when there is none.
HWND FindTargetWindow();
// Clears ThroughWindowList and reloads it from the settings file.
void LoadThroughWindowList();

// Raises the target with BringWindowToTop while attached to its input thread
// and records its focused control in TargetFocusWnd. Without a target the
// calls fail harmlessly and TargetFocusWnd becomes our own focused control.
void ActivateTargetWindow();

// Held at the moment of the call (GetAsyncKeyState).
bool IsShiftDown();
bool IsCtrlDown();

// How long WaitForModifierRelease waits at most; at the bound the chord is
// typed with the modifier still down, as with KeyUpPaste off.
inline DWORD ModifierWaitLimitMs = 10000;
// Returns once neither Shift nor Ctrl is held (true), or at the bound (false).
// Processes the program's messages while it waits and sleeps between tests.
bool WaitForModifierRelease();

// Processes messages and sleeps until a message arrives or ms have passed.
void WaitForMessagesOrTimeout(DWORD ms);

// SendMessage 1: WM_CUT / WM_COPY / WM_PASTE to TargetFocusWnd. 0: the chord
// of SendKey_Cut / SendKey_Copy / SendKey_Paste to the focused window, after
// the modifiers are released when KeyUpPaste is on. Other values, or a chord
// index outside its table: nothing. SendPaste first pauses 50 ms in every mode.
void SendCut();
void SendCopy();
void SendPaste();

// keybd_event of each event of a chord; scan codes from MapVirtualKeyA except
// where the event asks for 0. Returns once the editor has taken them
// (WaitForKeysTaken).
void TypeChord(const KeyChord& chord);
// Esc down and up with scan code 0, taken by the editor before it returns.
void PressEscape();

// How long one message of WaitForKeysTaken waits for the editor at most; at
// the bound the wait ends.
inline DWORD KeysTakenLimitMs = 5000;
// Returns once the thread of the foreground window (TargetFocusWnd when that
// is ours) has taken the `events` key events typed just now from its queue and
// handled them (the characters they made
// and the paste included). Typed keys wait in the editor's queue: a command
// that meanwhile replaced the clipboard would have its text pasted twice, and
// one that attached to the editor's input would clear the key state the
// editor reads, so that the rest of a chord arrives without its Ctrl.
// Nothing when that thread is ours or there is none.
void WaitForKeysTaken(int events);
