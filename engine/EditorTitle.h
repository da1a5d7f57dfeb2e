// The HTML file being edited, read from the editor window's title.
#pragma once

#include <string>

#include "engine/SettingsFile.h"

// The edited file's full path, or its folder with wantFolder; "" after the
// routine has shown its own message box.
void GetHtmlPathFromEditor(bool wantFolder, std::string& path);

// The topmost visible, enabled, not minimised top-level window of the editor:
// of class EditorWindowClass when that is set, else (never on the NT family)
// of a process whose executable has EditorFile's file name. 0 when there is
// none or EditorFile is "".
HWND FindEditorWindow();
// Collects the editor's windows into the std::vector<HWND> at lParam; always
// continues.
BOOL CALLBACK EditorWindowEnumProc(HWND hwnd, LPARAM lParam);

// How long reading TeraPad's path field waits at most for the editor to
// answer; a hung one gives no path (at once when the system knows it hung).
inline DWORD TeraPadTextLimitMs = 1000;
// The text of the first "TEdit" child of a "TTeraPadMainForm" window (its path
// field), else "".
void GetTeraPadFilePath(HWND hwnd, std::string& path);

// The existing HTML file that name stands for on disk, or "".
void ResolveHtmlFile(const std::string& name, std::string& path);
