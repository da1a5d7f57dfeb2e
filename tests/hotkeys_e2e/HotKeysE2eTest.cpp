// The global hot keys as a user uses them: PlZorve.exe runs beside Wine's
// notepad with a chord for every hot key in its settings; the chords are typed
// with keybd_event, the hot-key menus are read where they open and chosen from
// with the keyboard and the mouse, and notepad's text, focus and caret are
// read back. One chord is held by the test process itself before the program
// starts, so its registration must fail.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"

namespace {

using namespace pzdriver;

// Hot key n has the chord Ctrl+Alt+ the n-th letter.
constexpr const char* kKeys[] = {
    "PMHotKey",         "ActiveHotKey",     "ColorHotKey",       "W640HotKey",       "W800HotKey",
    "W1024HotKey",      "PMHotKey_S",       "FileHotKey",        "UrlHotKey",        "TextHotKey",
    "HasamiHotKey",     "EditorNewHotKey",  "EditorOpenHotKey",  "EditorWinMaxHotKey", "SetBaseDirHotKey",
    "DelBaseDirHotKey", "OpenBaseDirHotKey", "PMHotKey_Tool",    "PMHotKey_Mode",    "PMHotKey_S_Mode",
    "PMHotKey_OuterTools", "OpenIEHotKey",  "OpenNNHotKey",
};
constexpr int kIds = 23;
static_assert(sizeof(kKeys) / sizeof(kKeys[0]) == kIds);

BYTE Letter(int id) { return static_cast<BYTE>('A' + id - 1); }
std::string Chord(int id) { return std::string("Ctrl+Alt+") + static_cast<char>(Letter(id)); }

enum HotKey {
    AllTags = 1,
    MainWindow = 2,
    FrequentTags = 7,
    Colour = 3,
    Hasami = 11,
    Tools = 18,
    FrequentTagsToggled = 19,
    AllTagsToggled = 20,
};
constexpr int kHeldElsewhere = 23;  // the test holds its chord

std::string Settings() {
    std::string s =
        "[TPlZorveMain]\r\nWindowMax=0\r\nWindowLeft=0\r\nWindowTop=0\r\n"
        "[Option]\r\n"
        "SplashWindow=0\r\nCursorBak=1\r\nHasamiMode=0\r\nPasteHasamiOff=0\r\nKeyUpPaste=1\r\n"
        "HasamiSelStr=0\r\nHasamiTime=100\r\nInsTextLower=0\r\nNoSelStr_TagPaste=0\r\nTrayIcon=0\r\n"
        "Appbar=0\r\nMouseMove=0\r\n"
        // all tags at the caret, frequent tags at the client corner, tools at a
        // placement no dialog offers, which means the pointer
        "PMIti_A=0\r\nPMIti_S=1\r\nPMIti_Tool=7\r\n";
    for (int id = 1; id <= kIds; ++id) s += std::string(kKeys[id - 1]) + "=" + Chord(id) + "\r\n";
    return s;
}

// Ctrl and Alt down, the letter pressed, both up again; returns when the
// desktop's key state shows them all up.
void TypeHotKey(int id) {
    KeyDown(VK_CONTROL);
    KeyDown(VK_MENU);
    PressKey(Letter(id));
    KeyUp(VK_MENU);
    KeyUp(VK_CONTROL);
    WaitUntil([&] {
        return !(GetAsyncKeyState(VK_CONTROL) & 0x8000) && !(GetAsyncKeyState(VK_MENU) & 0x8000) &&
               !(GetAsyncKeyState(Letter(id)) & 0x8000);
    });
}

std::string BoxText(HWND box) {
    std::string text;
    for (HWND s : ChildrenOf(box, "Static")) text += TextOf(s);
    return text;
}

struct CaretInfo {
    HWND focus = nullptr;
    HWND caretWindow = nullptr;
    POINT screen{};  // the caret's top-left on the screen
};

CaretInfo CaretOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    CaretInfo c;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return c;
    c.focus = info.hwndFocus;
    c.caretWindow = info.hwndCaret;
    c.screen = {info.rcCaret.left, info.rcCaret.top};
    if (info.hwndCaret) ClientToScreen(info.hwndCaret, &c.screen);
    return c;
}

