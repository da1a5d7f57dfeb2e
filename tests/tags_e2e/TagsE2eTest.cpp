// The tag commands end to end, as a user uses them: PlZorve.exe and Wine's
// notepad run side by side; every item of the Tag menu, the tag buttons of the
// eight tag pages, attribute drop-downs and the wrap paste with Shift held are
// chosen from outside, and notepad's text and caret are read back. One program
// start serves all cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/layoutdata/TagTableRows.h"
#include "tests/driver/SessionSuite.h"

namespace {

using namespace pzdriver;

// ---- the program's own tables: which item or button passes which identifier

using namespace tagtables;

struct LayoutRow {
    enum Kind { Sheet, Bar, Button } kind;
    const char* name;
    const char* parent;
    const char* text;  // sheet caption, button hint
    const char* handler;
};

constexpr LayoutRow kLayoutRows[] = {
#define TOOLBAR(Name, Parent, ...) {LayoutRow::Bar, #Name, #Parent, "", ""},
#define TOOL_BUTTON(Name, Parent, Hint, Caption, Image, Style, DropdownMenu, OnClick) \
    {LayoutRow::Button, #Name, #Parent, Hint, #OnClick},
#define TAB_SHEET(Name, Parent, Caption) {LayoutRow::Sheet, #Name, #Parent, Caption, ""},
#include "tests/layoutdata/OtherRowsEmpty.h"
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

struct Session : EditorSession {
    std::unique_ptr<Probe> padProbe;  // asks notepad's thread how it reads the keys
    std::string htmlDat;
};

class TagCommands : public SessionSuite<Session> {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(GetACP(), 932u) << "the bench must run in the Japanese locale";
        s_ = std::make_unique<Session>();
        s_->htmlDat = s_->copy->Path("Html.dat");
        s_->padProbe = std::make_unique<Probe>(s_->pad->Window());
        s_->Start(kSettings);
    }

    static Probe& Prober() { return *s_->probe; }
    // Both the program and notepad read the key down (see HeldKey).
    static std::unique_ptr<HeldKey> Hold(BYTE vk) {
        return std::make_unique<HeldKey>(vk, std::initializer_list<Probe*>{s_->probe.get(), s_->padProbe.get()});
    }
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
};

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
        // A Shift-click with the real mouse; two-byte characters inside, text around, and a
        // template of several lines.
        {"button", "Kihon_Head", "ab日本語cd", 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.identifier);
        const std::string tmpl = Template(c.identifier);
        ASSERT_NE(tmpl.find("%SELSTR%"), std::string::npos);
        Pad().SetText(c.before);
        Pad().Select(c.from, c.to);
        std::function<void()> choose;
        if (std::string(c.how) == "menu") {
            const MenuEntry* item = FindMenuItem(TagMenu(), {"文字(&M)", "太文字 <&B>"});
            ASSERT_NE(item, nullptr);
            const UINT id = item->id;
            choose = [id] { ChooseMenuCommand(s_->main, id); };
            Pad().Activate();
            ASSERT_TRUE(Pad().WaitSettled());
        } else {
            // As a user's hand does: the click on the tab brings the program forward, the
            // pointer goes to the button, and Shift goes down before the click.
            ASSERT_TRUE(SelectTab(Prober(), Tabs(), 0));
            HWND bar = nullptr;
            ASSERT_TRUE(WaitUntil([&] { return (bar = ShownToolBar()) != nullptr; }, 3000));
            const auto buttons = Prober().ToolButtons(bar);
            const ToolButtonInfo* button = FindToolButton(buttons, "ヘッダ <HEAD>");
            ASSERT_NE(button, nullptr);
            const POINT at = ButtonPoint(*button);
            PointAt(bar, at);
            choose = [bar, at] { ClickClient(bar, at); };
        }
        const std::string head = Chars(c.before, 0, c.from);
        const std::string selected = Chars(c.before, c.from, c.to);
        const std::string tail = Chars(c.before, c.to, CharCount(c.before));
        const std::string wrapped = ExpectedWrap(tmpl, selected);
        const std::string want = head + wrapped + tail;
        const int caret = CharCount(head + wrapped);
        bool stillDown = false;
        bool started = false;
        {
            const DWORD clipboard = GetClipboardSequenceNumber();
            // Fails, saying so, unless the test, the program and notepad all read Shift down.
            const auto shift = Hold(VK_SHIFT);
            choose();
            // The wrap paste empties the clipboard before it takes the selection, then waits
            // for Shift to be released before it sends the cut keys.
            started = WaitUntil([&] { return GetClipboardSequenceNumber() != clipboard; }, kInsertionMs);
            stillDown = shift->Down();
        }
        ParkPointer();
        EXPECT_TRUE(started) << "the command did not start a wrap paste";
        if (!Pad().WaitFor(want, {caret, caret}, kInsertionMs)) {
            Pad().WaitQuiet();
            const auto sel = Pad().Selection();
            ADD_FAILURE() << "got \"" << Shown(Pad().Text()) << "\" with the selection " << sel.first << "-"
                          << sel.second << "; expected \"" << Shown(want) << "\" with the caret at " << caret
                          << ". Shift: the test, the program and notepad read it down before the command; after it the "
                          << "test read it " << (stillDown ? "down" : "up (Wine dropped it)")
                          << "; the program pasted " << (Pad().Text() == want ? "the wrap" : "as if it read Shift up");
        }
    }
}

