// What the preview and tool tests share: bounded waits, files, and the fake
// browser and fake tool processes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/SettingsFile.h"
#include "tests/driver/Driver.h"

// Dispatches this thread's messages until pred() holds or ms have passed; the
// programs these tests start get a longer time than the driver's default.
inline bool PumpUntil(const std::function<bool()>& pred, DWORD ms = 30000) { return pzdriver::PumpUntil(pred, ms); }
using pzdriver::OwnFolder;
using pzdriver::ProcessCount;
using pzdriver::ReadSharedFile;

void WriteBytes(const std::string& path, const std::string& bytes);
// The lines of a log, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// Every fake browser window (any state) asked to close; returns once their
// processes have ended (bounded); false when some did not end.
bool CloseFakeBrowsers();
// A fake browser started by the test itself, with its window.
HWND StartFakeBrowser(const std::string& title, bool dde = true);
