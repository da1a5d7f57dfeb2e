// The main window as the program builds it, created in this process: its
// windows, its components by name, the event bindings of the tables and what
// the creation handler sets up.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classlib/FileUtils.h"
#include "engine/SettingsFile.h"
#include "engine/Winplace.h"
#include "tests/driver/Driver.h"
#include "tests/mainwindow_fixture/MainWindowFixture.h"
#include "ui/MainForm.h"
#include "ui/WinHelpers.h"

namespace {

// ---- the tables as plain rows: name, handler, kind -------------------------

struct Row {
    // The names are views of string literals that the # operator makes from the row's arguments,
    // so they stay valid for the whole run and need no copy.
    std::string_view name;
    // Empty does not prove that a component has no event: kinds whose event columns fall into
    // "..." also get "", such as TASK_TRAY, although TaskTray1 has OnMouseDown. Rows that name no
    // handler carry the text "NoHandler". Both have to be skipped when bindings are checked.
    std::string_view handler;  // first event column
    bool menuItem;
};

// The window itself gives no row, since it is not one of its own components. Its events show up in
// the bindings with a null component instead.
#define FORM(Name, ...)
#define IMAGE_LIST(Name, ...) {#Name, "", false},
#define TIMER(Name, Interval, Enabled, OnTimer) {#Name, #OnTimer, false},
#define TASK_TRAY(Name, ...) {#Name, "", false},
#define HOOK_HOTKEY(Name, ...) {#Name, "", false},
#define AWK_STR(Name, ...) {#Name, "", false},
#define OPEN_DIALOG(Name, ...) {#Name, "", false},
#define MENU_ROOT(Name, Kind, Images, OnPopup) {#Name, #OnPopup, false},
#define MENU_ITEM(Name, Parent, Caption, Image, OnClick, Flags) {#Name, #OnClick, true},
#define MENU_SEP(Name, Parent) {#Name, "", true},
// An item without a name cannot be looked up by name, so it gets no row here. The count of created
// components adds these items separately.
#define MENU_UNNAMED(Parent)
#define BEVEL(Name, ...) {#Name, "", false},
// The columns up to OnDblClick have to be spelled out because that one is needed by position; what
// follows it is swallowed by "...". A column added before it must be added here too, or the wrong
// argument becomes the handler.
#define PANEL(Name, P, Al, L, T, W, H, BW, BO, BI, Cap, Hint, SH, Popup, OnDblClick, ...) {#Name, #OnDblClick, false},
#define IMAGE(Name, P, L, T, W, H, C, Tr, Pic, Hint, SH, OnClick) {#Name, #OnClick, false},
#define LABEL(Name, P, Al, A, Cap, FC, SH, OnDblClick) {#Name, #OnDblClick, false},
#define TOOLBAR(Name, ...) {#Name, "", false},
#define TOOL_BUTTON(Name, P, Hint, Cap, Img, Style, Menu, OnClick) {#Name, #OnClick, false},
#define TOOL_SEP(Name, ...) {#Name, "", false},
#define PAGE_CONTROL(Name, ...) {#Name, "", false},
#define TAB_SHEET(Name, ...) {#Name, "", false},
// The table files expand with the row macros as they stand at this point. LayoutMacrosUndef.h then
// clears them, so that the same tables can be read a second time below with other definitions.
const Row kRows[] = {
#include "ui/MainLayout.def"
#include "ui/TagMenus.def"
};
#include "ui/LayoutMacrosUndef.h"

// The handler column alone is kept. As a set it drops repeated handlers, so its size counts
// distinct tag commands and not lines of the table.
const std::set<std::string_view> kTagHandlers = {
#define TAGCMD(Handler, Kind, Arg) #Handler,
#include "ui/TagCommands.def"
#undef TAGCMD
};

// The handlers the window implements itself, apart from the tag commands. Each of them is later
// expected to be bound to at least one event.
const std::set<std::string_view> kMainHandlers = {
#define HANDLER(Name) #Name,
#include "ui/MainHandlers.def"
#undef HANDLER
};

// Every field against the component of its name.
using FieldGetter = TComponent* (*)(TPlZorveMain&);
// The lambda captures nothing, so it converts to a plain function pointer, and it reads the field
// when called, not when the table is built. A row whose name is not a member of TPlZorveMain, or
// is no TComponent, stops the build here.
#define PZ_GET(Name) {#Name, [](TPlZorveMain& f) -> TComponent* { return f.Name; }},
#define FORM(...)
#define IMAGE_LIST(Name, ...) PZ_GET(Name)
#define TIMER(Name, ...) PZ_GET(Name)
#define TASK_TRAY(Name, ...) PZ_GET(Name)
#define HOOK_HOTKEY(Name, ...) PZ_GET(Name)
#define AWK_STR(Name, ...) PZ_GET(Name)
#define OPEN_DIALOG(Name, ...) PZ_GET(Name)
#define MENU_ROOT(Name, ...) PZ_GET(Name)
#define MENU_ITEM(Name, ...) PZ_GET(Name)
#define MENU_SEP(Name, ...) PZ_GET(Name)
// There is no field to compare for an unnamed item, so it yields nothing and kFields holds named
// components only.
#define MENU_UNNAMED(...)
#define BEVEL(Name, ...) PZ_GET(Name)
#define PANEL(Name, ...) PZ_GET(Name)
#define IMAGE(Name, ...) PZ_GET(Name)
#define LABEL(Name, ...) PZ_GET(Name)
#define TOOLBAR(Name, ...) PZ_GET(Name)
#define TOOL_BUTTON(Name, ...) PZ_GET(Name)
#define TOOL_SEP(Name, ...) PZ_GET(Name)
#define PAGE_CONTROL(Name, ...) PZ_GET(Name)
#define TAB_SHEET(Name, ...) PZ_GET(Name)
// Pairs the text of each name with the getter of the member spelled the same way, both made from
// one macro argument, so the two cannot drift apart.
const std::pair<std::string_view, FieldGetter> kFields[] = {
#include "ui/MainLayout.def"
#include "ui/TagMenus.def"
};
#include "ui/LayoutMacrosUndef.h"
#undef PZ_GET

using pzdriver::ClassOf;
using pzdriver::TextOf;

// The main window built in this process from a settings file of our own.
class MainWindow : public MainWindowFixture {
protected:
    // The settings hold no window position. The end-of-session test relies on this: it first
    // expects WindowLeft to be missing from the file and then finds it written.
    void SetUp() override { Start("[TPlZorveMain]\r\nWindowMax=0\r\n"); }