// ---- many commands: nothing lost, doubled or garbled

// What notepad should hold: the text in characters and the selection.
struct Model {
    std::wstring text;
    int from = 0, to = 0;
    void Insert(const std::wstring& s, int caretInS) {
        text.replace(from, to - from, s);
        from = to = from + caretInS;
    }
};

int Len(const std::wstring& w) { return static_cast<int>(w.size()); }

// The tag items whose template pastes something, with their template.
struct Usable {
    TagItem item;
    std::string tmpl;
    UINT id = 0;
};

class ManyCommands : public TagCommands {
protected:
    static std::vector<Usable> UsableItems() {
        std::vector<Usable> out;
        for (const TagItem& item : TagMenuItems()) {
            const MenuEntry* live = FindMenuItem(TagMenu(), item.path);
            const std::string tmpl = Template(item.identifier);
            if (!live || tmpl.empty() || ExpectedInsertion(tmpl).text.empty()) continue;
            out.push_back({item, tmpl, live->id});
        }
        return out;
    }
    // Waits for notepad to show the model; on a mismatch adds a failure that says where.
    static bool Matches(const Model& m, const std::string& what, DWORD ms = 10000) {
        const std::string want = Narrow(m.text, 932);
        if (Pad().WaitFor(want, {m.from, m.to}, ms)) return true;
        Pad().WaitQuiet();
        const std::wstring got = Wide(Pad().Text());
        size_t at = 0;
        while (at < got.size() && at < m.text.size() && got[at] == m.text[at]) ++at;
        const auto sel = Pad().Selection();
        ADD_FAILURE() << what << ": notepad differs from character " << at << " on: got \""
                      << Shown(Narrow(got.substr(at, 60), 932)) << "\", expected \""
                      << Shown(Narrow(m.text.substr(at, 60), 932)) << "\"; " << got.size() << " characters, "
                      << m.text.size() << " expected; selection " << sel.first << "-" << sel.second << ", expected "
                      << m.from << "-" << m.to << " (windows above notepad: " << WindowsAbove(Pad().Window())
                      << "; foreground: " << ClassOf(GetForegroundWindow()) << "; clipboard: \""
                      << Shown(ClipboardText()) << "\")";
        return false;
    }
};

TEST_F(ManyCommands, CommandsPostedBackToBackAllArriveWholeAndInOrder) {
    const std::vector<Usable> items = UsableItems();
    ASSERT_GT(items.size(), 100u);
    // The longest caret-back run first, then a spread of the others, two-byte ones among them.
    std::vector<const Usable*> chosen;
    const Usable* longest = &items.front();
    for (const Usable& u : items)
        if (CharCount(ExpectedInsertion(u.tmpl).text) - ExpectedInsertion(u.tmpl).caret >
            CharCount(ExpectedInsertion(longest->tmpl).text) - ExpectedInsertion(longest->tmpl).caret)
            longest = &u;
    chosen.push_back(longest);
    for (size_t i = 0; i < items.size() && chosen.size() < 40; i += 7) chosen.push_back(&items[i]);
    chosen.push_back(longest);

    Pad().SetText("");
    Pad().Activate();
    ASSERT_TRUE(Pad().WaitSettled());
    Model m;
    for (const Usable* u : chosen) {
        const Insertion ins = ExpectedInsertion(u->tmpl);
        m.Insert(Wide(ins.text), ins.caret);
    }
    // No gap at all: every command is in the program's queue before the first is done.
    for (const Usable* u : chosen) ChooseMenuCommand(s_->main, u->id);
    Matches(m, std::to_string(chosen.size()) + " commands posted back to back", 60000);
}

