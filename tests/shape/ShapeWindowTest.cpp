// The main window built in this process, for what a user cannot change from
// outside while the program runs: a setting changed during the run, and the end
// of a run whose settings cannot be written.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/FileUtils.h"
#include "engine/SettingsFile.h"
#include "engine/Winplace.h"
#include "tests/driver/Driver.h"
#include "tests/mainwindow_fixture/MainWindowFixture.h"
#include "ui/MainForm.h"

namespace {

class ShapeWindow : public MainWindowFixture {
protected:
    void TearDown() override {
        CloseBoxesWhile([&] { Stop(); });
        RemoveDirectoryA(SettingsFileName().c_str());
        MainWindowFixture::TearDown();
    }

    // Runs `action`; every message box that comes up meanwhile is answered
    // with OK and kept in `boxes`.
    void CloseBoxesWhile(const std::function<void()>& action) { boxes = pzdriver::AnswerDialogsWhile(action); }

    std::vector<pzdriver::SeenDialog> boxes;
};

using pzdriver::WindowRect;

// The options dialog may switch "Appbar" off during a bar's run: the bar stays
// docked until the end, and it still follows the shell's position notices.
TEST_F(ShapeWindow, ABarWhoseSettingWasSwitchedOffStillFollowsTheShell) {
    // The placement says maximised: a bar takes the shell's rectangle all the same.
    Start("[TPlZorveMain]\r\nWindowMax=1\r\n[Option]\r\nAppbar=1\r\nNoMenuBar=0\r\nSplashWindow=0\r\n");
    ASSERT_TRUE(AppbarActive);
    HWND h = Main().Handle();
    Main().Show();
    const RECT docked = WindowRect(h);
    EXPECT_FALSE(IsZoomed(h));
    EXPECT_EQ(docked.top, Main().AppBarData().rc.top);
    EXPECT_EQ(docked.left, Main().AppBarData().rc.left);
    EXPECT_EQ(docked.bottom, Main().AppBarData().rc.bottom);
    EXPECT_EQ(docked.bottom - docked.top, AppBarHeight);

    Appbar = false;
    SetWindowPos(h, nullptr, 50, 300, 700, docked.bottom - docked.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(WindowRect(h).top, 300);
    SendMessageA(h, WM_APPBARNOTIFY, ABN_POSCHANGED, 0);
    const RECT back = WindowRect(h);
    EXPECT_EQ(back.left, docked.left);
    EXPECT_EQ(back.top, docked.top);
    EXPECT_EQ(back.right, docked.right);
    EXPECT_EQ(back.bottom, docked.bottom);
    // The menu items stay disabled for the whole run, whatever the setting says now.
    Main().Window1Click(nullptr);
    EXPECT_FALSE(Main().Menu_OnTop->Enabled());
}

// A settings file that cannot be written makes the save at the end fail: the
// system-wide hook is off all the same, and the bar is removed.
TEST_F(ShapeWindow, AFailedSaveAtTheEndStillUnhooksAndRemovesTheBar) {
    Start("[Option]\r\nAppbar=1\r\nAutoActive_OnTop=1\r\nSplashWindow=0\r\n");
    ASSERT_TRUE(Main().MouseHookInstalled());
    ASSERT_TRUE(AppbarActive);
    const APPBARDATA bar = Main().AppBarData();
    ASSERT_EQ(bar.hWnd, Main().HandleIfAllocated());
    // While the program's bar is registered the shell refuses a second one for its window.
    APPBARDATA again = bar;
    EXPECT_FALSE(SHAppBarMessage(ABM_NEW, &again));

    // A folder where the settings file was: nothing can be written there.
    ASSERT_TRUE(DeleteFileA(SettingsFileName().c_str()));
    ASSERT_TRUE(CreateDirectoryA(SettingsFileName().c_str(), nullptr));
    CloseBoxesWhile([&] { Stop(); });
    EXPECT_EQ(boxes.size(), 1u) << "the failed save shows one error box";

    HMODULE lib = GetModuleHandleA((ExtractFilePath(ExeName()) + "Plzhovlet.dll").c_str());
    ASSERT_NE(lib, nullptr);
    auto unHook = reinterpret_cast<BOOL(__cdecl*)()>(reinterpret_cast<void*>(GetProcAddress(lib, "UnHook")));
    ASSERT_NE(unHook, nullptr);
    // The hook's handle is stale: removing it again fails.
    EXPECT_FALSE(unHook()) << "the system-wide hook was still installed";
    // The bar's registration is gone: a new one for the same window is accepted.
    again = bar;
    EXPECT_TRUE(SHAppBarMessage(ABM_NEW, &again)) << "the application bar was not removed";
    SHAppBarMessage(ABM_REMOVE, &again);
}

}  // namespace