    // Runs `check` on the first message box that `action` opens, then closes the box.
    void WhileOpen(const std::function<void()>& action, const std::function<void(HWND box)>& check) {
        // std::exchange returns the old value while setting the flag, so the first box runs
        // `check` and later ones are just answered. Without it a second box could overwrite what
        // the first one showed.
        bool seen = false;
        pzdriver::AnswerDialogsWhile(action, IDOK, [&](HWND box) {
            if (!std::exchange(seen, true)) check(box);
        });
        // If no box opened, `check` did not run and the caller's captured strings are still empty;
        // this says why the comparisons after it fail.
        EXPECT_TRUE(seen) << "no box came up";
    }
};

// Callback for EnumChildWindows; `p` must point to a std::string that outlives the enumeration.
// Returning TRUE goes on to the next child, so with several non-empty statics the last one wins.
// Statics without text, such as one that shows an icon, leave the string alone.
BOOL CALLBACK StaticText(HWND h, LPARAM p) {
    if (ClassOf(h) == "Static" && !TextOf(h).empty()) *reinterpret_cast<std::string*>(p) = TextOf(h);
    return TRUE;
}

// ---- the windows ---------------------------------------------------------------

TEST_F(MainWindow, IsAWindowOfItsClassOwnedByTheHiddenApplicationWindow) {
    HWND h = Main().Handle();
    EXPECT_EQ(ClassOf(h), "TPlZorveMain");
    EXPECT_EQ(TextOf(h), "Pellam Zorve");
    HWND owner = GetWindow(h, GW_OWNER);
    EXPECT_EQ(owner, app->Handle());
    EXPECT_EQ(ClassOf(owner), "TApplication");
    // An owner window of zero width and height takes no room on the screen even though it exists
    // and owns the main window.
    RECT r;
    GetWindowRect(owner, &r);
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 0);
}

TEST_F(MainWindow, MenuBarShowsTheSevenMenus) {
    HWND h = Main().Handle();
    FlushMenus();
    // The bar is read through the Windows menu functions and not through the menu components, so
    // the test sees what the window really has.
    HMENU bar = GetMenu(h);
    ASSERT_NE(bar, nullptr);
    const std::vector<std::string> expected = {"ファイル(&F)", "タグ(&T)", "登録タグ(&U)", "ツール(&L)",
                                               "外部ツール(&P)", "ウィンドウ(&W)", "ヘルプ(&H)"};
    // This has to stop the test on a mismatch, because the loop below addresses the items by
    // position up to the expected count.
    ASSERT_EQ(GetMenuItemCount(bar), static_cast<int>(expected.size()));
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        char text[128] = {};
        // MF_BYPOSITION makes `i` a position; without it the number would be taken as a command
        // identifier. The text comes back with its "&" marks, which is why the expected captions
        // contain them.
        GetMenuStringA(bar, i, text, sizeof text, MF_BYPOSITION);
        EXPECT_EQ(text, expected[i]) << "item " << i;
    }
}

TEST_F(MainWindow, PageControlHasTheNineTabsInOrderAndShowsTheFirst) {
    Main().Show();
    HWND tabs = Main().PageControl1->Handle();
    const std::vector<std::string> expected = {"基本", "文字", "段落", "表", "リスト", "リンク/画像", "フォーム", "フレーム", "ツール"};
    ASSERT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(expected.size()));
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        char text[64] = {};
        TCITEMA item{};
        // The control fills in just the members the mask asks for, and it needs the buffer and its
        // size set before the message is sent.
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(text, expected[i]) << "tab " << i;
    }
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 0);
    // The numbers in the sheets' names do not follow the tab order: the tab at index 0 is
    // TabSheet2.
    EXPECT_EQ(Main().PageControl1->ActivePage(), Main().TabSheet2);
    EXPECT_TRUE(IsWindowVisible(Main().ToolBar3->Handle()));
}

TEST_F(MainWindow, EveryToolBarHoldsItsButtons) {
    Main().Show();
    // The expected counts add up to the total checked at the end: 1+6+6+12+18+19+7+7+6+12+6+10 =
    // 110. Moving a button from one bar to another keeps the total but fails two bars.
    const std::vector<std::pair<TToolBar*, int>> bars = {
        {Main().ToolBar1, 1},  {Main().ToolBar11, 6}, {Main().ToolBar12, 6}, {Main().ToolBar3, 12},
        {Main().ToolBar4, 18}, {Main().ToolBar5, 19}, {Main().ToolBar6, 7},  {Main().ToolBar7, 7},
        {Main().ToolBar8, 6},  {Main().ToolBar9, 12}, {Main().ToolBar10, 6}, {Main().ToolBar2, 10},
    };
    int total = 0;
    for (auto [bar, count] : bars) {
        EXPECT_EQ(bar->ButtonCount(), count) << bar->Name();
        // Asks the native control as well, so a button that exists as a component but was not
        // added to the window's toolbar is noticed. Windows counts separators as buttons here.
        EXPECT_EQ(SendMessageA(bar->Handle(), TB_BUTTONCOUNT, 0, 0), count) << bar->Name();
        total += bar->ButtonCount();
    }
    EXPECT_EQ(total, 110);
}

