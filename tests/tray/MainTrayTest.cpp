// The main window's tray behaviour, built in this process: the icon shown at
// start from the settings, a refused icon at start and refused changes, the
// close decision, the guard of a tray click and the tray menu's states.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/TaskTray.h"
#include "engine/SettingsFile.h"
#include "engine/Winplace.h"
#include "tests/driver/Driver.h"
#include "tests/mainwindow_fixture/MainWindowFixture.h"
#include "tests/tray/TrayWindows.h"
#include "ui/BusyFlags.h"
#include "ui/MainForm.h"

namespace {

bool refuseTray = false;

BOOL WINAPI Shell(DWORD message, PNOTIFYICONDATAA data) {
    if (refuseTray && message != NIM_DELETE) return FALSE;
    return Shell_NotifyIconA(message, data);
}

class MainTray : public MainWindowFixture {
protected:
    void SetUp() override {
        refuseTray = false;
        ShellNotifyIconProc = Shell;
        closer = std::make_unique<pzdriver::DialogCloser>();
    }
    void TearDown() override {
        Stop();
        closer.reset();
        ShellNotifyIconProc = Shell_NotifyIconA;
        DialogBusy = false;
        AppbarActive = false;
        MainWindowFixture::TearDown();
    }

    void Start(const std::string& options) {
        MainWindowFixture::Start("[TPlZorveMain]\r\nWindowMax=0\r\n[Option]\r\n" + options);
    }

    // The texts of the message boxes answered since the test began.
    const std::vector<std::string>& Boxes() {
        for (std::string& text : closer->Take()) boxes.push_back(std::move(text));
        return boxes;
    }

    // Every message box of this process is answered with OK.
    std::unique_ptr<pzdriver::DialogCloser> closer;
    std::vector<std::string> boxes;
};

TEST_F(MainTray, StartShowsTheIconFromTheSettingsUnlessAsAnApplicationBar) {
    struct Case {
        const char* options;
        bool shown;
    };
    for (const Case& c : {Case{"TrayIcon=1\r\nAppbar=0\r\n", true}, Case{"TrayIcon=0\r\nAppbar=0\r\n", false},
                          Case{"TrayIcon=1\r\nAppbar=1\r\n", false}}) {
        SCOPED_TRACE(c.options);
        Start(c.options);
        TTaskTray* tray = Main().TaskTray1;
        ASSERT_NE(tray, nullptr);
        EXPECT_EQ(tray->Registered(), c.shown);
        EXPECT_EQ(tray->IconAdded(), c.shown);
        EXPECT_EQ(tray->TipString(), "Pellam Zorve");
        EXPECT_EQ(tray->IconID(), 1);
        EXPECT_FALSE(tray->Icon().Empty());
        if (c.shown) {
            EXPECT_EQ(tray->NotifyData().hIcon, tray->Icon().Handle());
        }
    }
    EXPECT_TRUE(Boxes().empty());
}

// The refusal is shown once and the rest of the start still runs.
TEST_F(MainTray, ARefusedIconAtStartIsReportedOnceAndTheStartGoesOn) {
    refuseTray = true;
    Start("TrayIcon=1\r\nMenuImg=0\r\n");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"タスクトレイに登録できません"});
    EXPECT_TRUE(Main().TaskTray1->Registered());
    EXPECT_FALSE(Main().TaskTray1->IconAdded());
    // A later step of the start: the tables give the menus their pictures, the option takes them off.
    EXPECT_EQ(Main().PopupMenu1->Images(), nullptr);
}

// A refresh the shell refuses leaves the caller going: the tag engine's call
// after a wrap paste switched the mode off tells nothing, and of the window's
// own toggles only the first tells the refusal.
TEST_F(MainTray, ARefusedIconChangeIsToldOnceAndNeverStopsTheCaller) {
    Start("TrayIcon=1\r\nHasamiMode=0\r\nPasteHasamiOff=0\r\n");
    TPlZorveMain& m = Main();
    ASSERT_TRUE(m.TaskTray1->IconAdded());
    refuseTray = true;

    HasamiMode = false;
    EXPECT_NO_THROW(m.UpdateHasamiModeUI()) << "as the wrap paste calls it";
    EXPECT_TRUE(Boxes().empty());

    m.File1Click(m.File1);
    EXPECT_NO_THROW(m.Menu_Hasami->Click());
    EXPECT_TRUE(HasamiMode);
    EXPECT_TRUE(m.TB_Hasami_On->Down());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"タスクトレイに登録できません"});

    m.TB_Hasami_Off->SetDown(true);
    m.TB_Hasami_On->SetDown(false);
    EXPECT_NO_THROW(m.TB_Hasami_OffClick(m.TB_Hasami_Off));
    EXPECT_FALSE(HasamiMode);
    m.PopupMenu2Popup(m.PopupMenu2);
    EXPECT_NO_THROW(m.TaskMenu_Hasami->Click());
    EXPECT_TRUE(HasamiMode);
    EXPECT_EQ(Boxes().size(), 1u);
}

