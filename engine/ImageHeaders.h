// Width and height from the first bytes of GIF, PNG and JPEG files. The
// readers look only at the bytes they are given (what was read from the start
// of the file) and check every offset against them, so a short or truncated
// file gives no size, never bytes from beyond the data. Portable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

struct ImageDims {
    unsigned Width = 0;   // GIF and JPEG 0 to 65535; PNG the whole 32-bit field
    unsigned Height = 0;
    bool operator==(const ImageDims&) const = default;
};

// Enough bytes from the start of a file for every reader: the JPEG scan looks
// at positions 0 to JpegScanLimit and at most 8 bytes past the last one.
inline constexpr std::size_t JpegScanLimit = 1024;
inline constexpr std::size_t ImageHeadBytes = JpegScanLimit + 9;

// The two bytes at offset, high byte first; nullopt past the data.
std::optional<unsigned> ReadBigEndianWord(std::string_view data, std::size_t offset);

// "GIF87a"/"GIF89a", more than 10 bytes: little-endian words at 6 and 8.
std::optional<ImageDims> ReadGifSize(std::string_view head);
// The PNG signature: the IHDR width and height, four bytes each, high byte
// first (offsets 16, 20).
std::optional<ImageDims> ReadPngSize(std::string_view head);
// "JFIF" at 6, then the first baseline or progressive frame header (FF C0 or
// FF C2 followed by 00 11 08 or 00 0B 08) at a position up to JpegScanLimit;
// a Huffman table (FF C4 00) met first ends the scan without a size. APPn and
// COM segments are stepped over by their length: the frame header of an Exif
// or JFXX thumbnail inside one is not the image's.
std::optional<ImageDims> ReadJpegSize(std::string_view head);