// ---- components ----------------------------------------------------------------

TEST_F(MainWindow, EveryComponentIsInTheFieldOfItsName) {
    int named = 0;
    for (auto [name, get] : kFields) {
        // The component is reached in two independent ways, by its name and through the form's
        // field, and both must give the same object. A null result ends the test, since its name
        // is read next.
        TComponent* c = Main().FindComponent(std::string(name));
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(get(Main()), c) << name;
        EXPECT_EQ(c->Name(), name);
        ++named;
    }
    // Every component of the rows has its class now.
    EXPECT_TRUE(Main().Layout().notCreated.empty());
    // Adding or removing a named row in the tables changes this number and the one below together.
    EXPECT_EQ(named, 1191);
    EXPECT_EQ(Main().Layout().created, 1191 + 2);  // and the two unnamed placeholders
}

TEST_F(MainWindow, ComponentsHaveTheirClasses) {
    // A sample over the kinds of rows, not a full list. Kihon_Doc and N124 show that an ordinary
    // item and a separator share one class.
    const std::map<std::string, std::string> expected = {
        {"MainMenu1", "TMainMenu"},     {"PopupMenu1", "TPopupMenu"},  {"PopupMenu_Etc_Framset", "TPopupMenu"},
        {"IL_ToolBt", "TImageList"},    {"PasteTimer", "TTimer"},      {"AWKStr1", "TAWKStr"},
        {"Bevel1", "TBevel"},           {"Panel8", "TPanel"},          {"Image1", "TImage"},
        {"Label2", "TLabel"},           {"ToolBar12", "TToolBar"},     {"TB_Hasami_On", "TToolButton"},
        {"PageControl1", "TPageControl"}, {"TabSheet1", "TTabSheet"},  {"Kihon_Doc", "TMenuItem"},
        {"PM1_Kihon_Doc", "TMenuItem"}, {"N124", "TMenuItem"}, {"OpenDialog1", "TOpenDialog"},
        {"TaskTray1", "TTaskTray"},
        {"HookHotKey1", "THookHotKey"},
    };
    for (const auto& [name, cls] : expected) {
        TComponent* c = Main().FindComponent(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->ClassName(), cls) << name;
    }
    EXPECT_EQ(Main().IL_ToolBt->Count(), 88);
    EXPECT_EQ(Main().MyAppIcons->Count(), 2);
}

// The run-time menu builders address these items by index.
TEST_F(MainWindow, MenusKeepTheIndexesTheBuildersUse) {
    // One expectation: the item found at `index` under `parent` must be this very object, not
    // merely one with the same caption.
    struct Pos {
        TMenuItem* parent;
        int index;
        TMenuItem* item;
    };
    TPlZorveMain& m = Main();
    // Indexes start at 0, so 2 and 4 in the main menu are the third and fifth menus of the bar. In
    // PopupMenu1 and PopupMenu4 the separator comes directly before its submenu: 11 then 12, and
    // 15 then 16. Inserting a row above any of these in the tables shifts them and breaks this
    // test.
    for (const Pos& p : {Pos{m.MainMenu1->Items(), 2, m.N126}, Pos{m.MainMenu1->Items(), 4, m.P4},
                         Pos{m.PopupMenu1->Items(), 11, m.N124}, Pos{m.PopupMenu1->Items(), 12, m.E1},
                         Pos{m.PopupMenu4->Items(), 15, m.N120}, Pos{m.PopupMenu4->Items(), 16, m.E3},
                         Pos{m.PopupMenu2->Items(), 7, m.P5}})
        EXPECT_EQ(p.parent->Items(p.index), p.item) << p.item->Name();
    // The edit command is the first fixed item of this menu; the tools of the settings come after
    // it.
    EXPECT_EQ(m.P4->Items(0), m.E6);
}

// The user tags of the settings file in the four menus that list them.
struct UserTagMenuCase {
    // The tool menu tests use the same type, and there these lines go under [Tools] instead of
    // [UserTag].
    const char* userTag;  // the section's lines
    // Written in the form CaptionsFrom returns, so a greyed entry has " (disabled)" after its
    // caption.
    std::vector<std::string> items;  // what each list shows after its fixed items
    // Read by the user tag tests alone; the tool menu tests ignore it.
    bool popupShown;
};

class UserTagMenus : public MainWindow, public ::testing::WithParamInterface<UserTagMenuCase> {
protected:
    // Replaces the base SetUp instead of calling it, because the window is built inside Start and
    // the entries must be in the settings before that. GetParam is already usable here.
    void SetUp() override { Start(std::string("[TPlZorveMain]\r\nWindowMax=0\r\n[UserTag]\r\n") + GetParam().userTag); }
};

// Lists the captions from index `first` to the end. With first = 2 the edit command and the line
// under it are skipped; if the menu has no more items than `first`, the result is empty. The state
// is folded into the text so that one vector comparison covers captions, order and enabling.
std::vector<std::string> CaptionsFrom(TMenuItem* menu, int first) {
    std::vector<std::string> captions;
    for (int i = first; i < menu->Count(); ++i)
        captions.push_back(menu->Items(i)->Caption() + (menu->Items(i)->Enabled() ? "" : " (disabled)"));
    return captions;
}

