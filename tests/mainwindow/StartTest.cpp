// PlZorve.exe as a user starts it: one instance at a time, the splash window,
// the hook library's failure box and a hidden start.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "PlZorveCopy.h"

namespace {

using namespace plzcopy;

const std::string kPlacement = "[TPlZorveMain]\r\nWindowMax=0\r\nWindowLeft=40\r\nWindowTop=50\r\nWindowWidth=700\r\n";

// The program's own windows: none of them may ever exist in a refused start.
bool HasOwnWindow(DWORD pid) {
    for (HWND h : WindowsOf(pid)) {
        const std::string c = ClassOf(h);
        if (IsWindowVisible(h) || c == "TApplication" || c == "TPlZorveMain" || c == "TSplashForm") return true;
    }
    return false;
}

TEST(Start, ShowsTheMainWindowOwnedByTheApplicationWindow) {
    PlZorveCopy copy;
    copy.WriteIni(kPlacement);
    Process& p = copy.Start();
    HWND main = WaitForMainWindow(p);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(TextOf(main), "Pellam Zorve");
    HWND app = GetWindow(main, GW_OWNER);
    EXPECT_EQ(ClassOf(app), "TApplication");
    EXPECT_EQ(TextOf(app), "Pellam Zorve");
    // The splash window is gone before the main window shows.
    EXPECT_EQ(FindWindowOf(p.Id(), "TSplashForm", false), nullptr);
    CloseAndWait(p, main);
}

TEST(Start, ASecondStartEndsAtOnceWithoutAWindow) {
    PlZorveCopy copy;
    copy.WriteIni(kPlacement);
    Process& first = copy.Start();
    HWND main = WaitForMainWindow(first);
    ASSERT_NE(main, nullptr);

    Process& second = copy.Start();
    ASSERT_NE(second.Handle(), nullptr);
    bool sawWindow = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            sawWindow = sawWindow || HasOwnWindow(second.Id());
            return !second.Running();
        },
        kStartMs));
    EXPECT_FALSE(sawWindow);
    EXPECT_EQ(second.ExitCode(), 0u);
    // The running one is left as it was.
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(FindWindowOf(first.Id(), "TPlZorveMain"), main);
    CloseAndWait(first, main);
}

TEST(Start, TwoStartsAtTheSameMomentLeaveOneRunning) {
    for (int round = 0; round < 3; ++round) {
        PlZorveCopy copy;
        copy.WriteIni(kPlacement + "[Option]\r\nSplashWindow=0\r\n");
        Process& a = copy.StartIn(copy.Folder(), true);
        Process& b = copy.StartIn(copy.Folder(), true);
        ASSERT_TRUE(a.Running() && b.Running());
        a.Resume();
        b.Resume();
        ASSERT_TRUE(WaitUntil([&] { return !a.Running() || !b.Running(); }, kStartMs)) << "round " << round;
        const Process& stays = a.Running() ? a : b;
        const Process& ended = a.Running() ? b : a;
        EXPECT_EQ(ended.ExitCode(), 0u);
        HWND main = WaitForMainWindow(stays);
        ASSERT_NE(main, nullptr) << "round " << round;
        EXPECT_TRUE(stays.Running());
        CloseAndWait(stays, main);
    }
}

// ---- the hook library missing: the box, then the end, settings saved all the same

struct MissingLibraryCase {
    const char* options;
    bool splash;  // the splash window is up behind the box
};

class MissingHookLibrary : public ::testing::TestWithParam<MissingLibraryCase> {};

