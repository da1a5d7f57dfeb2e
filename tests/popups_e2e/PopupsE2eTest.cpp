// Menus that stay open until the user closes them, end to end: PlZorve.exe
// beside Wine's notepad; each hot-key pop-up opened by its chord again and
// again (open, Esc, open again, as a user does) over notepad, and each
// attribute drop-down opened by a real click on its arrow right after a click
// into notepad. A while after a menu has opened, the screen still shows it;
// then an item chosen from it still types into notepad.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/layoutdata/TagTableRows.h"

namespace {

using namespace pzdriver;

// ---- the program's own tables: which drop-down each button has, and what its items insert

using namespace tagtables;

struct ButtonRow {
    const char* hint;
    const char* style;
    const char* menu;
};

constexpr ButtonRow kButtonRows[] = {
#define FORM(...)
#define IMAGE_LIST(...)
#define TIMER(...)
#define TASK_TRAY(...)
#define HOOK_HOTKEY(...)
#define AWK_STR(...)
#define OPEN_DIALOG(...)
#define MENU_ROOT(...)
#define MENU_ITEM(...)
#define MENU_SEP(...)
#define MENU_UNNAMED(...)
#define BEVEL(...)
#define PANEL(...)
#define IMAGE(...)
#define LABEL(...)
#define TOOLBAR(...)
#define TOOL_BUTTON(Name, Parent, Hint, Caption, Image, Style, DropdownMenu, OnClick) {Hint, #Style, #DropdownMenu},
#define TOOL_SEP(...)
#define PAGE_CONTROL(...)
#define TAB_SHEET(...)
#include "ui/MainLayout.def"
#include "ui/LayoutMacrosUndef.h"
};

// The identifier the item's handler inserts; empty for an item that is no tag command.
std::string IdentifierOf(const MenuRow& item) {
    for (const CommandRow& c : kCommandRows) {
        if (std::string(item.handler) != c.handler) continue;
        if (c.kind == TAG_FIXED) return c.arg;
        if (c.kind == TAG_ITEMNAME) return item.name;
        return {};
    }
    return {};
}

struct TagItem {
    std::string name;
    std::vector<std::string> path;  // captions from the drop-down down to the item
    std::string identifier;
};

// The first item of `menu`, depth first, that inserts a tag; false when none does.
bool FirstTagItem(const std::string& menu, TagItem& found) {
    for (const MenuRow& r : kMenuRows) {
        if (menu != r.parent || r.separator || (r.flags & MIF_Disabled)) continue;
        found.path.push_back(r.caption);
        if (FirstTagItem(r.name, found)) return true;
        if (!(found.identifier = IdentifierOf(r)).empty()) {
            found.name = r.name;
            return true;
        }
        found.path.pop_back();
    }
    return false;
}

// The same for the drop-down of the button with this hint.
bool FirstTagItemOfButton(const std::string& hint, TagItem& found) {
    for (const ButtonRow& b : kButtonRows)
        if (hint == b.hint) return FirstTagItem(b.menu, found);
    return false;
}

// ---- settings: the six pop-up hot keys, a tool for the external-tools pop-up

struct PopupKey {
    const char* key;
    BYTE letter;  // Ctrl+Alt+ this
    const char* what;
    // The item chosen at the end, the editor's text and selection before it
    // and its text afterwards; no path for a menu whose items start programs.
    std::vector<std::string> path;
    std::string before;
    int from, to;
    const char* identifier;  // the template it inserts; nullptr: `after` as given
    std::string after;
};

const PopupKey kPopupKeys[] = {
    {"PMHotKey", 'G', "all tags", {"文字(&M)", "太文字 <&B>"}, "0123", 2, 2, "Moji_B", ""},
    {"PMHotKey_S", 'H', "frequent tags", {"改行 <&BR>"}, "0123", 2, 2, "P_Br", ""},
    {"PMHotKey_Tool", 'J', "tools", {"すべてのタグを削除(&A)"}, "ab<B>x</B>cd", 2, 10, nullptr, "abxcd"},
    // Wrap mode is switched on while these run: the selection is wrapped.
    {"PMHotKey_Mode", 'K', "frequent tags, mode switched", {"文字(&M)", "太文字 <&B>"}, "abXYcd", 2, 4, "Moji_B", ""},
    {"PMHotKey_S_Mode", 'L', "all tags, mode switched", {"文字(&M)", "太文字 <&B>"}, "abXYcd", 2, 4, "Moji_B", ""},
    {"PMHotKey_OuterTools", 'N', "external tools", {}, "", 0, 0, nullptr, ""},
};

std::string Settings() {
    std::string s =
        "[TPlZorveMain]\r\nWindowMax=0\r\nWindowLeft=0\r\nWindowTop=0\r\n"
        "[Option]\r\n"
        "SplashWindow=0\r\nTrayIcon=0\r\nAppbar=0\r\nMouseMove=0\r\nHasamiMode=0\r\nPasteHasamiOff=0\r\n"
        "HasamiSelStr=0\r\nHasamiTime=100\r\nCursorBak=1\r\nKeyUpPaste=1\r\nInsTextLower=0\r\n"
        "PMIti_A=0\r\nPMIti_S=1\r\nPMIti_Tool=2\r\nPMIti_OuterTools=2\r\n";
    for (const PopupKey& k : kPopupKeys) s += std::string(k.key) + "=Ctrl+Alt+" + static_cast<char>(k.letter) + "\r\n";
    s += "[Tools]\r\nItemCount=1\r\nTitle0=文字数を数えるツール\r\nFile0=C:\\windows\\notepad.exe\r\nParam0=%f\r\nTmpDir0=\r\n";
    return s;
}

// How long a menu must stay after it has opened. The faults close it within
// some 20 ms, once the program's thread takes in focus events that came late:
// waiting for a fault not to happen is the one place for a fixed window of
// observation.
constexpr DWORD kStillOpenMs = 500;

// The menu window still shown, on top where it lies, and its items drawn.
::testing::AssertionResult StillOnScreen(HWND menu) {
    if (!IsWindow(menu) || !IsWindowVisible(menu)) return ::testing::AssertionFailure() << "the menu has gone";
    RECT r{};
    GetWindowRect(menu, &r);
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    if (HWND over = WindowFromPoint(middle); over != menu)
        return ::testing::AssertionFailure() << "the screen shows " << ClassOf(over) << " where the menu lay";
    const std::vector<COLORREF> pixels = CaptureScreen(r);
    if (pixels.empty()) return ::testing::AssertionFailure() << "no screen capture";
    for (COLORREF c : pixels)
        if (c != pixels.front()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the menu's place shows one colour: no items drawn";
}

class Popups : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(GetACP(), 932u) << "the bench must run in the Japanese locale";
        s_ = std::make_unique<EditorSession>();
        s_->Start(Settings());
        thread_ = GetWindowThreadProcessId(s_->main, nullptr);
        padProbe_ = std::make_unique<Probe>(s_->pad->Window());
    }
    static void TearDownTestSuite() {
        padProbe_.reset();
        s_.reset();
    }

