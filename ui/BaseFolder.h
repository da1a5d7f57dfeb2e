// The base folder (Public_Dir) against which relative paths are taken: its
// choice through the dialog-host form's folder picker, clearing, display on
// the main window and opening in the shell. The main window's commands for it
// are in ui/BaseFolder.cpp too.
#pragma once

// Picks the base folder (hot keys blocked, main window disabled meanwhile).
void ChooseBaseFolder();
// Asks, then sets the base folder to "" (the edited file's folder).
void ClearBaseFolder();
// Label1, Label2, Panel8's hint and the two dialog folders from the settings.
void ShowBaseFolder();
// The base folder, or the edited file's folder, in the shell; only an
// existing folder is opened.
void OpenBaseFolder();
