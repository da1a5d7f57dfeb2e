#include "classlib/ImageCtrl.h"

TImage::TImage(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 105, 105);
}

void TImage::SetPicture(const TBitmap& picture) {
    picture_.Assign(picture);
    Invalidate();
}

void TImage::LoadPicture(const char* name) {
    picture_.LoadFromResource(name);
    Invalidate();
}

void TImage::SetCenter(bool center) {
    if (center == center_) return;
    center_ = center;
    Invalidate();
}

void TImage::SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    Invalidate();
}

void TImage::Paint(HDC dc) {
    if (picture_.Empty()) return;
    const int w = picture_.Width(), h = picture_.Height();
    const int x = center_ ? (Width() - w) / 2 : 0;
    const int y = center_ ? (Height() - h) / 2 : 0;
    HDC src = picture_.Canvas();
    if (transparent_)
        GdiTransparentBlt(dc, x, y, w, h, src, 0, 0, w, h, picture_.TransparentColor());
    else
        BitBlt(dc, x, y, w, h, src, 0, 0, SRCCOPY);
}
