// Portable helpers of the class library: exceptions, number texts, Shift-JIS-safe
// casing and path splitting. No Windows header here, so the engine's portable
// units and their native tests can use it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// Base of every exception the program raises; Message() is the Shift-JIS text
// the default exception display shows.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// "%s" in pattern replaced by arg (first occurrence), as the library's messages use it.
std::string FormatS(const std::string& pattern, const std::string& arg);

std::string IntToStr(long long value);
// Upper-case hexadecimal, at least `digits` digits (zero-padded). Negative values
// print their 32-bit two's complement.
std::string IntToHex(long long value, int digits);
// Decimal, "$hex" or "0xhex" with an optional sign and leading blanks; anything
// else (empty, trailing garbage, out of range) gives def. Hexadecimal accepts the
// full 32 bits, so "$FFFFFFFF" is -1.
int StrToIntDef(const std::string& text, int def);
bool TryStrToInt(const std::string& text, int& value);

// Lead bytes of code page 932 (0x81-0x9F, 0xE0-0xFC).
constexpr bool IsSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
using LeadBytePredicate = bool (*)(unsigned char);

// ASCII letters only; the byte after a lead byte is never changed.
std::string AsciiLowerCase(const std::string& s, LeadBytePredicate isLead = nullptr);
std::string AsciiUpperCase(const std::string& s, LeadBytePredicate isLead = nullptr);
// Equal when ASCII letters are compared without case (component and key names).
bool SameTextAscii(const std::string& a, const std::string& b);

// Paths: separators are '\' and ':' (never a trail byte of a two-byte character).
// Index of the last '\' or ':' that begins a character, or npos.
std::string::size_type LastDelimiter(const std::string& path, LeadBytePredicate isLead = nullptr);
std::string ExtractFilePath(const std::string& path);  // keeps the trailing '\' or ':'
// The folder without its trailing '\', except at a root ("C:\", "\"), where the
// text up to the last '\' or ':' is kept.
std::string ExtractFileDir(const std::string& path);
std::string ExtractFileName(const std::string& path);
std::string ExtractFileExt(const std::string& path);  // with the dot, or ""
std::string ChangeFileExt(const std::string& path, const std::string& ext);

// "C:" or "\\server\share" at the start of a path, else "".
std::string ExtractFileDrive(const std::string& path);
// destName relative to the folder of baseName (the text up to its last '\' or
// ':'): one "..\" for each folder of the base below the leading folders both
// share, then the rest of destName's folders and its name. Drives and folders
// are compared with ASCII letters in either case; on another drive the result
// is destName itself.
std::string ExtractRelativePath(const std::string& baseName, const std::string& destName);
