// The three header readers on small real image files made here, and on
// truncated and corrupted copies of them. Each copy lives in a buffer of its
// own exact size, so a read past the data is an error under AddressSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ImageHeaders.h"
#include "tests/filetexts/ImageFiles.h"

namespace {

using Reader = std::optional<ImageDims> (*)(std::string_view);

struct ImageCase {
    const char* name;
    std::string file;
    Reader reader;
    std::optional<ImageDims> size;
};

std::optional<ImageDims> Read(Reader reader, const std::string& bytes, std::size_t n) {
    const std::vector<char> own(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    return reader(std::string_view(own.data(), own.size()));
}

std::string PlaceFrameAt(std::size_t position, bool progressive = false) {
    // SOI 2 + APP0 18 + DQT 69 = 89 bytes before the comment.
    images::JpegOptions o;
    o.progressive = progressive;
    o.beforeFrame = images::Comment(position - 89 - 4);
    return images::Jpeg(40, 30, o);
}

// A comment whose bytes look like a frame header of 32 x 16.
std::string FrameLikeComment() {
    std::string s;
    images::Segment(s, 0xFE, std::string("\xFF\xC0\x00\x11\x08\x00\x10\x00\x20", 9) + std::string(12, '\x01'));
    return s;
}

std::vector<ImageCase> Cases() {
    images::JpegOptions progressive3, baseline3, exif, huffmanFirst, cmyk, exifThumbnail, jfxxThumbnail, frameComment,
        longExif;
    progressive3.progressive = true;
    progressive3.components = baseline3.components = 3;
    exif.jfif = false;
    huffmanFirst.huffmanFirst = true;
    cmyk.components = 4;
    exifThumbnail.afterFirst = images::ExifThumbnail(160, 120);
    exifThumbnail.components = 3;
    jfxxThumbnail.afterFirst = images::JfxxThumbnail(160, 120);
    frameComment.beforeFrame = FrameLikeComment();
    longExif.afterFirst = images::ExifThumbnail(160, 120, 1000);
    return {
        {"gif87a", images::Gif(3, 2, "87a"), ReadGifSize, ImageDims{3, 2}},
        {"gif89a", images::Gif(300, 20), ReadGifSize, ImageDims{300, 20}},
        {"png", images::Png(300, 200), ReadPngSize, ImageDims{300, 200}},
        {"png_70000_wide", images::Png(70000, 1), ReadPngSize, ImageDims{70000, 1}},
        {"png_70000_high", images::Png(1, 70000), ReadPngSize, ImageDims{1, 70000}},
        {"jpeg_baseline_gray", images::Jpeg(300, 200), ReadJpegSize, ImageDims{300, 200}},
        {"jpeg_baseline_colour", images::Jpeg(17, 9, baseline3), ReadJpegSize, ImageDims{17, 9}},
        {"jpeg_progressive_colour", images::Jpeg(64, 48, progressive3), ReadJpegSize, ImageDims{64, 48}},
        {"jpeg_frame_at_1024", PlaceFrameAt(1024), ReadJpegSize, ImageDims{40, 30}},
        {"jpeg_progressive_frame_at_1024", PlaceFrameAt(1024, true), ReadJpegSize, ImageDims{40, 30}},
        {"jpeg_frame_at_1025", PlaceFrameAt(1025), ReadJpegSize, std::nullopt},
        {"jpeg_frame_at_1030", PlaceFrameAt(1030), ReadJpegSize, std::nullopt},
        {"jpeg_exif_first", images::Jpeg(40, 30, exif), ReadJpegSize, std::nullopt},
        {"jpeg_huffman_table_first", images::Jpeg(40, 30, huffmanFirst), ReadJpegSize, std::nullopt},
        {"jpeg_four_components", images::Jpeg(40, 30, cmyk), ReadJpegSize, std::nullopt},
        // The frame header of a thumbnail, or bytes like one in a comment, are not the image's.
        {"jpeg_jfif_then_exif_thumbnail", images::Jpeg(640, 480, exifThumbnail), ReadJpegSize, ImageDims{640, 480}},
        {"jpeg_jfif_then_jfxx_thumbnail", images::Jpeg(640, 480, jfxxThumbnail), ReadJpegSize, ImageDims{640, 480}},
        {"jpeg_comment_like_a_frame", images::Jpeg(40, 30, frameComment), ReadJpegSize, ImageDims{40, 30}},
        // An Exif block ending past position 1024 hides the image's frame header.
        {"jpeg_exif_block_past_1024", images::Jpeg(640, 480, longExif), ReadJpegSize, std::nullopt},
        {"png_read_as_gif", images::Png(3, 2), ReadGifSize, std::nullopt},
        {"gif_read_as_jpeg", images::Gif(3, 2), ReadJpegSize, std::nullopt},
        {"jpeg_read_as_png", images::Jpeg(3, 2), ReadPngSize, std::nullopt},
    };
}

class RealFile : public ::testing::TestWithParam<ImageCase> {};

TEST_P(RealFile, GivesItsSizeOrNone) {
    const ImageCase& c = GetParam();
    EXPECT_EQ(Read(c.reader, c.file, c.file.size()), c.size);
    // What the program reads: the head of the file only.
    EXPECT_EQ(Read(c.reader, c.file, std::min(c.file.size(), ImageHeadBytes)), c.size);
}

// A cut copy has either the whole size or none: never a value from past the end.
TEST_P(RealFile, TruncatedCopiesGiveTheSizeOrNone) {
    const ImageCase& c = GetParam();
    const std::size_t limit = std::min(c.file.size(), ImageHeadBytes);
    std::size_t firstWithSize = limit + 1;
    for (std::size_t n = 0; n <= limit; ++n) {
        const auto got = Read(c.reader, c.file, n);
        if (got) {
            EXPECT_EQ(got, c.size) << "cut at " << n;
            if (firstWithSize > limit) firstWithSize = n;
        } else if (firstWithSize <= limit) {
            ADD_FAILURE() << "size lost again at " << n;
        }
    }
    if (c.size) {
        EXPECT_LE(firstWithSize, limit);
    }
}

// The sizes the first n bytes of a file may give, from where each format keeps
// its size: GIF and PNG behind an intact signature (one size, or none when the
// bytes are missing); a JPEG behind "JFIF" at any frame header (FF C0 or FF C2,
// 00 11 or 00 0B, 08) that starts at a scanned position and lies wholly inside.
std::vector<ImageDims> SizesHeldBy(Reader reader, const std::string& bytes, std::size_t n) {
    const std::string_view d(bytes.data(), n);
    auto byte = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(d[at])); };
    auto be = [&](std::size_t at, int count) {
        unsigned v = 0;
        for (int k = 0; k < count; ++k) v = v << 8 | byte(at + k);
        return v;
    };
    std::vector<ImageDims> sizes;
    if (reader == ReadGifSize) {
        if (n > 10 && (d.substr(0, 6) == "GIF87a" || d.substr(0, 6) == "GIF89a"))
            sizes.push_back({byte(6) | byte(7) << 8, byte(8) | byte(9) << 8});
    } else if (reader == ReadPngSize) {
        if (n >= 24 && d.substr(0, 8) == std::string_view("\x89PNG\r\n\x1A\n", 8))
            sizes.push_back({be(16, 4), be(20, 4)});
    } else if (n >= 10 && d.substr(6, 4) == "JFIF") {
        for (std::size_t p = 0; p <= JpegScanLimit && p + 9 <= n; ++p) {
            const unsigned marker = be(p, 2), frame = be(p + 2, 3);
            if ((marker == 0xFFC0 || marker == 0xFFC2) && (frame == 0x001108 || frame == 0x000B08))
                sizes.push_back({be(p + 7, 2), be(p + 5, 2)});
        }
    }
    return sizes;
}

