// Random bytes as the head of an image file through the three header readers.
// Each reader sees the bytes in a buffer of their exact size, so a read past
// the data stops the run; the results must agree with the headers' rules.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/ImageHeaders.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_image_headers: %s\n", what);
    std::abort();
}

// GIF and JPEG keep their sizes in two bytes each.
void CheckWords(const std::optional<ImageDims>& d) {
    if (d && (d->Width > 65535 || d->Height > 65535)) Fail("a GIF or JPEG size above 16 bits");
}

unsigned BigEndianLong(std::string_view head, std::size_t at) {
    unsigned v = 0;
    for (std::size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(head[at + k]);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<char> own(data, data + size);
    const std::string_view head(own.data(), own.size());

    const auto gif = ReadGifSize(head);
    CheckWords(gif);
    if (gif && (size <= 10 || (head.substr(0, 6) != "GIF87a" && head.substr(0, 6) != "GIF89a")))
        Fail("a GIF size without the GIF header");

    const auto png = ReadPngSize(head);
    if (png && size < 24) Fail("a PNG size from fewer than 24 bytes");
    if (png && (png->Width != BigEndianLong(head, 16) || png->Height != BigEndianLong(head, 20)))
        Fail("a PNG size other than the IHDR fields");

    const auto jpeg = ReadJpegSize(head);
    CheckWords(jpeg);
    if (jpeg && (size < 10 || head.substr(6, 4) != "JFIF")) Fail("a JPEG size without JFIF");

    // The program reads only the head of a file: the rest must not matter.
    if (size > ImageHeadBytes) {
        const std::vector<char> cut(data, data + ImageHeadBytes);
        const std::string_view h(cut.data(), cut.size());
        if (ReadGifSize(h) != gif || ReadPngSize(h) != png || ReadJpegSize(h) != jpeg)
            Fail("bytes past the head changed a result");
    }
    return 0;
}
