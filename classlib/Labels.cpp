#include "classlib/Labels.h"

TLabel::TLabel(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 65, 12);
}

void TLabel::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Invalidate();
}

void TLabel::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    AdjustBounds();
}

void TLabel::SetParent(TWinControl* parent) {
    TControl::SetParent(parent);
    AdjustBounds();  // the parent's font decides the height
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    if (!Parent() && ParentFont()) return;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontHandle());
    // An empty caption still takes one line, so an aligned label keeps its place.
    const std::string text = Caption().empty() ? std::string(" ") : Caption();
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    switch (Align()) {
    case alTop:
    case alBottom:
        SetHeight(r.bottom);
        break;
    case alNone:
        SetBounds(Left(), Top(), r.right, r.bottom);
        break;
    default:
        break;
    }
}

TColor TLabel::TextColor() {
    if (ParentFont() && Parent()) return Parent()->Font().Color();
    return Font().Color();
}

void TLabel::Paint(HDC dc) {
    RECT r{0, 0, Width(), Height()};
    HBRUSH face = CreateSolidBrush(ColorToRGB(Color()));
    FillRect(dc, &r, face);
    DeleteObject(face);
    HGDIOBJ old = SelectObject(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(TextColor()));
    UINT flags = DT_NOPREFIX | DT_EXPANDTABS;
    if (alignment_ == taRightJustify) flags |= DT_RIGHT;
    if (alignment_ == taCenter) flags |= DT_CENTER;
    DrawTextA(dc, Caption().c_str(), static_cast<int>(Caption().size()), &r, flags);
    SelectObject(dc, old);
}
