// The tag commands end to end, as a user uses them: PlZorve.exe and Wine's
// notepad run side by side; every item of the Tag menu, the tag buttons of the
// eight tag pages, attribute drop-downs and the wrap paste with Shift held are
// chosen from outside, and notepad's text and caret are read back. One program
// start serves all cases.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"

namespace {

using namespace pzdriver;

// ---- the program's own tables: which item or button passes which identifier

constexpr unsigned MIF_Disabled = 1, MIF_Hidden = 2, MIF_Checked = 4, MIF_Default = 8;

struct MenuRow {
    const char* name;
    const char* parent;
    const char* caption;
    const char* handler;
    unsigned flags;
    bool separator;
};

constexpr MenuRow kMenuRows[] = {
#define MENU_ROOT(Name, Kind, Images, OnPopup) {#Name, "", "", "NoHandler", 0, false},
#define MENU_ITEM(Name, Parent, Caption, Image, OnClick, Flags) {#Name, #Parent, Caption, #OnClick, Flags, false},
#define MENU_SEP(Name, Parent) {#Name, #Parent, "-", "NoHandler", 0, true},
#define MENU_UNNAMED(Parent) {"", #Parent, "", "NoHandler", 0, false},
#include "ui/TagMenus.def"
#undef MENU_ROOT
#undef MENU_ITEM
#undef MENU_SEP
#undef MENU_UNNAMED
};

enum TagKind { TAG_FIXED, TAG_ITEMNAME, TAG_STRIP, TAG_POPUP_FIXED };

struct CommandRow {
    const char* handler;
    TagKind kind;
    const char* arg;
};

constexpr CommandRow kCommandRows[] = {
#define TAGCMD(Handler, Kind, Arg) {#Handler, Kind, Arg},
#include "ui/TagCommands.def"
#undef TAGCMD
};

struct LayoutRow {
    enum Kind { Sheet, Bar, Button } kind;
    const char* name;
    const char* parent;
    const char* text;  // sheet caption, button hint
    const char* handler;
};

constexpr LayoutRow kLayoutRows[] = {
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
#define TOOLBAR(Name, Parent, ...) {LayoutRow::Bar, #Name, #Parent, "", ""},
#define TOOL_BUTTON(Name, Parent, Hint, Caption, Image, Style, DropdownMenu, OnClick) \
    {LayoutRow::Button, #Name, #Parent, Hint, #OnClick},
#define TOOL_SEP(...)
#define PAGE_CONTROL(...)
#define TAB_SHEET(Name, Parent, Caption) {LayoutRow::Sheet, #Name, #Parent, Caption, ""},
#include "ui/MainLayout.def"
#include "ui/LayoutMacrosUndef.h"
};

// The identifier a handler passes to the direct entry point when fired by `item`;
// empty for a handler that is no direct tag command.
std::string IdentifierOf(const std::string& handler, const std::string& item) {
    for (const CommandRow& c : kCommandRows) {
        if (handler != c.handler) continue;
        if (c.kind == TAG_FIXED) return c.arg;
        if (c.kind == TAG_ITEMNAME) return item;
        return {};
    }
    return {};
}

struct TagItem {
    std::string name;
    std::vector<std::string> path;  // captions below the Tag menu
    std::string identifier;
};

// Every command item under the Tag menu, in menu order.
std::vector<TagItem> TagMenuItems() {
    std::map<std::string, std::vector<const MenuRow*>> children;
    for (const MenuRow& r : kMenuRows) children[r.parent].push_back(&r);
    std::vector<TagItem> items;
    std::vector<std::string> path;
    auto walk = [&](auto&& self, const std::string& parent) -> void {
        for (const MenuRow* r : children[parent]) {
            if (r->separator || !*r->name) continue;
            path.push_back(r->caption);
            if (children.count(r->name))
                self(self, r->name);
            else if (!(r->flags & MIF_Disabled))
                items.push_back({r->name, path, IdentifierOf(r->handler, r->name)});
            path.pop_back();
        }
    };
    walk(walk, "T7");
    return items;
}

struct TagButton {
    std::string name;
    std::string hint;
    std::string identifier;
};

struct TagPage {
    std::string caption;
    std::vector<TagButton> buttons;
};

// The tab pages, in order, with their tag buttons (buttons of other commands left out).
std::vector<TagPage> TagPages() {
    std::vector<TagPage> pages;
    std::map<std::string, size_t> pageOfBar;
    std::map<std::string, size_t> pageOfSheet;
    for (const LayoutRow& r : kLayoutRows) {
        if (r.kind == LayoutRow::Sheet) {
            pageOfSheet[r.name] = pages.size();
            pages.push_back({r.text, {}});
        } else if (r.kind == LayoutRow::Bar && pageOfSheet.count(r.parent)) {
            pageOfBar[r.name] = pageOfSheet[r.parent];
        } else if (r.kind == LayoutRow::Button && pageOfBar.count(r.parent)) {
            const std::string id = IdentifierOf(r.handler, r.name);
            if (!id.empty()) pages[pageOfBar[r.parent]].buttons.push_back({r.name, r.text, id});
        }
    }
    return pages;
}

std::wstring Wide(const std::string& sjis) {
    std::wstring w(sjis.size(), L'\0');
    w.resize(
        MultiByteToWideChar(932, 0, sjis.data(), static_cast<int>(sjis.size()), w.data(), static_cast<int>(w.size())));
    return w;
}

std::string Narrow(const std::wstring& w, UINT codePage) {
    std::string s(w.size() * 3, '\0');
    s.resize(WideCharToMultiByte(codePage, 0, w.data(), static_cast<int>(w.size()), s.data(),
                                 static_cast<int>(s.size()), nullptr, nullptr));
    return s;
}

// A Shift-JIS text as UTF-8 for the test's messages, line breaks and tabs shown.
std::string Shown(const std::string& sjis) {
    std::string out;
    for (char c : Narrow(Wide(sjis), CP_UTF8)) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Join(const std::vector<std::string>& path) {
    std::string s;
    for (const std::string& p : path) s += (s.empty() ? "" : " > ") + Shown(p);
    return s;
}

// Characters [from, to) of a Shift-JIS text.
std::string Chars(const std::string& sjis, int from, int to) { return Narrow(Wide(sjis).substr(from, to - from), 932); }

// The visible top-level windows above `w`, topmost first: the program types into
// the topmost one it does not skip.
std::string WindowsAbove(HWND w) {
    std::string out;
    for (HWND at = GetTopWindow(nullptr); at && at != w; at = GetWindow(at, GW_HWNDNEXT))
        if (IsWindowVisible(at)) out += (out.empty() ? "" : ", ") + ClassOf(at);
    return out.empty() ? "none" : out;
}

// The clipboard's text; read only once the program is done with it.
std::string ClipboardText() {
    std::string text = "<none>";
    if (!OpenClipboard(nullptr)) return "<busy>";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            text = p;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}

// Enabled command items (not submenus, separators or notes) below a menu.
size_t CommandCount(const MenuEntry& menu) {
    size_t n = 0;
    for (const MenuEntry& e : menu.items) n += e.IsSubmenu() ? CommandCount(e) : !e.IsSeparator() && !e.Disabled();
    return n;
}

// ---- one program and one notepad for every case

// Plain insertion and caret-back on, wrap mode off, no splash window, the window
// in its normal state at the top left; the rest as shipped.
constexpr char kSettings[] =
    "[TPlZorveMain]\r\n"
    "WindowMax=0\r\n"
    "WindowLeft=0\r\n"
    "WindowTop=0\r\n"
    "[Option]\r\n"
    "SplashWindow=0\r\n"
    "CursorBak=1\r\n"
    "HasamiMode=0\r\n"
    "PasteHasamiOff=1\r\n"
    "KeyUpPaste=1\r\n"
    "HasamiSelStr=0\r\n"
    "HasamiTime=100\r\n"
    "InsTextLower=0\r\n"
    "NoSelStr_TagPaste=0\r\n"
    "TrayIcon=0\r\n"
    "Appbar=0\r\n";

// A wrong insertion settles within this; a right one comes far sooner.
constexpr DWORD kInsertionMs = 3000;

class TagCommands : public ::testing::Test {
protected:
    struct Session {
        std::unique_ptr<ProgramCopy> copy;
        std::unique_ptr<Notepad> pad;
        HWND main = nullptr;
        std::unique_ptr<Probe> probe;
        std::string htmlDat;
        ~Session() {
            // The program goes first, so that nothing types into a closing notepad.
            probe.reset();
            copy.reset();
            pad.reset();
        }
    };

    static void SetUpTestSuite() {
        ASSERT_EQ(GetACP(), 932u) << "the bench must run in the Japanese locale";
        s_ = std::make_unique<Session>();
        s_->copy = std::make_unique<ProgramCopy>(std::vector<std::string>{"PlZorve.exe", "Html.dat", "Plzhovlet.dll"});
        s_->copy->WriteFile("PlZorve.INI", kSettings);
        s_->htmlDat = s_->copy->Path("Html.dat");
        s_->pad = std::make_unique<Notepad>();
        Process& program = s_->copy->Start();
        s_->main = WaitForWindowOf(program.Id(), "TPlZorveMain");
        ASSERT_NE(s_->main, nullptr) << "PlZorve.exe showed no main window";
        s_->probe = std::make_unique<Probe>(s_->main);
        // The window has its final size once its first page shows.
        ASSERT_TRUE(WaitUntil([] { return Tabs() && ShownToolBar(); }, 20000)) << "the tab pages never showed";
        // Notepad below the program, so that a click on the program never lands on notepad.
        RECT r{};
        GetWindowRect(s_->main, &r);
        PlaceWindow(s_->pad->Window(), 0, r.bottom + 10, 900, 300);
        s_->pad->Activate();
    }

    static void TearDownTestSuite() { s_.reset(); }

    void SetUp() override {
        ASSERT_NE(s_, nullptr);
        ASSERT_NE(s_->main, nullptr);
        ASSERT_NE(s_->probe, nullptr);
    }

    static Notepad& Pad() { return *s_->pad; }
    static Probe& Prober() { return *s_->probe; }
    static std::string Template(const std::string& id) { return ReadTemplate(s_->htmlDat, id); }

    // Empties notepad, runs `choose`, and checks the plain insertion of the identifier's
    // template. False when the insertion did not come as expected.
    static bool ExpectPlainInsertion(const std::string& identifier, const std::function<void()>& choose) {
        const std::string tmpl = Template(identifier);
        EXPECT_FALSE(tmpl.empty()) << "Html.dat has no template for " << identifier;
        const Insertion want = ExpectedInsertion(tmpl);
        Pad().SetText("");
        choose();
        if (Pad().WaitFor(want.text, {want.caret, want.caret}, kInsertionMs)) return true;
        Pad().WaitQuiet();
        const auto sel = Pad().Selection();
        ADD_FAILURE() << identifier << " inserted \"" << Shown(Pad().Text()) << "\" with the selection " << sel.first
                      << "-" << sel.second << "; expected \"" << Shown(want.text) << "\" with the caret at "
                      << want.caret << " (windows above notepad: " << WindowsAbove(Pad().Window())
                      << "; foreground: " << ClassOf(GetForegroundWindow()) << "; clipboard: \""
                      << Shown(ClipboardText()) << "\")";
        return false;
    }

    // The live Tag menu, read once it holds as many command items as the table: the
    // program brings its native menus up to date with a later message (as a user's
    // first opening of the menu bar would).
    static const MenuEntry& TagMenu() {
        static const MenuEntry menu = [] {
            const size_t want = TagMenuItems().size();
            MenuEntry tag;
            WaitUntil(
                [&] {
                    const MenuEntry bar = Prober().MenuBar(s_->main);
                    const MenuEntry* found = FindMenuItem(bar, {"タグ(&T)"});
                    tag = found ? *found : MenuEntry{};
                    return CommandCount(tag) == want;
                },
                10000, 50);
            return tag;
        }();
        return menu;
    }

    static HWND Tabs() {
        const auto found = ChildrenOf(s_->main, "SysTabControl32");
        return found.empty() ? nullptr : found.front();
    }

    // The tool bar of the page shown now.
    static HWND ShownToolBar() {
        for (HWND bar : ChildrenOf(Tabs(), "ToolbarWindow32"))
            if (IsWindowVisible(bar)) return bar;
        return nullptr;
    }

    static std::unique_ptr<Session> s_;
};

std::unique_ptr<TagCommands::Session> TagCommands::s_;

// Repeated failures mean the insertion as a whole is broken: one report, not hundreds of waits.
constexpr int kGiveUpAfter = 5;

TEST_F(TagCommands, EveryTagMenuItemInsertsItsTemplateWithTheCaretAtTheSelection) {
    const std::vector<TagItem> items = TagMenuItems();
    ASSERT_GT(items.size(), 200u);
    ASSERT_FALSE(TagMenu().items.empty()) << "no Tag menu on the menu bar";
    // Every command item of the live menu is one of the table's, so none goes untested.
    EXPECT_EQ(CommandCount(TagMenu()), items.size());

    int failedInARow = 0;
    for (const TagItem& item : items) {
        SCOPED_TRACE(item.name + ": " + Join(item.path));
        ASSERT_FALSE(item.identifier.empty()) << "bound to no direct tag command";
        const MenuEntry* live = FindMenuItem(TagMenu(), item.path);
        if (!live) {
            ADD_FAILURE() << "not in the program's Tag menu";
            continue;
        }
        EXPECT_FALSE(live->Disabled());
        const UINT id = live->id;
        const bool ok = ExpectPlainInsertion(item.identifier, [&] { ChooseMenuCommand(s_->main, id); });
        failedInARow = ok ? 0 : failedInARow + 1;
        ASSERT_LT(failedInARow, kGiveUpAfter) << "giving up: the last " << kGiveUpAfter << " items all failed";
    }
}

TEST_F(TagCommands, EveryTagButtonOfTheEightTagPagesInsertsItsTemplate) {
    const std::vector<TagPage> pages = TagPages();
    ASSERT_EQ(pages.size(), 9u);  // eight tag pages and the tools page, which holds no tag buttons
    EXPECT_TRUE(pages.back().buttons.empty());
    HWND tabs = Tabs();
    ASSERT_NE(tabs, nullptr);
    const auto liveTabs = Prober().Tabs(tabs);
    ASSERT_EQ(liveTabs.size(), pages.size());
    int failedInARow = 0;
    for (int page = 0; page < 8; ++page) {
        SCOPED_TRACE("page " + Shown(pages[page].caption));
        EXPECT_EQ(liveTabs[page].caption, pages[page].caption);
        ASSERT_FALSE(pages[page].buttons.empty());
        ASSERT_TRUE(SelectTab(Prober(), tabs, page)) << "the tab did not switch";
        HWND bar = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (bar = ShownToolBar()) != nullptr; }, 3000)) << "no tool bar shows";
        const auto buttons = Prober().ToolButtons(bar);
        bool first = true;
        for (const TagButton& b : pages[page].buttons) {
            SCOPED_TRACE(b.name + " \"" + Shown(b.hint) + "\"");
            const ToolButtonInfo* live = FindToolButton(buttons, b.hint);
            if (!live) {
                ADD_FAILURE() << "no button with this hint on the page";
                continue;
            }
            // The first button of each page by a real click, the others by the message a click sends.
            const bool ok = ExpectPlainInsertion(b.identifier, [&] {
                if (first)
                    ClickToolButtonWithMouse(bar, *live);
                else
                    ClickToolButton(bar, *live);
            });
            first = false;
            failedInARow = ok ? 0 : failedInARow + 1;
            ASSERT_LT(failedInARow, kGiveUpAfter) << "giving up: the last " << kGiveUpAfter << " buttons all failed";
        }
    }
}

