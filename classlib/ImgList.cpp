#include "classlib/ImgList.h"

TImageList::TImageList(TComponent* owner, int width, int height)
    : TCustomImageList(owner), width_(width), height_(height) {
    handle_ = ImageList_Create(width_, height_, ILC_COLOR24 | ILC_MASK, 0, 8);
}

TImageList::~TImageList() {
    Reset();
    if (handle_) ImageList_Destroy(handle_);
}

void TImageList::Reset() {
    for (HBITMAP b : menuBitmaps_) {
        if (b) DeleteObject(b);
    }
    menuBitmaps_.clear();
}

int TImageList::Count() const { return handle_ ? ImageList_GetImageCount(handle_) : 0; }

void TImageList::LoadFromResource(const char* name) {
    // A DIB section keeps the exact colours whatever the display depth.
    auto strip = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!strip) throw EInvalidOperation("image list resource not found");
    Reset();
    ImageList_RemoveAll(handle_);
    // Adds as many pictures as the strip is wide; the strip itself is spoilt
    // (masked pixels turn black), so it is only a loading copy.
    ImageList_AddMasked(handle_, strip, kKeyColor);
    DeleteObject(strip);
}

void TImageList::GetIcon(int index, TIcon& icon) const {
    if (index < 0 || index >= Count()) {
        icon.SetHandle(nullptr);
        return;
    }
    icon.SetHandle(ImageList_GetIcon(handle_, index, ILD_NORMAL));
}

void TImageList::Draw(HDC dc, int x, int y, int index) const {
    if (index < 0 || index >= Count()) return;
    ImageList_Draw(handle_, index, dc, x, y, ILD_TRANSPARENT);
}

HBITMAP TImageList::MenuBitmap(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    if (menuBitmaps_.size() < static_cast<size_t>(Count())) menuBitmaps_.resize(Count(), nullptr);
    HBITMAP& cached = menuBitmaps_[index];
    if (cached) return cached;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp) return nullptr;
    // Draw once on black and once on white: where the two differ the picture is
    // transparent, which gives the alpha channel without reading the mask.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    const int n = width_ * height_;
    std::vector<DWORD> onBlack(n);
    RECT all{0, 0, width_, height_};
    auto pixels = static_cast<DWORD*>(bits);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ImageList_Draw(handle_, index, dc, 0, 0, ILD_TRANSPARENT);
    GdiFlush();
    std::copy(pixels, pixels + n, onBlack.begin());
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ImageList_Draw(handle_, index, dc, 0, 0, ILD_TRANSPARENT);
    GdiFlush();
    for (int i = 0; i < n; ++i) {
        const bool clear = (onBlack[i] & 0xFFFFFF) != (pixels[i] & 0xFFFFFF);
        pixels[i] = clear ? 0 : ((onBlack[i] & 0xFFFFFF) | 0xFF000000u);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    cached = bmp;
    return cached;
}