TEST_P(MissingHookLibrary, ShowsTheFailureBoxThenEndsAndSavesTheSettings) {
    PlZorveCopy copy(false);
    copy.WriteIni(kPlacement + "[Option]\r\n" + GetParam().options);
    ASSERT_EQ(copy.ReadIni("Option", "HasamiTime"), "<none>");
    Process& p = copy.Start();
    HWND box = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (box = FindWindowOf(p.Id(), "#32770")) != nullptr || !p.Running(); }, kStartMs));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), "Pellam Zorve");
    EXPECT_EQ(MessageBoxText(box), "Plzhovlet.dll のオープンに失敗しました。");
    EXPECT_EQ(ClassOf(GetWindow(box, GW_OWNER)), "TApplication");
    EXPECT_EQ(FindWindowOf(p.Id(), "TSplashForm") != nullptr, GetParam().splash);
    EXPECT_EQ(FindWindowOf(p.Id(), "TPlZorveMain"), nullptr);

    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(p.WaitForExit(kStartMs));
    EXPECT_EQ(FindWindowOf(p.Id(), "TPlZorveMain"), nullptr);
    EXPECT_NE(copy.ReadIni("Option", "HasamiTime"), "<none>");
    EXPECT_EQ(copy.ReadIni("TPlZorveMain", "WindowLeft"), "40");
}

// Only the library beside the program counts: a copy in the working folder,
// which a search by plain name would find, is not taken.
TEST(HookLibrary, InAnotherFolderIsNotTaken) {
    PlZorveCopy copy(false);
    copy.WriteIni(kPlacement + "[Option]\r\nSplashWindow=0\r\n");
    ASSERT_NE(GetFileAttributesA((OwnFolder() + "Plzhovlet.dll").c_str()), INVALID_FILE_ATTRIBUTES);
    Process& p = copy.StartIn(OwnFolder());
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return (box = FindWindowOf(p.Id(), "#32770")) != nullptr || FindWindowOf(p.Id(), "TPlZorveMain") ||
                   !p.Running();
        },
        kStartMs));
    ASSERT_NE(box, nullptr) << "a hook library from another folder was loaded";
    EXPECT_EQ(MessageBoxText(box), "Plzhovlet.dll のオープンに失敗しました。");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(p.WaitForExit(kStartMs));
}

INSTANTIATE_TEST_SUITE_P(Splash, MissingHookLibrary,
                         ::testing::Values(MissingLibraryCase{"SplashWindow=1\r\n", true},
                                           MissingLibraryCase{"SplashWindow=0\r\n", false},
                                           // No splash window for the application bar.
                                           MissingLibraryCase{"SplashWindow=1\r\nAppbar=1\r\n", false}));

// ---- hidden start

struct HiddenCase {
    const char* options;
    bool visible;
};

class HiddenStart : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(HiddenStart, TrayAndStartNoFormKeepTheWindowHiddenExceptAsApplicationBar) {
    PlZorveCopy copy;
    copy.WriteIni(kPlacement + "[Option]\r\nSplashWindow=0\r\n" + GetParam().options);
    Process& p = copy.Start();
    ASSERT_EQ(WaitForInputIdle(p.Handle(), 30000), 0u);
    HWND app = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (app = FindWindowOf(p.Id(), "TApplication", false)) != nullptr; }, kStartMs));
    // The loop runs once the window answers.
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutA(app, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result));
    EXPECT_EQ(FindWindowOf(p.Id(), "TPlZorveMain") != nullptr, GetParam().visible);
    PostMessageA(app, WM_CLOSE, 0, 0);
    // With the tray icon a close request only hides the window; the copy ends the program.
    if (std::string(GetParam().options).find("TrayIcon=1") == std::string::npos) {
        EXPECT_TRUE(p.WaitForExit(kStartMs));
    }
}

INSTANTIATE_TEST_SUITE_P(Options, HiddenStart,
                         ::testing::Values(HiddenCase{"TrayIcon=1\r\nStartNoForm=1\r\n", false},
                                           HiddenCase{"TrayIcon=1\r\nStartNoForm=0\r\n", true},
                                           HiddenCase{"TrayIcon=0\r\nStartNoForm=1\r\n", true},
                                           HiddenCase{"TrayIcon=1\r\nStartNoForm=1\r\nAppbar=1\r\n", true}));

}  // namespace
