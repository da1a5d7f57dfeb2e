#include "SysUtils.h"

#include <cstdio>
#include <vector>

std::string FormatS(const std::string& pattern, const std::string& arg) {
    auto pos = pattern.find("%s");
    if (pos == std::string::npos) return pattern;
    return pattern.substr(0, pos) + arg + pattern.substr(pos + 2);
}

std::string IntToStr(long long value) { return std::to_string(value); }

std::string IntToHex(long long value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    unsigned long long v = value < 0 ? static_cast<uint32_t>(value) : static_cast<unsigned long long>(value);
    std::string out;
    do {
        out.insert(out.begin(), kDigits[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    if (static_cast<int>(out.size()) < digits) out.insert(0, digits - out.size(), '0');
    return out;
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool TryStrToInt(const std::string& text, int& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size()) return false;
    unsigned long long acc = 0;
    for (; i < text.size(); ++i) {
        int d = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (d < 0) return false;
        acc = acc * (hex ? 16 : 10) + d;
        if (acc > 0xFFFFFFFFull) return false;
    }
    long long result;
    if (hex) {
        result = static_cast<int32_t>(static_cast<uint32_t>(acc));
        if (negative) result = -result;
        if (result > INT32_MAX) return false;  // "-$80000000"
    } else {
        result = negative ? -static_cast<long long>(acc) : static_cast<long long>(acc);
        if (result < INT32_MIN || result > INT32_MAX) return false;
    }
    value = static_cast<int>(result);
    return true;
}

int StrToIntDef(const std::string& text, int def) {
    int v;
    return TryStrToInt(text, v) ? v : def;
}

namespace {

template <typename Map>
std::string MapAscii(const std::string& s, LeadBytePredicate isLead, Map map) {
    if (!isLead) isLead = [](unsigned char c) { return IsSjisLeadByte(c); };
    std::string out = s;
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (isLead(c)) {
            ++i;  // the trail byte may look like a letter (0x40-0x7E)
            continue;
        }
        out[i] = map(c);
    }
    return out;
}

constexpr std::string::size_type npos = std::string::npos;

// Last position of one of `chars` that begins a character.
std::string::size_type LastOf(const std::string& s, const char* chars, LeadBytePredicate isLead) {
    if (!isLead) isLead = [](unsigned char c) { return IsSjisLeadByte(c); };
    std::string::size_type found = npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (isLead(c)) {
            ++i;
            continue;
        }
        for (const char* p = chars; *p; ++p)
            if (c == static_cast<unsigned char>(*p)) found = i;
    }
    return found;
}

}  // namespace

std::string AsciiLowerCase(const std::string& s, LeadBytePredicate isLead) {
    return MapAscii(s, isLead, [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
}

std::string AsciiUpperCase(const std::string& s, LeadBytePredicate isLead) {
    return MapAscii(s, isLead, [](unsigned char c) { return char(c >= 'a' && c <= 'z' ? c - 32 : c); });
}

bool SameTextAscii(const std::string& a, const std::string& b) {
    return a.size() == b.size() && AsciiUpperCase(a) == AsciiUpperCase(b);
}

std::string::size_type LastDelimiter(const std::string& path, LeadBytePredicate isLead) {
    return LastOf(path, "\\:", isLead);
}

std::string ExtractFilePath(const std::string& path) {
    auto i = LastDelimiter(path);
    return i == npos ? std::string() : path.substr(0, i + 1);
}

std::string ExtractFileDir(const std::string& path) {
    auto i = LastDelimiter(path);
    if (i == npos) return std::string();
    // Drop the closing '\' unless it follows a drive colon or another '\' (a root).
    if (i > 0 && path[i] == '\\' && LastOf(path.substr(0, i), "\\:", nullptr) != i - 1) return path.substr(0, i);
    return path.substr(0, i + 1);
}

std::string ExtractFileName(const std::string& path) {
    auto i = LastDelimiter(path);
    return i == npos ? path : path.substr(i + 1);
}

std::string ExtractFileExt(const std::string& path) {
    auto i = LastOf(path, ".\\:", nullptr);
    return (i != npos && path[i] == '.') ? path.substr(i) : std::string();
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    auto i = LastOf(path, ".\\:", nullptr);
    if (i == npos || path[i] != '.') return path + ext;
    return path.substr(0, i) + ext;
}

namespace {

// Folders of a path up to its last delimiter, after the drive; never splits a
// two-byte character (a trail byte may be 0x5C).
std::vector<std::string> FolderParts(const std::string& pathWithoutName, std::size_t from) {
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t i = from; i < pathWithoutName.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(pathWithoutName[i]);
        if (IsSjisLeadByte(c) && i + 1 < pathWithoutName.size()) {
            part += pathWithoutName[i];
            part += pathWithoutName[++i];
        } else if (c == '\\' || c == ':') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += pathWithoutName[i];
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

std::string ExtractFileDrive(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':' && !IsSjisLeadByte(static_cast<unsigned char>(path[0])))
        return path.substr(0, 2);
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        // "\\server\share": up to the second '\' after the leading pair.
        int seps = 0;
        for (std::size_t i = 2; i < path.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(path[i]);
            if (IsSjisLeadByte(c)) {
                ++i;
                continue;
            }
            if (c == '\\' && ++seps == 2) return path.substr(0, i);
        }
        return path;
    }
    return std::string();
}

std::string ExtractRelativePath(const std::string& baseName, const std::string& destName) {
    const std::string basePath = ExtractFilePath(baseName);
    const std::string destPath = ExtractFilePath(destName);
    const std::string baseDrive = ExtractFileDrive(basePath);
    const std::string destDrive = ExtractFileDrive(destPath);
    if (!SameTextAscii(baseDrive, destDrive)) return destName;
    const auto baseParts = FolderParts(basePath, baseDrive.size());
    const auto destParts = FolderParts(destPath, destDrive.size());
    std::size_t shared = 0;
    while (shared < baseParts.size() && shared < destParts.size() &&
           SameTextAscii(baseParts[shared], destParts[shared]))
        ++shared;
    std::string out;
    for (std::size_t i = shared; i < baseParts.size(); ++i) out += "..\\";
    for (std::size_t i = shared; i < destParts.size(); ++i) out += destParts[i] + "\\";
    return out + ExtractFileName(destName);
}