TEST_P(UserTagMenus, ListTheEntriesAfterTheFixedItems) {
    const UserTagMenuCase& c = GetParam();
    TPlZorveMain& m = Main();
    for (TMenuItem* withFixed : {m.N126, m.PopupMenu_UserTag->Items()}) {
        // Guards the two fixed items read below, which would otherwise be addressed in a menu that
        // lacks them.
        ASSERT_GE(withFixed->Count(), 2);
        EXPECT_EQ(withFixed->Items(0)->Caption(), "登録タグの編集(&E)...");
        EXPECT_TRUE(withFixed->Items(1)->IsLine());
        EXPECT_EQ(CaptionsFrom(withFixed, 2), c.items);
    }
    // With no entries the two kinds of list differ: the menus with fixed items show the disabled
    // placeholder, while the submenus are expected to be empty and hidden, without a placeholder.
    const std::vector<std::string> popupItems = c.popupShown ? c.items : std::vector<std::string>{};
    for (TMenuItem* sub : {m.E1, m.E3}) {
        EXPECT_EQ(CaptionsFrom(sub, 0), popupItems) << sub->Name();
        EXPECT_EQ(sub->Visible(), c.popupShown) << sub->Name();
    }
    // The separators before the two pop-up submenus go with them.
    EXPECT_EQ(m.N124->Visible(), c.popupShown);
    EXPECT_EQ(m.N120->Visible(), c.popupShown);
}

// The external tools of the settings file in their four menus.
class ToolMenus : public MainWindow, public ::testing::WithParamInterface<UserTagMenuCase> {
protected:
    // As for the user tags, the section has to be in the settings text before the window is built.
    void SetUp() override { Start(std::string("[TPlZorveMain]\r\nWindowMax=0\r\n[Tools]\r\n") + GetParam().userTag); }
};

TEST_P(ToolMenus, ListTheEntriesAfterTheFixedItems) {
    const UserTagMenuCase& c = GetParam();
    TPlZorveMain& m = Main();
    for (TMenuItem* withFixed : {m.P4, m.PopupMenu_Tools->Items()}) {
        ASSERT_GE(withFixed->Count(), 2);
        EXPECT_EQ(withFixed->Items(0)->Caption(), "外部ツールの編集(&E)...");
        EXPECT_TRUE(withFixed->Items(1)->IsLine());
        EXPECT_EQ(CaptionsFrom(withFixed, 2), c.items);
    }
    // These two lists have no fixed items, so they are compared from index 0. Unlike the user tag
    // submenus they hold the disabled placeholder when no tool is registered.
    for (TMenuItem* whole : {m.P5, m.PopupMenu7->Items()}) EXPECT_EQ(CaptionsFrom(whole, 0), c.items);
}

// The first case has an empty section and gets the placeholder. In the second, ItemCount=2 takes
// Title0 and Title1, and the "-" keeps its place in the list.
INSTANTIATE_TEST_SUITE_P(Settings, ToolMenus,
                         ::testing::Values(UserTagMenuCase{"", {"(未登録) (disabled)"}, false},
                                           UserTagMenuCase{"ItemCount=2\r\nTitle0=HTML lint\r\nTitle1=-\r\n",
                                                           {"HTML lint", "-"}, true}));

// ItemCount decides, not the titles present: 0 ignores the leftover Title0, and -2 counts as no
// entries. With 4 and only three titles, the fourth entry is still made, with an empty caption.
INSTANTIATE_TEST_SUITE_P(
    Settings, UserTagMenus,
    ::testing::Values(UserTagMenuCase{"", {"(未登録) (disabled)"}, false},
                      UserTagMenuCase{"ItemCount=0\r\nTitle0=stale\r\n", {"(未登録) (disabled)"}, false},
                      UserTagMenuCase{"ItemCount=-2\r\n", {"(未登録) (disabled)"}, false},
                      // A "-" is a separator; missing titles are empty captions.
                      UserTagMenuCase{"ItemCount=4\r\nTitle0=見出し\r\nTitle1=-\r\nTitle2=&Bold\r\n",
                                      {"見出し", "-", "&Bold", ""}, true}));

// The rows refer to other components by name. These checks compare pointers, so they show that
// each name was resolved to the object itself.
TEST_F(MainWindow, RowsSetStatesAndReferences) {
    TPlZorveMain& m = Main();
    EXPECT_FALSE(m.About2->Visible());
    EXPECT_TRUE(m.Open1->Default());
    EXPECT_TRUE(m.O3->Default());
    EXPECT_TRUE(m.N125->IsLine());
    EXPECT_EQ(m.H3->Caption(), "トピックの検索(H)...");
    EXPECT_EQ(m.Kihon_Doc->ImageIndex(), 17);
    EXPECT_EQ(m.Menu(), m.MainMenu1);
    EXPECT_EQ(m.Panel3->PopupMenu(), m.PopupMenu3);
    EXPECT_EQ(m.Panel8->PopupMenu(), m.PopupMenu5);
    // The creation shows the base folder over the rows' texts.
    EXPECT_EQ(m.Panel8->Hint(), "基本フォルダ - [自動取得]");
    EXPECT_EQ(m.Label2->Caption(), "");
    EXPECT_EQ(m.Label2->Font().Color(), clRed);
    // The label's own colour holds only while it does not take over its parent's font.
    EXPECT_FALSE(m.Label2->ParentFont());
    EXPECT_FALSE(m.Panel1->Visible());
    EXPECT_FALSE(m.Bevel2->Visible());
    // The header-cell button drops the data-cell attributes.
    EXPECT_EQ(m.TB_Talbe_Th_Th->DropdownMenu(), m.PopupMenu_Talbe_Td_Td);
    EXPECT_EQ(m.TB_Talbe_Th_Th->Style(), tbsDropDown);
    // The style and the menu are separate settings: this button has a drop-down menu although it
    // is a plain button and not a tbsDropDown one.
    EXPECT_EQ(m.ToolButton44->Style(), tbsButton);
    EXPECT_EQ(m.ToolButton44->DropdownMenu(), m.PopupMenu_BWSIZE);
    EXPECT_EQ(m.ToolButton47->DropdownMenu(), m.PopupMenu1);
    // Grouped check buttons act like radio buttons, so pressing one releases the other. Both need
    // the flag for the pair to show one mode.
    EXPECT_TRUE(m.TB_Hasami_On->Grouped() && m.TB_Hasami_Off->Grouped());
    EXPECT_EQ(m.TB_Hasami_On->Style(), tbsCheck);
    EXPECT_EQ(m.ToolButton45->Style(), tbsSeparator);
    EXPECT_EQ(m.ToolButton45->Width(), 8);
    EXPECT_EQ(m.ToolBar3->Images(), m.IL_ToolBt);
    EXPECT_EQ(m.PopupMenu_Kihon_Body->Images(), nullptr);
    EXPECT_EQ(m.PopupMenu_Tools->Images(), nullptr);
    EXPECT_EQ(m.Timer1->Interval(), 1u);
    // The timers must not run once the window is built; the code that needs one switches it on.
    EXPECT_FALSE(m.Timer1->Enabled());
    EXPECT_FALSE(m.PasteTimer->Enabled());
}

