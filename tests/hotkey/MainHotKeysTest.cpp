// The main window's hot keys, built in the test's own process: what
// registering a chord text does and which hot keys the dispatcher lets
// through. Boxes are answered from a thread of the test, menus closed from a
// timer inside their own loop.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/SettingsFile.h"
#include "engine/TagInsertion.h"
#include "tests/driver/Driver.h"
#include "tests/mainwindow_fixture/MainWindowFixture.h"
#include "ui/BusyFlags.h"
#include "ui/HotKeys.h"
#include "ui/MainForm.h"

namespace {

struct Box {
    std::string caption;
    std::string text;
    bool operator==(const Box&) const = default;
};

// What comes up while an action runs: message boxes (answered with OK) and
// the pop-up menu (closed with Esc by a timer inside its loop).
struct Watch {
    std::vector<Box> boxes;
    bool menuSeen = false;
};
Watch* watching = nullptr;

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) {
    if (!watching) return;
    HWND menu = FindWindowA("#32768", nullptr);
    if (menu && IsWindowVisible(menu) && !watching->menuSeen) {
        watching->menuSeen = true;
        PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(menu, WM_KEYUP, VK_ESCAPE, 0xC0000000);
    }
}

Watch Watched(const std::function<void()>& action) {
    Watch w;
    watching = &w;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseMenu);
    for (const pzdriver::SeenDialog& box : pzdriver::AnswerDialogsWhile(action))
        w.boxes.push_back({box.title, box.text});
    KillTimer(nullptr, timer);
    watching = nullptr;
    return w;
}

bool ChordFree(UINT modifiers, UINT key) {
    if (!RegisterHotKey(nullptr, 0x7F00, modifiers, key)) return false;
    UnregisterHotKey(nullptr, 0x7F00);
    return true;
}

class MainHotKeys : public MainWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start("[TPlZorveMain]\r\nWindowMax=0\r\n[Option]\r\nHasamiMode=0\r\nPasteHasamiOff=0\r\n"
                                      "HasamiHotKey=Ctrl+Alt+F9\r\n"));
        Main().Show();
        ASSERT_TRUE(Settle()) << "the main window never became the active window";
    }
    // The new window in front and its activation handled, so that a late
    // focus change cannot close the first menu it opens.
    bool Settle() {
        SetForegroundWindow(Main().Handle());
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < 10000) {
            app->ProcessMessages();
            if (GetForegroundWindow() == Main().Handle() && app->Active() && GetFocus() == Main().Handle()) {
                app->ProcessMessages();
                return true;
            }
            Sleep(5);
        }
        return false;
    }
    void TearDown() override {
        for (const HotKeyRow& row : HotKeyTable())
            if (PlZorveMain) PlZorveMain->HookHotKey1->RemoveHotKey(row.id);
        MainWindowFixture::TearDown();
    }
};

TEST_F(MainHotKeys, TheTableHoldsTheTwentyThreeIdsInOrder) {
    const auto table = HotKeyTable();
    ASSERT_EQ(table.size(), 23u);
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].id, static_cast<int>(i + 1));
    EXPECT_STREQ(table[0].key, "PMHotKey");
    EXPECT_EQ(table[0].chord, &PMHotKey);
    EXPECT_STREQ(table[18].key, "PMHotKey_Mode");
    EXPECT_STREQ(table[19].key, "PMHotKey_S_Mode");
    EXPECT_STREQ(table[22].key, "OpenNNHotKey");
    for (const HotKeyRow& row : table) EXPECT_TRUE(row.action) << row.key << " does nothing";
    // The setting of the creation was registered: the chord is taken.
    EXPECT_FALSE(ChordFree(MOD_CONTROL | MOD_ALT, VK_F9));
}

