/*
 * Compares what image lists, icons and bitmaps draw with the strip resources they were loaded
 * from, pixel by pixel. A strip is a row of 16 x 16 pictures: where it has the key colour the
 * result must show the background, elsewhere the strip's own colour. The lists are created under
 * one root component that lives as long as the suite, while bitmaps and icons are locals of each
 * test.
 */
#include <windows.h>

#include <memory>

#include "Fixture.h"
#include "classlib/ImgList.h"
#include "classlib/Pictures.h"

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kBackground = RGB(1, 2, 3);  // in no picture

class PictureLists : public WindowTest {
protected:
    static void SetUpTestSuite() {
        WindowTest::SetUpTestSuite();
        root = MakeOwned<TComponent>();
    }
    static void TearDownTestSuite() { root.reset(); }
    static TImageList* Load(const char* name) {
        auto* list = Create<TImageList>(root.get());
        list->LoadFromResource(name);
        return list;
    }
    // Picture `index` of the list drawn on a plain background.
    static void Drawn(const TImageList& list, int index, TBitmap& b) {
        b.SetSize(16, 16);
        HBRUSH brush = CreateSolidBrush(kBackground);
        RECT all{0, 0, 16, 16};
        FillRect(b.Canvas(), &all, brush);
        DeleteObject(brush);
        list.Draw(b.Canvas(), 0, 0, index);
        // The callers read pixels next, so batched drawing has to be finished here.
        GdiFlush();
    }
    static inline Owned<TComponent> root;
};

TEST_F(PictureLists, StripsAreCutIntoTheirPictures) {
    EXPECT_EQ(Load("IL_TOOLBT")->Count(), 88);
    EXPECT_EQ(Load("MYAPPICONS")->Count(), 2);
    EXPECT_THROW(Load("NO_SUCH_STRIP"), EInvalidOperation);
}

// Every picture shows its own pixels, with the key colour left out.
TEST_F(PictureLists, MagentaIsTransparentAndEverythingElseIsKept) {
    TImageList* list = Load("IL_TOOLBT");
    TBitmap strip;
    strip.LoadFromResource("IL_TOOLBT");
    ASSERT_EQ(strip.Width(), 88 * 16);
    for (int i = 0; i < 88; ++i) {
        TBitmap drawn;
        Drawn(*list, i, drawn);
        int clear = 0, wrong = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Picture 3 starts at strip column 48, so its pixel x = 2 is column 50.
                const COLORREF source = strip.Pixel(i * 16 + x, y);
                const COLORREF expected = source == kKey ? kBackground : source;
                if (source == kKey) ++clear;
                if (drawn.Pixel(x, y) != expected) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "picture " << i;
        EXPECT_GT(clear, 0) << "picture " << i;
        // At most 247 of the 256 pixels may be clear, which asks for nine or more visible ones.
        EXPECT_LT(clear, 256 - 8) << "picture " << i << " is (nearly) empty";
    }
}

TEST_F(PictureLists, IconsCarryTheMask) {
    TImageList* icons = Load("MYAPPICONS");
    TBitmap strip;
    strip.LoadFromResource("MYAPPICONS");
    for (int i = 0; i < 2; ++i) {
        TIcon icon;
        icons->GetIcon(i, icon);
        ASSERT_FALSE(icon.Empty());
        TBitmap b;
        Drawn(*icons, -1, b);  // the background only
        DrawIconEx(b.Canvas(), 0, 0, icon.Handle(), 16, 16, 0, nullptr, DI_NORMAL);
        GdiFlush();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const COLORREF source = strip.Pixel(i * 16 + x, y);
                ASSERT_EQ(b.Pixel(x, y), source == kKey ? kBackground : source) << i << ":" << x << "," << y;
            }
    }
    TIcon icon;
    icons->GetIcon(0, icon);
    // Only indices 0 and 1 exist. The icon is filled first, so the check shows that a bad index
    // empties it instead of leaving the old picture.
    icons->GetIcon(2, icon);
    EXPECT_TRUE(icon.Empty());
}

TEST_F(PictureLists, ProgramIconsLoad) {
    for (const char* name : {"MAINICON", "TASKTRAY"}) {
        SCOPED_TRACE(name);
        TIcon icon;
        LoadIconFromResource(icon, name);
        ASSERT_FALSE(icon.Empty());
        ICONINFO info{};
        // GetIconInfo makes new bitmaps that the caller must delete; hbmColor is null for a
        // black-and-white icon.
        ASSERT_TRUE(GetIconInfo(icon.Handle(), &info));
        BITMAP mask{};
        GetObjectA(info.hbmMask, sizeof(mask), &mask);
        EXPECT_EQ(mask.bmWidth, 16);
        DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
    }
    TIcon none;
    EXPECT_THROW(LoadIconFromResource(none, "NO_SUCH_ICON"), EInvalidOperation);
}

TEST_F(PictureLists, BitmapsAreWhiteWhenNewAndCopiedDeeply) {
    TBitmap fresh;
    fresh.SetSize(3, 2);
    // The last pixel of the 3 x 2 bitmap.
    EXPECT_EQ(fresh.Pixel(2, 1), RGB(255, 255, 255));

    TBitmap square;
    square.LoadFromResource("IMAGE2");
    EXPECT_EQ(square.Width(), 10);
    EXPECT_EQ(square.Height(), 11);
    EXPECT_EQ(square.TransparentColor(), RGB(255, 255, 255));

    TBitmap copy;
    copy.Assign(square);
    // (0, 10) is the bottom-left pixel of the 10 x 11 bitmap, and the transparent colour is
    // expected to follow it. The copy must stay white, which it would not if both shared one
    // image.
    SetPixel(square.Canvas(), 0, 10, RGB(0, 0, 0));
    GdiFlush();
    EXPECT_EQ(square.TransparentColor(), RGB(0, 0, 0));
    EXPECT_EQ(copy.TransparentColor(), RGB(255, 255, 255));
    copy.Assign(TBitmap());
    EXPECT_TRUE(copy.Empty());
}

}  // namespace