TEST_F(TagCommands, AttributeDropDownItemsChosenFromTheArrowInsertTheirTemplates) {
    struct Case {
        int page;
        const char* button;  // hint
        std::vector<std::string> path;
        const char* identifier;
    };
    const Case cases[] = {
        {1, "フォント <FONT>", {"色 (&COLOR=\"\")"}, "Moji_Font_Color"},
        // A submenu inside the drop-down; the row alignments share the OP_ templates.
        {3, "行 <TR>", {"表示位置/上下 (&VALIGN=\"\")", "中 (VALIGN=\"&middle\")"}, "OP_Middle"},
        // The header-cell button drops the data-cell drop-down.
        {3, "見出しセル <TH>", {"横幅 (&WIDTH=\"\")"}, "Talbe_Td_Width"},
        // Past a separator.
        {6, "文字フィールド/標準 <INPUT TYPE=\"text\">", {"最大入力文字数 (&MAXLENGTH=\"\")"}, "Etc_Text_Maxlenth"},
    };
    HWND tabs = Tabs();
    ASSERT_NE(tabs, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.button) + ": " + Join(c.path));
        ASSERT_TRUE(SelectTab(Prober(), tabs, c.page));
        HWND bar = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (bar = ShownToolBar()) != nullptr; }, 3000));
        const auto buttons = Prober().ToolButtons(bar);
        const ToolButtonInfo* button = FindToolButton(buttons, c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->HasArrow());
        ExpectPlainInsertion(c.identifier, [&] {
            HWND popup = OpenDropDown(bar, *button);
            ASSERT_NE(popup, nullptr) << "the arrow opened no menu";
            try {
                ChooseFromPopupMenu(Prober(), popup, c.path);
            } catch (const std::exception& e) {
                PressKey(VK_ESCAPE, 3);
                FAIL() << e.what();
            }
        });
    }
}