std::string Shown(const POINT& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

class HotKeys : public ::testing::Test {
protected:
    struct Session {
        std::unique_ptr<ProgramCopy> copy;
        std::unique_ptr<Notepad> pad;
        HWND main = nullptr;
        DWORD thread = 0;
        DWORD pid = 0;
        std::unique_ptr<Probe> probe;
        std::string htmlDat;
        bool heldByUs = false;
        std::vector<std::string> failureBoxes;  // texts, in the order they came
        ~Session() {
            probe.reset();
            copy.reset();
            pad.reset();
            if (heldByUs) UnregisterHotKey(nullptr, 1);
        }
    };

    static void SetUpTestSuite() {
        ASSERT_EQ(GetACP(), 932u) << "the bench must run in the Japanese locale";
        s_ = std::make_unique<Session>();
        s_->heldByUs = RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, Letter(kHeldElsewhere)) != FALSE;
        ASSERT_TRUE(s_->heldByUs) << "the test could not take " << Chord(kHeldElsewhere) << " itself";
        s_->copy = std::make_unique<ProgramCopy>(std::vector<std::string>{"PlZorve.exe", "Html.dat", "Plzhovlet.dll"});
        s_->copy->WriteFile("PlZorve.INI", Settings());
        s_->htmlDat = s_->copy->Path("Html.dat");
        s_->pad = std::make_unique<Notepad>();
        Process& program = s_->copy->Start();
        // The registration box comes while the window is being created; answer
        // each one as a user would, until the window shows.
        const DWORD pid = program.Id();
        s_->pid = pid;
        WaitUntil(
            [&] {
                if (HWND box = FindWindowOf(pid, "#32770"); box && TextOf(box) == "ホットキーの登録 - Pellam Zorve") {
                    s_->failureBoxes.push_back(BoxText(box));
                    PostMessageA(box, WM_COMMAND, IDOK, 0);
                    WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000);
                }
                return FindWindowOf(pid, "TPlZorveMain") != nullptr;
            },
            30000, 20);
        s_->main = FindWindowOf(pid, "TPlZorveMain");
        ASSERT_NE(s_->main, nullptr) << "PlZorve.exe showed no main window";
        s_->thread = GetWindowThreadProcessId(s_->main, nullptr);
        s_->probe = std::make_unique<Probe>(s_->main);
        ASSERT_NE(HasamiBar(), nullptr) << "no wrap-mode buttons";
        RECT r{};
        GetWindowRect(s_->main, &r);
        PlaceWindow(s_->pad->Window(), 40, r.bottom + 20, 700, 400);
        if (HWND box = FindWindowOf(pid, "#32770")) s_->failureBoxes.push_back("late: " + BoxText(box));
    }

    static void TearDownTestSuite() { s_.reset(); }

    void SetUp() override {
        ASSERT_NE(s_, nullptr);
        ASSERT_NE(s_->main, nullptr);
        ASSERT_NE(s_->probe, nullptr);
        ParkPointer();
    }

    static Notepad& Pad() { return *s_->pad; }
    static std::string Template(const std::string& id) { return ReadTemplate(s_->htmlDat, id); }
    static HWND PopupMenu() { return OpenPopupMenuOf(s_->thread); }
    static HWND WaitForPopupMenu() {
        HWND menu = nullptr;
        WaitUntil([&] { return (menu = PopupMenu()) != nullptr; }, 5000);
        return menu;
    }

    // The tool bar with the two wrap-mode buttons.
    static HWND HasamiBar() {
        for (HWND bar : ChildrenOf(s_->main, "ToolbarWindow32")) {
            const auto buttons = s_->probe->ToolButtons(bar);
            if (FindToolButton(buttons, "挟み込みモード")) return bar;
        }
        return nullptr;
    }
    // Which of the two buttons is down: 1 wrap mode, 0 normal, -1 neither or both.
    static int HasamiShown() {
        const auto buttons = s_->probe->ToolButtons(HasamiBar());
        const ToolButtonInfo* on = FindToolButton(buttons, "挟み込みモード");
        const ToolButtonInfo* off = FindToolButton(buttons, "ノーマルモード");
        if (!on || !off) return -1;
        const bool onDown = on->state & TBSTATE_CHECKED, offDown = off->state & TBSTATE_CHECKED;
        return onDown == offDown ? -1 : onDown ? 1 : 0;
    }

    // Notepad in front with `text` and the caret at `caret`.
    static void EditorWith(const std::string& text, int from, int to) {
        Pad().SetText(text);
        Pad().Select(from, to);
        Pad().Activate();
        ASSERT_TRUE(WaitUntil([] {
            return GetForegroundWindow() == Pad().Window() && CaretOf(Pad().Window()).focus == Pad().Edit();
        })) << "notepad did not come forward";
        // Under load notepad and the program handle the focus change late, and
        // would take the foreground back from the program's menu: let both
        // catch up first.
        for (HWND w : {Pad().Window(), Pad().Edit(), s_->main}) {
            DWORD_PTR result = 0;
            ASSERT_TRUE(SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result)) << ClassOf(w) << " does not answer";
        }
    }

    static std::unique_ptr<Session> s_;
};

