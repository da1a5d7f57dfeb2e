// What the editor routines need from the main window, which the main window's
// unit fills in: the owner and framing of error boxes, the facts the free area
// is computed from, and its regular-expression component. The engine cannot
// include the main window, so it reaches it only through these.
#pragma once

#include <string>

#include "engine/EditorLaunchRules.h"
#include "engine/SettingsFile.h"

struct MainWindowLink {
    HWND (*owner)() = nullptr;           // owner of the engine's error boxes
    void (*beforeErrorBox)() = nullptr;  // our application forward
    void (*afterErrorBox)() = nullptr;   // the editor forward again when we are hidden
    MainWindowFacts (*facts)() = nullptr;
    // Sets pattern on the main window's component and searches text: 1-based
    // start (also the result) and length, 0 without a match.
    int (*match)(const std::string& pattern, const std::string& text, int& start, int& length) = nullptr;
};
// Empty until the main window's unit sets it: boxes without owner or framing,
// no free area, no title patterns.
inline MainWindowLink MainWindowLinks;

// Whether an error box is framed: our application forward before it and the
// editor forward again after it (beforeErrorBox, afterErrorBox). The boxes of
// the file-name texts and of the base folder's opening are not.
enum class BoxFraming { Framed, Unframed };

// The program's error box: owned by the main window, caption "Pellam Zorve",
// error icon, OK.
void ShowEngineError(const std::string& text, BoxFraming framing = BoxFraming::Framed);
