// Decisions of the editor launch and of the editor and browser placement, as
// pure functions of the window facts, so they run natively.
#pragma once

#include <optional>
#include <string>

// What the free area is computed from, about the main window.
struct MainWindowFacts {
    bool visible = false;       // the main window is shown
    bool maximised = false;     // its window state is maximised
    bool appMinimised = false;  // the application window is minimised
    bool appbar = false;        // it runs as an application bar
    int bottom = 0;             // bottom edge of its window rectangle
};

struct WorkArea {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Screen rectangle as left, top, width and height.
struct FreeArea {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const FreeArea&) const = default;
};

// The strip of the work area below the maximised main window, or the whole
// work area as an application bar; none otherwise, and none when that leaves
// no room.
std::optional<FreeArea> FreeAreaOf(const MainWindowFacts& main, const WorkArea& wa);
// An editor whose file name is hidemaru.exe starts 1 lower and 23 shorter.
FreeArea LaunchAreaFor(const std::string& editorFile, const FreeArea& area);

// The editor's command line: the quoted editor, then the extra parameters and
// the quoted file, each after a blank when there is one.
std::string EditorCommandLine(const std::string& editorFile, const std::string& cmdLine, const std::string& file);

// Width and height both smaller than the screen's.
bool FitsWithin(int width, int height, int screenWidth, int screenHeight);

struct TopWindowFacts {
    std::string className;
    std::string title;
    std::string exe;  // GetWindowProcessExe, "" on the NT family
    bool minimised = false;
    bool maximised = false;
    int top = 0, bottom = 0;  // window rectangle
};

enum class Placement { Leave, Place, RestoreThenPlace };

// Whether a window is the editor and goes into the free area (haveArea).
Placement EditorPlacement(const TopWindowFacts& w, const std::string& editorWindowClass,
                          const std::string& editorFile, const std::string& osName, bool haveArea);

// Whether a browser window takes the page size width by height; the outer
// size it then gets is BrowserOuterSize.
Placement BrowserPlacement(const TopWindowFacts& w, int width, int height, int screenWidth, int screenHeight);
// The window size for a page of width by height: 8 wider, 20 lower.
FreeArea BrowserOuterSize(int width, int height);

// Where the editor starts: folder when it exists (folderExists), else the
// folder of the program exeName, with its closing '\'.
std::string EditorStartFolder(const std::string& folder, bool folderExists, const std::string& exeName);
