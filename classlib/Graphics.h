// Colours, fonts, icons and the image-list base the menus draw from.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "classlib/Classes.h"

// An RGB value, or 0x80000000 | a system colour index (COLOR_xxx).
using TColor = int32_t;
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000);
constexpr TColor clBtnFace = clSystemColor | COLOR_BTNFACE;
constexpr TColor clWindow = clSystemColor | COLOR_WINDOW;
constexpr TColor clWindowText = clSystemColor | COLOR_WINDOWTEXT;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNavy = 0x800000;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clNone = 0x1FFFFFFF;

COLORREF ColorToRGB(TColor color);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFont {
public:
    TFont();
    ~TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    const std::string& Name() const { return name_; }
    int Height() const { return height_; }  // negative: character height in pixels
    BYTE Charset() const { return charset_; }
    TColor Color() const { return color_; }
    unsigned Style() const { return style_; }
    void SetName(std::string name);
    void SetHeight(int height);
    void SetCharset(BYTE charset);
    void SetColor(TColor color);
    void SetStyle(unsigned style);
    void Assign(const TFont& other);

    HFONT Handle() const;  // made on first use, remade after a change
    std::function<void()> OnChange;

private:
    void Changed();
    std::string name_;
    int height_;
    BYTE charset_;
    TColor color_ = clWindowText;
    unsigned style_ = 0;
    mutable HFONT handle_ = nullptr;
};

class TIcon {
public:
    TIcon() = default;
    ~TIcon();
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;

    HICON Handle() const { return handle_; }
    // Takes ownership of the icon.
    void SetHandle(HICON icon);
    // Copies the other icon (the copy is ours).
    void Assign(const TIcon& other);
    bool Empty() const { return handle_ == nullptr; }
    std::function<void()> OnChange;

private:
    HICON handle_ = nullptr;
};

// Base of the image lists: menus draw their pictures beside the captions
// from it, on the item's own background.
class TCustomImageList : public TComponent {
public:
    using TComponent::TComponent;
    virtual int Count() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Draws picture `index` with its transparent parts left out.
    virtual void Draw(HDC dc, int x, int y, int index) const = 0;
};
