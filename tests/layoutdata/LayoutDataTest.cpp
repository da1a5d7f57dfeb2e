// Checks on the main window's layout rows (ui/MainLayout.def, ui/MainHandlers.def)
// and, when present, on the tag menus and tag commands that continue them.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---- the tokens the rows use; values only need to be distinct
enum Align { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum BevelCut { bvNone, bvLowered, bvRaised };
enum BevelShape { bsTopLine, bsLeftLine, bsRightLine, bsBottomLine };
enum FormBorder { bsSizeable = 10 };
enum BorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
enum Colour { clBtnFace, clWindowText, clRed };
enum TextAlign { taLeftJustify, taRightJustify, taCenter };
enum EdgeBorders { ebNone };
enum LineSep { mcls_CRLF };
enum Pic { imgNone, imgWhite, icoDesign };
// Each option is its own bit, so a row can join several with |. The joined value is a plain int,
// which Touch accepts because its parameters are templates.
enum OpenOption { ofHideReadOnly = 1, ofFileMustExist = 2, ofEnableSizing = 4 };
enum MenuKind { MAIN, POPUP };
enum TbStyle { TBS_Button, TBS_Check, TBS_CheckGrouped, TBS_DropDown, TBS_ButtonWithMenu };
enum TagKind { TAG_FIXED, TAG_ITEMNAME, TAG_STRIP, TAG_POPUP_FIXED };
constexpr int ByAlign = -10000;
constexpr int ByDefault = -10001;
constexpr int MIF_Disabled = 1, MIF_Hidden = 2, MIF_Checked = 4, MIF_Default = 8;
// The four bits add up to 15. MenuItemFlagsAndCaptions rejects a menu item with any bit outside
// this mask, so a new MIF_ constant has to be added here too.
constexpr int kFlagMask = MIF_Disabled | MIF_Hidden | MIF_Checked | MIF_Default;
#ifndef SHIFTJIS_CHARSET
// Guarded because the Windows headers define this name as a macro. Without the guard the macro
// would be replaced inside this declaration and it would not compile.
constexpr int SHIFTJIS_CHARSET = 128;
#endif

// Every column is evaluated, so a misspelt token or a wrong-typed value fails to build.
template <typename... T>
void Touch(const T&...) {}

enum class K {
    Form, ImageList, Timer, Tray, HotKey, Awk, OpenDlg, MenuRoot, MenuItem, MenuSep,
    MenuUnnamed, Bevel, Panel, Image, Label, ToolBar, ToolButton, ToolSep, PageControl, TabSheet
};

// One flat record for every kind of row; which fields mean something depends on kind. The macros
// below fill it with designated initializers, which C++ accepts only in declaration order, so
// moving a field means reordering those macros as well. The views point at string literals, which
// live as long as the program, so copying a Node is cheap and leaves nothing dangling.
struct Node {
    K kind;
    std::string_view name = {};    // empty for unnamed menu items
    std::string_view parent = {};  // empty for top-level components
    std::string_view text = {};    // caption, or a tool button's hint
    std::string_view ref = {};     // the menu or image list a column names
    // The meaning follows the kind: picture number for menu items and tool buttons, picture count
    // for image lists, width for tool separators, active page index for page controls. A test must
    // check kind before reading it.
    int image = -1;
    // A TbStyle value, set for tool buttons only. The default 0 equals TBS_Button, so this field
    // alone does not show that a row is a button.
    int style = 0;
    int flags = 0;
    int tabOrder = -1;
    // Filled by the bevel, panel and menu item rows; every other kind keeps true.
    bool visible = true;
    // MAIN or POPUP for menu roots. MAIN is 0, so the default has to be -1 to keep other rows from
    // looking like a main menu.
    int menuKind = -1;
    std::vector<std::string_view> handlers = {};  // every event column, NoHandler included
    bool tagFile = false;                    // a row of ui/TagMenus.def
};

// Compared with the spelling of the token in the row, since the macros turn handler and menu
// columns into text with #. A row without a handler must therefore write exactly this word.
constexpr std::string_view kNoHandler = "NoHandler";
constexpr std::string_view kNoMenu = "NoMenu";

// Columns passed to Touch are compiled as expressions, while names, menus and handlers become text
// through #. The compiler does not check those texts, so a misspelt menu or handler name still
// builds and is left for the tests to find.
#define FORM(Name, Class, Caption, L, T, W, H, BS, BI, HSV, VSV, Col, FN, FCS, FH, FCol, Menu, KP, \
             OnCreate, OnDestroy, OnClose, OnKeyDown)                                            \
    Touch(L, T, W, H, BS, BI, HSV, VSV, Col, FN, FCS, FH, FCol, KP);                             \
    v.push_back({.kind = K::Form, .name = #Name, .text = Caption, .ref = #Menu,                  \
                 .handlers = {#OnCreate, #OnDestroy, #OnClose, #OnKeyDown}});
#define IMAGE_LIST(Name, W, H, Count) \
    Touch(W, H);                      \
    v.push_back({.kind = K::ImageList, .name = #Name, .image = Count});
#define TIMER(Name, Interval, Enabled, OnTimer) \
    Touch(Interval, Enabled);                   \
    v.push_back({.kind = K::Timer, .name = #Name, .handlers = {#OnTimer}});
#define TASK_TRAY(Name, Tip, IconID, Icon, Registered, MenuL, MenuR, OnMouseDown) \
    Touch(IconID, Icon, Registered);                                            \
    v.push_back({.kind = K::Tray, .name = #Name, .text = Tip, .handlers = {#OnMouseDown}});
#define HOOK_HOTKEY(Name, Activate, OnHotKey) \
    Touch(Activate);                          \
    v.push_back({.kind = K::HotKey, .name = #Name, .handlers = {#OnHotKey}});
#define AWK_STR(Name, LineSeparator, Fuzzy, Synonym, RegExp) \
    Touch(LineSeparator, Fuzzy, Synonym, RegExp);            \
    v.push_back({.kind = K::Awk, .name = #Name});
#define OPEN_DIALOG(Name, Options, Title, InitialDir, DefaultExt, Filter, OnShow) \
    Touch(Options, Title, InitialDir, DefaultExt);                               \
    v.push_back({.kind = K::OpenDlg, .name = #Name, .text = Filter, .handlers = {#OnShow}});
// In .tagFile = tagFile the left side is the Node field and the right side is the local variable
// of MakeRows, so the menu macros work only where such a local is in scope.
#define MENU_ROOT(Name, Kind, Images, OnPopup)                                           \
    v.push_back({.kind = K::MenuRoot, .name = #Name, .ref = #Images, .menuKind = Kind, \
                 .handlers = {#OnPopup}, .tagFile = tagFile});
// The parentheses around Flags matter when a row joins flags, because & binds tighter than |. For
// MIF_Disabled | MIF_Default, (1 | 8) & 2 is 0 and the item is visible; without them 1 | (8 & 2)
// would be 1 and the item would count as hidden.
#define MENU_ITEM(Name, Parent, Caption, Image, OnClick, Flags)                              \
    v.push_back({.kind = K::MenuItem, .name = #Name, .parent = #Parent, .text = Caption,    \
                 .image = Image, .flags = Flags, .visible = ((Flags) & MIF_Hidden) == 0, \
                 .handlers = {#OnClick}, .tagFile = tagFile});
#define MENU_SEP(Name, Parent) \
    v.push_back({.kind = K::MenuSep, .name = #Name, .parent = #Parent, .tagFile = tagFile});
// With no name the row cannot be found through ByName or serve as a parent, but Children still
// returns it, so it takes up an index in its menu.
#define MENU_UNNAMED(Parent) \
    v.push_back({.kind = K::MenuUnnamed, .parent = #Parent, .tagFile = tagFile});
#define BEVEL(Name, Parent, Al, W, H, Shape, Visible) \
    Touch(Al, W, H, Shape);                           \
    v.push_back({.kind = K::Bevel, .name = #Name, .parent = #Parent, .visible = Visible});
#define PANEL(Name, Parent, Al, L, T, W, H, BW, BvOuter, BvInner, Caption, Hint, ShowHint, Popup, \
              OnDblClick, Visible, TabOrder)                                                    \
    Touch(Al, L, T, W, H, BW, BvOuter, BvInner, Hint, ShowHint);                                \
    v.push_back({.kind = K::Panel, .name = #Name, .parent = #Parent, .text = Caption,            \
                 .ref = #Popup, .tabOrder = TabOrder, .visible = Visible,                        \
                 .handlers = {#OnDblClick}});
#define IMAGE(Name, Parent, L, T, W, H, Center, Transparent, Picture, Hint, ShowHint, OnClick) \
    Touch(L, T, W, H, Center, Transparent, Picture, Hint, ShowHint);                          \
    v.push_back({.kind = K::Image, .name = #Name, .parent = #Parent, .handlers = {#OnClick}});
#define LABEL(Name, Parent, Al, Alignment, Caption, FontColor, ShowHint, OnDblClick)          \
    Touch(Al, Alignment, FontColor, ShowHint);                                               \
    v.push_back({.kind = K::Label, .name = #Name, .parent = #Parent, .text = Caption,        \
                 .handlers = {#OnDblClick}});
#define TOOLBAR(Name, Parent, Al, L, T, W, H, Flat, AutoSize, Indent, ButtonWidth, Edges, ShowHint, \
                Images)                                                                            \
    Touch(Al, L, T, W, H, Flat, AutoSize, Indent, ButtonWidth, Edges, ShowHint);                   \
    v.push_back({.kind = K::ToolBar, .name = #Name, .parent = #Parent, .ref = #Images});
// The hint goes into text, and the caption is only compiled. Menu becomes text, so a button may
// name a menu whose rows are not part of this build.
#define TOOL_BUTTON(Name, Parent, Hint, Caption, Image, Style, Menu, OnClick)                     \
    Touch(Caption);                                                                              \
    v.push_back({.kind = K::ToolButton, .name = #Name, .parent = #Parent, .text = Hint,          \
                 .ref = #Menu, .image = Image, .style = Style, .handlers = {#OnClick}});
// The width is kept in image, which is why the picture checks must leave separators out.
#define TOOL_SEP(Name, Parent, Width) \
    v.push_back({.kind = K::ToolSep, .name = #Name, .parent = #Parent, .image = Width});
#define PAGE_CONTROL(Name, Parent, Al, H, TabStop, ActivePage) \
    Touch(Al, H, TabStop);                                     \
    v.push_back({.kind = K::PageControl, .name = #Name, .parent = #Parent, .image = ActivePage});
#define TAB_SHEET(Name, Parent, Caption) \
    v.push_back({.kind = K::TabSheet, .name = #Name, .parent = #Parent, .text = Caption});

#if __has_include("ui/TagMenus.def")
// A constant rather than a bare #if around the tests, so the tests compile in both cases and
// decide at run time whether to skip or relax a check.
constexpr bool kHaveTagMenus = true;
#else
constexpr bool kHaveTagMenus = false;
#endif
#if __has_include("ui/TagCommands.def")
constexpr bool kHaveTagCommands = true;
#else
constexpr bool kHaveTagCommands = false;
#endif

// The row files are included inside the function body, so each row expands to statements that
// append to v. The order of the vector is therefore the order of the rows, layout first and tag
// menus after it, and the order tests rely on that.
std::vector<Node> MakeRows() {
    std::vector<Node> v;
    bool tagFile = false;
#include "ui/MainLayout.def"
#if __has_include("ui/TagMenus.def")
    // Must be set between the two includes: the menu rows that follow are marked as tag menu rows,
    // which CountKind leaves out and BoundHandlers collects apart.
    tagFile = true;
#include "ui/TagMenus.def"
#endif
    (void)tagFile;
    return v;
}

// Handler names in file order, duplicates kept, so that the caller can detect them by comparing
// sizes.
std::vector<std::string_view> MakeMainHandlers() {
    std::vector<std::string_view> v;
#define HANDLER(Name) v.push_back(#Name);
#include "ui/MainHandlers.def"
#undef HANDLER
    return v;
}

// Gives an empty list when the tag command file is absent, so a caller has to look at
// kHaveTagCommands before it reads anything into a missing name.
std::vector<std::string_view> MakeTagCommands() {
    std::vector<std::string_view> v;
#if __has_include("ui/TagCommands.def")
#define TAGCMD(Handler, Kind, Arg) \
    Touch(Kind, Arg);              \
    v.push_back(#Handler);
#include "ui/TagCommands.def"
#undef TAGCMD
#endif
    return v;
}

// Built on first use and never changed afterwards. ByName and Children hand out pointers into this
// vector, which stay valid only because nothing is added to it later.
const std::vector<Node>& Rows() {
    static const std::vector<Node> rows = MakeRows();
    return rows;
}

const std::map<std::string_view, const Node*>& ByName() {
    static const std::map<std::string_view, const Node*> m = [] {
        std::map<std::string_view, const Node*> r;
        // emplace keeps the first row when a name occurs twice, so the map hides duplicates.
        // NamesAreUnique goes through Rows for that reason.
        for (const Node& n : Rows())
            if (!n.name.empty()) r.emplace(n.name, &n);
        return r;
    }();
    return m;
}

// Returns nullptr for an unknown name and also for an empty one, since unnamed rows are not in the
// map. Callers check the result before they use it.
const Node* Find(std::string_view name) {
    auto it = ByName().find(name);
    return it == ByName().end() ? nullptr : it->second;
}

// Children in order, unnamed items included: menu indexes count every item.
std::vector<const Node*> Children(std::string_view parent) {
    std::vector<const Node*> r;
    // Rows from both files are scanned, so a tag menu row that names a parent in the main layout
    // comes after that parent's own layout rows. An empty parent would match every top-level
    // component.
    for (const Node& n : Rows())
        if (n.parent == parent) r.push_back(&n);
    return r;
}

// Every menu item below a root or item, at any depth; `stop` subtrees are left out.
int CountMenuItems(std::string_view root, std::string_view stop = {}) {
    int count = 0;
    for (const Node* c : Children(root)) {
        // Unnamed items are passed over here although Children returns them, so this total can be
        // lower than a count based on indexes.
        if (c->kind != K::MenuItem && c->kind != K::MenuSep) continue;
        ++count;
        // The item called stop is counted itself; only what lies below it is left out. The
        // recursion ends because no item sits below itself, which follows from unique names and
        // from parents standing before their children, both checked by tests further down.
        if (c->name != stop) count += CountMenuItems(c->name, stop);
    }
    return count;
}

// Rows of the tag menus are left out, so the expected counts are the same whether or not that file
// is present.
int CountKind(K kind) {
    return static_cast<int>(std::count_if(Rows().begin(), Rows().end(), [&](const Node& n) {
        return n.kind == kind && !n.tagFile;
    }));
}

// True for a bar that sits directly on a tab sheet, except ToolBar2 on the tools page. ToolBar3 on
// TabSheet2 qualifies; ToolBar1 on Panel1 does not. An unknown bar or parent gives false, and the
// checks run left to right so that no null pointer is followed.
bool IsTagPageBar(std::string_view bar) {
    const Node* b = Find(bar);
    return b && Find(b->parent) && Find(b->parent)->kind == K::TabSheet && bar != "ToolBar2";
}

TEST(LayoutRows, ToolBarsHoldTheirButtons) {
    struct Bar {
        const char* name;
        const char* parent;
        int buttons;
        int separators;
    };
    const Bar bars[] = {
        {"ToolBar1", "Panel1", 1, 0},      {"ToolBar11", "Panel3", 5, 1},
        {"ToolBar12", "Panel3", 5, 1},     {"ToolBar3", "TabSheet2", 9, 3},
        {"ToolBar4", "TabSheet3", 16, 2},  {"ToolBar5", "TabSheet4", 14, 5},
        {"ToolBar6", "TabSheet5", 5, 2},   {"ToolBar7", "TabSheet6", 6, 1},
        {"ToolBar8", "TabSheet7", 4, 2},   {"ToolBar9", "TabSheet8", 10, 2},
        {"ToolBar10", "TabSheet9", 4, 2},  {"ToolBar2", "TabSheet1", 7, 3},
    };
    EXPECT_EQ(CountKind(K::ToolBar), 12);
    int buttons = 0, seps = 0;
    for (const Bar& b : bars) {
        const Node* bar = Find(b.name);
        // ASSERT leaves the test at once, where EXPECT would go on and read through a null pointer
        // in the next line.
        ASSERT_NE(bar, nullptr) << b.name;
        EXPECT_EQ(bar->kind, K::ToolBar) << b.name;
        EXPECT_EQ(bar->parent, b.parent) << b.name;
        int nb = 0, ns = 0;
        for (const Node* c : Children(b.name)) {
            nb += c->kind == K::ToolButton;
            ns += c->kind == K::ToolSep;
            if (c->kind == K::ToolSep) {
                EXPECT_EQ(c->image, 8) << c->name << " width";
            }
        }
        EXPECT_EQ(nb, b.buttons) << b.name;
        EXPECT_EQ(ns, b.separators) << b.name;
        buttons += nb;
        seps += ns;
    }
    EXPECT_EQ(buttons, 86);
    EXPECT_EQ(seps, 24);
    // The sums above cover only the bars in the table, while this counts all rows. As 86 + 24 =
    // 110, no button or separator can sit on a bar that the table lacks.
    EXPECT_EQ(CountKind(K::ToolButton) + CountKind(K::ToolSep), 110);
}

TEST(LayoutRows, TagPagesHave68TagButtons33OfThemDropDown) {
    int tag = 0, dropDown = 0;
    for (const Node& n : Rows()) {
        if (n.kind != K::ToolButton || !IsTagPageBar(n.parent)) continue;
        ++tag;
        dropDown += n.style == TBS_DropDown;
    }
    // Agrees with the table in the test above: 9 + 16 + 14 + 5 + 6 + 4 + 10 + 4 = 68. The other 18
    // of the 86 buttons are on ToolBar1, ToolBar11, ToolBar12 and ToolBar2, so a button added to a
    // tag page changes both tests.
    EXPECT_EQ(tag, 68);
    EXPECT_EQ(dropDown, 33);
}

TEST(LayoutRows, NineTabPagesInOrderEachWithOneBar) {
    struct Page {
        const char* sheet;
        const char* caption;
        const char* bar;
    };
    const Page pages[] = {
        {"TabSheet2", "基本", "ToolBar3"},      {"TabSheet3", "文字", "ToolBar4"},
        {"TabSheet4", "段落", "ToolBar5"},      {"TabSheet5", "表", "ToolBar6"},
        {"TabSheet6", "リスト", "ToolBar7"},    {"TabSheet7", "リンク/画像", "ToolBar8"},
        {"TabSheet8", "フォーム", "ToolBar9"},  {"TabSheet9", "フレーム", "ToolBar10"},
        {"TabSheet1", "ツール", "ToolBar2"},
    };
    const auto sheets = Children("PageControl1");
    // Has to stop the test on a mismatch, because the loop below uses the index of sheets to read
    // pages.
    ASSERT_EQ(sheets.size(), std::size(pages));
    // Together with the size check this shows that no tab sheet hangs on another parent.
    EXPECT_EQ(CountKind(K::TabSheet), 9);
    for (size_t i = 0; i < sheets.size(); ++i) {
        EXPECT_EQ(sheets[i]->kind, K::TabSheet) << i;
        EXPECT_EQ(sheets[i]->name, pages[i].sheet) << i;
        EXPECT_EQ(sheets[i]->text, pages[i].caption) << i;
        const auto inside = Children(pages[i].sheet);
        ASSERT_EQ(inside.size(), 1u) << pages[i].sheet;
        EXPECT_EQ(inside[0]->name, pages[i].bar) << pages[i].sheet;
    }
    ASSERT_NE(Find("PageControl1"), nullptr);
    EXPECT_EQ(Find("PageControl1")->image, 0) << "first page active";
}

TEST(LayoutRows, ComponentCounts) {
    EXPECT_EQ(CountKind(K::Form), 1);
    EXPECT_EQ(CountKind(K::Panel), 8);
    EXPECT_EQ(CountKind(K::Bevel), 4);
    EXPECT_EQ(CountKind(K::Image), 2);
    EXPECT_EQ(CountKind(K::Label), 2);
    EXPECT_EQ(CountKind(K::Timer), 4);
    EXPECT_EQ(CountKind(K::ImageList), 2);
    EXPECT_EQ(CountKind(K::PageControl), 1);
    EXPECT_EQ(CountKind(K::Tray), 1);
    EXPECT_EQ(CountKind(K::HotKey), 1);
    EXPECT_EQ(CountKind(K::Awk), 1);
    EXPECT_EQ(CountKind(K::OpenDlg), 1);
    ASSERT_NE(Find("IL_ToolBt"), nullptr);
    // For an image list this is the number of pictures. 88 pictures give the highest index 87, the
    // limit in PictureNumbersInRange, so the two numbers must change together.
    EXPECT_EQ(Find("IL_ToolBt")->image, 88);
    ASSERT_NE(Find("MyAppIcons"), nullptr);
    EXPECT_EQ(Find("MyAppIcons")->image, 2);
}

TEST(LayoutRows, MenuItemCounts) {
    EXPECT_EQ(Children("MainMenu1").size(), 7u);
    // T7 itself is among the 50; only its subtree is left out, and so the figure does not depend
    // on tag menu rows placed below it.
    EXPECT_EQ(CountMenuItems("MainMenu1", "T7"), 50) << "menu bar apart from the tag tree";
    EXPECT_EQ(CountMenuItems("PopupMenu2"), 36);
    EXPECT_EQ(CountMenuItems("PopupMenu3"), 10);
    EXPECT_EQ(CountMenuItems("PopupMenu5"), 5);
    EXPECT_EQ(CountMenuItems("PopupMenu6"), 17);
    EXPECT_EQ(CountMenuItems("PopupMenu_UserTag") + CountMenuItems("PopupMenu_Tools") +
                  CountMenuItems("PopupMenu_TagDel") + CountMenuItems("PopupMenu_BWSIZE"),
              11);
    // Menus filled only at run time.
    EXPECT_TRUE(Children("PopupMenu7").empty());
    EXPECT_TRUE(Children("P5").empty());
}

TEST(LayoutRows, ThirtyFourPopupMenusWithTheTagMenus) {
    if (!kHaveTagMenus) GTEST_SKIP() << "ui/TagMenus.def absent";
    int popups = 0, mains = 0;
    for (const Node& n : Rows()) {
        // Unlike CountKind this takes the roots of both row files, which is why the test is
        // skipped when the tag menus are absent.
        if (n.kind != K::MenuRoot) continue;
        popups += n.menuKind == POPUP;
        mains += n.menuKind == MAIN;
    }
    EXPECT_EQ(popups, 34);
    EXPECT_EQ(mains, 1);
}

// The run-time builders address these items by index.
TEST(LayoutRows, FixedMenuIndexes) {
    struct At {
        const char* menu;
        size_t index;
        const char* item;
    };
    // Indexes start at 0 and count separators, hidden and unnamed items. A row inserted before one
    // of these items shifts its index and fails the test.
    const At fixed[] = {
        {"MainMenu1", 1, "T7"}, {"MainMenu1", 2, "N126"},   {"MainMenu1", 4, "P4"},
        {"PopupMenu2", 2, "About2"}, {"PopupMenu2", 7, "P5"},
    };
    for (const At& a : fixed) {
        const auto items = Children(a.menu);
        ASSERT_GT(items.size(), a.index) << a.menu;
        EXPECT_EQ(items[a.index]->name, a.item) << a.menu << "[" << a.index << "]";
    }
    ASSERT_NE(Find("About2"), nullptr);
    // The item is hidden yet keeps its place at index 2 of PopupMenu2, so the positions after it,
    // such as P5 at 7, depend on its row staying there.
    EXPECT_FALSE(Find("About2")->visible);
    // The builders append from index 2 here.
    for (const char* menu : {"N126", "P4", "PopupMenu_UserTag", "PopupMenu_Tools"})
        EXPECT_EQ(Children(menu).size(), 2u) << menu;
}

TEST(LayoutRows, NamesAreUnique) {
    std::map<std::string_view, int> seen;
    for (const Node& n : Rows())
        if (!n.name.empty()) ++seen[n.name];
    for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name;
}

// Goes through the rows once and keeps the names seen so far. Find covers all rows, so a parent
// that does not exist is reported apart from one that exists but comes too late.
TEST(LayoutRows, ParentsExistComeFirstAndFit) {
    const auto& rows = Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().kind, K::Form);
    std::set<std::string_view> before;
    for (const Node& n : rows) {
        if (!n.parent.empty()) {
            const Node* p = Find(n.parent);
            ASSERT_NE(p, nullptr) << n.name << " in " << n.parent;
            EXPECT_TRUE(before.count(n.parent)) << n.name << " before its parent " << n.parent;
            bool fits = false;
            switch (n.kind) {
            case K::MenuItem: case K::MenuSep: case K::MenuUnnamed:
                fits = p->kind == K::MenuRoot || p->kind == K::MenuItem;
                break;
            case K::ToolButton: case K::ToolSep:
                fits = p->kind == K::ToolBar;
                break;
            case K::TabSheet:
                fits = p->kind == K::PageControl;
                break;
            case K::ToolBar:
                fits = p->kind == K::Panel || p->kind == K::TabSheet;
                break;
            // Covers bevels, panels, images, labels and page controls, which may sit on the form
            // or on a panel. A new kind of row also lands here unless it gets its own case.
            default:
                fits = p->kind == K::Form || p->kind == K::Panel;
            }
            EXPECT_TRUE(fits) << n.name << " in " << n.parent;
        } else {
            // The only kinds that may stand without a parent. An unnamed menu item with an empty
            // parent fails here as well.
            const bool topLevel = n.kind == K::Form || n.kind == K::ImageList || n.kind == K::Timer ||
                                  n.kind == K::Tray || n.kind == K::HotKey || n.kind == K::Awk ||
                                  n.kind == K::OpenDlg || n.kind == K::MenuRoot;
            EXPECT_TRUE(topLevel) << n.name << " has no parent";
        }
        // Added only after the row's own check, so a row that names itself as its parent fails.
        if (!n.name.empty()) before.insert(n.name);
    }
}

bool IsMenuRoot(std::string_view name, int kind) {
    const Node* n = Find(name);
    return n && n->kind == K::MenuRoot && n->menuKind == kind;
}

TEST(LayoutRows, MenuAndImageReferencesResolve) {
    for (const Node& n : Rows()) {
        switch (n.kind) {
        case K::Form:
            EXPECT_TRUE(IsMenuRoot(n.ref, MAIN)) << n.ref;
            break;
        case K::Panel:
            if (n.ref != kNoMenu) {
                EXPECT_TRUE(IsMenuRoot(n.ref, POPUP)) << n.name << ": " << n.ref;
            }
            break;
        case K::ToolButton:
            if (n.ref == kNoMenu) break;
            // Without the tag menu file an unknown menu name is accepted. A name that is found
            // still has to be a popup root, whichever file it comes from.
            if (!Find(n.ref) && !kHaveTagMenus) break;  // an attribute drop-down, not here
            EXPECT_TRUE(IsMenuRoot(n.ref, POPUP)) << n.name << ": " << n.ref;
            break;
        case K::ToolBar:
        case K::MenuRoot:
            if (n.ref == "NoImages") break;
            ASSERT_NE(Find(n.ref), nullptr) << n.name << ": " << n.ref;
            EXPECT_EQ(Find(n.ref)->kind, K::ImageList) << n.name;
            break;
        default:
            break;
        }
    }
}

TEST(LayoutRows, ButtonStylesAgreeWithTheirMenus) {
    std::set<std::string_view> withMenu, grouped;
    for (const Node& n : Rows()) {
        if (n.kind != K::ToolButton) continue;
        const bool needsMenu = n.style == TBS_DropDown || n.style == TBS_ButtonWithMenu;
        // Works in both directions: a drop-down style without a menu fails, and so does a plain or
        // check button that names one.
        EXPECT_EQ(needsMenu, n.ref != kNoMenu) << n.name;
        if (n.style == TBS_DropDown) {
            EXPECT_TRUE(IsTagPageBar(n.parent)) << n.name;
        }
        if (n.style == TBS_ButtonWithMenu) withMenu.insert(n.name);
        if (n.style == TBS_CheckGrouped) grouped.insert(n.name);
    }
    // The buttons whose press drops a menu and inserts nothing.
    EXPECT_EQ(withMenu, (std::set<std::string_view>{"ToolButton38", "ToolButton44", "ToolButton47",
                                                    "ToolButton51", "ToolButton53"}));
    EXPECT_EQ(grouped, (std::set<std::string_view>{"TB_Hasami_Off", "TB_Hasami_On"}));
}

// 88 pictures, 0 to 87; picture 13 is used by nothing.
TEST(LayoutRows, PictureNumbersInRange) {
    for (const Node& n : Rows()) {
        if (n.kind == K::MenuItem) {
            // Menu items may have -1, meaning no picture, whereas tool buttons must have one.
            EXPECT_TRUE(n.image >= -1 && n.image <= 87) << n.name << ": " << n.image;
        } else if (n.kind == K::ToolButton) {
            EXPECT_TRUE(n.image >= 0 && n.image <= 87) << n.name << ": " << n.image;
        } else {
            // For other kinds image holds a count, a width or a page index, so neither the range
            // nor the ban on 13 applies to them.
            continue;
        }
        EXPECT_NE(n.image, 13) << n.name;
    }
}

TEST(LayoutRows, MenuItemFlagsAndCaptions) {
    std::map<std::string_view, int> defaults;
    for (const Node& n : Rows()) {
        if (n.kind != K::MenuItem) continue;
        EXPECT_EQ(n.flags & ~kFlagMask, 0) << n.name;
        EXPECT_NE(n.text, "-") << n.name << ": separators are MENU_SEP rows";
        // Rows of the tag menus may have an empty caption; rows of the main layout may not.
        if (!n.tagFile) {
            EXPECT_FALSE(n.text.empty()) << n.name;
        }
        // Counted per direct parent, so a submenu can have its own default item beside that of the
        // menu above it.
        if (n.flags & MIF_Default) ++defaults[n.parent];
    }
    // The map holds only menus with at least one default item, so this loop catches a second
    // default but not a missing one. The two lines after it require one in PopupMenu2 and
    // PopupMenu5.
    for (const auto& [menu, count] : defaults) EXPECT_EQ(count, 1) << menu;
    EXPECT_EQ(defaults.count("PopupMenu2"), 1u);
    EXPECT_EQ(defaults.count("PopupMenu5"), 1u);
}

TEST(LayoutRows, PanelTabOrdersAreDistinctAmongSiblings) {
    std::map<std::string_view, std::set<int>> orders;
    for (const Node& n : Rows()) {
        if (n.kind != K::Panel) continue;
        // insert reports false in second when the parent already has a panel with this order,
        // which is how a duplicate shows up.
        EXPECT_TRUE(orders[n.parent].insert(n.tabOrder).second) << n.name << ": " << n.tabOrder;
    }
    for (const auto& [parent, set] : orders) {
        // Distinct values from 0 to size - 1 leave no gap. Orders 0, 1, 2 pass; 0, 1, 3 fail
        // because the last value 3 is not 3 - 1. No set is empty here, since each was created by
        // an insert, so begin and rbegin can be read.
        EXPECT_EQ(*set.begin(), 0) << parent;
        EXPECT_EQ(*set.rbegin(), static_cast<int>(set.size()) - 1) << parent;
    }
}

// Handlers bound by the rows, in the order of their first binding.
struct Bound {
    std::vector<std::string_view> main;  // by rows of this layout, tag buttons excluded
    std::vector<std::string_view> tagButtons;
    std::vector<std::string_view> tagFile;  // by rows of the tag menus
};

Bound BoundHandlers() {
    Bound b;
    auto add = [](std::vector<std::string_view>& v, std::string_view h) {
        // A linear search in a vector rather than a set, because the order of first binding must
        // survive for the comparison with MainHandlers.def.
        if (h != kNoHandler && std::find(v.begin(), v.end(), h) == v.end()) v.push_back(h);
    };
    for (const Node& n : Rows())
        for (std::string_view h : n.handlers) {
            // Tested first, so a tag menu row never reaches the other two lists. One handler can
            // still be in several lists if different groups of rows bind it.
            if (n.tagFile)
                add(b.tagFile, h);
            else if (n.kind == K::ToolButton && IsTagPageBar(n.parent))
                add(b.tagButtons, h);
            else
                add(b.main, h);
        }
    return b;
}

TEST(Handlers, MainListIsWhatTheLayoutBindsInOrder) {
    const auto list = MakeMainHandlers();
    std::set<std::string_view> unique(list.begin(), list.end());
    EXPECT_EQ(unique.size(), list.size()) << "duplicates in MainHandlers.def";
    const Bound b = BoundHandlers();
    // Guards the loop below, which reads list at every index of b.main.
    ASSERT_LE(b.main.size(), list.size());
    // The file must begin with the layout's handlers in the order the rows first bind them. Moving
    // a row, or binding a new handler in the middle, therefore requires the same change in
    // MainHandlers.def.
    for (size_t i = 0; i < b.main.size(); ++i) EXPECT_EQ(list[i], b.main[i]) << i;
    for (std::string_view h : b.tagButtons) EXPECT_FALSE(unique.count(h)) << h << " is a tag command";
    // The rest are bound by the tag menus' rows.
    for (size_t i = b.main.size(); i < list.size(); ++i) {
        // Whatever follows the layout's own handlers must end in Popup. Whether a tag menu row
        // really binds it can be checked only when that file is present.
        EXPECT_TRUE(list[i].ends_with("Popup")) << list[i];
        if (kHaveTagMenus) {
            EXPECT_NE(std::find(b.tagFile.begin(), b.tagFile.end(), list[i]), b.tagFile.end())
                << list[i];
        }
    }
    // With the six that the menu builders bind at run time: 89 handlers of the window's own.
    for (std::string_view h : {"UserTagMainClick", "UserTagPopClick", "UserTagToolClick",
                               "ToolsMainClick", "ToolsPopMenuClick", "ToolsTaskMenuClick"})
        EXPECT_TRUE(unique.insert(h).second) << h;
    // The six names just inserted are part of the 89, so MainHandlers.def itself supplies 83. A
    // handler added there raises this number by one.
    EXPECT_EQ(unique.size(), 89u);
}

TEST(Handlers, EveryBoundHandlerIsDeclaredOnce) {
    if (!kHaveTagCommands) GTEST_SKIP() << "ui/TagCommands.def absent";
    const auto mainList = MakeMainHandlers();
    const auto tagList = MakeTagCommands();
    const std::set<std::string_view> mains(mainList.begin(), mainList.end());
    const std::set<std::string_view> tags(tagList.begin(), tagList.end());
    // The two lists must not overlap, so each handler name belongs either to the window or to the
    // tag commands.
    for (std::string_view h : mains) EXPECT_FALSE(tags.count(h)) << h << " declared twice";
    const Bound b = BoundHandlers();
    for (const auto* v : {&b.main, &b.tagButtons, &b.tagFile})
        for (std::string_view h : *v) EXPECT_TRUE(mains.count(h) || tags.count(h)) << h;
    // Stricter than the loop above: a button on a tag page must bind a tag command, and a handler
    // from the main list is not enough.
    for (std::string_view h : b.tagButtons) EXPECT_TRUE(tags.count(h)) << h;
}

// One command in several places always calls one handler.
TEST(Handlers, SharedCommandsBindTheSameHandler) {
    // Each set is the complete list of rows that bind the handler, through any event column and
    // from either row file. Binding one of these handlers in a further place means adding that
    // row's name here.
    const std::map<std::string_view, std::set<std::string_view>> shared = {
        {"Exit1Click", {"ToolButton43", "Exit1", "Close1"}},
        {"About1Click", {"Image1", "About1", "About2", "About3"}},
        {"New1Click", {"New1", "New2", "New3"}},
        {"Open2Click", {"Open2", "Open3", "Open4"}},
        {"F2Click", {"F2", "F3", "F5"}},
        {"URLA1Click", {"URLA1", "URLA2", "URLU1"}},
        {"T5Click", {"T5", "T6", "T10"}},
        {"Color2Click", {"Color2", "RGBC1", "RGBC2"}},
        {"Menu_OptionClick", {"Menu_Option", "TrayOption", "O1"}},
        {"H2Click", {"H2", "T9", "T8"}},
        {"A1Click", {"A1", "A3", "A2"}},
        {"N135Click", {"N135", "C4", "C5"}},
        {"O2Click", {"O2", "O4", "O3", "O5", "Panel8", "Label1", "Label2"}},
        {"B2Click", {"B2", "B4", "B3", "B6"}},
        {"D2Click", {"D2", "D4", "D3", "D7"}},
        {"P6Click", {"P6", "P7", "P8", "P9"}},
        {"InternetExplorerI1Click", {"InternetExplorerI1", "InternetExplorerI2"}},
        {"NetscapeNavigatorN1Click", {"NetscapeNavigatorN1", "NetscapeNavigatorN2"}},
        {"N640x4801Click", {"N640x4801", "N640x4802"}},
        {"N800x6001Click", {"N800x6001", "N800x6002"}},
        {"N1024x7681Click", {"N1024x7681", "N1024x7682"}},
        {"B1Click", {"N143"}},
        {"T11Click", {"T11"}},
        {"A4Click", {"A4"}},
        {"C3Click", {"C3"}},
    };
    std::map<std::string_view, std::set<std::string_view>> found;
    for (const Node& n : Rows())
        for (std::string_view h : n.handlers)
            if (shared.count(h)) found[h].insert(n.name);
    // found[h] creates an empty set for a handler that no row binds, so such a case fails the
    // comparison and the loop goes on to the next handler.
    for (const auto& [h, binders] : shared) EXPECT_EQ(found[h], binders) << h;
}

}  // namespace
