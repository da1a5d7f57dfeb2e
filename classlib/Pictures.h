// Bitmaps (the pictures of TImage) and icon loading. Copies are deep
// (Assign), so a component never shares a handle with its caller.
#pragma once

#include <windows.h>

#include <string>

#include "classlib/Graphics.h"

// Loads a named or numbered icon group of the program into `icon`, in the
// given square size. Throws EInvalidOperation when it is missing.
void LoadIconFromResource(TIcon& icon, const char* name, int size = 16);

// A 24-bit DIB section with its own memory DC, so pictures can be drawn into it.
class TBitmap : public TObject {
public:
    TBitmap() = default;
    ~TBitmap() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return handle_ == nullptr; }
    HBITMAP Handle() const { return handle_; }
    // A new image of the size, filled white (the colour a fresh canvas has).
    void SetSize(int width, int height);
    // A DC with the bitmap selected, for drawing into it; valid while the bitmap lives.
    HDC Canvas();
    void Assign(const TBitmap& other);
    // Copies a program resource bitmap; throws EInvalidOperation when it is missing.
    void LoadFromResource(const char* name);
    void Clear();
    // The colour a transparent picture leaves out: its bottom-left pixel.
    COLORREF TransparentColor() const;
    COLORREF Pixel(int x, int y) const;

private:
    void Adopt(HBITMAP source, int width, int height);

    HBITMAP handle_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    void* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