TEST_F(MainHotKeys, RegisteringAChordTextAndItsFailureBox) {
    ASSERT_TRUE(RegisterHotKey(nullptr, 0x7F01, MOD_CONTROL | MOD_ALT, VK_F11));  // held "elsewhere"
    struct Case {
        const char* text;
        bool boxed;
        bool registered;
    };
    const Case cases[] = {
        {"Ctrl+Alt+F7", false, true},
        {"", false, false},                  // removes the id without a word
        {"Ctrl+Alt+F11", true, false},       // taken
        {"Ctrl+Alt+Nonsense", true, false},  // no chord: nothing registered, not even key 0
        {"Ctrl+Alt+", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Main().HookHotKey1->AddHotKey(5, ShortCut(VK_F6, scCtrl | scAlt));  // an earlier registration of the id
        const Watch w = Watched([&] { RegisterHotKeyText(c.text, 5); });
        if (c.boxed) {
            EXPECT_EQ(w.boxes, (std::vector<Box>{{"ホットキーの登録 - Pellam Zorve",
                                                  std::string("ホットキー「") + c.text + "」の登録に失敗しました。"}}));
        } else {
            EXPECT_TRUE(w.boxes.empty());
        }
        EXPECT_TRUE(ChordFree(MOD_CONTROL | MOD_ALT, VK_F6)) << "the earlier registration is still there";
        EXPECT_EQ(Main().HookHotKey1->RemoveHotKey(5), c.registered);
    }
    UnregisterHotKey(nullptr, 0x7F01);
}

TEST_F(MainHotKeys, TheDispatcherRunsOnlyKnownIdsAndNothingWhileBusyOrWhileAPasteWaits) {
    ASSERT_FALSE(HasamiMode);
    for (int index : {0, -1, 24, 1000}) Main().HookHotKey1HotKey(Main().HookHotKey1, index);
    EXPECT_FALSE(HasamiMode);
    Main().HookHotKey1HotKey(Main().HookHotKey1, 11);
    EXPECT_TRUE(HasamiMode);
    EXPECT_TRUE(Main().TB_Hasami_On->Down());
    Main().HookHotKey1HotKey(Main().HookHotKey1, 11);
    EXPECT_FALSE(HasamiMode);

    struct Blocker {
        const char* what;
        std::function<void(bool)> set;
    };
    TPlZorveMain& m = Main();
    const Blocker blockers[] = {
        {"About box", [](bool on) { AboutBusy = on; }},
        {"base folder", [](bool on) { DialogBusy = on; }},
        {"main window disabled", [&m](bool on) { m.SetEnabled(!on); }},
        // A paste or a removal under way keeps its text and target, also while
        // its handlers wait for the clipboard with every timer off.
        {"a command under way", [](bool on) {
             if (on)
                 InTurn([] { KeepTurnForTimers(); });
             else
                 EndTimedTurn();
         }},
    };
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.what);
        b.set(true);
        // Called directly: no message runs, so a timer set on cannot fire meanwhile.
        Main().HookHotKey1HotKey(Main().HookHotKey1, 11);
        const Watch w = Watched([&] { Main().HookHotKey1HotKey(Main().HookHotKey1, 1); });
        b.set(false);
        EXPECT_FALSE(HasamiMode);
        EXPECT_FALSE(w.menuSeen) << "a menu opened";
    }
    Main().HookHotKey1HotKey(Main().HookHotKey1, 11);
    EXPECT_TRUE(HasamiMode);
}

// Hidden, as in the tray: the main-window key shows it and brings it forward.
TEST_F(MainHotKeys, TheMainWindowKeyShowsAHiddenWindow) {
    Main().Hide();
    app->ProcessMessages();
    ASSERT_FALSE(IsWindowVisible(Main().Handle()));
    Main().HookHotKey1HotKey(Main().HookHotKey1, 2);
    EXPECT_TRUE(Main().Visible());
    EXPECT_TRUE(IsWindowVisible(Main().Handle()));
    EXPECT_EQ(GetForegroundWindow(), Main().Handle());
    // Blocked: it stays hidden.
    Main().Hide();
    AboutBusy = true;
    Main().HookHotKey1HotKey(Main().HookHotKey1, 2);
    AboutBusy = false;
    EXPECT_FALSE(IsWindowVisible(Main().Handle()));
}

}  // namespace
