// The pictures as the build writes them. A picture that came out blank, two
// pictures drawn alike, an opaque corner (tool bars would show a square) or
// a header Windows does not read are all faults the eye misses in a strip.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kDir = PZ_PICTURE_DIR;

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
constexpr Rgb kKey{255, 0, 255};  // the transparent colour of every bitmap

// A file that cannot be opened gives an empty vector and no error, so every caller checks the size
// before it reads a byte.
std::vector<uint8_t> ReadFile(const std::string& name) {
  std::ifstream in(kDir + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both readers take little-endian bytes, so 0x36 0x00 gives 54, and work at odd offsets too.
// Neither checks the range: the caller must know that the last byte read lies inside the vector.
uint32_t U16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }
uint32_t U32(const std::vector<uint8_t>& b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

struct Image {
  int w = 0, h = 0;
  std::vector<Rgb> px;  // top row first
  // No range check: an x of w or more reads from a later row instead of failing.
  Rgb At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// An uncompressed bottom-up 24-bit BMP with the plain 40-byte header, the only
// kind the generator writes and LoadImage reads without conversion.
void LoadBmp(const std::string& name, Image& out) {
  // An ASSERT ends only this function, not the test that called it. The image is filled after the
  // last check, so a refused file leaves it as the caller passed it in.
  const std::vector<uint8_t> b = ReadFile(name);
  // 14 bytes of file header and 40 of info header; every header field read below lies within them.
  ASSERT_GE(b.size(), 54u) << name;
  ASSERT_EQ(b[0], 'B') << name;
  ASSERT_EQ(b[1], 'M') << name;
  ASSERT_EQ(U32(b, 2), b.size()) << name << ": size in the file header";
  ASSERT_EQ(U32(b, 10), 54u) << name << ": offset of the pixels";
  ASSERT_EQ(U32(b, 14), 40u) << name << ": info header size";
  // Read as signed because a negative height marks a file stored top row first, which the check on
  // h then refuses.
  const int w = static_cast<int32_t>(U32(b, 18)), h = static_cast<int32_t>(U32(b, 22));
  ASSERT_GT(w, 0) << name;
  ASSERT_GT(h, 0) << name << ": rows bottom-up";
  ASSERT_EQ(U16(b, 26), 1u) << name << ": planes";
  ASSERT_EQ(U16(b, 28), 24u) << name << ": bits per pixel";
  ASSERT_EQ(U32(b, 30), 0u) << name << ": compression";
  // Each row is padded to a multiple of four bytes: 10 pixels take 30 bytes and fill 32, 46 take
  // 138 and fill 140.
  const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
  // The exact size also keeps every read in the loop below inside the file.
  ASSERT_EQ(b.size(), 54 + stride * h) << name;
  out.w = w;
  out.h = h;
  out.px.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The file starts with the bottom row, so with h = 16 the top row, y = 0, is read from
      // stored row 15.
      const size_t at = 54 + stride * (h - 1 - y) + 3 * x;
      // The file stores blue, green, red.
      out.px[static_cast<size_t>(y) * w + x] = Rgb{b[at + 2], b[at + 1], b[at]};
    }
}

// Pixels are appended row by row, the order At expects. The strip must reach far enough: picture
// 87 takes columns 1392 to 1407, the last of a strip 1408 wide.
Image Cut(const Image& strip, int index, int size = 16) {
  Image one;
  one.w = one.h = size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) one.px.push_back(strip.At(index * size + x, y));
  return one;
}

// Whatever is not exactly the key colour counts, black included.
int Ink(const Image& img) {
  int n = 0;
  for (const Rgb& c : img.px) n += !(c == kKey);
  return n;
}

bool CornersClear(const Image& img) {
  return img.At(0, 0) == kKey && img.At(img.w - 1, 0) == kKey && img.At(0, img.h - 1) == kKey &&
         img.At(img.w - 1, img.h - 1) == kKey;
}

// A glyph needs more than a few stray pixels to read as anything.
constexpr int kMinInk = 16;

struct BmpCase {
  const char* file;
  int w, h;
};
const BmpCase kBmps[] = {
    {"IL_ToolBt.bmp", 88 * 16, 16}, {"MyAppIcons.bmp", 2 * 16, 16}, {"SplashLogo.bmp", 46, 47},
    {"SplashTitle.bmp", 249, 49},   {"Image2.bmp", 10, 11},
};

TEST(Pictures, BitmapFilesHaveTheirSizes) {
  for (const BmpCase& c : kBmps) {
    SCOPED_TRACE(c.file);
    Image img;
    // A file that fails to load leaves img at 0 by 0, so its size checks fail as well and the loop
    // goes on to the next file.
    LoadBmp(c.file, img);
    EXPECT_EQ(img.w, c.w);
    EXPECT_EQ(img.h, c.h);
  }
}

TEST(Pictures, EveryToolPictureIsDrawnWithClearCorners) {
  Image strip;
  // Without this wrapper a failed load would end only LoadBmp, and the loop would index an empty
  // image.
  ASSERT_NO_FATAL_FAILURE(LoadBmp("IL_ToolBt.bmp", strip));
  ASSERT_EQ(strip.w, 88 * 16);
  for (int i = 0; i < 88; ++i) {
    const Image pic = Cut(strip, i);
    EXPECT_GE(Ink(pic), kMinInk) << "picture " << i << " is (nearly) blank";
    EXPECT_LT(Ink(pic), 16 * 16) << "picture " << i << " has no transparent pixel";
    EXPECT_TRUE(CornersClear(pic)) << "picture " << i << " has an opaque corner";
  }
}

TEST(Pictures, NoTwoToolPicturesAlike) {
  Image strip;
  ASSERT_NO_FATAL_FAILURE(LoadBmp("IL_ToolBt.bmp", strip));
  std::vector<Image> pics;
  for (int i = 0; i < 88; ++i) pics.push_back(Cut(strip, i));
  // With j starting after i, each pair is compared once and no picture with itself.
  for (int i = 0; i < 88; ++i)
    for (int j = i + 1; j < 88; ++j)
      EXPECT_FALSE(pics[i].px == pics[j].px) << "pictures " << i << " and " << j << " are the same";
}

TEST(Pictures, ModeIconsAreDrawnAndDiffer) {
  Image strip;
  ASSERT_NO_FATAL_FAILURE(LoadBmp("MyAppIcons.bmp", strip));
  const Image normal = Cut(strip, 0), wrap = Cut(strip, 1);
  for (const Image* pic : {&normal, &wrap}) {
    EXPECT_GE(Ink(*pic), kMinInk);
    EXPECT_TRUE(CornersClear(*pic));
  }
  EXPECT_FALSE(normal.px == wrap.px) << "the tray could not show the mode";
}

// The standard 16 colours, in the order of a 4-bit icon's colour table.
const uint32_t kVga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                           0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                           0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

struct IcoCase {
  const char* file;
  std::vector<int> sizes;  // in the order of the directory
};
const IcoCase kIcos[] = {{"PlZorve.ico", {32, 16}}, {"TaskTray.ico", {16}}};

TEST(Pictures, IconFilesHold16ColourImagesWithMasks) {
  for (const IcoCase& c : kIcos) {
    SCOPED_TRACE(c.file);
    const std::vector<uint8_t> b = ReadFile(c.file);
    ASSERT_GE(b.size(), 6u);
    EXPECT_EQ(U16(b, 0), 0u);
    EXPECT_EQ(U16(b, 2), 1u) << "type: icon";
    ASSERT_EQ(U16(b, 4), c.sizes.size());
    // The directory is 6 bytes and then 16 for each image, so two images need 38 before any entry
    // may be read.
    ASSERT_GE(b.size(), 6 + 16 * c.sizes.size());
    for (size_t e = 0; e < c.sizes.size(); ++e) {
      const int size = c.sizes[e];
      SCOPED_TRACE(size);
      const size_t d = 6 + 16 * e;
      EXPECT_EQ(b[d], size);
      EXPECT_EQ(b[d + 1], size);
      EXPECT_EQ(b[d + 2], 16) << "colour count";
      EXPECT_EQ(U16(b, d + 4), 1u) << "planes";
      EXPECT_EQ(U16(b, d + 6), 4u) << "bits per pixel";
      // The length of the image data and its offset from the start of the file.
      const size_t bytes = U32(b, d + 8), at = U32(b, d + 12);
      // Colours take four bits a pixel and the mask one, both padded to four bytes a row: 16 and 4
      // bytes for size 32, 8 and 4 for size 16.
      const size_t xorStride = (size * 4 + 31) / 32 * 4, andStride = (size + 31) / 32 * 4;
      // Header, 16 table entries of four bytes, then both sets of rows: 744 bytes for size 32, 296
      // for size 16.
      ASSERT_EQ(bytes, 40 + 16 * 4 + (xorStride + andStride) * size);
      // Fatal, since everything below reads relative to this offset.
      ASSERT_LE(at + bytes, b.size());
      EXPECT_EQ(U32(b, at), 40u);
      EXPECT_EQ(static_cast<int>(U32(b, at + 4)), size);
      // The header counts the colour rows and the mask rows together, so a 32-pixel image says 64.
      EXPECT_EQ(static_cast<int>(U32(b, at + 8)), 2 * size) << "colours and mask";
      EXPECT_EQ(U16(b, at + 14), 4u);
      for (int i = 0; i < 16; ++i) {
        // A table entry is blue, green, red and a fourth byte that is not compared.
        const size_t q = at + 40 + 4 * i;
        EXPECT_EQ(static_cast<uint32_t>(b[q + 2] << 16 | b[q + 1] << 8 | b[q]), kVga[i]) << "colour " << i;
      }
      const size_t xorAt = at + 40 + 64, andAt = xorAt + xorStride * size;
      auto clear = [&](int x, int y) {  // rows bottom-up, 1 = transparent
        // The leftmost pixel is the highest bit: x = 10 is bit 5 of the row's second byte.
        return (b[andAt + andStride * (size - 1 - y) + x / 8] >> (7 - x % 8) & 1) != 0;
      };
      auto colour = [&](int x, int y) {
        // Two pixels share a byte, the left one in the high half: 0x3A gives 3 for an even x and
        // 10 for the odd x after it.
        const uint8_t two = b[xorAt + xorStride * (size - 1 - y) + x / 2];
        return x % 2 ? two & 15 : two >> 4;
      };
      EXPECT_TRUE(clear(0, 0) && clear(size - 1, 0) && clear(0, size - 1) && clear(size - 1, size - 1));
      int opaque = 0, colours = 0;
      bool seen[16] = {};
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          if (clear(x, y)) {
            // black under the mask, so the icon draws alike on every background
            EXPECT_EQ(colour(x, y), 0) << x << "," << y;
            continue;
          }
          ++opaque;
          if (!seen[colour(x, y)]) ++colours;
          seen[colour(x, y)] = true;
        }
      // A quarter of the area must be opaque: 64 pixels at size 16, 256 at size 32.
      EXPECT_GE(opaque, size * size / 4);
      EXPECT_GE(colours, 3) << "more than an outline";
    }
  }
}

TEST(Pictures, PreviewIsAPng) {
  const std::string path = kDir + "/pictures_preview.png";
  const std::vector<uint8_t> b = ReadFile("pictures_preview.png");
  // The 8-byte signature and the whole first chunk: 4 bytes of length, 4 of type, 13 of data and 4
  // of checksum.
  ASSERT_GE(b.size(), 33u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 8), "\x89PNG\r\n\x1a\n");
  // Bytes 8 to 11 hold the chunk's length, so its type starts at 12.
  EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR");
  ::testing::Test::RecordProperty("preview", path);
  std::cout << "contact sheet for review: " << path << "\n";
}

}  // namespace
