// The bench's prefix draws the caption buttons as symbols: the system draws
// them with Marlett ("r" is the close cross, "0" the minimise bar), and a
// prefix without it shows those letters in a Japanese font instead.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <utility>

#include "tests/driver/Driver.h"

namespace {

using namespace pzdriver;

TEST(CaptionButtons, MarlettIsTheFontOfTheSymbols) {
    HDC dc = GetDC(nullptr);
    LOGFONTA lf{};
    lf.lfHeight = -13;
    lf.lfCharSet = SYMBOL_CHARSET;
    lstrcpyA(lf.lfFaceName, "Marlett");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    EXPECT_STREQ(face, "Marlett");
}

using Pixels = std::set<std::pair<int, int>>;

// The dark pixels of the glyph inside the close button: the right-most button
// of the title bar, without its raised edge. Empty until the screen shows the
// button's face there (an unpainted screen is black).
Pixels CloseGlyph(HWND w) {
    TITLEBARINFO info{};
    info.cbSize = sizeof info;
    if (!GetTitleBarInfo(w, &info)) return {};
    const RECT& bar = info.rcTitleBar;
    // The button 2 pixels inside the bar's right end, its edge 2 pixels wide.
    const RECT button{bar.right - GetSystemMetrics(SM_CXSIZE), bar.top + 2, bar.right - 2,
                      bar.top + GetSystemMetrics(SM_CYSIZE) - 2};
    const RECT face{button.left + 2, button.top + 2, button.right - 2, button.bottom - 2};
    const std::vector<COLORREF> shot = CaptureScreen(face);
    const int width = face.right - face.left;
    Pixels dark;
    size_t faceColour = 0;
    for (size_t i = 0; i < shot.size(); ++i) {
        const COLORREF c = shot[i];
        if (c == GetSysColor(COLOR_BTNFACE)) ++faceColour;
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 300)
            dark.insert({static_cast<int>(i % width), static_cast<int>(i / width)});
    }
    if (faceColour * 2 < shot.size()) return {};
    return dark;
}

// Pixels whose mirror image about the glyph's own middle is not dark.
int Unmatched(const Pixels& glyph, bool acrossVertical) {
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    for (auto [x, y] : glyph) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    int unmatched = 0;
    for (auto [x, y] : glyph) {
        const std::pair<int, int> mirror = acrossVertical ? std::pair{minX + maxX - x, y} : std::pair{x, minY + maxY - y};
        if (!glyph.count(mirror)) ++unmatched;
    }
    return unmatched;
}

std::string Picture(const Pixels& glyph) {
    std::ostringstream out;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) out << (glyph.count({x, y}) ? '#' : '.');
        out << '\n';
    }
    return out.str();
}

// The cross is the same mirrored both ways; the letter "r" is neither.
TEST(CaptionButtons, NotepadsCloseButtonShowsACross) {
    Notepad pad;
    pad.Activate();
    Pixels glyph;
    ASSERT_TRUE(WaitUntil([&] { return (glyph = CloseGlyph(pad.Window())).size() >= 6; }, 10000, 50))
        << "the close button never showed a glyph";
    EXPECT_LE(Unmatched(glyph, true) * 5, static_cast<int>(glyph.size())) << Picture(glyph);
    EXPECT_LE(Unmatched(glyph, false) * 5, static_cast<int>(glyph.size())) << Picture(glyph);
}

}  // namespace
