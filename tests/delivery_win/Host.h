// The main window's part in a timed command, as the delivery, removal and
// file-name tests play it: a counted beep, the settings the tests start from,
// a log of what the engine asked of the host with the exceptions of its timer
// steps, and the test editor made the target window.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Editors.h"
#include "classlib/SysUtils.h"
#include "engine/TagInsertion.h"
#include "engine/TargetWindow.h"

inline int Beeps = 0;
inline void CountBeep() { ++Beeps; }

// The keys and waits every timed command reads, at the tests' values; no
// window skipped, none recorded; beeps counted from 0.
inline void StartFromTestSettings() {
    SendMessage = 0;
    KeyUpPaste = false;
    SendKey_Cut = SendKey_Copy = SendKey_Paste = 0;
    HasamiSelStr = 0;
    HasamiTime = 100;
    ThroughWindowList.Clear();
    TargetFocusWnd = nullptr;
    Beeps = 0;
    InsertionBeep = CountBeep;
}

// What the engine asked of the host ("t1on", "pt2off", ...), and the messages
// of the exceptions that left a timer step: the main window's application
// shows them in a message box.
class HostLog {
public:
    std::string Joined() const {
        std::string s;
        for (const auto& e : Events) s += e + " ";
        return s;
    }

    std::vector<std::string> Events;
    std::vector<std::string> Errors;

protected:
    void Guarded(void (*step)()) {
        try {
            step();
        } catch (const Exception& e) {
            Errors.push_back(e.Message());
        }
    }
};

// The test editor, titled `title`, in front and made the target window.
inline void StartTargetEditor(EditorProcess& editor, const std::string& title) {
    ASSERT_TRUE(editor.StartTestEditor(title));
    ActivateTargetWindow();
    ASSERT_EQ(TargetFocusWnd, editor.Edit());
}
