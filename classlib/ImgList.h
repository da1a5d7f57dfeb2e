// Picture lists for tool bars, menus and icons, filled from a strip bitmap of
// the program's resources. The strips are 24-bit with magenta as the colour
// that stays transparent.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "classlib/Graphics.h"
#include "classlib/Pictures.h"

class TImageList : public TCustomImageList {
public:
    static constexpr COLORREF kKeyColor = RGB(255, 0, 255);

    TImageList(TComponent* owner, int width = 16, int height = 16);
    ~TImageList() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int Count() const override;
    HIMAGELIST Handle() const { return handle_; }

    // Replaces the pictures by the strip `name` cut into Width-wide pieces.
    // Throws EInvalidOperation when the resource is missing.
    void LoadFromResource(const char* name);
    // Fills `icon` with picture `index` (masked); an index out of range empties it.
    void GetIcon(int index, TIcon& icon) const;
    void Draw(HDC dc, int x, int y, int index) const override;

private:
    int width_;
    int height_;
    HIMAGELIST handle_ = nullptr;
};
