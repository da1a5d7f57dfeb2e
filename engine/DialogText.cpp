#include "engine/DialogText.h"

std::string ColorInsertText(std::uint8_t red, std::uint8_t green, std::uint8_t blue, bool lower) {
    const char* digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string s = "#";
    for (std::uint8_t c : {red, green, blue}) {
        s += digits[c >> 4];
        s += digits[c & 0xF];
    }
    return s;
}

std::optional<std::string> TextFileInsertText(const std::string& bytes) {
    const std::string text = bytes.substr(0, bytes.find('\x1A'));
    if (text.find('\0') != std::string::npos) return std::nullopt;
    return text;
}

std::string AttributeSafeUrl(const std::string& url) {
    std::string s;
    for (char c : url) {
        switch (c) {
        case '"': s += "%22"; break;
        case '<': s += "%3C"; break;
        case '>': s += "%3E"; break;
        default: s += c;
        }
    }
    return s;
}
