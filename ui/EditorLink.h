// Hands the engine's editor and title routines what they need of the main
// window (engine/MainWindowLink.h). Every member reads PlZorveMain when it is
// called, so it does nothing while there is no main window.
#pragma once

void LinkEngineToMainWindow();