std::unique_ptr<HotKeys::Session> HotKeys::s_;

TEST_F(HotKeys, AChordHeldByAnotherProgramGivesTheFailureBoxOnceAndTheOthersAreRegistered) {
    EXPECT_EQ(s_->failureBoxes, (std::vector<std::string>{"ホットキー「" + Chord(kHeldElsewhere) + "」の登録に失敗しました。"}));
    // Every other chord is held now: by the program, the only one that asked for them.
    for (int id = 1; id < kHeldElsewhere; ++id) {
        SCOPED_TRACE(kKeys[id - 1]);
        SetLastError(0);
        const bool free = RegisterHotKey(nullptr, 100 + id, MOD_CONTROL | MOD_ALT, Letter(id)) != FALSE;
        if (free) UnregisterHotKey(nullptr, 100 + id);
        EXPECT_FALSE(free) << Chord(id) << " is not registered";
        EXPECT_EQ(GetLastError(), 1409u);
    }
}

// Each pop-up opens where its placement says, an item chosen from it goes in
// at the caret, and notepad has the focus and the caret back.
TEST_F(HotKeys, PopUpMenusOpenAtTheirPlacementAndTheChosenTagGoesInAtTheCaret) {
    struct Case {
        const char* what;
        int id;
        std::vector<std::string> path;  // empty: the first item, by a real click
        const char* identifier;
    };
    const Case cases[] = {
        {"all tags at the caret, chosen with the keyboard", AllTags, {"文字(&M)", "太文字 <&B>"}, "Moji_B"},
        {"frequent tags at the client corner, chosen with the mouse", FrequentTags, {}, "P_Br"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "0123456789";
        EditorWith(text, 4, 4);
        const CaretInfo before = CaretOf(Pad().Window());
        ASSERT_EQ(before.caretWindow, Pad().Edit());
        POINT corner{};
        ClientToScreen(Pad().Window(), &corner);
        const POINT want = c.id == AllTags ? before.screen : corner;
        TypeHotKey(c.id);
        HWND menu = WaitForPopupMenu();
        ASSERT_NE(menu, nullptr) << "no menu opened";
        RECT r{};
        GetWindowRect(menu, &r);
        EXPECT_EQ(r.left, want.x) << "menu at " << Shown({r.left, r.top}) << ", expected " << Shown(want);
        EXPECT_EQ(r.top, want.y) << "menu at " << Shown({r.left, r.top}) << ", expected " << Shown(want);
        try {
            if (c.path.empty()) {
                ClickClient(menu, {30, 8});
                ParkPointer();
                ASSERT_TRUE(WaitUntil([] { return PopupMenu() == nullptr; }, 5000)) << "the click chose nothing";
            } else {
                ChooseFromPopupMenu(*s_->probe, menu, c.path);
            }
        } catch (const std::exception& e) {
            const HWND f = GetForegroundWindow();
            PressKey(VK_ESCAPE, 3);
            FAIL() << e.what() << " (foreground: " << ClassOf(f) << ", the program's: "
                   << (GetWindowThreadProcessId(f, nullptr) == s_->thread) << ")";
        }
        const Insertion ins = ExpectedInsertion(Template(c.identifier));
        const std::string want_text = text.substr(0, 4) + ins.text + text.substr(4);
        const int caret = 4 + ins.caret;
        EXPECT_TRUE(Pad().WaitFor(want_text, {caret, caret}, 5000)) << "notepad holds \"" << Pad().Text() << "\"";
        EXPECT_EQ(GetForegroundWindow(), Pad().Window());
        EXPECT_EQ(CaretOf(Pad().Window()).focus, Pad().Edit());
    }
}

TEST_F(HotKeys, AMenuOfAnUnknownPlacementOpensAtThePointerAndEscapeGivesNotepadItsFocusAndCaretBack) {
    EditorWith("abcdef", 3, 3);
    const CaretInfo before = CaretOf(Pad().Window());
    RECT pad{};
    GetWindowRect(Pad().Window(), &pad);
    const POINT pointer{pad.left + 200, pad.top + 120};
    SetCursorPos(pointer.x, pointer.y);
    ASSERT_TRUE(WaitUntil([&] {
        POINT p{};
        GetCursorPos(&p);
        return p.x == pointer.x && p.y == pointer.y;
    }));
    TypeHotKey(Tools);
    HWND menu = WaitForPopupMenu();
    ASSERT_NE(menu, nullptr);
    RECT r{};
    GetWindowRect(menu, &r);
    EXPECT_EQ(r.left, pointer.x);
    EXPECT_EQ(r.top, pointer.y);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return PopupMenu() == nullptr; }, 5000));
    CaretInfo now;
    EXPECT_TRUE(WaitUntil([&] {
        now = CaretOf(Pad().Window());
        return GetForegroundWindow() == Pad().Window() && now.focus == Pad().Edit() && now.screen.x == before.screen.x &&
               now.screen.y == before.screen.y;
    })) << "focus or caret not back in notepad: foreground " << ClassOf(GetForegroundWindow()) << ", focus "
        << (now.focus ? ClassOf(now.focus) : "none") << ", caret at " << now.screen.x << "," << now.screen.y
        << " (before " << before.screen.x << "," << before.screen.y << ")";
    EXPECT_EQ(Pad().Text(), "abcdef");
    EXPECT_EQ(Pad().Selection(), (std::pair<int, int>{3, 3}));
}

