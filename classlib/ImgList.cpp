#include "classlib/ImgList.h"

TImageList::TImageList(TComponent* owner, int width, int height)
    : TCustomImageList(owner), width_(width), height_(height) {
    handle_ = ImageList_Create(width_, height_, ILC_COLOR24 | ILC_MASK, 0, 8);
}

TImageList::~TImageList() {
    if (handle_) ImageList_Destroy(handle_);
}

int TImageList::Count() const { return handle_ ? ImageList_GetImageCount(handle_) : 0; }

void TImageList::LoadFromResource(const char* name) {
    // A DIB section keeps the exact colours whatever the display depth.
    auto strip = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!strip) throw EInvalidOperation("image list resource not found");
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
