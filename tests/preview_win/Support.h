// What the preview and tool tests share: bounded waits, files, the fake
// browser and fake tool processes, and a watcher that reads and closes the
// program's error boxes.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/SettingsFile.h"
#include "tests/driver/Driver.h"

// Dispatches this thread's messages until pred() holds or ms have passed; the
// programs these tests start get a longer time than the driver's default.
inline bool PumpUntil(const std::function<bool()>& pred, DWORD ms = 30000) { return pzdriver::PumpUntil(pred, ms); }
using pzdriver::ReadSharedFile;

// The folder of the test executable, with a trailing '\'.
std::string ExeFolder();
void WriteBytes(const std::string& path, const std::string& bytes);
// The lines of a log, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// Processes running FakeBrowser.exe / FakeTool.exe now.
int CountProcesses(const char* exeName);

// Every fake browser window (any state) asked to close; returns once their
// processes have ended (bounded); false when some did not end.
bool CloseFakeBrowsers();
// A fake browser started by the test itself, with its window.
HWND StartFakeBrowser(const std::string& title, bool dde = true);

// Reads the text of every box captioned "Pellam Zorve" that this process
// shows, and answers it with OK.
class BoxWatcher {
public:
    BoxWatcher();
    ~BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;
    std::vector<std::string> Take();

private:
    void Run();
    std::mutex mutex_;
    std::vector<std::string> texts_;
    bool stop_ = false;
    std::thread thread_;
};
