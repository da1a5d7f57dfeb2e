// Helpers shared by the front-half tests: byte texts and caught errors.
#pragma once

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "ERegExpParser.h"

namespace rxtest {

// "81 60 41" -> the three bytes.
inline std::string Bytes(const std::string& hex) {
    std::string out;
    unsigned v = 0;
    int n = 0;
    for (char ch : hex) {
        if (ch == ' ') continue;
        v = v * 16 + static_cast<unsigned>(ch <= '9' ? ch - '0' : (ch | 0x20) - 'a' + 10);
        if (++n == 2) {
            out += static_cast<char>(v);
            v = 0;
            n = 0;
        }
    }
    return out;
}

inline std::string Hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", b);
        out += buf;
    }
    return out;
}

struct Error {
    std::string message;
    int pos;
    bool operator==(const Error&) const = default;
};

// Messages are Shift-JIS: show their bytes.
inline void PrintTo(const Error& e, std::ostream* os) { *os << "{" << Hex(e.message) << " @" << e.pos << "}"; }

// The ERegExpParser that f raises, or nothing.
template <class F>
std::optional<Error> ErrorOf(F&& f) {
    try {
        f();
    } catch (const rx::ERegExpParser& e) {
        return Error{e.what(), e.ErrorPos};
    }
    return std::nullopt;
}

}  // namespace rxtest
