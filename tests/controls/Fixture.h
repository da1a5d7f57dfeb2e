// Real windows under Wine: an application object per test, a bounded message
// pump, actions run from timers (so they also run inside menu loops), synthetic
// mouse messages and pixel reads of what a window shows.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"

// Runs an action every `ms` from whatever loop is running, until it returns true.
class Later {
public:
    Later();
    ~Later();
    void Every(unsigned ms, std::function<bool()> action);
    void CancelAll();

private:
    HWND window_;
    UINT_PTR next_ = 1;
    std::map<UINT_PTR, std::function<bool()>> actions_;
};

// One application object for the whole run, made by the first suite and
// destroyed at the end: under Wine without a window manager every hide of a
// top-level window waits two seconds, so the suites share their windows.
class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    // What a failed test left scheduled must not act in the next one.
    void TearDown() override { later->CancelAll(); }
    static bool PumpUntil(const std::function<bool()>& done, unsigned timeoutMs = 10000);
    static void Pump(unsigned ms);
    // Closes the next pop-up menu once it is on the screen, after `keys` (one
    // per tick); `seen` (if given) is set when the menu window was there.
    static void CloseNextMenu(std::vector<WPARAM> keys = {VK_ESCAPE}, bool* seen = nullptr);

    static std::unique_ptr<TApplication> app;
    static std::unique_ptr<Later> later;
};

// The visible native pop-up menu window, or nullptr.
HWND OpenMenuWindow();

// A press and a release of the left button at a client point of `hwnd`.
void Click(HWND hwnd, POINT p);
void RightClick(HWND hwnd, POINT p);
void DoubleClick(HWND hwnd, POINT p);
POINT Centre(const RECT& r);

// What a window shows: its client area read back from the screen.
class Pixels {
public:
    explicit Pixels(HWND hwnd);
    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF At(int x, int y) const;
    // How many pixels of the rectangle have the colour.
    int Count(const RECT& r, COLORREF color) const;
    bool SameAs(const Pixels& other, const RECT& r) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<DWORD> bits_;
};
