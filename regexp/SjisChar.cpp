#include "SjisChar.h"

#include "ERegExpParser.h"

namespace rx {

namespace {

LeadBytePredicate g_isLead = nullptr;

int Length(const std::string& text) { return static_cast<int>(text.size()); }

unsigned char ByteAt(const std::string& text, int pos) {
    return static_cast<unsigned char>(text[static_cast<std::size_t>(pos - 1)]);
}

// The end of a text is its length, not a zero byte: a NUL inside a pattern is the
// character 0 (which no text can hold), so it never cuts the rest of a pattern off.
bool AtEnd(const std::string& text, int pos) { return pos < 1 || pos > Length(text); }

}  // namespace

bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

void SetLeadBytePredicate(LeadBytePredicate isLead) { g_isLead = isLead; }

LeadBytePredicate GetLeadBytePredicate() { return g_isLead ? g_isLead : &IsCp932LeadByte; }

bool IsLeadByte(unsigned char b) { return g_isLead ? g_isLead(b) : IsCp932LeadByte(b); }

WChar GetWChar(const std::string& text, int& pos) {
    if (AtEnd(text, pos)) return 0;
    const unsigned char b = ByteAt(text, pos);
    if (IsLeadByte(b)) {
        if (pos == Length(text)) throw ERegExpParser(msg::BadDbcs, pos);
        const WChar code = static_cast<WChar>(b << 8 | ByteAt(text, pos + 1));
        pos += 2;
        return code;
    }
    pos += 1;
    return b;
}

void UnGetWChar(const std::string& text, int& pos) {
    if (pos > Length(text) + 1) pos = Length(text) + 1;
    if (pos <= 2) {
        if (pos == 2) pos = 1;
        return;
    }
    // The byte at pos - 1 is a second byte when an odd run of lead-range bytes
    // stands directly before it.
    int run = 0;
    for (int k = pos - 2; k >= 1 && IsLeadByte(ByteAt(text, k)); --k) ++run;
    pos -= (run % 2 == 1) ? 2 : 1;
}

WChar GetWCharP(const char*& p) {
    const auto b = static_cast<unsigned char>(p[0]);
    if (b == 0) return 0;
    if (IsLeadByte(b) && p[1] != 0) {
        const WChar code = static_cast<WChar>(b << 8 | static_cast<unsigned char>(p[1]));
        p += 2;
        return code;
    }
    p += 1;
    return b;
}

int CharLenP(const char* p) {
    if (p[0] == 0) return 0;
    return (IsLeadByte(static_cast<unsigned char>(p[0])) && p[1] != 0) ? 2 : 1;
}

std::string WCharToStr(WChar code) {
    const auto high = static_cast<unsigned char>(code >> 8);
    const auto low = static_cast<char>(code & 0xFF);
    if (IsLeadByte(high)) return {static_cast<char>(high), low};
    return std::string(1, low);
}

int HexCharToInt(WChar c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

int OctCharToInt(WChar c) { return (c >= '0' && c <= '7') ? c - '0' : -1; }

WChar GetEscapedChar(const std::string& text, int& pos) {
    if (AtEnd(text, pos)) throw ERegExpParser(msg::NeedCharAfterBackslash, pos);
    const WChar c = GetWChar(text, pos);
    switch (c) {
    case 'b': return 8;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'x': return HexStrToInt(text, pos);
    default: break;
    }
    if (OctCharToInt(c) >= 0) {
        UnGetWChar(text, pos);
        return OctStrToInt(text, pos);
    }
    return c;
}

WChar HexStrToInt(const std::string& text, int& pos) {
    unsigned value = 0;
    int digits = 0;
    for (;;) {
        if (AtEnd(text, pos)) break;
        const WChar c = GetWChar(text, pos);
        const int d = HexCharToInt(c);
        if (d < 0 || digits == 4) {
            if (digits == 0) throw ERegExpParser(msg::BadHex, pos);
            UnGetWChar(text, pos);
            break;
        }
        value = value * 16 + static_cast<unsigned>(d);
        ++digits;
    }
    if (digits == 0) throw ERegExpParser(msg::BadHex, pos);
    return static_cast<WChar>(value);
}

WChar OctStrToInt(const std::string& text, int& pos) {
    unsigned value = 0;
    int digits = 0;
    for (;;) {
        if (AtEnd(text, pos)) break;
        const WChar c = GetWChar(text, pos);
        const int d = OctCharToInt(c);
        if (d < 0 || digits == 6) {
            UnGetWChar(text, pos);
            break;
        }
        const unsigned next = value * 8 + static_cast<unsigned>(d);
        if (next > 0xFFFF) throw ERegExpParser(msg::BadOct, pos);
        value = next;
        ++digits;
    }
    return static_cast<WChar>(value);
}

std::string QuoteMetaWStr(const std::string& text) {
    std::string out;
    int pos = 1;
    while (!AtEnd(text, pos)) {
        const WChar c = GetWChar(text, pos);
        switch (c) {
        case '^': case '(': case '|': case ')': case '+': case '*':
        case '?': case '.': case '[': case ']': case '$': case '\\':
            out += '\\';
            break;
        default: break;
        }
        out += WCharToStr(c);
    }
    return out;
}

}  // namespace rx
