// PlZorve.exe copied into a folder of its own (it keeps its settings beside
// itself), started and watched from outside through the test driver.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/driver/Driver.h"

namespace plzcopy {

using namespace pzdriver;

// A start under Wine is slow: the bound of every wait here.
constexpr DWORD kStartMs = 30000;

class PlZorveCopy : public ProgramCopy {
public:
    explicit PlZorveCopy(bool withHookLibrary = true) : ProgramCopy(PlZorveFiles(withHookLibrary)) {}
    void WriteIni(const std::string& text) const { WriteFile("PlZorve.INI", text); }
    // "<none>" when the key is missing.
    std::string ReadIni(const char* section, const char* key) const {
        return ReadProfile("PlZorve.INI", section, key);
    }
};

// The visible main window once it shows; nullptr when the process ended first
// or the bound passed.
inline HWND WaitForMainWindow(const Process& p) {
    HWND main = nullptr;
    WaitUntil([&] { return (main = FindWindowOf(p.Id(), "TPlZorveMain")) != nullptr || !p.Running(); }, kStartMs);
    return main;
}

// Closes the main window as its close box does; the program ends with 0.
inline void CloseAndWait(const Process& p, HWND main) {
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.WaitForExit(kStartMs));
    EXPECT_EQ(p.ExitCode(), 0u);
}

}  // namespace plzcopy
