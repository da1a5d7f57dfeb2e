// Shift-JIS text read as 16-bit character codes: readers, escape decoders and
// metacharacter quoting shared by the scanner, the pre-pass and the matcher.
// Text is std::string of code-page-932 bytes; nothing converts to wide characters.
#pragma once

#include <cstdint>
#include <string>

namespace rx {

// Character code: one byte, or lead byte * 256 + second byte. 0 means "no character".
using WChar = std::uint16_t;

// Pseudo codes of the automata. No text character has them (0xFF is never a lead
// byte), and the parser never makes a pattern leaf that reaches them: a pattern
// character of code 0xFFFD-0xFFFF matches nothing and a range is cut at
// MaxPatternCode (see TREParser.h).
inline constexpr WChar LineHeadCode = 0xFFFD;
inline constexpr WChar LineTailCode = 0xFFFE;
inline constexpr WChar EmptyTransitionCode = 0xFFFF;
inline constexpr WChar MaxPatternCode = 0xFFFC;
// Highest code of valid Shift-JIS text; the upper end of `.`.
inline constexpr WChar MaxTextCode = 0xFCFC;

// Which bytes lead a two-byte character. Natively (and by default) the table of
// code page 932: 0x81-0x9F and 0xE0-0xFC. The Windows program sets IsDBCSLeadByte
// at start. nullptr restores the default. Not thread-safe: set it before use.
using LeadBytePredicate = bool (*)(unsigned char);
void SetLeadBytePredicate(LeadBytePredicate isLead);
LeadBytePredicate GetLeadBytePredicate();
bool IsLeadByte(unsigned char b);
bool IsCp932LeadByte(unsigned char b);

// Positions are 1-based byte indices; GetWChar returns 0 and leaves pos alone
// when pos is below 1 or beyond the text. A lead byte that is the last byte of
// the text raises ERegExpParser at that byte.
WChar GetWChar(const std::string& text, int& pos);
// Steps back over the character before pos (1 stays 1, 2 becomes 1).
void UnGetWChar(const std::string& text, int& pos);

// Zero-terminated text, for the matcher. Never reads or moves past the terminator:
// at the terminator it returns 0 and leaves p alone; a lead byte directly before
// the terminator is read as a one-byte character of its own code.
WChar GetWCharP(const char*& p);
// Bytes the character at p takes (0 at the terminator, 2 only for a complete pair),
// the same step GetWCharP makes.
int CharLenP(const char* p);

// One or two bytes; a high byte that is not a lead byte is dropped.
std::string WCharToStr(WChar code);

int HexCharToInt(WChar c);  // 0-15, or -1
int OctCharToInt(WChar c);  // 0-7, or -1
// Decodes the escape whose backslash lies just before pos; pos moves past it.
WChar GetEscapedChar(const std::string& text, int& pos);
// Up to four hexadecimal digits at pos (after the `x`).
WChar HexStrToInt(const std::string& text, int& pos);
// Up to six octal digits at pos; a value above 0xFFFF raises.
WChar OctStrToInt(const std::string& text, int& pos);

// A backslash before each of ^ ( | ) + * ? . [ ] $ and backslash.
std::string QuoteMetaWStr(const std::string& text);

}  // namespace rx
