#include "classlib/Panels.h"

#include <algorithm>

namespace {

// One pixel of 3-D edge: shadow above and left for a lowered bevel.
void DrawBevel(HDC dc, RECT& r, TPanelBevel bevel) {
    if (bevel == bvNone) return;
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF topLeft = bevel == bvLowered ? dark : light;
    const COLORREF bottomRight = bevel == bvLowered ? light : dark;
    auto line = [dc](int x, int y, int w, int h, COLORREF c) {
        SetBkColor(dc, c);
        RECT l{x, y, x + w, y + h};
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &l, nullptr, 0, nullptr);
    };
    line(r.left, r.top, r.right - r.left, 1, topLeft);
    line(r.left, r.top, 1, r.bottom - r.top, topLeft);
    line(r.left, r.bottom - 1, r.right - r.left, 1, bottomRight);
    line(r.right - 1, r.top, 1, r.bottom - r.top, bottomRight);
    InflateRect(&r, -1, -1);
}

}  // namespace

// --------------------------------------------------------------------- TPanel

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 41);
}

int TPanel::FrameWidth() const {
    return (bevelOuter_ != bvNone ? 1 : 0) + borderWidth_ + (bevelInner_ != bvNone ? 1 : 0);
}

void TPanel::FrameChanged() {
    if (HWND h = HandleIfAllocated())
        SetWindowPos(h, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TPanel::SetBorderWidth(int width) {
    if (width == borderWidth_ || width < 0) return;
    borderWidth_ = width;
    FrameChanged();
}

void TPanel::SetBevelOuter(TPanelBevel bevel) {
    if (bevel == bevelOuter_) return;
    bevelOuter_ = bevel;
    FrameChanged();
}

void TPanel::SetBevelInner(TPanelBevel bevel) {
    if (bevel == bevelInner_) return;
    bevelInner_ = bevel;
    FrameChanged();
}

void TPanel::SetCaption(const std::string& caption) {
    TWinControl::SetCaption(caption);
    Invalidate();
}

void TPanel::PaintFrame() {
    HWND h = HandleIfAllocated();
    const int frame = FrameWidth();
    if (!h || frame == 0) return;
    HDC dc = GetWindowDC(h);
    RECT r;
    GetWindowRect(h, &r);
    OffsetRect(&r, -r.left, -r.top);
    ExcludeClipRect(dc, frame, frame, r.right - frame, r.bottom - frame);
    DrawBevel(dc, r, bevelOuter_);
    HBRUSH face = CreateSolidBrush(ColorToRGB(Color()));
    FillRect(dc, &r, face);
    DeleteObject(face);
    InflateRect(&r, -borderWidth_, -borderWidth_);
    DrawBevel(dc, r, bevelInner_);
    ReleaseDC(h, dc);
}

void TPanel::PaintWindow(HDC dc) {
    if (Caption().empty()) return;
    RECT r;
    GetClientRect(HandleIfAllocated(), &r);
    HGDIOBJ old = SelectObject(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Font().Color()));
    DrawTextA(dc, Caption().c_str(), static_cast<int>(Caption().size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
}

void TPanel::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_NCCALCSIZE: {
        auto* r = reinterpret_cast<RECT*>(m.LParam);  // the first rectangle in both forms
        const int frame = FrameWidth();
        r->left += frame;
        r->top += frame;
        r->right = std::max(r->left, r->right - frame);
        r->bottom = std::max(r->top, r->bottom - frame);
        m.Result = 0;
        return;
    }
    case WM_NCPAINT:
        PaintFrame();
        m.Result = 0;
        return;
    case WM_NCHITTEST:
        // The frame belongs to the panel: clicks, double clicks and hints there count.
        m.Result = HTCLIENT;
        return;
    default:
        break;
    }
    TWinControl::WndProc(m);
}

// --------------------------------------------------------------------- TBevel

TBevel::TBevel(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape shape) {
    if (shape == shape_) return;
    shape_ = shape;
    Invalidate();
}

void TBevel::Paint(HDC dc) {
    const int w = Width(), h = Height();
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    auto line = [dc](HPEN pen, int x0, int y0, int x1, int y1) {
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, x0, y0, nullptr);
        LineTo(dc, x1, y1);
        SelectObject(dc, old);
    };
    switch (shape_) {
    case bsTopLine:
        line(dark, 0, 0, w, 0);
        line(light, 0, 1, w, 1);
        break;
    case bsLeftLine:
        line(dark, 0, 0, 0, h);
        line(light, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(dark, w - 2, 0, w - 2, h);
        line(light, w - 1, 0, w - 1, h);
        break;
    }
    DeleteObject(dark);
    DeleteObject(light);
}