// ---- event bindings --------------------------------------------------------------

bool HasClick(TComponent* c) {
    // Only menu items and tool buttons are looked at. Any other component gives false even if it
    // has a click event, as Image1 does, so callers have to check the kind first or know that the
    // row is one of these two.
    if (auto* i = dynamic_cast<TMenuItem*>(c)) return static_cast<bool>(i->OnClick);
    if (auto* b = dynamic_cast<TToolButton*>(c)) return static_cast<bool>(b->OnClick);
    return false;
}

TEST_F(MainWindow, EveryTagButtonAndTagItemCallsItsTagCommand) {
    std::map<const TComponent*, std::string> bound;
    // One handler is kept per component, and a later binding of the same component replaces an
    // earlier one.
    for (const EventBinding& b : Main().Layout().bound) bound[b.component] = b.handler;
    std::set<std::string_view> used;
    int rows = 0;
    for (const Row& r : kRows) {
        // Rows bound to the window's own handlers, and rows with none, are left to the tests
        // below.
        if (!kTagHandlers.count(r.handler)) continue;
        TComponent* c = Main().FindComponent(std::string(r.name));
        ASSERT_NE(c, nullptr) << r.name;
        EXPECT_TRUE(HasClick(c)) << r.name;
        // A component missing from the map gets an empty string here, so a missing binding shows
        // up as a failed comparison.
        EXPECT_EQ(bound[c], r.handler) << r.name;
        used.insert(r.handler);
        ++rows;
    }
    // Only tag handlers get into `used`, so the sets can differ in one way: a command of the table
    // that no row names.
    EXPECT_EQ(used, kTagHandlers) << "a tag command that no row binds";
    EXPECT_EQ(kTagHandlers.size(), 299u);
    // More rows than commands means that some commands are shared by several buttons or items.
    EXPECT_GT(rows, 299);
    // The kinds that read the item's name see the name of the item that fired.
    EXPECT_EQ(bound[Main().P_Spacer_Type_Vertical], "P_Spacer_VerticalClick");
    // This handler's name says nothing about the item, so the item's own name has to tell the
    // command which tag is meant.
    EXPECT_EQ(bound[Main().PM1_Etc_hidden_hidden], "_PM_TagClick");
}