// Every byte of the head set to each of a few values, the copy cut at three
// places: the readers stay inside the data (checked by the sanitizers) and
// never name a size that the bytes do not hold where the format keeps one;
// GIF and PNG name it whenever it is there. (A broken JPEG segment may hide
// the frame header, or lead the scan to another one.)
TEST_P(RealFile, CorruptedCopiesStayInsideTheData) {
    const ImageCase& c = GetParam();
    const std::size_t limit = std::min<std::size_t>(c.file.size(), 64);
    for (std::size_t i = 0; i < limit; ++i) {
        for (unsigned char v : {0x00, 0x0B, 0x11, 0x08, 0xC0, 0xC2, 0xC4, 0xFF}) {
            std::string bad = c.file;
            bad[i] = static_cast<char>(v);
            for (std::size_t n : {i + 1, std::min(bad.size(), i + 9), std::min(bad.size(), ImageHeadBytes)}) {
                const auto got = Read(c.reader, bad, n);
                const std::vector<ImageDims> held = SizesHeldBy(c.reader, bad, n);
                const bool named = got && std::find(held.begin(), held.end(), *got) != held.end();
                if (c.reader == ReadJpegSize)
                    EXPECT_TRUE(!got || named) << "byte " << i << " = " << unsigned(v) << ", cut at " << n;
                else
                    EXPECT_EQ(got, held.empty() ? std::nullopt : std::optional(held.front()))
                        << "byte " << i << " = " << unsigned(v) << ", cut at " << n;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RealFile, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GifHeader, TenBytesAreNotEnoughEvenWithTheSizeInThem) {
    const std::string gif = images::Gif(5, 7);
    EXPECT_EQ(Read(ReadGifSize, gif, 10), std::nullopt);
    EXPECT_EQ(Read(ReadGifSize, gif, 11), (ImageDims{5, 7}));
}

TEST(PngHeader, ShorterThan24BytesHasNoSize) {
    const std::string png = images::Png(300, 200);
    EXPECT_EQ(Read(ReadPngSize, png, 23), std::nullopt);
    EXPECT_EQ(Read(ReadPngSize, png, 24), (ImageDims{300, 200}));
}

// The whole four-byte fields, up to the largest a PNG may hold.
TEST(PngHeader, TheFourByteFieldsAreReadWhole) {
    struct Row {
        uint32_t width, height;
    };
    for (const Row r : {Row{65535, 65536}, Row{70000, 1}, Row{0x7FFFFFFF, 0x00012345}}) {
        std::string head("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
        images::Put32BE(head, r.width);
        images::Put32BE(head, r.height);
        EXPECT_EQ(ReadPngSize(head), (ImageDims{r.width, r.height})) << r.width << " x " << r.height;
    }
}

TEST(JpegHeader, SizeBytesBeyondTheEndGiveNoSize) {
    const std::string jpeg = images::Jpeg(300, 200);
    const std::size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    EXPECT_EQ(Read(ReadJpegSize, jpeg, sof + 8), std::nullopt);
    EXPECT_EQ(Read(ReadJpegSize, jpeg, sof + 9), (ImageDims{300, 200}));
}

TEST(JpegHeader, AWrongFrameLengthIsSkippedAndALaterFrameFound) {
    // FF C0 with length 20 (four components) first, a proper one after it.
    std::string head = std::string("\xFF\xD8\xFF\xE0\x00\x07JFIF\x00", 11) + std::string("\xFF\xC0\x00\x14\x08", 5) +
                       std::string("\x00\x10\x00\x20", 4) + std::string("\xFF\xC2\x00\x0B\x08\x00\x30\x00\x40", 9);
    EXPECT_EQ(ReadJpegSize(head), (ImageDims{0x40, 0x30}));
}

TEST(BigEndianWord, InsideTheDataOnly) {
    const std::string d("\x12\x34\x56", 3);
    EXPECT_EQ(ReadBigEndianWord(d, 0), 0x1234u);
    EXPECT_EQ(ReadBigEndianWord(d, 1), 0x3456u);
    EXPECT_EQ(ReadBigEndianWord(d, 2), std::nullopt);
    EXPECT_EQ(ReadBigEndianWord(d, std::string::npos), std::nullopt);
}

}  // namespace
