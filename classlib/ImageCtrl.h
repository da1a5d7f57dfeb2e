// Images: a bitmap painted by the parent, at the top-left or centred; a
// transparent image leaves out the colour of its bottom-left pixel.
//
//   TImage* img = Create<TImage>(form);
//   img->SetParent(panel); img->SetBounds(2, 2, 24, 18);
//   img->SetCenter(true); img->SetTransparent(true);
//   img->SetHint("Pellam Zorve"); img->OnClick = Bind(this, &TMyForm::About1Click);
//   img->SetPicture(bitmap);     // a copy
#pragma once

#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/Pictures.h"

class TImage : public TControl {
public:
    explicit TImage(TComponent* owner);

    const TBitmap& Picture() const { return picture_; }
    void SetPicture(const TBitmap& picture);
    // The program's bitmap resource `name`.
    void LoadPicture(const char* name);
    bool Center() const { return center_; }
    void SetCenter(bool center);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    void Paint(HDC dc) override;

private:
    TBitmap picture_;
    bool center_ = false;
    bool transparent_ = false;
};
