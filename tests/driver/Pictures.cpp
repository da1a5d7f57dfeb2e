// Screen captures and the PNG files the tests leave for review (stored deflate
// blocks are enough for an artefact).
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "tests/driver/Driver.h"

namespace pzdriver {

namespace {

// Takes pixels from the screen or from a bitmap and writes them as PNG files without a compression
// library. Pixels pass between the functions as COLORREF vectors, row by row from the top; both
// readers share TopDownDibInfo for that order and return an empty vector on failure. SaveWindowPng
// joins CaptureScreen to WritePng, which builds the whole file in memory and frames its parts with
// Chunk before it opens the output.
uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    // Inverting on entry and on exit lets a first call start from 0 and lets a result be passed
    // back in as crc to continue over more data.
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Highest byte first, as PNG wants its numbers: 320 becomes 00 00 01 40.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the body alone, while the checksum covers the type and the body. The type must
// have four characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    Put32(out, static_cast<uint32_t>(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    Put32(out, Crc(typed.data(), typed.size()));
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<COLORREF>& pixels) {
    std::vector<uint8_t> raw;
    // Each row is a filter byte and three bytes per pixel, so a 2 by 2 picture takes 2 * (1 + 6) =
    // 14 bytes.
    raw.reserve(static_cast<size_t>(height) * (1 + 3 * width));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            // Indexed without a check: pixels must hold at least width * height entries.
            const COLORREF c = pixels[static_cast<size_t>(y) * width + x];
            raw.push_back(GetRValue(c));
            raw.push_back(GetGValue(c));
            raw.push_back(GetBValue(c));
        }
    }
    // zlib stream of stored blocks (at most 65535 bytes each) and its Adler-32.
    std::vector<uint8_t> z = {0x78, 0x01};
    // 70000 bytes give a block of 65535 with flag 0 and one of 4465 with flag 1, the last. Testing
    // at == 0 lets empty data still produce its one final block, and the break then ends the loop,
    // since at has not moved.
    for (size_t at = 0; at < raw.size() || at == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its complement, unlike the big-endian
        // numbers elsewhere in the file.
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
        if (last) break;
    }
    // The checksum runs over the unpacked rows, not over the block headers.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", z);
    Chunk(file, "IEND", {});

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose comes first so that the file is closed even after a short write; a failure while
    // flushing also counts.
    return std::fclose(f) == 0 && ok;
}

BITMAPINFO TopDownDibInfo(int width, int height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    // A negative height puts the top row first. At 32 bits a row needs no padding, so pixel i
    // starts at byte 4 * i.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

std::vector<COLORREF> BitmapPixels(HBITMAP bitmap, int width, int height) {
    std::vector<COLORREF> out;
    if (!bitmap || width <= 0 || height <= 0) return out;
    BITMAPINFO bi = TopDownDibInfo(width, height);
    std::vector<DWORD> raw(static_cast<size_t>(width) * height);
    HDC dc = GetDC(nullptr);
    const int rows = GetDIBits(dc, bitmap, 0, height, raw.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    // GetDIBits returns the number of rows it copied; a partial picture counts as a failure.
    if (rows != height) return out;
    out.reserve(raw.size());
    // The DIB value has red in the high byte and COLORREF has it in the low one: 0x00FF8000
    // becomes 0x000080FF.
    for (DWORD v : raw) out.push_back(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
    return out;
}

std::vector<COLORREF> CaptureScreen(const RECT& area) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    std::vector<COLORREF> out;
    if (w <= 0 || h <= 0) return out;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = TopDownDibInfo(w, h);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    if (BitBlt(mem, 0, 0, w, h, screen, area.left, area.top, SRCCOPY)) {
        // GDI may batch its drawing, so it has to finish before the bits are read directly.
        GdiFlush();
        const auto* px = static_cast<const uint8_t*>(bits);
        out.resize(static_cast<size_t>(w) * h);
        for (size_t i = 0; i < out.size(); ++i) out[i] = RGB(px[4 * i + 2], px[4 * i + 1], px[4 * i]);
    }
    // The bitmap must be out of the context before it can be deleted.
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return out;
}

// Copies the screen area under the window's rectangle, so whatever covers the window is in the
// picture too. uniform may be null; it is set only after a successful capture, and before the file
// is written.
bool SaveWindowPng(HWND window, const std::string& path, bool* uniform) {
    RECT r;
    if (!GetWindowRect(window, &r)) return false;
    const std::vector<COLORREF> pixels = CaptureScreen(r);
    if (pixels.empty()) return false;
    if (uniform)
        *uniform = std::all_of(pixels.begin(), pixels.end(), [&](COLORREF c) { return c == pixels.front(); });
    return WritePng(path, r.right - r.left, r.bottom - r.top, pixels);
}

}  // namespace pzdriver
