// Starting the user's editor and fitting it into the free area below the main
// window, placing a running editor there, and the preset browser sizes.
#pragma once

#include <optional>
#include <string>

#include "engine/EditorLaunchRules.h"
#include "engine/SettingsFile.h"

// First window of the editor process started last; 0 until set. Kept when a
// later search finds nothing.
extern HWND EditorMainWnd;

// How long LaunchEditor waits at most for a started editor to become ready
// for input; the program's messages are processed meanwhile.
inline DWORD EditorIdleWaitLimitMs = 10000;

// The desktop work area.
RECT GetWorkArea();
// The free area for the editor from the main window's facts; none without them.
std::optional<FreeArea> GetFreeArea();

// The editor's start-up data: in the free area (area, with editorWindowMax),
// else the program's own (own) without its standard handles.
STARTUPINFOA EditorStartupInfo(const std::optional<FreeArea>& area, bool editorWindowMax, const STARTUPINFOA& own);

// Starts EditorFile (with file when it is not "") in folder, or in the
// program's folder when folder does not exist; with EditorWindowMax placed
// into the free area. Says so in an error box when file is missing or the
// start fails.
void LaunchEditor(const std::string& file, const std::string& folder);
// Moves the editor window (the foreground window, or FindTargetWindow's) into
// the free area; nothing for any other window.
void PlaceEditorWindow(bool useForeground);
// Sizes a browser window (the foreground one, or FindTargetWindow's) for a page
// of width by height; nothing for any other window.
void ResizeBrowserWindow(int width, int height, bool useForeground);
// Width and height both smaller than the primary screen's.
bool FitsScreen(int width, int height);
