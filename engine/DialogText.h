// The texts of the dialog commands that need no window: the colour text and a
// text file's insertable part.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// "#" and red, green, blue as two hexadecimal digits each, upper case, or
// lower case with `lower` ("#" stays).
std::string ColorInsertText(std::uint8_t red, std::uint8_t green, std::uint8_t blue, bool lower);

// The largest text file the text command inserts.
constexpr std::int64_t TextInsertMaxSize = 100000;

// What of a text file is inserted: its bytes up to its end or the first 0x1A
// (the 0x1A and everything after it left out), unchanged. Nothing when that
// part holds a zero byte: the clipboard's text would end there and the rest
// would be lost without a word.
std::optional<std::string> TextFileInsertText(const std::string& bytes);

// An Internet shortcut's address as it may stand inside a link's double
// quotes: '"', '<' and '>' percent-encoded, so that an address cannot end the
// attribute or the tag. None of them is ever the second byte of a two-byte
// character.
std::string AttributeSafeUrl(const std::string& url);
