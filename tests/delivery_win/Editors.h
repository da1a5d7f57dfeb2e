// Editor processes for the delivery tests: our test editor (TestEditor.exe,
// which logs the keys and clipboard messages its EDIT control receives) and
// Wine's notepad. Each object ends the process it started when it goes away.
#pragma once

#include <functional>
#include <string>

#include "engine/SettingsFile.h"
#include "tests/driver/Driver.h"

// The test library's helpers these tests use.
using pzdriver::HeldKey;
using pzdriver::Pump;
using pzdriver::PumpUntil;
using pzdriver::ReleaseAfter;

class EditorProcess {
public:
    EditorProcess() = default;
    EditorProcess(const EditorProcess&) = delete;
    EditorProcess& operator=(const EditorProcess&) = delete;
    ~EditorProcess() { Stop(); }

    // Our test editor beside the test executable, titled `title`.
    bool StartTestEditor(const std::string& title);
    // Wine's notepad.
    bool StartNotepad();
    // A bare top-level window of the class, shown or not by its style, in a
    // process of its own; Main() is that window.
    bool StartWindow(const std::string& className, DWORD style, DWORD exStyle = 0);
    void Stop();

    HWND Main() const { return main_; }
    HWND Edit() const { return edit_; }

    std::string Text() const;
    // Selection start and end (characters as the control counts them).
    std::pair<int, int> Selection() const;
    // The text before the caret (the start of the selection); the EDIT
    // control counts characters, a two-byte one as one.
    std::string BeforeCaret() const;
    void SetText(const std::string& text) const;
    void Select(int start, int end) const;
    // Everything but the text-reading works only with the test editor.
    std::string Log() const;
    void ClearLog() const;

private:
    bool Launch(const std::string& commandLine);

    pzdriver::Process process_;
    HWND main_ = nullptr;
    HWND edit_ = nullptr;
    HWND log_ = nullptr;
};