// PZ_SOAK_COUNT insertions (default 120; 500 or more for a full soak).
int SoakCount() {
    char buf[32] = {};
    const DWORD n = GetEnvironmentVariableA("PZ_SOAK_COUNT", buf, sizeof buf);
    const int count = n ? std::atoi(buf) : 0;
    return count > 0 ? count : 120;
}

// Two-byte templates for a few identifiers of the program's copy of "Html.dat"
// while the object lives; the program reads the file anew for every command.
class TwoByteTemplates {
public:
    explicit TwoByteTemplates(const std::string& htmlDat) : path_(htmlDat) {
        const char* const ids[] = {"Moji_B", "Moji_I", "Moji_U", "Kihon_Title", "Kihon_Head", "Moji_Big"};
        const char* const texts[] = {
            "<b title=\"太字\">%SELSTR%</b>表",
            "<i>斜体：%SELSTR%</i>",
            "<u>%SELSTR%</u>%CR%下線",
            "<TITLE>題名%SELSTR%</TITLE>",
            "<HEAD>%CR%%TAB%見出し%SELSTR%%CR%</HEAD>",
            "<big>ソ十表%SELSTR%能</big>",
        };
        for (size_t i = 0; i < std::size(ids); ++i) {
            saved_.push_back({ids[i], ReadTemplate(path_, ids[i])});
            WritePrivateProfileStringA("Html", ids[i], texts[i], path_.c_str());
        }
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
    }
    ~TwoByteTemplates() {
        for (const auto& [id, text] : saved_)
            WritePrivateProfileStringA("Html", id.c_str(), text.c_str(), path_.c_str());
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
    }
    TwoByteTemplates(const TwoByteTemplates&) = delete;
    TwoByteTemplates& operator=(const TwoByteTemplates&) = delete;

private:
    std::string path_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(ManyCommands, SoakOfMixedInsertionsLosesNothing) {
    const TwoByteTemplates japanese(s_->htmlDat);
    const std::vector<Usable> items = UsableItems();
    // Templates with exactly one placeholder and both parts non-empty serve for openings,
    // closings and wraps.
    std::vector<const Usable*> parted, twoByte;
    for (const Usable& u : items) {
        const size_t at = u.tmpl.find("%SELSTR%");
        if (at != std::string::npos && at > 0 && u.tmpl.find("%SELSTR%", at + 1) == std::string::npos &&
            at + 8 < u.tmpl.size())
            parted.push_back(&u);
        if (std::any_of(u.tmpl.begin(), u.tmpl.end(), [](char ch) { return (ch & 0x80) != 0; }))
            twoByte.push_back(&u);
    }
    ASSERT_GT(parted.size(), 20u);
    ASSERT_GT(twoByte.size(), 5u);
    // Tag buttons of the page with the most of them, clicked by the message a click sends
    // and now and then with the real mouse.
    const std::vector<TagPage> pages = TagPages();
    auto pasting = [](const TagPage& p) {
        return std::count_if(p.buttons.begin(), p.buttons.end(), [](const TagButton& b) {
            return !ExpectedInsertion(Template(b.identifier)).text.empty();
        });
    };
    const int page = static_cast<int>(std::max_element(pages.begin(), pages.end(),
                                                       [&](const TagPage& a, const TagPage& b) {
                                                           return pasting(a) < pasting(b);
                                                       }) -
                                      pages.begin());
    ASSERT_TRUE(SelectTab(Prober(), Tabs(), page));
    HWND bar = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (bar = ShownToolBar()) != nullptr; }, 3000));
    const auto liveButtons = Prober().ToolButtons(bar);
    std::vector<std::pair<ToolButtonInfo, std::string>> buttons;  // with the template
    for (const TagButton& b : pages[page].buttons)
        if (const ToolButtonInfo* live = FindToolButton(liveButtons, b.hint)) {
            const std::string tmpl = Template(b.identifier);
            if (!ExpectedInsertion(tmpl).text.empty()) buttons.push_back({*live, tmpl});
        }
    ASSERT_GT(buttons.size(), 5u);

    const int count = SoakCount();
    std::printf("soak: %d insertions\n", count);
    Pad().SetText("");
    Pad().Activate();
    ASSERT_TRUE(Pad().WaitSettled());
    Model m;
    unsigned seed = 24;
    auto next = [&seed](size_t n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<size_t>((seed >> 8) % n);
    };
    bool focusMoved = false;  // a real click brought the program forward
    for (int step = 0; step < count; ++step) {
        // Kept short enough for the edit control: checked whole, then emptied.
        if (m.text.size() > 6000) {
            Pad().SetText("");
            m = Model{};
            ASSERT_TRUE(Pad().WaitFor("", {0, 0}));
        }
        const size_t kind = step % 10;
        std::string what = "step " + std::to_string(step) + " ";
        if (kind <= 3 || kind == 9) {  // a normal paste from the menu, two-byte templates every fifth time
            const Usable& u = kind == 9 ? *twoByte[next(twoByte.size())] : items[next(items.size())];
            what += "menu " + u.item.identifier;
            const Insertion ins = ExpectedInsertion(u.tmpl);
            m.Insert(Wide(ins.text), ins.caret);
            ChooseMenuCommand(s_->main, u.id);
        } else if (kind <= 5) {  // a tool button; every third of them with the real mouse
            const auto& b = buttons[next(buttons.size())];
            const bool mouse = step % 3 == 0;
            what += std::string(mouse ? "mouse " : "") + "button " + Shown(b.first.hint);
            const Insertion ins = ExpectedInsertion(b.second);
            m.Insert(Wide(ins.text), ins.caret);
            if (mouse) {
                ClickToolButtonWithMouse(bar, b.first);
                focusMoved = true;
            } else {
                ClickToolButton(bar, b.first);
            }
        } else {  // opening, closing or a wrap around a selection, with modifiers held
            const Usable& u = *parted[next(parted.size())];
            const std::string tmpl = u.tmpl;
            const size_t at = tmpl.find("%SELSTR%");
            std::vector<BYTE> keys;
            if (kind == 6) {
                what += "opening " + u.item.identifier;
                const std::wstring part = Wide(ExpectedInsertion(tmpl.substr(0, at)).text);
                m.Insert(part, Len(part));
                keys = {VK_CONTROL};
            } else if (kind == 7) {
                what += "closing " + u.item.identifier;
                const std::wstring part = Wide(ExpectedInsertion(tmpl.substr(at + 8)).text);
                m.Insert(part, Len(part));
                keys = {VK_CONTROL, VK_SHIFT};
            } else {
                // Up to eight characters before the caret, never half of a line break.
                int from = std::max(0, m.from - 1 - static_cast<int>(next(8)));
                if (from > 0 && m.text[from] == L'\n' && m.text[from - 1] == L'\r') --from;
                int to = m.from;
                if (from == to) {
                    from = to = Len(m.text);  // nothing yet: wrap "x" typed by the test instead
                    m.text += L"x";
                    Pad().SetText(Narrow(m.text, 932));
                    to = Len(m.text);
                }
                what += "wrap " + u.item.identifier;
                const std::wstring selected = m.text.substr(from, to - from);
                Pad().Select(from, to);
                m.from = from;
                m.to = to;
                const std::wstring wrapped = Wide(ExpectedWrap(tmpl, Narrow(selected, 932)));
                m.Insert(wrapped, Len(wrapped));
                keys = {VK_SHIFT};
            }
            if (focusMoved) {
                // The last real click's focus change must be over before a key goes down.
                ASSERT_TRUE(Pad().WaitSettled()) << what;
                focusMoved = false;
            }
            std::vector<std::unique_ptr<HeldKey>> held;
            for (BYTE k : keys) held.push_back(Hold(k));
            const DWORD clipboard = GetClipboardSequenceNumber();
            ChooseMenuCommand(s_->main, u.id);
            // Held until the program has read them: it puts a text on the clipboard next.
            EXPECT_TRUE(WaitUntil([&] { return GetClipboardSequenceNumber() != clipboard; }, kInsertionMs)) << what;
            for (const auto& h : held) EXPECT_TRUE(h->Down()) << what << ": Wine dropped a held key";
        }
        if (!Matches(m, what)) return;
    }
    std::printf("soak: %d insertions arrived whole\n", count);
}

}  // namespace