TEST_F(MainWindow, HandlersOfThisWindowAreBoundWhereTheTablesSay) {
    // Turns the bindings round: from each handler to the places that call it, written
    // "Component.Event". Events of the window itself have no component and appear as the bare
    // event, for example "OnCreate".
    std::map<std::string, std::set<std::string>> where;
    for (const EventBinding& b : Main().Layout().bound)
        where[b.handler].insert(b.component ? b.component->Name() + "." + b.event : b.event);
    using S = std::set<std::string>;
    // Whole sets are compared, so an additional binding fails as well as a missing one, and the
    // order in the braces does not matter. An unknown handler gives an empty set.
    EXPECT_EQ(where["Exit1Click"], (S{"ToolButton43.OnClick", "Exit1.OnClick", "Close1.OnClick"}));
    EXPECT_EQ(where["About1Click"], (S{"Image1.OnClick", "About1.OnClick", "About2.OnClick", "About3.OnClick"}));
    EXPECT_EQ(where["H3Click"], (S{"H3.OnClick"}));
    EXPECT_EQ(where["FormCreate"], (S{"OnCreate"}));
    EXPECT_EQ(where["FormDestroy"], (S{"OnDestroy"}));
    EXPECT_EQ(where["PasteTimerTimer"], (S{"PasteTimer.OnTimer"}));
    EXPECT_EQ(where["Timer1Timer"], (S{"Timer1.OnTimer"}));
    EXPECT_EQ(where["Color2Click"], (S{"Color2.OnClick", "RGBC1.OnClick", "RGBC2.OnClick"}));
    EXPECT_EQ(where["T5Click"], (S{"T5.OnClick", "T6.OnClick", "T10.OnClick"}));
    EXPECT_EQ(where["OpenDialog1Show"], (S{"OpenDialog1.OnShow"}));
    // editor launch and placement, browser sizes
    EXPECT_EQ(where["New1Click"], (S{"New1.OnClick", "New2.OnClick", "New3.OnClick"}));
    EXPECT_EQ(where["Open2Click"], (S{"Open2.OnClick", "Open3.OnClick", "Open4.OnClick"}));
    EXPECT_EQ(where["ToolButton34Click"], (S{"ToolButton34.OnClick"}));
    EXPECT_EQ(where["ToolButton35Click"], (S{"ToolButton35.OnClick"}));
    EXPECT_EQ(where["N128Click"], (S{"N128.OnClick"}));
    EXPECT_EQ(where["ToolButton54Click"], (S{"ToolButton54.OnClick"}));
    EXPECT_EQ(where["N129Click"], (S{"N129.OnClick"}));
    // A handler's name need not match its component: B1Click belongs to N143.
    EXPECT_EQ(where["B1Click"], (S{"N143.OnClick"}));
    EXPECT_EQ(where["PopupMenu_BWSIZEPopup"], (S{"PopupMenu_BWSIZE.OnPopup"}));
    EXPECT_EQ(where["N640x4801Click"], (S{"N640x4801.OnClick", "N640x4802.OnClick"}));
    EXPECT_EQ(where["N800x6001Click"], (S{"N800x6001.OnClick", "N800x6002.OnClick"}));
    EXPECT_EQ(where["N1024x7681Click"], (S{"N1024x7681.OnClick", "N1024x7682.OnClick"}));
    EXPECT_EQ(where["N640x4803Click"], (S{"N640x4803.OnClick"}));
    EXPECT_EQ(where["N800x6003Click"], (S{"N800x6003.OnClick"}));
    EXPECT_EQ(where["N1024x7683Click"], (S{"N1024x7683.OnClick"}));
    EXPECT_EQ(Main().OpenDialog1->Filter, "HTMLファイル (*.html,*.htm)|*.html;*.htm|すべてのファイル (*.*)|*.*");
    // Compares the complete option value, so an extra flag fails too.
    EXPECT_EQ(Main().OpenDialog1->Options, unsigned{ofHideReadOnly | ofFileMustExist | ofEnableSizing});
    // Tag removal: menu bar, tray menu and the tool button's drop-down; the hot-key tool pop-up.
    EXPECT_EQ(where["H2Click"], (S{"H2.OnClick", "T9.OnClick", "T8.OnClick"}));
    EXPECT_EQ(where["A1Click"], (S{"A1.OnClick", "A3.OnClick", "A2.OnClick"}));
    EXPECT_EQ(where["N135Click"], (S{"N135.OnClick", "C4.OnClick", "C5.OnClick"}));
    EXPECT_EQ(where["T11Click"], (S{"T11.OnClick"}));
    EXPECT_EQ(where["A4Click"], (S{"A4.OnClick"}));
    EXPECT_EQ(where["C3Click"], (S{"C3.OnClick"}));
    EXPECT_EQ(where["Timer2Timer"], (S{"Timer2.OnTimer"}));
    EXPECT_EQ(where["PasteTimer2Timer"], (S{"PasteTimer2.OnTimer"}));
    // tray icon, wrap mode and closing to the tray
    EXPECT_EQ(where["FormClose"], (S{"OnClose"}));
    EXPECT_EQ(where["FormKeyDown"], (S{"OnKeyDown"}));
    EXPECT_EQ(where["TaskTray1MouseDown"], (S{"TaskTray1.OnMouseDown"}));
    EXPECT_EQ(where["File1Click"], (S{"File1.OnClick"}));
    EXPECT_EQ(where["PopupMenu2Popup"], (S{"PopupMenu2.OnPopup"}));
    EXPECT_EQ(where["TB_Hasami_OnClick"], (S{"TB_Hasami_On.OnClick"}));
    EXPECT_EQ(where["TaskMenu_HasamiClick"], (S{"TaskMenu_Hasami.OnClick"}));
    // The list of bindings is only a record. These checks look at the event members themselves, to
    // see that something callable was stored.
    EXPECT_TRUE(static_cast<bool>(Main().OnClose) && static_cast<bool>(Main().OnKeyDown));
    EXPECT_TRUE(static_cast<bool>(Main().TaskTray1->OnMouseDown));
    EXPECT_TRUE(static_cast<bool>(Main().PasteTimer->OnTimer()));
    EXPECT_EQ(where["HookHotKey1HotKey"], (S{"HookHotKey1.OnHotKey"}));
    // For these four the handler is the menu's name followed by "Popup", so one loop builds both
    // names: PopupMenu1 gives "PopupMenu1Popup" and "PopupMenu1.OnPopup".
    for (const char* menu : {"PopupMenu1", "PopupMenu4", "PopupMenu6", "PopupMenu7"})
        EXPECT_EQ(where[std::string(menu) + "Popup"], (S{std::string(menu) + ".OnPopup"})) << menu;
    // The editor keeps the foreground when a hot key comes.
    EXPECT_FALSE(Main().HookHotKey1->Activate);
    // the options dialog's openers
    EXPECT_EQ(where["Menu_OptionClick"], (S{"Menu_Option.OnClick", "TrayOption.OnClick", "O1.OnClick"}));
    EXPECT_EQ(where["S3Click"], (S{"S3.OnClick"}));
    EXPECT_EQ(where["Menu_UserTagEditClick"], (S{"Menu_UserTagEdit.OnClick"}));
    EXPECT_EQ(where["E6Click"], (S{"E6.OnClick"}));
    EXPECT_EQ(where["E2Click"], (S{"E2.OnClick"}));
    EXPECT_EQ(where["E7Click"], (S{"E7.OnClick"}));
    EXPECT_EQ(where["ToolButton49Click"], (S{"ToolButton49.OnClick"}));
}

