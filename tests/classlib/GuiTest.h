// Helpers for the tests that run real windows under Wine: an application object
// per test, a message pump with a generous bound, and actions scheduled on
// timers so that they run inside nested loops (menus, message boxes, modal forms).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "classlib/Application.h"
#include "tests/driver/Driver.h"

// Runs `action` once, `ms` milliseconds from now, from whatever loop is running.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    void After(unsigned ms, std::function<void()> action);
    // Runs `action` every `ms` until it returns true.
    void Every(unsigned ms, std::function<bool()> action);

private:
    HWND window_;
    UINT_PTR next_ = 1;
    std::map<UINT_PTR, std::function<bool()>> actions_;
};

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Processes messages until `done` holds or 10 s have passed.
    bool PumpUntil(const std::function<bool()>& done, unsigned timeoutMs = 10000);
    void Pump(unsigned ms);

    std::unique_ptr<TApplication> app;
    std::unique_ptr<Scheduler> later;
};

// The visible native pop-up menu window (class "#32768"), or nullptr.
HWND OpenMenuWindow();
// Keys for the open menu (posted to its window, read by the menu loop).
void MenuKey(WPARAM vk);
// Finds a visible message box of this thread with the given caption.
HWND FindMessageBox(const std::string& caption);
using pzdriver::ClassOf;
using pzdriver::MessageBoxText;