// Ids 19 and 20 run their menu's command in wrap mode and switch it back.
TEST_F(HotKeys, TheToggledPopUpsWrapTheSelectionAndPutTheModeBack) {
    for (int id : {FrequentTagsToggled, AllTagsToggled}) {
        SCOPED_TRACE(kKeys[id - 1]);
        ASSERT_EQ(HasamiShown(), 0);
        EditorWith("ab日本cd", 2, 4);
        TypeHotKey(id);
        HWND menu = WaitForPopupMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(HasamiShown(), 1) << "wrap mode not on while the menu is open";
        try {
            ChooseFromPopupMenu(*s_->probe, menu, {"文字(&M)", "太文字 <&B>"});
        } catch (const std::exception& e) {
            PressKey(VK_ESCAPE, 3);
            FAIL() << e.what();
        }
        const std::string wrapped = ExpectedWrap(Template("Moji_B"), "日本");
        const std::string want = "ab" + wrapped + "cd";
        const int caret = CharCount("ab" + wrapped);
        EXPECT_TRUE(Pad().WaitFor(want, {caret, caret}, 5000)) << "notepad holds \"" << Pad().Text() << "\"";
        EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 0; })) << "wrap mode stayed on";
    }
    // Closed without a choice: the mode as it was, nothing inserted.
    EditorWith("xy", 1, 1);
    TypeHotKey(FrequentTagsToggled);
    ASSERT_NE(WaitForPopupMenu(), nullptr);
    EXPECT_EQ(HasamiShown(), 1);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return PopupMenu() == nullptr; }, 5000));
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 0; })) << "wrap mode stayed on";
    EXPECT_EQ(Pad().Text(), "xy");
}