TEST_F(TagCommands, WithShiftHeldATagCommandWrapsTheSelection) {
    struct Case {
        const char* how;
        const char* identifier;
        std::string before;  // notepad's text; the selection is [from, to)
        int from, to;
    };
    const Case cases[] = {
        {"menu", "Moji_B", "xyz", 0, 3},
        // Two-byte characters inside, text around, and a template of several lines.
        {"button", "Kihon_Head", "ab日本語cd", 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.identifier);
        const std::string tmpl = Template(c.identifier);
        ASSERT_NE(tmpl.find("%SELSTR%"), std::string::npos);
        std::function<void()> choose;
        if (std::string(c.how) == "menu") {
            const MenuEntry* item = FindMenuItem(TagMenu(), {"文字(&M)", "太文字 <&B>"});
            ASSERT_NE(item, nullptr);
            const UINT id = item->id;
            choose = [id] { ChooseMenuCommand(s_->main, id); };
        } else {
            ASSERT_TRUE(SelectTab(Prober(), Tabs(), 0));
            HWND bar = nullptr;
            ASSERT_TRUE(WaitUntil([&] { return (bar = ShownToolBar()) != nullptr; }, 3000));
            const auto buttons = Prober().ToolButtons(bar);
            const ToolButtonInfo* button = FindToolButton(buttons, "ヘッダ <HEAD>");
            ASSERT_NE(button, nullptr);
            const ToolButtonInfo b = *button;
            choose = [bar, b] { ClickToolButton(bar, b); };
        }
        Pad().SetText(c.before);
        Pad().Select(c.from, c.to);
        Pad().Activate();
        const std::string head = Chars(c.before, 0, c.from);
        const std::string selected = Chars(c.before, c.from, c.to);
        const std::string tail = Chars(c.before, c.to, CharCount(c.before));
        const std::string wrapped = ExpectedWrap(tmpl, selected);
        const std::string want = head + wrapped + tail;
        const int caret = CharCount(head + wrapped);
        {
            const DWORD clipboard = GetClipboardSequenceNumber();
            HeldKey shift(VK_SHIFT);
            choose();
            // The wrap paste empties the clipboard before it takes the selection, then waits
            // for Shift to be released before it sends the cut keys.
            EXPECT_TRUE(WaitUntil([&] { return GetClipboardSequenceNumber() != clipboard; }, kInsertionMs))
                << "the command did not start a wrap paste";
        }
        if (!Pad().WaitFor(want, {caret, caret}, kInsertionMs)) {
            Pad().WaitQuiet();
            const auto sel = Pad().Selection();
            ADD_FAILURE() << "got \"" << Shown(Pad().Text()) << "\" with the selection " << sel.first << "-"
                          << sel.second << "; expected \"" << Shown(want) << "\" with the caret at " << caret;
        }
    }
}

}  // namespace
