// Bytes as text for failure messages: printable ASCII as it is, the rest as
// <hex>, so that Shift-JIS shows readably.
#pragma once

#include <cstdio>
#include <string>

inline std::string Show(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "<%02X>", c);
            out += buf;
        }
    }
    return out;
}
