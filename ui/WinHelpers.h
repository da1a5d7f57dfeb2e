// Small window routines many commands share: raising a window across threads,
// the framing of error boxes, the menu pictures and the application's help event.
#pragma once

#include <windows.h>

// Brings `window` to the top of the Z order, attached to the foreground
// window's input thread when another thread owns it.
void BringToTopAttached(HWND window);

// Around every error box of a failed command: our application forward before
// it; after it the editor forward again when the main window is hidden or the
// application minimised.
void FocusOwnApplication();
void RestoreTargetFocus();

// The pictures beside the captions of the menu bar and PopupMenu1 to
// PopupMenu6, on or off by MenuImg; nothing when they already are.
void ApplyMenuImages();

// The application's help event: a request for context 0 opens nothing.
bool AppHelpHandler(WORD Command, ULONG_PTR Data, bool& CallHelp);

// The main window above all others that are not, or back among them; neither
// moved nor sized.
void SetMainFormOnTop(bool on);
