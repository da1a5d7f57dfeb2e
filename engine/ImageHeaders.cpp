#include "engine/ImageHeaders.h"

namespace {

unsigned Byte(std::string_view data, std::size_t i) { return static_cast<unsigned char>(data[i]); }

bool HasBytes(std::string_view data, std::size_t offset, std::size_t count) {
    return offset <= data.size() && count <= data.size() - offset;
}

bool StartsWith(std::string_view data, std::size_t offset, std::string_view bytes) {
    return HasBytes(data, offset, bytes.size()) && data.substr(offset, bytes.size()) == bytes;
}

std::optional<unsigned> ReadLittleEndianWord(std::string_view data, std::size_t offset) {
    if (!HasBytes(data, offset, 2)) return std::nullopt;
    return Byte(data, offset) | (Byte(data, offset + 1) << 8);
}

std::optional<unsigned> ReadBigEndianLong(std::string_view data, std::size_t offset) {
    if (!HasBytes(data, offset, 4)) return std::nullopt;
    return (*ReadBigEndianWord(data, offset) << 16) | *ReadBigEndianWord(data, offset + 2);
}

// APP0 to APP15 and COM: segments of metadata, thumbnails included.
bool IsSkippedSegment(unsigned marker) { return (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE; }

std::optional<ImageDims> Dims(std::optional<unsigned> width, std::optional<unsigned> height) {
    if (!width || !height) return std::nullopt;
    return ImageDims{*width, *height};
}

}  // namespace

std::optional<unsigned> ReadBigEndianWord(std::string_view data, std::size_t offset) {
    if (!HasBytes(data, offset, 2)) return std::nullopt;
    return (Byte(data, offset) << 8) | Byte(data, offset + 1);
}

std::optional<ImageDims> ReadGifSize(std::string_view head) {
    if (!StartsWith(head, 0, "GIF87a") && !StartsWith(head, 0, "GIF89a")) return std::nullopt;
    if (head.size() <= 10) return std::nullopt;
    return Dims(ReadLittleEndianWord(head, 6), ReadLittleEndianWord(head, 8));
}

std::optional<ImageDims> ReadPngSize(std::string_view head) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1A\n";
    if (!StartsWith(head, 0, std::string_view(kSignature, 8))) return std::nullopt;
    return Dims(ReadBigEndianLong(head, 16), ReadBigEndianLong(head, 20));
}

std::optional<ImageDims> ReadJpegSize(std::string_view head) {
    if (!StartsWith(head, 6, "JFIF")) return std::nullopt;
    for (std::size_t i = 0; i <= JpegScanLimit && i + 1 < head.size(); ++i) {
        if (Byte(head, i) != 0xFF) continue;
        const unsigned marker = Byte(head, i + 1);
        if (IsSkippedSegment(marker)) {
            // The length counts its own two bytes; the next marker follows the segment.
            const auto length = ReadBigEndianWord(head, i + 2);
            if (!length) return std::nullopt;
            i += 1 + *length;  // and the loop's step
            continue;
        }
        if (marker == 0xC0 || marker == 0xC2) {
            // Frame length 17 or 11 (three components or one), precision 8.
            if (!HasBytes(head, i + 2, 3)) return std::nullopt;
            if (Byte(head, i + 2) != 0x00 || (Byte(head, i + 3) != 0x11 && Byte(head, i + 3) != 0x0B) ||
                Byte(head, i + 4) != 0x08)
                continue;
            const auto height = ReadBigEndianWord(head, i + 5);
            const auto width = ReadBigEndianWord(head, i + 7);
            return Dims(width, height);
        }
        if (marker == 0xC4) {
            if (!HasBytes(head, i + 2, 1)) return std::nullopt;
            if (Byte(head, i + 2) == 0x00) return std::nullopt;
        }
    }
    return std::nullopt;
}
