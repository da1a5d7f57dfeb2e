// Small real image files made in memory: GIF (LZW data of one colour), PNG
// (gray, stored deflate blocks, real CRCs) and JPEG (gray or three-component
// JFIF, baseline or progressive, every block a flat one), and the Exif and
// JFXX blocks that carry a JPEG thumbnail.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace images {

inline void Put16BE(std::string& s, unsigned v) {
    s += char(v >> 8);
    s += char(v & 0xFF);
}
inline void Put16LE(std::string& s, unsigned v) {
    s += char(v & 0xFF);
    s += char(v >> 8);
}
inline void Put32BE(std::string& s, uint32_t v) {
    Put16BE(s, v >> 16);
    Put16BE(s, v & 0xFFFF);
}

// version "87a" or "89a"
inline std::string Gif(unsigned width, unsigned height, const char* version = "89a") {
    std::string s = std::string("GIF") + version;
    Put16LE(s, width);
    Put16LE(s, height);
    s += char(0x80);  // global colour table of 2 entries
    s += '\0';
    s += '\0';
    s += std::string("\0\0\0\xFF\xFF\xFF", 6);
    s += ',';
    Put16LE(s, 0);
    Put16LE(s, 0);
    Put16LE(s, width);
    Put16LE(s, height);
    s += '\0';
    s += char(2);  // minimum code size: clear 4, end 5, 3-bit codes
    // Clear, pixel, pixel, ... keeps the table below 8 entries, so every code is 3 bits.
    std::vector<unsigned> codes;
    const unsigned long pixels = static_cast<unsigned long>(width) * height;
    for (unsigned long i = 0; i < pixels; i += 2) {
        codes.push_back(4);
        codes.push_back(0);
        if (i + 1 < pixels) codes.push_back(0);
    }
    codes.push_back(5);
    std::string data;
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned c : codes) {
        acc |= c << bits;
        bits += 3;
        while (bits >= 8) {
            data += char(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits) data += char(acc & 0xFF);
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::string block = data.substr(i, 255);
        s += char(block.size());
        s += block;
    }
    s += '\0';
    s += ';';
    return s;
}

inline uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

inline void PngChunk(std::string& s, const char* type, const std::string& body) {
    Put32BE(s, static_cast<uint32_t>(body.size()));
    const std::string typed = std::string(type, 4) + body;
    s += typed;
    Put32BE(s, Crc32(typed));
}

// 8-bit gray, all black. Widths above 65535 are allowed (the IHDR word is 32 bits).
inline std::string Png(uint32_t width, uint32_t height) {
    std::string s("\x89PNG\r\n\x1A\n", 8);
    std::string ihdr;
    Put32BE(ihdr, width);
    Put32BE(ihdr, height);
    ihdr += std::string("\x08\x00\x00\x00\x00", 5);
    PngChunk(s, "IHDR", ihdr);
    const std::string raw(static_cast<std::size_t>(width + 1) * height, '\0');  // filter 0, then pixels
    std::string z("\x78\x01", 2);
    std::size_t i = 0;
    do {  // stored deflate blocks of at most 65535 bytes
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - i);
        z += char(i + n >= raw.size() ? 1 : 0);
        Put16LE(z, static_cast<unsigned>(n));
        Put16LE(z, static_cast<unsigned>(~n & 0xFFFF));
        z.append(raw, i, n);
        i += n;
    } while (i < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32BE(z, (b << 16) | a);
    PngChunk(s, "IDAT", z);
    PngChunk(s, "IEND", "");
    return s;
}

struct JpegOptions {
    bool progressive = false;
    int components = 1;       // 1 (gray) or 3
    std::string beforeFrame;  // segments put between the quantisation table and the frame header
    bool jfif = true;         // an APP0 "JFIF" segment first, else an APP1 "Exif" one
    bool huffmanFirst = false;  // the Huffman tables before the frame header
    std::string afterFirst;   // segments right after the first one, as an Exif block after JFIF
};

