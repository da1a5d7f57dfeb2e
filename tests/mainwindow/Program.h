// PlZorve.exe copied into a folder of its own (the program keeps its settings
// beside itself), started, and watched from outside as a user's desktop sees it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct Process {
    HANDLE handle = nullptr;
    HANDLE thread = nullptr;
    DWORD id = 0;
    bool Running() const { return WaitForSingleObject(handle, 0) == WAIT_TIMEOUT; }
    // True when it ended within the bound (generous: a start under Wine is slow).
    bool WaitForExit(DWORD ms = 30000) const { return WaitForSingleObject(handle, ms) == WAIT_OBJECT_0; }
    DWORD ExitCode() const;
};

// The folder of the running test, where the build puts the program and its files.
std::string BuildFolder();

class ProgramCopy {
public:
    explicit ProgramCopy(bool withHookLibrary = true);
    // Ends every process it started that still runs and removes the folder.
    ~ProgramCopy();
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    const std::string& Folder() const { return folder_; }
    std::string IniPath() const { return folder_ + "PlZorve.INI"; }
    void WriteIni(const std::string& text) const;
    // "<none>" when the key is missing.
    std::string ReadIni(const char* section, const char* key) const;

    // Suspended starts let a test release several at the same moment. The
    // working folder is the copy's own unless given.
    Process Start(bool suspended = false, const std::string& workingFolder = "");

private:
    std::string folder_;
    std::vector<Process> started_;
};

// Polls until `done` holds; false when the bound passed first.
bool WaitUntil(const std::function<bool()>& done, DWORD ms = 30000);

// The first top-level window of the process with the class, or nullptr.
HWND FindWindowOf(DWORD pid, const char* className, bool visibleOnly = true);
// Every top-level window of the process.
std::vector<HWND> WindowsOf(DWORD pid);
std::string ClassOf(HWND h);
std::string TextOf(HWND h);
// The text of a message box (its static control that carries text).
std::string MessageBoxText(HWND box);

// The visible main window of the process once it shows (nullptr when the
// process ended first or the bound passed).
HWND WaitForMainWindow(const Process& p);
// Closes the main window as its close box does; the program ends with 0.
void CloseAndWait(const Process& p, HWND main);

// The window's rectangle as the screen shows it, as a 24-bit PNG file.
// False when the capture or the file failed.
bool SaveWindowPng(HWND window, const std::string& path, bool* uniform = nullptr);
