// What the menus show on the screen, end to end: PlZorve.exe beside Wine's
// notepad with the menu pictures on, the menus opened as a user opens them (the
// menu bar and the tool buttons with the mouse, the panels' context menus with
// the right button, the submenus with the arrow keys), and the screen read
// where the menus lie:
// - each picture where the item shows it, its transparent pixels in the item's
//   own colour (the menu's, or the highlight's);
// - each item's whole caption, rendered here with the menu font, found on the
//   screen inside its item;
// - no tooltip over a menu or drop-down that opens.
// Pictures of a few menus are left in build/win/artifacts for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/driver/SessionSuite.h"

namespace {

using namespace pzdriver;

// ---- the program's own tables: which item shows which picture

constexpr unsigned MIF_Disabled = 1, MIF_Hidden = 2, MIF_Checked = 4, MIF_Default = 8;

struct MenuRow {
    const char* name;
    const char* parent;  // "" for a menu
    const char* caption;
    int image;
    unsigned flags;
    bool pictured;  // a menu: it has the picture list
};

constexpr MenuRow kMenuRows[] = {
#define MENU_ROOT(Name, Kind, Images, OnPopup) {#Name, "", "", -1, 0, std::string_view(#Images) == "IL_ToolBt"},
#define MENU_ITEM(Name, Parent, Caption, Image, OnClick, Flags) {#Name, #Parent, Caption, Image, Flags, false},
#define MENU_SEP(Name, Parent) {#Name, #Parent, "-", -1, 0, false},
#define MENU_UNNAMED(Parent) {"", #Parent, "", -1, 0, false},
#include "tests/layoutdata/OtherRowsEmpty.h"
#include "ui/MainLayout.def"
#include "ui/TagMenus.def"
#include "ui/LayoutMacrosUndef.h"
};

// The tool buttons that drop a menu, and the page they lie on.
struct ButtonRow {
    const char* bar;
    const char* hint;
    const char* menu;
};

constexpr ButtonRow kButtonRows[] = {
#define TOOL_BUTTON(Name, Parent, Hint, Caption, Image, Style, DropdownMenu, OnClick) {#Parent, Hint, #DropdownMenu},
#include "tests/layoutdata/OtherRowsEmpty.h"
#include "ui/MainLayout.def"
#include "ui/LayoutMacrosUndef.h"
};

const MenuRow* RowNamed(const std::string& name) {
    for (const MenuRow& r : kMenuRows)
        if (name == r.name) return &r;
    return nullptr;
}

// The rows a native menu shows for the item `parent`, in order (hidden ones left out).
std::vector<const MenuRow*> ShownChildren(const std::string& parent) {
    std::vector<const MenuRow*> rows;
    for (const MenuRow& r : kMenuRows)
        if (parent == r.parent && !(r.flags & MIF_Hidden)) rows.push_back(&r);
    return rows;
}

// The row of each entry of the native menu of `parent`; nullptr for the items
// built from the settings, which follow the rows.
std::vector<const MenuRow*> RowsOf(const MenuEntry& menu, const std::string& parent) {
    const auto rows = ShownChildren(parent);
    std::vector<const MenuRow*> of;
    size_t next = 0;
    for (const MenuEntry& e : menu.items) {
        const bool same = next < rows.size() && (e.IsSeparator() ? std::string_view(rows[next]->caption) == "-"
                                                                 : e.caption == rows[next]->caption);
        of.push_back(same ? rows[next++] : nullptr);
    }
    return of;
}

// ---- settings: a window wide enough for the base-folder panel, pictures on,
// wrap mode on (its items checked), two user tags and a tool for the menus
// built from them

constexpr char kSettings[] =
    "[TPlZorveMain]\r\nWindowMax=0\r\nWindowLeft=0\r\nWindowTop=0\r\nWindowWidth=803\r\n"
    "[Option]\r\n"
    "SplashWindow=0\r\nTrayIcon=0\r\nAppbar=0\r\nMenuImg=1\r\nHasamiMode=1\r\nPasteHasamiOff=0\r\n"
    "[UserTag]\r\nItemCount=2\r\nTitle0=見出し付きの段落\r\nTag0=<h2>%SELSTR%</h2>\r\nTitle1=引用\r\nTag1=<q>%SELSTR%</q>\r\n"
    "[Tools]\r\nItemCount=1\r\nTitle0=文字数を数えるツール\r\nFile0=C:\\windows\\notepad.exe\r\nParam0=%f\r\nTmpDir0=\r\n";

// ---- what the screen shows

struct Shot {
    RECT area{};
    std::vector<COLORREF> px;
    static Shot Of(const RECT& r) { return {r, CaptureScreen(r)}; }
    bool Has(LONG x, LONG y) const { return x >= area.left && x < area.right && y >= area.top && y < area.bottom; }
    COLORREF At(LONG x, LONG y) const {
        return px[static_cast<size_t>(y - area.top) * (area.right - area.left) + (x - area.left)];
    }
};

std::string Hex(COLORREF c) {
    char s[8];
    snprintf(s, sizeof s, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return s;
}

// The colour most pixels of the rectangle have: the item's own.
COLORREF Background(const Shot& shot, const RECT& r) {
    std::map<COLORREF, int> n;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            if (shot.Has(x, y)) ++n[shot.At(x, y)];
    COLORREF best = 0;
    int most = -1;
    for (auto [c, k] : n)
        if (k > most) most = k, best = c;
    return best;
}

// The pictures of IL_ToolBt as the program's resources hold them: a strip of
// 16 x 16 pictures, magenta where they are transparent.
class Pictures {
public:
    static constexpr COLORREF kKey = RGB(255, 0, 255);
    explicit Pictures(const std::string& exe) {
        HMODULE m = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (!m) return;
        auto strip = static_cast<HBITMAP>(LoadImageA(m, "IL_TOOLBT", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        if (strip) {
            BITMAP bm{};
            GetObjectA(strip, sizeof bm, &bm);
            width_ = bm.bmWidth;
            px_ = BitmapPixels(strip, bm.bmWidth, 16);
            DeleteObject(strip);
        }
        FreeLibrary(m);
    }
    int Count() const { return width_ / 16; }
    COLORREF At(int index, int x, int y) const { return px_[static_cast<size_t>(y) * width_ + index * 16 + x]; }

private:
    int width_ = 0;
    std::vector<COLORREF> px_;
};

// Where picture `index` shows inside `r` (every opaque pixel as it is); false when nowhere.
bool FindPicture(const Shot& shot, const RECT& r, const Pictures& pictures, int index, POINT& at) {
    for (LONG y = r.top; y + 16 <= r.bottom; ++y)
        for (LONG x = r.left; x + 16 <= r.right; ++x) {
            bool all = true;
            for (int py = 0; py < 16 && all; ++py)
                for (int px = 0; px < 16 && all; ++px) {
                    const COLORREF c = pictures.At(index, px, py);
                    if (c != Pictures::kKey && (!shot.Has(x + px, y + py) || shot.At(x + px, y + py) != c)) all = false;
                }
            if (all) {
                at = {x, y};
                return true;
            }
        }
    return false;
}

// A caption's ink as the menu font draws it: true where the text covers a pixel.
struct Ink {
    int width = 0, height = 0;
    std::vector<bool> on;
    bool At(int x, int y) const { return on[static_cast<size_t>(y) * width + x]; }
};

Ink InkOf(const std::string& text, bool bold, bool underlines) {
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    LOGFONTA lf = ncm.lfMenuFont;
    if (bold) lf.lfWeight = std::min<LONG>(lf.lfWeight + 300, 1000);
    HFONT font = CreateFontIndirectA(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT size{0, 0, 0, 0};
    const UINT format = DT_SINGLELINE | DT_LEFT | DT_TOP | (underlines ? 0 : DT_HIDEPREFIX);
    DrawTextA(dc, text.c_str(), -1, &size, format | DT_CALCRECT);
    const int w = size.right + 8, h = size.bottom + 4;
    BITMAPINFO bi = TopDownDibInfo(w, h);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, dib);
    RECT all{0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT at{0, 0, w, h};
    DrawTextA(dc, text.c_str(), -1, &at, format);
    GdiFlush();
    const auto* p = static_cast<const DWORD*>(bits);
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((p[y * w + x] & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    Ink ink;
    if (right >= 0) {
        ink.width = right - left + 1;
        ink.height = bottom - top + 1;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) ink.on.push_back((p[y * w + x] & 0xFFFFFF) != 0xFFFFFF);
    }
    SelectObject(dc, oldBitmap);
    DeleteObject(dib);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
    return ink;
}

// Whether the ink shows whole inside `r`, drawn in any colour but the background.
bool InkShown(const Shot& shot, const RECT& r, COLORREF background, const Ink& ink) {
    for (LONG y = r.top; y + ink.height <= r.bottom; ++y)
        for (LONG x = r.left; x + ink.width <= r.right; ++x) {
            bool all = true;
            for (int iy = 0; iy < ink.height && all; ++iy)
                for (int ix = 0; ix < ink.width && all; ++ix)
                    all = shot.Has(x + ix, y + iy) && (shot.At(x + ix, y + iy) != background) == ink.At(ix, iy);
            if (all) return true;
        }
    return false;
}

// The menu's access keys may be underlined or not, as the keyboard cues stand.
bool CaptionShown(const Shot& shot, const RECT& r, COLORREF background, const std::string& text, bool bold) {
    return InkShown(shot, r, background, InkOf(text, bold, true)) ||
           InkShown(shot, r, background, InkOf(text, bold, false));
}

int TextWidth(const std::string& text, bool bold) { return InkOf(text, bold, true).width; }

// ---- the session

class Menus : public SessionSuite<> {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(GetACP(), 932u) << "the bench must run in the Japanese locale";
        s_ = std::make_unique<EditorSession>();
        s_->Start(kSettings);
        pictures_ = std::make_unique<Pictures>(s_->copy->Path("PlZorve.exe"));
        ASSERT_EQ(pictures_->Count(), 88) << "no pictures in the program's resources";
    }
    static void TearDownTestSuite() {
        pictures_.reset();
        s_.reset();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionSuite::SetUp());
        CloseMenus();
        ParkPointer();
    }
    void TearDown() override { CloseMenus(); }

    static Probe& P() { return *s_->probe; }
    static DWORD Thread() { return P().ThreadId(); }

    static bool InMenuMode() {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(Thread(), &info) && (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE));
    }
    // Esc until no menu of the program is open and its menu loop has ended.
    static void CloseMenus() {
        for (int i = 0; i < 8 && (OpenPopupMenuOf(Thread()) || InMenuMode()); ++i) {
            PressKey(VK_ESCAPE);
            WaitUntil([&] { return !OpenPopupMenuOf(Thread()) && !InMenuMode(); }, 1000, 10);
        }
    }

    // The window showing `menu`, once it has opened.
    static HWND WaitForMenuWindow(HMENU menu, DWORD ms = 5000) {
        HWND w = nullptr;
        WaitUntil([&] { return (w = MenuWindowOf(Thread(), menu)) != nullptr; }, ms, 10);
        return w;
    }

    // What is wrong with the open menu as the screen shows it; empty when nothing.
    // `parent` names the item (or menu) whose items it shows.
    static std::vector<std::string> Faults(HWND window, HMENU menu, const std::string& parent, bool pictured,
                                           const std::string& path) {
        std::vector<std::string> faults;
        RECT wr{};
        GetWindowRect(window, &wr);
        const MenuEntry entries = P().Menu(menu);
        const Shot shot = Shot::Of(wr);
        if (shot.px.empty()) return {path + ": no screen capture"};
        const auto rows = RowsOf(entries, parent);
        for (size_t i = 0; i < entries.items.size(); ++i) {
            const MenuEntry& e = entries.items[i];
            const MenuRow* row = rows[i];
            if (e.IsSeparator()) continue;
            const std::string where = path + " > " + e.caption;
            const RECT& r = e.rect;
            if (r.right <= r.left || r.bottom <= r.top) {
                faults.push_back(where + ": no place on the screen");
                continue;
            }
            const COLORREF bg = Background(shot, r);
            // The caption (and a shortcut text after a tab) whole inside the item.
            const std::string caption = e.caption.substr(0, e.caption.find('\t'));
            const bool bold = (e.state & MFS_DEFAULT) != 0;
            std::vector<std::string> texts{caption};
            if (e.caption.find('\t') != std::string::npos) texts.push_back(e.caption.substr(e.caption.find('\t') + 1));
            for (const std::string& t : texts)
                if (!t.empty() && !CaptionShown(shot, r, bg, t, bold))
                    faults.push_back(where + ": \"" + t + "\" is not shown whole (text " +
                                     std::to_string(TextWidth(t, bold)) + " px, item " +
                                     std::to_string(r.left - wr.left) + ".." + std::to_string(r.right - wr.left) +
                                     ", menu window " + std::to_string(wr.right - wr.left) + " px wide)");
            // The picture on the item's colour.
            if (pictured && row && row->image >= 0) {
                POINT at{};
                if (!FindPicture(shot, r, *pictures_, row->image, at)) {
                    faults.push_back(where + ": picture " + std::to_string(row->image) + " is not shown");
                    continue;
                }
                int wrong = 0;
                COLORREF seen = bg;
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x)
                        if (pictures_->At(row->image, x, y) == Pictures::kKey && shot.At(at.x + x, at.y + y) != bg) {
                            ++wrong;
                            seen = shot.At(at.x + x, at.y + y);
                        }
                if (wrong)
                    faults.push_back(where + ": " + std::to_string(wrong) + " transparent pixels of picture " +
                                     std::to_string(row->image) + " show " + Hex(seen) + ", not the item's " +
                                     Hex(bg) + (e.Highlighted() ? " (highlighted)" : ""));
            }
        }
        return faults;
    }

    // Checks the open menu, then opens each of its submenus with the arrow keys
    // and checks those, depth first; counts the menus seen in `menus`.
    static void Visit(HWND window, HMENU menu, const std::string& parent, bool pictured, const std::string& path,
                      std::vector<std::string>& faults, int& menus, const std::string& shotName = {}) {
        ++menus;
        std::vector<std::string> found;
        // A menu window paints itself after it shows.
        WaitUntil([&] { return (found = Faults(window, menu, parent, pictured, path)).empty(); }, 2000, 50);
        faults.insert(faults.end(), found.begin(), found.end());
        if (!shotName.empty()) SaveWindowPng(window, std::string(PZ_ARTIFACT_DIR) + "/" + shotName + ".png");
        const MenuEntry entries = P().Menu(menu);
        const auto rows = RowsOf(entries, parent);
        for (size_t i = 0; i < entries.items.size(); ++i) {
            const MenuEntry& e = entries.items[i];
            const MenuRow* row = rows[i];
            if (!e.IsSubmenu()) continue;
            const std::string where = path + " > " + e.caption;
            if (!Highlight(menu, e.position)) {
                faults.push_back(where + ": the arrow keys never reach it");
                return;
            }
            PressKey(VK_RIGHT);
            HWND sub = WaitForMenuWindow(e.submenu);
            if (!sub) {
                faults.push_back(where + ": its submenu did not open");
                return;
            }
            const std::string child = row ? row->name : "";
            Visit(sub, e.submenu, child, pictured, where, faults, menus, child == "T1" ? "menus-tag-text" : "");
            PressKey(VK_LEFT);
            if (!WaitUntil([&] { return MenuWindowOf(Thread(), e.submenu) == nullptr; }, 5000, 10)) {
                faults.push_back(where + ": its submenu did not close");
                return;
            }
        }
    }

    // Down until the item at `position` is highlighted.
    static bool Highlight(HMENU menu, int position) {
        auto highlighted = [&] {
            for (const MenuEntry& e : P().Menu(menu).items)
                if (e.Highlighted()) return e.position;
            return -1;
        };
        for (int step = 0; step < 80; ++step) {
            const int now = highlighted();
            if (now == position) return true;
            PressKey(VK_DOWN);
            if (!WaitUntil([&] { return highlighted() != now; }, 3000, 5)) return false;
        }
        return false;
    }

    // Visits the pop-up menu that has just opened, then closes it.
    static void VisitOpened(const std::string& name, const std::string& how, std::vector<std::string>& faults,
                            int& menus, const std::string& shotName = {}) {
        HWND w = nullptr;
        WaitUntil([&] { return (w = OpenPopupMenuOf(Thread())) != nullptr; }, 5000, 10);
        if (!w) {
            faults.push_back(name + ": " + how + " opened no menu");
            return;
        }
        ParkPointer();
        const HMENU menu = reinterpret_cast<HMENU>(SendMessageA(w, MN_GETHMENU, 0, 0));
        const MenuRow* root = RowNamed(name);
        Visit(w, menu, name, root && root->pictured, name, faults, menus, shotName);
        CloseMenus();
    }

    static HWND LeftPanel();
    static HWND BaseFolderPanel();

    // The program in front, its thread done with the change: handled late, it
    // would close the menu a click opens.
    static void PaletteInFront() {
        Activate(s_->main);
        ASSERT_TRUE(WaitSettledInFront(s_->main)) << "the program did not come forward";
    }

    static std::unique_ptr<Pictures> pictures_;
};

std::unique_ptr<Pictures> Menus::pictures_;

std::string Report(const std::vector<std::string>& faults) {
    std::string s;
    for (size_t i = 0; i < faults.size() && i < 40; ++i) s += "\n  " + faults[i];
    if (faults.size() > 40) s += "\n  ... and " + std::to_string(faults.size() - 40) + " more";
    return s;
}

// The menu bar's drop-downs, opened by a click on their titles, and every submenu below them.
TEST_F(Menus, TheMenuBarsMenusShowTheirPicturesOnTheirOwnColourAndEveryCaptionWhole) {
    const MenuEntry bar = P().MenuBar(s_->main);
    ASSERT_EQ(bar.items.size(), 7u);
    std::vector<std::string> faults;
    int menus = 0;
    const auto tops = ShownChildren("MainMenu1");
    for (size_t i = 0; i < bar.items.size(); ++i) {
        const MenuEntry& top = bar.items[i];
        ASSERT_TRUE(top.IsSubmenu()) << top.caption;
        PaletteInFront();
        ClickScreen(s_->main, {(top.rect.left + top.rect.right) / 2, (top.rect.top + top.rect.bottom) / 2});
        HWND w = WaitForMenuWindow(top.submenu);
        ParkPointer();
        if (!w) {
            faults.push_back(top.caption + ": a click on it opened no menu");
            continue;
        }
        Visit(w, top.submenu, tops.at(i)->name, true, top.caption, faults, menus, i == 0 ? "menus-file" : "");
        CloseMenus();
    }
    EXPECT_GT(menus, 70);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults in " << menus << " menus:" << Report(faults);
}

// The left panel holds the wrap-mode buttons.
HWND Menus::LeftPanel() {
    for (HWND bar : ChildrenOf(s_->main, "ToolbarWindow32"))
        if (IsWindowVisible(bar) && FindToolButton(P().ToolButtons(bar), "挟み込みモード")) return GetParent(bar);
    return nullptr;
}

// The base-folder panel: the right-most panel of some width, with no windows inside.
HWND Menus::BaseFolderPanel() {
    HWND found = nullptr;
    LONG left = -1;
    for (HWND panel : ChildrenOf(s_->main, "TPanel")) {
        RECT r{};
        GetWindowRect(panel, &r);
        if (IsWindowVisible(panel) && r.right - r.left > 20 && ChildrenOf(panel, nullptr).empty() && r.left > left)
            found = panel, left = r.left;
    }
    return found;
}

// The context menus of the two panels, opened by a right click on their edges.
TEST_F(Menus, TheContextMenusShowTheirPicturesOnTheirOwnColourAndEveryCaptionWhole) {
    std::vector<std::string> faults;
    int menus = 0;
    const struct {
        HWND panel;
        const char* menu;
        const char* shot;
    } panels[] = {{LeftPanel(), "PopupMenu3", "menus-popup3"}, {BaseFolderPanel(), "PopupMenu5", ""}};
    for (const auto& p : panels) {
        ASSERT_NE(p.panel, nullptr) << "no panel for " << p.menu;
        RECT r{};
        GetWindowRect(p.panel, &r);
        PaletteInFront();
        ClickScreen(p.panel, {r.left + 1, r.top + 1}, true);
        VisitOpened(p.menu, "a right click on its panel", faults, menus, p.shot);
    }
    EXPECT_EQ(menus, 2);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults in " << menus << " menus:" << Report(faults);
}

// Every tool button's menu: the attribute drop-downs of the tag pages and the
// menus of the menu-style buttons, each opened by a click on its button.
TEST_F(Menus, TheToolButtonsMenusShowEveryCaptionWhole) {
    std::vector<std::string> faults;
    int menus = 0;
    std::vector<std::string> seen;
    HWND tabs = ChildrenOf(s_->main, "SysTabControl32").at(0);
    const int pages = static_cast<int>(P().Tabs(tabs).size());
    for (int page = -1; page < pages; ++page) {
        // -1: the left panel's bars, which lie beside every page
        if (page >= 0) {
            ASSERT_TRUE(SelectTab(P(), tabs, page)) << "page " << page;
        }
        for (HWND bar : ChildrenOf(s_->main, "ToolbarWindow32")) {
            if (!IsWindowVisible(bar) || (IsChild(tabs, bar) != FALSE) != (page >= 0)) continue;
            for (const ToolButtonInfo& b : P().ToolButtons(bar)) {
                if (b.IsSeparator()) continue;
                const ButtonRow* row = nullptr;
                for (const ButtonRow& r : kButtonRows)
                    if (b.hint == r.hint && std::string(r.menu) != "NoMenu") row = &r;
                if (!row || std::find(seen.begin(), seen.end(), row->menu) != seen.end()) continue;
                seen.push_back(row->menu);
                HWND w = OpenDropDown(bar, b);
                if (!w) {
                    faults.push_back(b.hint + ": a click opened no menu");
                    continue;
                }
                VisitOpened(row->menu, "a click on " + b.hint, faults, menus,
                            std::string(row->menu) == "PopupMenu_Moji_Font" ? "menus-dropdown" : "");
            }
        }
    }
    EXPECT_EQ(seen.size(), 27u) << "the 23 attribute drop-downs and the menus of four menu-style buttons";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults in " << menus << " menus:" << Report(faults);
}

// ---- tooltips

std::vector<std::string> VisibleTooltips(DWORD pid) {
    std::vector<std::string> tips;
    for (HWND w : WindowsOf(pid))
        if (IsWindowVisible(w) && ClassOf(w) == TOOLTIPS_CLASSA) tips.push_back(TextOf(w));
    return tips;
}

struct TooltipCase {
    const char* name;
    bool tooltipFirst;  // the pointer rests until the tooltip shows; else the click comes at once
    enum { Arrow, RightClick, MenuBarKeys } opens;
};

class TooltipsAndMenus : public Menus, public ::testing::WithParamInterface<TooltipCase> {};

// The font button's arrow drops its attribute drop-down right under the
// button, where its tooltip shows.
TEST_P(TooltipsAndMenus, NoTooltipShowsOverAMenuThatOpens) {
    const TooltipCase& c = GetParam();
    HWND tabs = ChildrenOf(s_->main, "SysTabControl32").at(0);
    ASSERT_TRUE(SelectTab(P(), tabs, 1));
    HWND bar = nullptr;
    ToolButtonInfo font;
    for (HWND b : ChildrenOf(tabs, "ToolbarWindow32"))
        if (IsWindowVisible(b))
            if (const ToolButtonInfo* f = FindToolButton(P().ToolButtons(b), "フォント <FONT>")) bar = b, font = *f;
    ASSERT_NE(bar, nullptr) << "no font button";
    const POINT arrow{font.rect.right - 4, (font.rect.top + font.rect.bottom) / 2};
    // The tooltip of an earlier case has gone.
    ASSERT_TRUE(WaitUntil([] { return VisibleTooltips(s_->pid).empty(); }, 10000));
    PaletteInFront();
    PointAt(bar, arrow);
    if (c.tooltipFirst) {
        ASSERT_TRUE(WaitUntil([] {
            const auto tips = VisibleTooltips(s_->pid);
            return std::find(tips.begin(), tips.end(), "フォント <FONT>") != tips.end();
        })) << "the button's tooltip never showed";
    }
    POINT screen = arrow;
    ClientToScreen(bar, &screen);
    if (c.opens == TooltipCase::Arrow) {
        ClickScreen(bar, screen);
    } else if (c.opens == TooltipCase::RightClick) {
        ClickScreen(bar, screen, true);
    } else {
        KeyDown(VK_MENU);
        PressKey('F');
        KeyUp(VK_MENU);
    }
    HWND menu = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (menu = OpenPopupMenuOf(Thread())) != nullptr; })) << "no menu opened";
    // The pointer stays on the button. A tooltip comes the double-click time
    // after the pointer's last move; watch the open menu for three times that.
    std::vector<std::string> tips;
    const DWORD watch = 3 * GetDoubleClickTime();
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < watch && tips.empty()) {
        tips = VisibleTooltips(s_->pid);
        if (!IsWindowVisible(menu)) break;
        Sleep(20);
    }
    if (!tips.empty()) SaveWindowPng(GetDesktopWindow(), std::string(PZ_ARTIFACT_DIR) + "/menus-tooltip.png");
    EXPECT_TRUE(IsWindowVisible(menu)) << "the menu closed by itself";
    EXPECT_TRUE(tips.empty()) << "over the open menu: the tooltip \"" << (tips.empty() ? "" : tips.front()) << "\"";
    CloseMenus();
    // Once the menu has gone, the pointer brings the tooltip again.
    PaletteInFront();
    ParkPointer();
    PointAt(bar, ButtonPoint(font));
    EXPECT_TRUE(WaitUntil([] {
        const auto tips = VisibleTooltips(s_->pid);
        return std::find(tips.begin(), tips.end(), "フォント <FONT>") != tips.end();
    })) << "no tooltip after the menu";
    ParkPointer();
}

INSTANTIATE_TEST_SUITE_P(
    Openings, TooltipsAndMenus,
    ::testing::Values(TooltipCase{"TheTooltipShowingAndTheArrowClicked", true, TooltipCase::Arrow},
                      TooltipCase{"ThePointerJustArrivedAndTheArrowClicked", false, TooltipCase::Arrow},
                      TooltipCase{"TheTooltipShowingAndTheButtonRightClicked", true, TooltipCase::RightClick},
                      TooltipCase{"TheTooltipShowingAndTheMenuBarOpenedByItsKeys", true, TooltipCase::MenuBarKeys}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
