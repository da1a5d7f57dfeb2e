// Small window routines many commands share: raising a window across threads,
// which of our application and the editor comes forward around a dialog or an
// error box, the menu pictures and the application's help event.
#pragma once

#include <windows.h>

// Brings `window` to the top of the Z order, attached to the foreground
// window's input thread when another thread owns it.
void BringToTopAttached(HWND window);

// The main window is shown: visible, and the application not minimised.
bool MainWindowShown();

// Our application forward: before a framed error box, and before a dialog the
// base folder asks with.
void FocusOwnApplication();
// Our application forward before a command's dialog: raised over the editor
// while the main window is shown, else only activated.
void BringProgramForward();
// The editor forward when the main window is not shown: after a framed error
// box, and after a command's dialog has closed.
void RestoreTargetFocus();

// The pictures beside the captions of the menu bar and PopupMenu1 to
// PopupMenu6, on or off by MenuImg; nothing when they already are.
void ApplyMenuImages();

// The application's help event: a request for context 0 opens nothing.
bool AppHelpHandler(WORD Command, ULONG_PTR Data, bool& CallHelp);

// The main window above all others that are not, or back among them; neither
// moved nor sized.
void SetMainFormOnTop(bool on);
