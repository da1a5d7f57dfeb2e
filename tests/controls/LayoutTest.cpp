#include <windows.h>

#include "TestForm.h"

// Found by argument lookup: RECT lives in the global namespace.
static bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static std::ostream& operator<<(std::ostream& os, const RECT& r) {
    return os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

RECT Bounds(const TControl* c) { return c->BoundsRect(); }

class Layout : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form->Panel1->Hide();
        form->Bevel2->Hide();
        form->Label1->SetCaption("");
        form->Label2->Font().SetColor(clRed);
        Pump(20);
    }
    static RECT Client(TWinControl* c) {
        RECT r;
        GetClientRect(c->Handle(), &r);
        return r;
    }
    // The rectangle of a control inside `container`'s client area, from the screen.
    static RECT OnScreenIn(TWinControl* container, TWinControl* c) {
        RECT r;
        GetWindowRect(c->Handle(), &r);
        MapWindowPoints(nullptr, container->Handle(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
};

TEST_F(Layout, AlignedChildrenTakeTheirPlacesInCreationOrder) {
    const int w = form->ClientWidth(), h = form->ClientHeight();
    struct Place {
        TControl* control;
        RECT expected;
    };
    auto row = [&](int left, int width) { return RECT{left, 4, left + width, h}; };
    const Place hidden[] = {
        {form->Bevel1, RECT{0, 0, w, 4}},  {form->Panel3, row(0, 131)}, {form->Bevel3, row(131, 5)},
        {form->Panel4, row(136, 470)},     {form->Bevel4, row(606, 5)}, {form->Panel6, row(611, w - 611)},
        {form->Panel7, row(w, 0)},
    };
    for (const Place& p : hidden) EXPECT_EQ(Bounds(p.control), p.expected) << p.control->Name();

    // The application-bar strip shows up at the left and pushes the rest over.
    form->Panel1->Show();
    form->Bevel2->Show();
    const Place shown[] = {
        {form->Panel1, row(0, 33)},     {form->Bevel2, row(33, 2)},  {form->Panel3, row(35, 131)},
        {form->Panel4, row(171, 470)},  {form->Panel6, row(646, w - 646)},
    };
    for (const Place& p : shown) EXPECT_EQ(Bounds(p.control), p.expected) << p.control->Name();
    EXPECT_EQ(OnScreenIn(form, form->Panel4), Bounds(form->Panel4));
}

TEST_F(Layout, BorderWidthKeepsChildrenOffThePanelsEdge) {
    TPanel* p = form->Panel3;
    EXPECT_EQ(Client(p), (RECT{0, 0, 131 - 6, p->Height() - 6}));
    RECT bar;
    GetWindowRect(form->ToolBar11->Handle(), &bar);
    RECT panel;
    GetWindowRect(p->Handle(), &panel);
    EXPECT_EQ(bar.left - panel.left, 3);
    EXPECT_EQ(bar.top - panel.top, 3);
    EXPECT_EQ(bar.right - bar.left, 125);

    // Labels sit at the top and the bottom inside the base-folder panel's border.
    const RECT inner = Client(form->Panel8);
    EXPECT_EQ(form->Label1->Top(), 0);
    EXPECT_EQ(form->Label1->Width(), inner.right);
    EXPECT_EQ(form->Label2->Top() + form->Label2->Height(), inner.bottom);
    EXPECT_GT(form->Label2->Height(), 8);
    EXPECT_EQ(form->Label1->Height(), form->Label2->Height());  // an empty caption keeps its line
}

TEST_F(Layout, DoubleClicksAnywhereOnTheFolderPanel) {
    TPanel* p = form->Panel8;
    const RECT inner = Client(p);
    const POINT label1 = Centre(Bounds(form->Label1));
    const POINT label2 = Centre(Bounds(form->Label2));
    const POINT middle{inner.right / 2, inner.bottom / 2};
    DoubleClick(p->Handle(), label1);
    DoubleClick(p->Handle(), label2);
    DoubleClick(p->Handle(), middle);
    // On the border, outside the client area, the panel still takes the click.
    RECT outer;
    GetWindowRect(p->Handle(), &outer);
    EXPECT_EQ(SendMessageA(p->Handle(), WM_NCHITTEST, 0, MAKELPARAM(outer.left, outer.top + 10)), HTCLIENT);
    DoubleClick(p->Handle(), POINT{-1, 10});
    const std::vector<std::string> expected = {"click Label1", "click Label2", "click Panel8", "click Panel8"};
    EXPECT_EQ(form->log, expected);
}

TEST_F(Layout, RightClickOnALabelOpensThePanelsMenu) {
    bool shown = false;
    CloseNextMenu({VK_ESCAPE}, &shown);
    RightClick(form->Panel8->Handle(), Centre(Bounds(form->Label2)));
    Pump(50);
    EXPECT_TRUE(shown);
    EXPECT_EQ(form->log, std::vector<std::string>{"popup PopupMenu5"});
}

TEST_F(Layout, LabelsRepaintInTheirNewColourAndCaption) {
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    HWND panel = form->Panel8->Handle();
    const RECT l2 = Bounds(form->Label2);
    EXPECT_GT(Pixels(panel).Count(l2, red), 20);

    // At narrow screens the notes are drawn in the panel's colour.
    form->Label2->Font().SetColor(clBtnFace);
    Pump(20);
    const Pixels hidden(panel);
    EXPECT_EQ(hidden.Count(l2, red), 0);
    EXPECT_EQ(hidden.Count(l2, face), (l2.right - l2.left) * (l2.bottom - l2.top));

    // A caption set at run time shows right-justified, and "&" as it is.
    const RECT l1 = Bounds(form->Label1);
    EXPECT_EQ(Pixels(panel).Count(l1, face), (l1.right - l1.left) * (l1.bottom - l1.top));
    form->Label1->SetCaption("C:\\HTML&");
    Pump(20);
    const Pixels text(panel);
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    const int half = (l1.left + l1.right) / 2;
    EXPECT_GT(text.Count(RECT{half, l1.top, l1.right, l1.bottom}, ink), 10);
    EXPECT_EQ(text.Count(RECT{l1.left, l1.top, half, l1.bottom}, ink), 0);

    // No access-key marks: "&&" shows two ampersands, not one.
    form->Label1->SetCaption("&");
    Pump(20);
    const int one = Pixels(panel).Count(l1, ink);
    form->Label1->SetCaption("&&");
    Pump(20);
    EXPECT_GT(Pixels(panel).Count(l1, ink), one * 3 / 2);

    auto probe = MakeOwned<TLabel>();
    probe->SetParent(form->Panel8);
    probe->SetCaption("C:\\HTML");
    const int without = probe->Width();
    probe->SetCaption("C:\\HTML&");
    EXPECT_GT(probe->Width(), without);  // the "&" takes room: it is drawn
}

TEST_F(Layout, BevelsDrawAnEtchedLineOnTheirSide) {
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const Pixels px(form->Handle());
    EXPECT_EQ(px.At(50, 0), dark);
    EXPECT_EQ(px.At(50, 1), light);
    const int b3 = form->Bevel3->Left(), b4 = form->Bevel4->Left(), y = 60;
    EXPECT_EQ(px.At(b3, y), dark);
    EXPECT_EQ(px.At(b3 + 1, y), light);
    EXPECT_EQ(px.At(b4 + 3, y), dark);
    EXPECT_EQ(px.At(b4 + 4, y), light);
}

TEST_F(Layout, TransparentCentredImageOverTheWhiteSquare) {
    form->Panel1->Show();
    // As the application-bar logo is made: picture 0 of the icons drawn into a new bitmap.
    TBitmap logo;
    logo.SetSize(16, 16);
    form->MyAppIcons->Draw(logo.Canvas(), 0, 0, 0);
    form->Image1->SetPicture(logo);
    Pump(20);
    const Pixels px(form->Panel2->Handle());
    // Client coordinates of Panel2 (inside its bevel): Image1 at (2,2), 24 x 18,
    // the picture centred in it; the white square Image2 at (9,6), 10 x 11.
    const int ox = 2 + (24 - 16) / 2, oy = 2 + (18 - 16) / 2;
    const COLORREF clear = logo.TransparentColor();
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int seen = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const COLORREF c = logo.Pixel(x, y);
            const int sx = ox + x, sy = oy + y;
            const bool overSquare = sx >= 9 && sx < 19 && sy >= 6 && sy < 17;
            if (c != clear) {
                EXPECT_EQ(px.At(sx, sy), c) << x << "," << y;
            } else {
                EXPECT_EQ(px.At(sx, sy), overSquare ? white : face) << x << "," << y;
                ++seen;
            }
        }
    }
    EXPECT_GT(seen, 0);
    EXPECT_EQ(px.At(ox + 2, oy - 1), face);  // centred: nothing above the picture

    form->Image1->SetTransparent(false);
    Pump(20);
    EXPECT_EQ(Pixels(form->Panel2->Handle()).At(ox, oy + 15), clear);
    form->Image1->SetTransparent(true);

    Click(form->Panel2->Handle(), POINT{ox + 8, oy + 8});
    EXPECT_EQ(form->log, std::vector<std::string>{"click Image1"});
}

}  // namespace
