#include "classlib/Pictures.h"

#include <cstring>

void LoadIconFromResource(TIcon& icon, const char* name, int size) {
    auto handle = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, size, size, 0));
    if (!handle) throw EInvalidOperation("icon resource not found");
    icon.SetHandle(handle);
}

// ---- TBitmap

namespace {

HBITMAP NewDib(int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as bitmap files are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

int Stride(int width) { return (width * 3 + 3) & ~3; }

}  // namespace

TBitmap::~TBitmap() { Clear(); }

void TBitmap::Clear() {
    if (dc_) {
        SelectObject(dc_, oldBitmap_);
        DeleteDC(dc_);
        dc_ = nullptr;
    }
    if (handle_) DeleteObject(handle_);
    handle_ = nullptr;
    bits_ = nullptr;
    width_ = height_ = 0;
}

void TBitmap::SetSize(int width, int height) {
    Clear();
    if (width <= 0 || height <= 0) return;
    handle_ = NewDib(width, height, &bits_);
    if (!handle_) throw EInvalidOperation("cannot create a bitmap");
    width_ = width;
    height_ = height;
    std::memset(bits_, 0xFF, static_cast<size_t>(Stride(width)) * height);
}

HDC TBitmap::Canvas() {
    if (!handle_) return nullptr;
    if (!dc_) {
        dc_ = CreateCompatibleDC(nullptr);
        oldBitmap_ = SelectObject(dc_, handle_);
    }
    return dc_;
}

void TBitmap::Adopt(HBITMAP source, int width, int height) {
    SetSize(width, height);
    HDC src = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(src, source);
    BitBlt(Canvas(), 0, 0, width, height, src, 0, 0, SRCCOPY);
    SelectObject(src, old);
    DeleteDC(src);
    GdiFlush();
}

void TBitmap::Assign(const TBitmap& other) {
    if (&other == this) return;
    if (!other.handle_) {
        Clear();
        return;
    }
    // Both are bottom-up 24-bit sections: the bits copy as they are. (The other
    // bitmap may sit in its own DC, where no second DC could select it.)
    SetSize(other.width_, other.height_);
    GdiFlush();
    std::memcpy(bits_, other.bits_, static_cast<size_t>(Stride(width_)) * height_);
}

void TBitmap::LoadFromResource(const char* name) {
    auto bmp = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bmp) throw EInvalidOperation("bitmap resource not found");
    BITMAP info{};
    GetObjectA(bmp, sizeof(info), &info);
    Adopt(bmp, info.bmWidth, info.bmHeight);
    DeleteObject(bmp);
}

COLORREF TBitmap::Pixel(int x, int y) const {
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    GdiFlush();
    auto row = static_cast<const BYTE*>(bits_) + static_cast<size_t>(Stride(width_)) * (height_ - 1 - y);
    const BYTE* p = row + 3 * x;
    return RGB(p[2], p[1], p[0]);
}

COLORREF TBitmap::TransparentColor() const { return Pixel(0, height_ - 1); }