// Hidden only to an icon that is in the tray: one the shell refused cannot bring it back.
TEST_F(MainTray, CloseHidesWithTheTrayIconAndEndsOtherwise) {
    struct Case {
        const char* name;
        bool trayIcon, refused, appbar, minimised, exitItem;
        bool terminated, visible;
    };
    const Case cases[] = {
        {"tray icon", true, false, false, false, false, false, false},
        {"no tray icon", false, false, false, false, false, true, true},
        {"icon refused", true, true, false, false, false, true, true},
        {"application bar", true, false, true, false, false, true, true},
        {"minimised", true, false, false, true, false, false, true},
        {"exit item", true, false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refuseTray = c.refused;
        Start(std::string("TrayIcon=") + (c.trayIcon ? "1" : "0") + "\r\n");
        Main().Show();
        AppbarActive = c.appbar;
        if (c.minimised) app->Minimize();
        if (c.exitItem)
            Main().TrayExit->Click();
        else
            Main().Exit1->Click();
        EXPECT_EQ(app->Terminated(), c.terminated);
        EXPECT_EQ(Main().Visible(), c.visible);
        AppbarActive = false;
    }
}

TEST_F(MainTray, ATrayClickDoesNothingWhileTheProgramIsBusy) {
    Start("TrayIcon=1\r\n");
    ASSERT_FALSE(Main().Visible());
    DialogBusy = true;
    ShellSays(Main().TaskTray1, WM_LBUTTONDOWN);
    EXPECT_FALSE(Main().Visible());
    DialogBusy = false;
    EnableWindow(Main().Handle(), FALSE);
    ShellSays(Main().TaskTray1, WM_LBUTTONDOWN);
    EXPECT_FALSE(Main().Visible());
    EnableWindow(Main().Handle(), TRUE);
    ShellSays(Main().TaskTray1, WM_LBUTTONDOWN);
    EXPECT_TRUE(Main().Visible());
}

TEST_F(MainTray, TrayMenuOffersTheWindowOnlyWhenItIsNotOnTheScreen) {
    Start("TrayIcon=1\r\nHasamiMode=1\r\nPasteHasamiOff=0\r\n");
    TPlZorveMain& m = Main();
    m.PopupMenu2Popup(m.PopupMenu2);
    EXPECT_TRUE(m.Open1->Enabled());  // hidden
    EXPECT_TRUE(m.TaskMenu_Hasami->Checked());
    m.Show();
    HasamiMode = false;
    m.PopupMenu2Popup(m.PopupMenu2);
    EXPECT_FALSE(m.Open1->Enabled());
    EXPECT_FALSE(m.TaskMenu_Hasami->Checked());
    app->Minimize();
    m.PopupMenu2Popup(m.PopupMenu2);
    EXPECT_TRUE(m.Open1->Enabled());
}

TEST_F(MainTray, EscapeHidesOnlyWithEscCloseAndTheIconInTheTray) {
    struct Case {
        const char* options;
        bool refused;
        bool visible;
    };
    for (const Case& c : {Case{"TrayIcon=1\r\nEscClose=1\r\n", false, false},
                          Case{"TrayIcon=1\r\nEscClose=0\r\n", false, true},
                          Case{"TrayIcon=0\r\nEscClose=1\r\n", false, true},
                          Case{"TrayIcon=1\r\nEscClose=1\r\n", true, true}}) {
        SCOPED_TRACE(std::string(c.options) + (c.refused ? " refused" : ""));
        refuseTray = c.refused;
        Start(c.options);
        Main().Show();
        WORD key = 'A';
        Main().OnKeyDown(&Main(), key, 0);
        EXPECT_TRUE(Main().Visible());
        key = VK_ESCAPE;
        Main().OnKeyDown(&Main(), key, ssShift);
        EXPECT_EQ(Main().Visible(), c.visible);
    }
}

}  // namespace
