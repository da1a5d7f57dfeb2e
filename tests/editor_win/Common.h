// Shared pieces of the editor tests under Wine: our stand-in editor, real
// files and the settings the routines read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/SettingsFile.h"
#include "tests/driver/Driver.h"

using pzdriver::SameRect;
using pzdriver::Shown;
using pzdriver::TextOf;
using pzdriver::WindowRect;

// TitleEditor.exe beside the test executable.
std::string TitleEditorExe();

// One TitleEditor process; ends it when it goes away.
class TitleEditor {
public:
    TitleEditor() = default;
    TitleEditor(const TitleEditor&) = delete;
    TitleEditor& operator=(const TitleEditor&) = delete;
    ~TitleEditor();
    // Started with these parameters after its quoted path; waits (bounded)
    // for its visible top-level window.
    bool Start(const std::string& params);
    // Adopts a process someone else started (its id), waiting for its window.
    bool Adopt(DWORD pid);
    HWND Main() const { return main_; }
    void SetTitle(const std::string& title) const;
    void SetPathField(const std::string& text) const;
    std::string CommandLine() const;
    std::string Folder() const;
    // dwFlags of the editor's own start-up data.
    unsigned long StartFlags() const;

private:
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
    HWND main_ = nullptr;
};

// The visible top-level window of process pid, waiting up to ms for it.
HWND WaitForProcessWindow(DWORD pid, DWORD ms = 30000);

// Creates (and removes again) a folder beside the test executable with the
// given files in it, each relative to it. Path() ends without '\'.
class TempTree {
public:
    TempTree(const std::string& name, const std::vector<std::string>& files);
    ~TempTree();
    const std::string& Path() const { return root_; }

private:
    std::string root_;
    std::vector<std::string> made_;  // files and folders, in creation order
};

// Settings the editor routines read, saved and put back.
struct SavedEditorSettings {
    std::string file = EditorFile, cls = EditorWindowClass, cmd = EditorCmdLine, base = Public_Dir;
    bool max = EditorWindowMax;
    ~SavedEditorSettings() {
        EditorFile = file;
        EditorWindowClass = cls;
        EditorCmdLine = cmd;
        Public_Dir = base;
        EditorWindowMax = max;
    }
};

// The engine's title patterns on a regular-expression component of the test.
void LinkTitlePatterns();