    void SetUp() override {
        ASSERT_NE(s_, nullptr);
        ASSERT_NE(s_->main, nullptr);
        ParkPointer();
    }

    static Notepad& Pad() { return *s_->pad; }
    static std::string Template(const std::string& id) { return ReadTemplate(s_->copy->Path("Html.dat"), id); }
    static HWND OpenMenu() { return OpenPopupMenuOf(thread_); }
    static HWND WaitForMenu() {
        HWND menu = nullptr;
        WaitUntil([&] { return (menu = OpenMenu()) != nullptr; }, 5000);
        return menu;
    }
    static bool WaitMenuClosed() { return WaitUntil([] { return OpenMenu() == nullptr; }, 5000); }

    // The menu still there a while after it opened; Esc closes it. False when
    // the menu did not open or would not close.
    static bool ObserveAndClose(HWND menu) {
        if (!menu) {
            ADD_FAILURE() << "no menu opened";
            return false;
        }
        Sleep(kStillOpenMs);
        EXPECT_TRUE(StillOnScreen(menu));
        PressKey(VK_ESCAPE);
        if (WaitMenuClosed()) return true;
        ADD_FAILURE() << "Esc did not close the menu";
        return false;
    }

    static HWND Tabs() {
        const auto found = ChildrenOf(s_->main, "SysTabControl32");
        return found.empty() ? nullptr : found.front();
    }
    static HWND ShownToolBar() {
        for (HWND bar : ChildrenOf(Tabs(), "ToolbarWindow32"))
            if (IsWindowVisible(bar)) return bar;
        return nullptr;
    }

    // The pop-up's chord, typed as soon as notepad is in front again (after
    // the last menu the program gave it back the foreground): its modifiers
    // are held until notepad's thread, taking in its late focus events, reads
    // them down.
    static void TypePopupKey(const PopupKey& k) {
        TypeChord({VK_CONTROL, VK_MENU}, k.letter, {s_->probe.get(), padProbe_.get()});
    }

