// Renders the main window's client area as the layout rows describe it, under
// a band of tool bars holding all 88 pictures, and leaves screenshots for review:
//   controls.png       the page with the most buttons
//   controls-hint.png  another page with a button's tooltip showing
//   controls-menu.png  a pop-up menu with pictures from the strip
#include <windows.h>
#include <commctrl.h>

#include <climits>
#include <functional>
#include <map>

#include "TestForm.h"
#include "tests/driver/Driver.h"

namespace {

// ---- the layout rows' tokens that the class library does not define
constexpr int ByAlign = INT_MIN;
// Differs from ByAlign because TOOLBAR tells the two apart: ByAlign leaves a position or size to
// the alignment, ByDefault leaves the tool bar's own value. Both lie far outside real coordinates,
// so no row can mean them as a number.
constexpr int ByDefault = INT_MIN + 1;
enum { ebNone };
// IMAGE loads a picture for imgWhite only; with imgNone the control stays empty until something
// sets one.
enum TPictureToken { imgNone, imgWhite };
// TOOL_BUTTON maps these to the library's styles. TBS_ButtonWithMenu has no style of its own: it
// becomes a plain tbsButton that still gets its menu.
enum TButtonKind { TBS_Button, TBS_Check, TBS_CheckGrouped, TBS_DropDown, TBS_ButtonWithMenu };
// Only POPUP rows create a menu component; MAIN rows leave nothing behind.
enum { MAIN, POPUP };

// Builds the window by turning each layout row into statements inside the constructor: the macros
// defined there create one component per row, record it by name and look up parents by that name.
// What a row cannot resolve yet is queued and run after the last row.
class TShotForm : public TForm {
public:
    explicit TShotForm(TComponent* owner);
    // Names of the handlers that ran, in order of the events.
    std::vector<std::string> log;
    // Lookup only: the components are created with the form as their owner.
    std::map<std::string, TComponent*> named;
    TToolBar* strip[4] = {};

private:
    // Registers the component under its row's name, which is how later rows and the tests find it.
    // A second row with the same name would replace the first in the map.
    template <class T>
    T* Make(const char* name) {
        T* c = Create<T>(this);
        c->SetName(name);
        named[name] = c;
        return c;
    }
    // The rows call the form itself PlZorveMain. Any other parent must have had its row already,
    // since at() throws for an unknown name; a component that is not a window control gives
    // nullptr.
    TWinControl* Container(const char* name) {
        return std::string(name) == "PlZorveMain" ? this : dynamic_cast<TWinControl*>(named.at(name));
    }
    // No real handlers are connected: each event just logs the name its row gives. The name is
    // copied into the function, which outlives the argument, and NoHandler leaves the event unset.
    TNotifyEvent Handler(const char* name) {
        if (std::string(name) == "NoHandler") return nullptr;
        return [this, n = std::string(name)](TObject*) { log.push_back(n); };
    }
    // Menus named by the rows may come later (the attribute drop-downs): resolved at the end.
    void Later(std::function<void()> fix) { fixes_.push_back(std::move(fix)); }
    // Unlike Container this does not throw: a row without a menu names something that is not in
    // the map, and gets nullptr.
    TPopupMenu* MenuNamed(const char* name) {
        auto it = named.find(name);
        return it == named.end() ? nullptr : dynamic_cast<TPopupMenu*>(it->second);
    }
    std::vector<std::function<void()>> fixes_;
};

// The order matters: first the picture band, then the rows, then the queued fixes, and last the
// changes to finished controls.
TShotForm::TShotForm(TComponent* owner) : TForm(owner) {
    SetCaption("Pellam Zorve");
    SetBounds(20, 20, 803, 240);
    // Kept out of `named`, so it cannot clash with the lists that the rows create.
    auto* pictures = Create<TImageList>(this);
    pictures->LoadFromResource("IL_TOOLBT");

    // The band of all pictures, 22 to a bar.
    auto* band = Create<TPanel>(this);
    band->SetParent(this);
    band->SetAlign(alTop);
    band->SetBevelOuter(bvNone);
    // Four bars of 22 pixels, 88 in all.
    band->SetHeight(4 * 22);
    for (int row = 0; row < 4; ++row) {
        TToolBar* bar = strip[row] = Create<TToolBar>(this);
        bar->SetParent(band);
        bar->SetAlign(alTop);
        bar->SetFlat(true);
        bar->SetAutoSize(true);
        bar->SetImages(pictures);
        // Row 2, for example, takes pictures 44 to 65; the last row ends at 87.
        for (int i = row * 22; i < row * 22 + 22; ++i) {
            auto* b = Create<TToolButton>(this);
            b->SetParent(bar);
            b->SetImageIndex(i);
            b->SetHint("picture " + std::to_string(i));
        }
    }

// The row's name serves as component name and resource name at once; the size and count come from
// the resource, not from the row.
#define IMAGE_LIST(Name, W, H, N) Make<TImageList>(#Name)->LoadFromResource(#Name);
#define MENU_ROOT(Name, Kind, Images, OnPopup) \
    if (Kind == POPUP) Make<TPopupMenu>(#Name);
// The braces give each row a scope of its own, so every expansion can call its control `c`. A size
// of ByAlign is skipped, which leaves it to the alignment.
#define BEVEL(Name, Parent, Align, W, H, Shape, Vis)        \
    {                                                      \
        auto* c = Make<TBevel>(#Name);                     \
        c->SetParent(Container(#Parent));                  \
        c->SetAlign(Align);                                \
        if (W != ByAlign) c->SetWidth(W);                  \
        if (H != ByAlign) c->SetHeight(H);                 \
        c->SetShape(Shape);                                \
        c->SetVisible(Vis);                                \
    }
// Position and height count only for alNone; an aligned panel takes at most its width from the
// row. The menu is looked up later because its row may follow, while the parent must already
// exist.
#define PANEL(Name, Parent, Align, L, T, W, H, Border, Outer, Inner, Cap, Hnt, ShowH, Popup, DblClick, Vis, Tab) \
    {                                                                                                           \
        auto* c = Make<TPanel>(#Name);                                                                          \
        c->SetParent(Container(#Parent));                                                                       \
        c->SetAlign(Align);                                                                                     \
        if (Align == alNone) c->SetBounds(L, T, W, H);                                                          \
        if (W != ByAlign) c->SetWidth(W);                                                                       \
        c->SetBorderWidth(Border);                                                                              \
        c->SetBevelOuter(Outer);                                                                                \
        c->SetBevelInner(Inner);                                                                                \
        c->SetCaption(Cap);                                                                                     \
        c->SetHint(Hnt);                                                                                        \
        c->SetShowHint(ShowH);                                                                                  \
        Later([this, c] { c->SetPopupMenu(MenuNamed(#Popup)); });                                               \
        c->OnDblClick = Handler(#DblClick);                                                                     \
        c->SetVisible(Vis);                                                                                     \
    }
#define IMAGE(Name, Parent, L, T, W, H, Ctr, Transp, Pic, Hnt, ShowH, OnClk) \
    {                                                                       \
        auto* c = Make<TImage>(#Name);                                      \
        c->SetParent(Container(#Parent));                                   \
        c->SetBounds(L, T, W, H);                                           \
        c->SetCenter(Ctr);                                                  \
        c->SetTransparent(Transp);                                          \
        if (Pic == imgWhite) c->LoadPicture("IMAGE2");                      \
        c->SetHint(Hnt);                                                    \
        c->SetShowHint(ShowH);                                              \
        c->OnClick = Handler(#OnClk);                                       \
    }
// The font is touched only for a colour other than clWindowText, so ordinary labels keep the font
// they start with.
#define LABEL(Name, Parent, Align, Alignment, Cap, Colour, ShowH, DblClick) \
    {                                                                      \
        auto* c = Make<TLabel>(#Name);                                     \
        c->SetParent(Container(#Parent));                                  \
        c->SetAlign(Align);                                                \
        c->SetAlignment(Alignment);                                        \
        c->SetCaption(Cap);                                                \
        if (Colour != clWindowText) c->Font().SetColor(Colour);            \
        c->SetShowHint(ShowH);                                             \
        c->OnDblClick = Handler(#DblClick);                                \
    }
// Each number is applied only if the row really gives one. The image list is fetched with at(), so
// its row has to come before the bar's.
#define TOOLBAR(Name, Parent, Align, L, T, W, H, IsFlat, Auto, Ind, BtnW, Edges, ShowH, Imgs) \
    {                                                                                       \
        auto* c = Make<TToolBar>(#Name);                                                    \
        c->SetParent(Container(#Parent));                                                   \
        c->SetAlign(Align);                                                                 \
        if (L != ByAlign) c->SetLeft(L);                                                    \
        if (T != ByAlign) c->SetTop(T);                                                     \
        if (W != ByAlign) c->SetWidth(W);                                                   \
        if (H != ByAlign && H != ByDefault) c->SetHeight(H);                                \
        c->SetFlat(IsFlat);                                                                 \
        c->SetAutoSize(Auto);                                                               \
        if (Ind != ByDefault) c->SetIndent(Ind);                                            \
        if (BtnW != ByDefault) c->SetButtonWidth(BtnW);                                     \
        (void)Edges;                                                                        \
        c->SetShowHint(ShowH);                                                              \
        c->SetImages(static_cast<TImageList*>(named.at(#Imgs)));                            \
    }
// Both check kinds become tbsCheck and differ only in SetGrouped: TBS_CheckGrouped passes true,
// TBS_Check false. As the button is added to its bar at once, the order of the rows is the order
// of the buttons.
#define TOOL_BUTTON(Name, Parent, Hnt, Cap, Img, Kind, Menu, OnClk)                   \
    {                                                                                  \
        auto* c = Make<TToolButton>(#Name);                                            \
        c->SetParent(static_cast<TToolBar*>(named.at(#Parent)));                       \
        c->SetHint(Hnt);                                                               \
        c->SetCaption(Cap);                                                            \
        c->SetImageIndex(Img);                                                         \
        c->SetStyle(Kind == TBS_DropDown ? tbsDropDown                                 \
                    : Kind == TBS_Check || Kind == TBS_CheckGrouped ? tbsCheck         \
                                                                    : tbsButton);      \
        c->SetGrouped(Kind == TBS_CheckGrouped);                                       \
        Later([this, c] { c->SetDropdownMenu(MenuNamed(#Menu)); });                    \
        c->OnClick = Handler(#OnClk);                                                  \
    }
// The width comes from the row, as a separator has neither picture nor caption to take it from.
#define TOOL_SEP(Name, Parent, W)                                      \
    {                                                                 \
        auto* c = Make<TToolButton>(#Name);                           \
        c->SetParent(static_cast<TToolBar*>(named.at(#Parent)));      \
        c->SetStyle(tbsSeparator);                                    \
        c->SetWidth(W);                                               \
    }
// The control has no sheets yet when its row is expanded, so an index set now would match no page.
// The choice waits until the TAB_SHEET rows have run.
#define PAGE_CONTROL(Name, Parent, Align, H, Tab, Active) \
    {                                                    \
        auto* c = Make<TPageControl>(#Name);             \
        c->SetParent(Container(#Parent));                \
        c->SetAlign(Align);                              \
        c->SetHeight(H);                                 \
        c->SetTabStop(Tab);                              \
        Later([c] { c->SetActivePageIndex(Active); });   \
    }
// Sheets join their page control in row order, which gives them their page index.
#define TAB_SHEET(Name, Parent, Cap)   \
    {                                 \
        auto* c = Make<TTabSheet>(#Name); \
        c->SetParent(Container(#Parent)); \
        c->SetCaption(Cap);           \
    }
#include "tests/layoutdata/OtherRowsEmpty.h"
#include "ui/MainLayout.def"
#include "ui/TagMenus.def"
#include "ui/LayoutMacrosUndef.h"
    // All rows have run, so every menu and sheet that a fix refers to can be found now.
    for (auto& fix : fixes_) fix();

    // As in application-bar mode without a menu bar: the logo strip shows.
    static_cast<TControl*>(named.at("Panel1"))->Show();
    // The names here must match the layout rows: at() throws if one is missing, and the
    // static_cast trusts the type.
    static_cast<TControl*>(named.at("Bevel2"))->Show();
    // Picture 0 is drawn into a fresh 16 x 16 bitmap, which becomes the logo.
    TBitmap logo;
    logo.SetSize(16, 16);
    static_cast<TImageList*>(named.at("MyAppIcons"))->Draw(logo.Canvas(), 0, 0, 0);
    static_cast<TImage*>(named.at("Image1"))->SetPicture(logo);
    static_cast<TLabel*>(named.at("Label1"))->SetCaption("C:\\ホームページ\\htdocs");
    static_cast<TToolButton*>(named.at("TB_Hasami_Off"))->SetDown(true);
}

// One form serves all tests of the suite, and they change its active page. A test that depends on
// a page therefore selects it first.
class Screenshot : public WindowTest {
protected:
    static void SetUpTestSuite() {
        WindowTest::SetUpTestSuite();
        app->CreateForm(form);
        form->Show();
        // Save reads from the screen, so the form is brought to the front and given time to paint
        // before the first test.
        SetForegroundWindow(form->Handle());
        Pump(100);
    }
    static RECT ClientOnScreen(HWND h) {
        RECT r;
        GetClientRect(h, &r);
        // Maps both corners in one call: a 795 x 213 client area whose origin is at (24, 46)
        // becomes (24, 46)-(819, 259).
        MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    static void Save(const char* file, const RECT& area) {
        // The result is ignored because the call also fails when the directory is already there; a
        // directory that is really missing shows up as a failed write.
        CreateDirectoryA(PZ_ARTIFACT_DIR, nullptr);
        const std::string path = std::string(PZ_ARTIFACT_DIR) + "/" + file;
        // A failed ASSERT leaves only this function: the test is marked as failed, but its caller
        // goes on.
        ASSERT_TRUE(pzdriver::WritePng(path, area.right - area.left, area.bottom - area.top, pzdriver::CaptureScreen(area)))
            << path;
    }
    template <class T>
    static T* Named(const char* name) {
        // An unknown name throws, while a component of another type gives nullptr.
        return dynamic_cast<T*>(form->named.at(name));
    }
    static inline TShotForm* form = nullptr;
};

// Where the picture's own pixels sit in the button, if they do.
bool ShowsPicture(const Pixels& px, const RECT& button, const TBitmap& strip, int index) {
    // Tries each place where 16 x 16 pixels fit wholly inside the button, since the exact offset
    // depends on how the bar draws. A 23 x 22 button has 8 * 7 = 56 such places.
    for (int oy = button.top; oy + 16 <= button.bottom; ++oy)
        for (int ox = button.left; ox + 16 <= button.right; ++ox) {
            bool all = true;
            for (int y = 0; y < 16 && all; ++y)
                for (int x = 0; x < 16 && all; ++x) {
                    const COLORREF c = strip.Pixel(index * 16 + x, y);
                    // Key-coloured pixels are skipped, as the button's face shows through there. A
                    // picture made of nothing else would match anywhere. Clearing `all` ends both
                    // inner loops, and the next place is tried.
                    if (c != RGB(255, 0, 255) && px.At(ox + x, oy + y) != c) all = false;
                }
            if (all) return true;
        }
    return false;
}

TEST_F(Screenshot, EveryPictureOfTheStripShowsOnItsButton) {
    Named<TPageControl>("PageControl1")->SetActivePageIndex(2);
    Pump(100);
    Save("controls.png", ClientOnScreen(form->Handle()));

    TBitmap strip;
    strip.LoadFromResource("IL_TOOLBT");
    for (int row = 0; row < 4; ++row) {
        // One read of the bar serves its 22 buttons; their bounds are used as coordinates within
        // the bar's client area.
        const Pixels px(form->strip[row]->Handle());
        for (int i = 0; i < 22; ++i) {
            TToolButton* b = form->strip[row]->Buttons(i);
            EXPECT_TRUE(ShowsPicture(px, b->BoundsRect(), strip, b->ImageIndex())) << "picture " << b->ImageIndex();
        }
    }
}

TEST_F(Screenshot, EveryPageHoldsItsButtonsInOneRow) {
    auto* pages = Named<TPageControl>("PageControl1");
    for (int p = 0; p < pages->PageCount(); ++p) {
        pages->SetActivePageIndex(p);
        // The tool bar is expected to be the first control on its page; anything else gives
        // nullptr and stops the test.
        TToolBar* bar = dynamic_cast<TToolBar*>(pages->Pages(p)->Controls(0));
        ASSERT_NE(bar, nullptr);
        const RECT last = bar->Buttons(bar->ButtonCount() - 1)->BoundsRect();
        const RECT first = bar->Buttons(0)->BoundsRect();
        // Comparing the ends is enough: a wrapped bar would put its last button on a lower row
        // than the first, and one that is too long would pass the right edge.
        EXPECT_LE(last.right, bar->ClientWidth()) << pages->Pages(p)->Name();
        EXPECT_EQ(last.top, first.top) << pages->Pages(p)->Name();
        EXPECT_LE(last.bottom, bar->ClientHeight()) << pages->Pages(p)->Name();
    }
    RECT lastTab{};
    SendMessageA(pages->Handle(), TCM_GETITEMRECT, pages->PageCount() - 1, reinterpret_cast<LPARAM>(&lastTab));
    EXPECT_LE(lastTab.right, pages->ClientWidth());  // all nine tabs without scrolling
}

TEST_F(Screenshot, AHintShowsItsAmpersand) {
    Named<TPageControl>("PageControl1")->SetActivePageIndex(1);
    Pump(50);
    TToolButton* amp = Named<TToolButton>("TB_Moji_Kigou_Amp");
    HWND bar = amp->Parent()->Handle();
    const RECT r = amp->BoundsRect();
    POINT at = Centre(r);
    POINT screen = at;
    ClientToScreen(bar, &screen);
    // The real cursor and the message name the same point, once in screen coordinates and once in
    // the bar's client coordinates.
    SetCursorPos(screen.x, screen.y);
    SendMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    HWND tip = reinterpret_cast<HWND>(SendMessageA(bar, TB_GETTOOLTIPS, 0, 0));
    // The tooltip window exists before it is shown and appears only after a delay, so the test
    // waits for visibility, for five seconds at most.
    ASSERT_TRUE(PumpUntil([tip] { return IsWindowVisible(tip) != FALSE; }, 5000));
    Pump(100);
    RECT area = ClientOnScreen(form->Handle()), tipRect;
    GetWindowRect(tip, &tipRect);
    // The tooltip may reach beyond the form, so the saved area is the smallest rectangle that
    // holds both.
    UnionRect(&area, &area, &tipRect);
    Save("controls-hint.png", area);
}

TEST_F(Screenshot, MenuItemsShowTheirPictures) {
    auto* menu = Create<TPopupMenu>(form);
    menu->SetImages(Named<TImageList>("IL_ToolBt"));
    // The number is the picture's index in the strip; -1 leaves the separator without one.
    const std::pair<const char*, int> items[] = {
        {"新規作成(&N)", 78}, {"開く(&O)...", 79}, {"-", -1}, {"オプション(&S)...", 69}, {"閉じる(&C)", 3}};
    for (const auto& [caption, image] : items) {
        auto* item = Create<TMenuItem>(form);
        item->SetCaption(caption);
        item->SetImageIndex(image);
        menu->Items()->Add(item);
    }
    bool saved = false;
    // Must be scheduled before Popup, which runs the menu's own loop and does not return until the
    // menu closes. The timer fires inside that loop, and the captured locals are still alive then.
    later->Every(50, [&] {
        HWND open = OpenMenuWindow();
        // No menu on the screen yet: try again at the next tick.
        if (!open) return false;
        RECT area = ClientOnScreen(form->Handle()), menuRect;
        GetWindowRect(open, &menuRect);
        UnionRect(&area, &area, &menuRect);
        Save("controls-menu.png", area);
        saved = true;
        // Without the Escape the menu would stay open and Popup would not return.
        PostMessageA(open, WM_KEYDOWN, VK_ESCAPE, 0);
        return true;
    });
    RECT r = ClientOnScreen(form->Handle());
    menu->Popup(r.left + 200, r.top + 100);
    // Shows that a tick found the menu open; whether the file was written is checked in Save.
    EXPECT_TRUE(saved);
}

}  // namespace