TEST_F(HotKeys, TheWrapModeKeySwitchesTheModeAndTheButtonsFollow) {
    EditorWith("", 0, 0);
    ASSERT_EQ(HasamiShown(), 0);
    TypeHotKey(Hasami);
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 1; }));
    TypeHotKey(Hasami);
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 0; }));
    // The editor keeps the foreground.
    EXPECT_EQ(GetForegroundWindow(), Pad().Window());
}

TEST_F(HotKeys, TheMainWindowKeyBringsTheWindowForward) {
    EditorWith("", 0, 0);
    TypeHotKey(MainWindow);
    EXPECT_TRUE(WaitUntil([] {
        const HWND f = GetForegroundWindow();
        return f == s_->main;
    })) << "foreground: " << ClassOf(GetForegroundWindow());
    // Already in front: nothing changes.
    TypeHotKey(MainWindow);
    TypeHotKey(Hasami);  // a later key is handled after it
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 1; }));
    EXPECT_EQ(GetForegroundWindow(), s_->main);
    TypeHotKey(Hasami);
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 0; }));
}

TEST_F(HotKeys, TheMainWindowKeyOnlyRestoresAMinimisedProgram) {
    const HWND application = GetWindow(s_->main, GW_OWNER);
    ASSERT_EQ(ClassOf(application), "TApplication");
    // The window's minimise box minimises the application.
    PostMessageA(s_->main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(application) != FALSE; })) << "the program did not minimise";
    EditorWith("", 0, 0);
    TypeHotKey(MainWindow);
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(application); })) << "not restored";
    EXPECT_TRUE(IsWindowVisible(s_->main));
}

// The About box keeps every hot key from acting; afterwards they act again.
TEST_F(HotKeys, WhileTheAboutBoxIsOpenHotKeysDoNothing) {
    const MenuEntry bar = s_->probe->MenuBar(s_->main);
    const MenuEntry* about = FindMenuItem(bar, {"ヘルプ(&H)", "バージョン情報(&A)..."});
    ASSERT_NE(about, nullptr);
    EditorWith("", 0, 0);
    ASSERT_EQ(HasamiShown(), 0);
    ChooseMenuCommand(s_->main, about->id);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        box = FindWindowOf(s_->pid, "#32770");
        return box && TextOf(box) == "バージョン情報 - Pellam Zorve";
    })) << "no About box";
    TypeHotKey(AllTags);
    TypeHotKey(Hasami);
    // Posted after the two hot keys, so the box handles them first.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    EXPECT_EQ(PopupMenu(), nullptr) << "a menu opened while the box was open";
    EXPECT_EQ(HasamiShown(), 0) << "the mode switched while the box was open";
    TypeHotKey(Hasami);
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 1; })) << "hot keys dead after the box";
    TypeHotKey(Hasami);
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 0; }));
}

// The colour key opens the colour dialog over notepad; while it is open the
// other hot keys do nothing.
TEST_F(HotKeys, TheColourKeyOpensItsDialogAndOtherKeysWaitForIt) {
    EditorWith("xy", 1, 1);
    ASSERT_EQ(HasamiShown(), 0);
    TypeHotKey(Colour);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        dialog = FindWindowOf(s_->pid, "#32770");
        return dialog && GetDlgItem(dialog, 706) != nullptr;  // the red field of the colour dialog
    })) << "no colour dialog";
    TypeHotKey(AllTags);
    TypeHotKey(Hasami);
    // Posted after the two hot keys, so the dialog handles them first.
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    EXPECT_EQ(PopupMenu(), nullptr) << "a menu opened over the dialog";
    EXPECT_EQ(HasamiShown(), 0) << "the mode switched under the dialog";
    EXPECT_EQ(Pad().Text(), "xy");
    TypeHotKey(Hasami);
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 1; })) << "hot keys dead after the dialog";
    TypeHotKey(Hasami);
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 0; }));
}

}  // namespace