    static std::unique_ptr<EditorSession> s_;
    static std::unique_ptr<Probe> padProbe_;  // asks notepad's thread how it reads the keys
    static DWORD thread_;
};

std::unique_ptr<EditorSession> Popups::s_;
std::unique_ptr<Probe> Popups::padProbe_;
DWORD Popups::thread_ = 0;

TEST_F(Popups, EachHotKeyPopUpStaysOpenEveryTimeItOpensAndItsItemsStillType) {
    for (const PopupKey& k : kPopupKeys) {
        SCOPED_TRACE(std::string(k.what) + " (Ctrl+Alt+" + static_cast<char>(k.letter) + ")");
        for (int round = 1; round <= 5; ++round) {
            SCOPED_TRACE("opening " + std::to_string(round));
            ASSERT_TRUE(Pad().WaitSettled()) << "notepad is not in front";
            TypePopupKey(k);
            ASSERT_TRUE(ObserveAndClose(WaitForMenu()));
        }
        if (k.path.empty()) continue;
        SCOPED_TRACE("opened to choose from");
        Pad().SetText(k.before);
        Pad().Select(k.from, k.to);
        ASSERT_TRUE(Pad().WaitSettled()) << "notepad is not in front";
        TypePopupKey(k);
        HWND menu = WaitForMenu();
        ASSERT_NE(menu, nullptr) << "no menu opened";
        Sleep(kStillOpenMs);
        EXPECT_TRUE(StillOnScreen(menu));
        try {
            ChooseFromPopupMenu(*s_->probe, menu, k.path);
        } catch (const std::exception& e) {
            PressKey(VK_ESCAPE, 3);
            FAIL() << e.what();
        }
        std::string want = k.after;
        if (k.identifier) {
            const std::string head = k.before.substr(0, k.from), tail = k.before.substr(k.to);
            want = k.from == k.to ? head + ExpectedInsertion(Template(k.identifier)).text + tail
                                  : head + ExpectedWrap(Template(k.identifier), k.before.substr(k.from, k.to - k.from)) + tail;
        }
        EXPECT_TRUE(WaitUntil([&] { return Pad().Text() == want; }, 5000))
            << "notepad holds \"" << Pad().Text() << "\", expected \"" << want << "\"";
        Pad().WaitQuiet();
    }
}

// The user works in notepad, then clicks a drop-down arrow of the palette at once.
TEST_F(Popups, EachDropDownOpenedRightAfterWorkingInNotepadStaysOpenAndItsFirstItemTypes) {
    HWND tabs = Tabs();
    ASSERT_NE(tabs, nullptr);
    int arrows = 0;
    for (int page = 0; page < 8; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        ASSERT_TRUE(SelectTab(*s_->probe, tabs, page));
        HWND bar = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (bar = ShownToolBar()) != nullptr; }, 3000));
        for (const ToolButtonInfo& b : s_->probe->ToolButtons(bar)) {
            if (!b.HasArrow()) continue;
            ++arrows;
            SCOPED_TRACE(b.hint);
            TagItem item;
            ASSERT_TRUE(FirstTagItemOfButton(b.hint, item)) << "no tag item in the button's drop-down";
            const Insertion want = ExpectedInsertion(Template(item.identifier));
            Pad().SetText("");
            RECT edit{};
            GetClientRect(Pad().Edit(), &edit);
            ASSERT_TRUE(ClickCapturing(Pad().Edit(), {edit.right / 2, edit.bottom / 2}))
                << "notepad did not take in the click";
            ClickClient(bar, {b.rect.right - 4, (b.rect.top + b.rect.bottom) / 2});
            HWND menu = WaitForMenu();
            ParkPointer();
            ASSERT_NE(menu, nullptr) << "the arrow opened no menu";
            Sleep(kStillOpenMs);
            EXPECT_TRUE(StillOnScreen(menu));
            try {
                ChooseFromPopupMenu(*s_->probe, menu, item.path);
            } catch (const std::exception& e) {
                PressKey(VK_ESCAPE, 3);
                ADD_FAILURE() << e.what();
                ASSERT_TRUE(WaitMenuClosed());
                continue;
            }
            EXPECT_TRUE(Pad().WaitFor(want.text, {want.caret, want.caret}, 5000))
                << item.name << ": notepad holds \"" << Pad().Text() << "\", expected \"" << want.text << "\"";
            Pad().WaitQuiet();
        }
    }
    int dropDownButtons = 0;
    for (const ButtonRow& b : kButtonRows) dropDownButtons += std::string(b.style) == "TBS_DropDown";
    EXPECT_EQ(arrows, dropDownButtons) << "arrows on the eight tag pages";
}

}  // namespace