inline void Segment(std::string& s, unsigned marker, const std::string& body) {
    s += char(0xFF);
    s += char(marker);
    Put16BE(s, static_cast<unsigned>(body.size() + 2));
    s += body;
}

// A comment segment of n bytes of body, to move the frame header along.
inline std::string Comment(std::size_t n) {
    std::string s;
    Segment(s, 0xFE, std::string(n, 'c'));
    return s;
}

// Every block has DC difference 0 and no AC coefficient: one 1-bit code each.
inline std::string Jpeg(unsigned width, unsigned height, const JpegOptions& o = {}) {
    std::string s("\xFF\xD8", 2);
    if (o.jfif)
        Segment(s, 0xE0, std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14));
    else
        Segment(s, 0xE1, std::string("Exif\0\0MM\0*\0\0\0\x08\0\0", 16));
    s += o.afterFirst;
    Segment(s, 0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    // DC table 0 and AC table 0, each with one code of length 1 for symbol 0.
    std::string dht;
    for (int cls : {0x00, 0x10}) {
        dht += char(cls);
        dht += char(1);
        dht += std::string(15, '\0');
        dht += '\0';
    }
    if (o.huffmanFirst) Segment(s, 0xC4, dht);
    s += o.beforeFrame;
    std::string sof;
    sof += char(8);
    Put16BE(sof, height);
    Put16BE(sof, width);
    sof += char(o.components);
    for (int c = 1; c <= o.components; ++c) {
        sof += char(c);
        sof += char(0x11);
        sof += '\0';
    }
    Segment(s, o.progressive ? 0xC2 : 0xC0, sof);
    if (!o.huffmanFirst) Segment(s, 0xC4, dht);
    const unsigned long blocks = static_cast<unsigned long>((width + 7) / 8) * ((height + 7) / 8);
    auto scan = [&](const std::vector<int>& comps, int ss, int se, unsigned long bitsPerBlock) {
        std::string sos;
        sos += char(comps.size());
        for (int c : comps) {
            sos += char(c);
            sos += '\0';
        }
        sos += char(ss);
        sos += char(se);
        sos += '\0';
        Segment(s, 0xDA, sos);
        const unsigned long bits = blocks * bitsPerBlock;
        s += std::string(bits / 8, '\0');
        if (bits % 8) s += char(0xFF >> (bits % 8));  // padded with 1 bits
    };
    std::vector<int> all;
    for (int c = 1; c <= o.components; ++c) all.push_back(c);
    if (!o.progressive) {
        scan(all, 0, 63, 2ul * o.components);
    } else {
        scan(all, 0, 0, 1ul * o.components);
        for (int c : all) scan({c}, 1, 63, 1);
    }
    s += "\xFF\xD9";
    return s;
}

// An APP1 Exif block whose IFD1 holds a gray JPEG thumbnail (with its own
// frame header), then `padding` zero bytes.
inline std::string ExifThumbnail(unsigned width, unsigned height, std::size_t padding = 0) {
    const std::string thumbnail = Jpeg(width, height);
    std::string tiff("MM\0*", 4);
    Put32BE(tiff, 8);   // IFD0
    Put16BE(tiff, 0);   // without entries
    Put32BE(tiff, 14);  // IFD1: where the thumbnail is and how long
    Put16BE(tiff, 2);
    const uint32_t entries[][2] = {{0x0201, 44}, {0x0202, static_cast<uint32_t>(thumbnail.size())}};
    for (const auto& e : entries) {
        Put16BE(tiff, e[0]);
        Put16BE(tiff, 4);  // LONG
        Put32BE(tiff, 1);
        Put32BE(tiff, e[1]);
    }
    Put32BE(tiff, 0);
    std::string s;
    Segment(s, 0xE1, std::string("Exif\0\0", 6) + tiff + thumbnail + std::string(padding, '\0'));
    return s;
}

// An APP0 JFXX extension block holding a gray JPEG thumbnail.
inline std::string JfxxThumbnail(unsigned width, unsigned height) {
    std::string s;
    Segment(s, 0xE0, std::string("JFXX\0\x10", 6) + Jpeg(width, height));
    return s;
}

}  // namespace images