// Every handler a row of the tables names is bound to that row's component,
// and every handler of the window's lists is bound somewhere: none is left
// without its event.
TEST_F(MainWindow, EveryHandlerOfTheTablesIsBound) {
    // Comparing with an empty vector, instead of asking empty(), makes a failure print the names
    // that were left over.
    EXPECT_EQ(Main().Layout().unbound, std::vector<std::string>{});
    EXPECT_EQ(Main().Layout().notCreated, std::vector<std::string>{});
    std::set<std::string> bound;
    // The handler alone is not enough for the rows: a shared handler bound at one button would
    // hide that another button lacks it.
    std::set<std::pair<std::string, std::string>> boundAt;  // component, handler
    for (const EventBinding& b : Main().Layout().bound) {
        bound.insert(b.handler);
        boundAt.insert({b.component ? b.component->Name() : std::string(), b.handler});
    }
    for (std::string_view h : kMainHandlers) EXPECT_TRUE(bound.count(std::string(h))) << h << " is bound nowhere";
    for (std::string_view h : kTagHandlers) EXPECT_TRUE(bound.count(std::string(h))) << h << " is bound nowhere";
    for (const Row& r : kRows) {
        // A row that names no handler promises no binding, so nothing is expected of it.
        if (r.handler.empty() || r.handler == "NoHandler") continue;
        EXPECT_TRUE(boundAt.count({std::string(r.name), std::string(r.handler)})) << r.name << " has no " << r.handler;
        TComponent* c = Main().FindComponent(std::string(r.name));
        ASSERT_NE(c, nullptr) << r.name;
        // HasClick returns false for other kinds, so panels, labels, images and timers must not be
        // asked; for them the recorded pair above is the check.
        if (dynamic_cast<TMenuItem*>(c) || dynamic_cast<TToolButton*>(c)) {
            EXPECT_TRUE(HasClick(c)) << r.name;
        }
    }
}

// ---- creation -------------------------------------------------------------------

struct CreationCase {
    // Lines for the [Option] section. A case leaves a key out to test its default.
    const char* ini;
    bool hasamiOn;       // TB_Hasami_On down, else TB_Hasami_Off
    // The interval after limiting, which can differ from the number written in the settings.
    unsigned pasteTime;  // PasteTimer and PasteTimer2
    // The cases without a MenuImg line expect true, so pictures are on by default.
    bool menuImages;
};

class Creation : public MainWindow, public ::testing::WithParamInterface<CreationCase> {
protected:
    void SetUp() override { Start(std::string("[TPlZorveMain]\r\nWindowMax=0\r\n[Option]\r\n") + GetParam().ini); }
};

TEST_P(Creation, SetsTimersWrapModeAndMenuPictures) {
    const CreationCase& c = GetParam();
    TPlZorveMain& m = Main();
    EXPECT_EQ(m.TB_Hasami_On->Down(), c.hasamiOn);
    EXPECT_EQ(m.TB_Hasami_Off->Down(), !c.hasamiOn);
    // The global flag and the two buttons have to agree, since either may be read as the current
    // mode.
    EXPECT_EQ(HasamiMode, c.hasamiOn);
    EXPECT_EQ(m.PasteTimer->Interval(), c.pasteTime);
    EXPECT_EQ(m.PasteTimer2->Interval(), c.pasteTime);
    // The configured time applies to the two paste timers and leaves this one as its row sets it.
    EXPECT_EQ(m.Timer1->Interval(), 1u);
    TCustomImageList* pictures = c.menuImages ? m.IL_ToolBt : nullptr;
    // The casts give the elements one common type, which the braced list needs because the main
    // menu and the pop-ups are different classes.
    for (TMenu* menu : {static_cast<TMenu*>(m.MainMenu1), static_cast<TMenu*>(m.PopupMenu1),
                        static_cast<TMenu*>(m.PopupMenu2), static_cast<TMenu*>(m.PopupMenu3),
                        static_cast<TMenu*>(m.PopupMenu4), static_cast<TMenu*>(m.PopupMenu5),
                        static_cast<TMenu*>(m.PopupMenu6)})
        EXPECT_EQ(menu->Images(), pictures) << menu->Name();
    // These menus stay without pictures whatever the option says.
    EXPECT_EQ(m.PopupMenu7->Images(), nullptr);
    EXPECT_EQ(m.PopupMenu_UserTag->Images(), nullptr);
    EXPECT_EQ(m.PageControl1->ActivePageIndex(), 0);
    EXPECT_FALSE(app->Icon().Empty());
    // The help file is expected beside the program under the same base name, with ".exe" replaced
    // by ".hlp".
    EXPECT_EQ(app->HelpFile, ChangeFileExt(ExeName(), ".hlp"));
}

// HasamiTime is held between 1 and 10000: 0 and -20 become 1, 99999 becomes 10000, while 7, 40 and
// 123 pass unchanged. Where HasamiMode is missing, wrap mode starts off.
INSTANTIATE_TEST_SUITE_P(Settings, Creation,
                         ::testing::Values(CreationCase{"HasamiMode=1\r\nPasteHasamiOff=0\r\nHasamiTime=123\r\nMenuImg=1\r\n", true, 123, true},
                                           CreationCase{"HasamiMode=0\r\nHasamiTime=40\r\nMenuImg=0\r\n", false, 40, false},
                                           // PasteHasamiOff switches wrap mode off at every start.
                                           CreationCase{"HasamiMode=1\r\nPasteHasamiOff=1\r\nHasamiTime=7\r\n", false, 7, true},
                                           // A hand-edited time outside the dialog's range would leave a wrap
                                           // paste that never pastes back.
                                           CreationCase{"HasamiTime=0\r\n", false, 1, true},
                                           CreationCase{"HasamiTime=-20\r\n", false, 1, true},
                                           CreationCase{"HasamiTime=99999\r\n", false, 10000, true}));

