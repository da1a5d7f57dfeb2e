// The dialog commands' texts: the colour and a text file's insertable part.
#include <gtest/gtest.h>

#include "engine/DialogText.h"

namespace {

TEST(DialogText, ColorIsHashAndSixHexDigits) {
    struct Row {
        std::uint8_t r, g, b;
        bool lower;
        const char* want;
    };
    const Row rows[] = {
        {0x12, 0xAB, 0xEF, false, "#12ABEF"}, {0x12, 0xAB, 0xEF, true, "#12abef"}, {0xFF, 0x00, 0x80, false, "#FF0080"},
        {0xFF, 0x00, 0x80, true, "#ff0080"},  {0, 0, 0, false, "#000000"},          {0xFF, 0xFF, 0xFF, true, "#ffffff"},
    };
    for (const Row& r : rows) EXPECT_EQ(ColorInsertText(r.r, r.g, r.b, r.lower), r.want);
}

TEST(DialogText, TextFileEndsAtItsEndOrTheFirstCtrlZ) {
    using namespace std::string_literals;
    struct Row {
        std::string bytes;
        std::optional<std::string> want;
    };
    const Row rows[] = {
        {"", ""s},
        {"ab\x1A" "cd", "ab"s},
        {"\x1A" "cd", ""s},
        {"表\r\nソ\n\r\t", "表\r\nソ\n\r\t"s},  // bytes as they are, line ends included
        {"ab\0cd"s, std::nullopt},             // a zero byte would cut the clipboard's text
        {"ab\x1A\0cd"s, "ab"s},                 // after the Ctrl+Z nothing is read
    };
    for (const Row& r : rows) EXPECT_EQ(TextFileInsertText(r.bytes), r.want) << r.bytes;
}

TEST(DialogText, AnAddressCannotLeaveTheLinksQuotes) {
    const std::pair<const char*, const char*> rows[] = {
        {"http://example.com/a?b=1&c=2", "http://example.com/a?b=1&c=2"},
        {"http://x/\"><script>", "http://x/%22%3E%3Cscript%3E"},
        {"http://x/表ソ/", "http://x/表ソ/"},
        {"", ""},
    };
    for (auto [in, want] : rows) EXPECT_EQ(AttributeSafeUrl(in), want) << in;
}

}  // namespace