TEST_F(MainWindow, MenuPicturesFollowTheOptionAndSurviveAMissingMenuBar) {
    TPlZorveMain& m = Main();
    // Changing the flag has no effect on the menus until ApplyMenuImages runs, so each change is
    // followed by a call.
    MenuImg = false;
    ApplyMenuImages();
    EXPECT_EQ(m.MainMenu1->Images(), nullptr);
    EXPECT_EQ(m.PopupMenu6->Images(), nullptr);
    // Without a menu bar only the pop-ups change.
    m.MainMenu1->Free();
    // Freeing the menu must also clear the form's field. ApplyMenuImages could not tell a missing
    // menu bar from a freed one otherwise, so the test stops here if the field still points
    // somewhere.
    ASSERT_EQ(m.MainMenu1, nullptr);
    MenuImg = true;
    ApplyMenuImages();
    EXPECT_EQ(m.PopupMenu1->Images(), m.IL_ToolBt);
    EXPECT_EQ(m.PopupMenu6->Images(), m.IL_ToolBt);
    EXPECT_EQ(m.PopupMenu_Align->Images(), nullptr);
    // A repeated call with the option unchanged must leave the pictures in place.
    ApplyMenuImages();
    EXPECT_EQ(m.PopupMenu3->Images(), m.IL_ToolBt);
}

TEST_F(MainWindow, HelpForContextZeroOpensNothing) {
    struct Case {
        WORD command;
        ULONG_PTR data;
        bool callHelp;
    };
    // Zero is special for HELP_CONTEXT only: HELP_FINDER also comes with data 0, yet its help call
    // goes ahead.
    for (const Case& c : {Case{HELP_CONTEXT, 0, false}, Case{HELP_CONTEXT, 5, true}, Case{HELP_FINDER, 0, true}}) {
        // Starts as true, so the first case shows that the handler clears it and the others that
        // it stays set.
        bool callHelp = true;
        EXPECT_TRUE(AppHelpHandler(c.command, c.data, callHelp));
        EXPECT_EQ(callHelp, c.callHelp) << c.command << "/" << c.data;
    }
}

TEST_F(MainWindow, AboutBoxShowsTheVersionWhileAboutBusyIsOn) {
    Main().Show();
    std::string caption, text;
    bool busy = false;
    WhileOpen([&] { Main().About1->Click(); },
              [&](HWND box) {
                  caption = TextOf(box);
                  // Has to be read while the box is open: Click returns after the box is closed,
                  // and by then the flag is off again, as the check below expects.
                  busy = AboutBusy;
                  EnumChildWindows(box, StaticText, reinterpret_cast<LPARAM>(&text));
              });
    EXPECT_EQ(caption, "バージョン情報 - Pellam Zorve");
    EXPECT_TRUE(busy);
    EXPECT_FALSE(AboutBusy);
    // The first 24 characters are the 22 of the title and version plus the line break; the text
    // after them is not compared. If no text was found, substr gives an empty string and the
    // comparison fails normally.
    EXPECT_EQ(text.substr(0, 24), "Pellam Zorve  Ver.1.54\r\n");
}

// Wine's help viewer holds its caller in a modal box of its own for a missing
// file; the program says so itself and goes on.
TEST_F(MainWindow, HelpWithoutItsFileSaysSoAndReturns) {
    // The test depends on the help file being absent; with one in place the click would open the
    // viewer and no message box would come.
    ASSERT_FALSE(FileExists(app->HelpFile)) << app->HelpFile;
    Main().Show();
    std::string caption, text;
    WhileOpen([&] { Main().H3->Click(); },
              [&](HWND box) {
                  caption = TextOf(box);
                  EnumChildWindows(box, StaticText, reinterpret_cast<LPARAM>(&text));
              });
    EXPECT_EQ(caption, "Pellam Zorve");
    // Only the file's name is looked for, so the wording and the folder in the message can change.
    EXPECT_NE(text.find(ExtractFileName(app->HelpFile)), std::string::npos) << text;
}

TEST_F(MainWindow, CloseCommandsEndTheProgram) {
    Main().Show();
    // This button shares Exit1Click with the two menu items, so the one click covers the handler
    // of all three.
    Main().ToolButton43->Click();
    EXPECT_TRUE(app->Terminated());
}

TEST_F(MainWindow, EndOfSessionSavesTheSettingsEvenWhenCancelled) {
    Main().Show();
    // SWP_NOZORDER makes Windows ignore the null insert-after handle. The window moves to 33, 44
    // and becomes 700 wide with its height unchanged, values that can be recognised in the file
    // afterwards.
    SetWindowPos(Main().Handle(), nullptr, 33, 44, 700, Main().Height(), SWP_NOZORDER);
    // Shows that nothing has been saved so far, so the values read below come from the message and
    // not from the start or the move.
    ASSERT_EQ(ReadIni("TPlZorveMain", "WindowLeft"), "<none>");
    // FALSE in wParam tells the window that the session is not ending after all. The settings are
    // still written, and the program goes on running.
    SendMessageA(Main().Handle(), WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(ReadIni("TPlZorveMain", "WindowLeft"), "33");
    EXPECT_EQ(ReadIni("TPlZorveMain", "WindowTop"), "44");
    EXPECT_EQ(ReadIni("TPlZorveMain", "WindowWidth"), "700");
    EXPECT_EQ(ReadIni("TPlZorveMain", "WindowMax"), "0");
    // The options are saved along with the window's position, including keys the settings file did
    // not have at the start.
    EXPECT_NE(ReadIni("Option", "HasamiTime"), "<none>");
    EXPECT_FALSE(app->Terminated());
}

}  // namespace
