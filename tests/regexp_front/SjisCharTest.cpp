#include <gtest/gtest.h>

#include <vector>

#include "ERegExpParser.h"
#include "RegexpTestUtil.h"
#include "SjisChar.h"

using namespace rx;
using rxtest::Bytes;
using rxtest::Error;
using rxtest::ErrorOf;

namespace {

// Byte for byte what the user sees; these texts go through the compiler's
// execution character set, so a wrong conversion shows here.
TEST(RegExpMessages, AreShiftJisBytes) {
    EXPECT_EQ(rxtest::Hex(msg::BadDbcs),
              "95 73 90 B3 82 C8 82 51 83 6F 83 43 83 67 95 B6 8E 9A 83 52 81 5B 83 68 82 C5 82 B7 81 42");
    EXPECT_EQ(rxtest::Hex(msg::NeedCharAfterBackslash),
              "22 5C 22 82 CC 8E 9F 82 C9 82 CD 95 B6 8E 9A 82 AA 95 4B 97 76 82 C5 82 B7 81 42");
    EXPECT_EQ(rxtest::Hex(msg::NeedRBracket), "89 45 83 75 83 89 83 50 83 62 83 67 22 5D 22 82 AA 95 4B 97 76 82 C5 82 B7");
    EXPECT_EQ(rxtest::Hex(msg::NeedCharOrLParen),
              "95 81 92 CA 82 CC 95 B6 8E 9A 81 41 82 DC 82 BD 82 CD 8D B6 8A 87 8C CA 22 28 22 82 AA 95 4B 97 76 82 C5 82 B7");
}

TEST(RegExpMessages, ErrorPosIsSixteenBits) {
    EXPECT_EQ(ERegExpParser("x", 65537).ErrorPos, 1);
    EXPECT_EQ(ERegExpParser("x", 65535).ErrorPos, 65535);
    EXPECT_STREQ(ERegExpParser(msg::BadRange, 5).what(), msg::BadRange);
}

struct ReadCase {
    std::string text;
    int pos;
    WChar code;
    int after;
};

TEST(GetWChar, ReadsOneOrTwoBytes) {
    const std::vector<ReadCase> cases = {
        {"abc", 1, 'a', 2},
        {"abc", 3, 'c', 4},
        {Bytes("82 A0 82 A2"), 1, 0x82A0, 3},  // あい
        {Bytes("82 A0 82 A2"), 3, 0x82A2, 5},
        {Bytes("95 5C"), 1, 0x955C, 3},        // 表: a 5C second byte is not a backslash
        {Bytes("B1 41"), 1, 0xB1, 2},          // half-width ｱ is one byte
        {Bytes("FC FC"), 1, 0xFCFC, 3},
        {std::string("a\0b", 3), 2, 0, 3},     // a NUL byte is the character 0
        {"abc", 4, 0, 4},                      // past the end: nothing, position kept
        {"abc", 0, 0, 0},
        {"", 1, 0, 1},
    };
    for (const auto& c : cases) {
        int pos = c.pos;
        EXPECT_EQ(GetWChar(c.text, pos), c.code) << rxtest::Hex(c.text) << " @" << c.pos;
        EXPECT_EQ(pos, c.after) << rxtest::Hex(c.text) << " @" << c.pos;
    }
}

TEST(GetWChar, LoneLeadByteAtTheEndRaisesAtThatByte) {
    int pos = 2;
    EXPECT_EQ(ErrorOf([&] { GetWChar("a" + Bytes("82"), pos); }), (Error{msg::BadDbcs, 2}));
    EXPECT_EQ(pos, 2);
}

TEST(UnGetWChar, StepsBackOverOneCharacter) {
    const std::vector<ReadCase> cases = {
        // code unused: text, pos -> pos after stepping back
        {Bytes("82 A0 82 A2"), 5, 0, 3},
        {Bytes("82 A0 41"), 4, 0, 3},         // one-byte after a two-byte character
        {Bytes("41 82 A0"), 4, 0, 2},
        {Bytes("81 81 81 41"), 5, 0, 3},      // 8181 8141: the 41 is a second byte
        {Bytes("81 81 41"), 4, 0, 3},         // 8181 41
        {Bytes("95 5C 5C"), 4, 0, 3},         // 表 then a backslash
        {Bytes("95 5C"), 3, 0, 1},
        {"ab", 2, 0, 1},
        {Bytes("82 A0"), 2, 0, 1},            // 2 always becomes 1
        {"ab", 1, 0, 1},
        {"ab", 0, 0, 0},
        {"ab", 9, 0, 2},                      // beyond the text: from its end
    };
    for (const auto& c : cases) {
        int pos = c.pos;
        UnGetWChar(c.text, pos);
        EXPECT_EQ(pos, c.after) << rxtest::Hex(c.text) << " @" << c.pos;
    }
}

TEST(GetWCharP, NeverPassesTheTerminator) {
    const std::string text = "a" + Bytes("82 A0") + "b" + Bytes("82");  // lone lead byte last
    const char* p = text.c_str();
    std::vector<WChar> codes;
    std::vector<int> lens;
    for (int n = 0; n < 6; ++n) {
        lens.push_back(CharLenP(p));
        codes.push_back(GetWCharP(p));
    }
    EXPECT_EQ(codes, (std::vector<WChar>{'a', 0x82A0, 'b', 0x82, 0, 0}));
    EXPECT_EQ(lens, (std::vector<int>{1, 2, 1, 1, 0, 0}));
    EXPECT_EQ(p, text.c_str() + text.size());
}

TEST(WCharToStr, WritesLeadAndSecondByteOrOneByte) {
    EXPECT_EQ(WCharToStr(0x82A0), Bytes("82 A0"));
    EXPECT_EQ(WCharToStr(0x1234), Bytes("34"));  // high byte not a lead byte: dropped
    EXPECT_EQ(WCharToStr('A'), "A");
    EXPECT_EQ(WCharToStr(0xB1), Bytes("B1"));
}

TEST(DigitValues, HexAndOctal) {
    EXPECT_EQ(HexCharToInt('0'), 0);
    EXPECT_EQ(HexCharToInt('9'), 9);
    EXPECT_EQ(HexCharToInt('a'), 10);
    EXPECT_EQ(HexCharToInt('F'), 15);
    EXPECT_EQ(HexCharToInt('g'), -1);
    EXPECT_EQ(HexCharToInt(0x8250), -1);  // full-width ０
    EXPECT_EQ(OctCharToInt('7'), 7);
    EXPECT_EQ(OctCharToInt('8'), -1);
}

struct EscapeCase {
    std::string text;  // the whole text; the backslash is its first byte
    WChar code;
    int after;
};

TEST(GetEscapedChar, DecodesOneCharacter) {
    const std::vector<EscapeCase> cases = {
        {"\\b", 8, 3}, {"\\n", 10, 3}, {"\\r", 13, 3}, {"\\t", 9, 3},
        {"\\B", 'B', 3}, {"\\N", 'N', 3}, {"\\T", 'T', 3}, {"\\X41", 'X', 3},
        {"\\8", '8', 3}, {"\\\\", '\\', 3}, {"\\[", '[', 3}, {"\\^", '^', 3},
        {"\\" + Bytes("82 A0") + "x", 0x82A0, 4},
        // hexadecimal: one to four digits
        {"\\x41", 0x41, 5}, {"\\x4", 0x4, 4}, {"\\xfF", 0xFF, 5}, {"\\x4142", 0x4142, 7},
        {"\\x41424", 0x4142, 7}, {"\\x41g", 0x41, 5}, {"\\xFFFF", 0xFFFF, 7},
        // octal: up to six digits, at most 0xFFFF
        {"\\101", 0x41, 5}, {"\\0", 0, 3}, {"\\1012", 0x20A, 6}, {"\\18", 1, 3},
        {"\\177777", 0xFFFF, 8}, {"\\0000001", 0, 8}, {"\\0101", 0x41, 6},
    };
    for (const auto& c : cases) {
        int pos = 2;
        EXPECT_EQ(GetEscapedChar(c.text, pos), c.code) << c.text;
        EXPECT_EQ(pos, c.after) << c.text;
    }
}

struct EscapeErrorCase {
    std::string text;
    Error error;
};

TEST(GetEscapedChar, ErrorsCarryTheirPosition) {
    const std::vector<EscapeErrorCase> cases = {
        {"\\", {msg::NeedCharAfterBackslash, 2}},
        {"ab\\", {msg::NeedCharAfterBackslash, 4}},
        {"\\x", {msg::BadHex, 3}},
        {"\\xg", {msg::BadHex, 4}},                  // after the character after x
        {"\\x" + Bytes("82 A0"), {msg::BadHex, 5}},  // ... which may be two bytes
        {"\\200000", {msg::BadOct, 8}},
        {"a\\200000", {msg::BadOct, 9}},
        {"\\" + Bytes("82"), {msg::BadDbcs, 2}},
        {"\\x4" + Bytes("82"), {msg::BadDbcs, 4}},
    };
    for (const auto& c : cases) {
        const std::size_t bs = c.text.find('\\');
        int pos = static_cast<int>(bs) + 2;
        EXPECT_EQ(ErrorOf([&] { GetEscapedChar(c.text, pos); }), c.error) << c.text;
    }
}

TEST(QuoteMetaWStr, EscapesTheTwelveMetacharacters) {
    EXPECT_EQ(QuoteMetaWStr("^(|)+*?.[]$\\"), "\\^\\(\\|\\)\\+\\*\\?\\.\\[\\]\\$\\\\");
    EXPECT_EQ(QuoteMetaWStr("a-{}b"), "a-{}b");
    // 表 ends in 5C and ソ in 5C too: second bytes are never escaped.
    EXPECT_EQ(QuoteMetaWStr(Bytes("95 5C 83 5C") + "."), Bytes("95 5C 83 5C 5C 2E"));
    EXPECT_EQ(QuoteMetaWStr(""), "");
}

// Swaps in another lead-byte predicate for one test.
class LeadBytePredicateTest : public ::testing::Test {
protected:
    void TearDown() override { SetLeadBytePredicate(nullptr); }
};

TEST_F(LeadBytePredicateTest, DecidesWhatIsATwoByteCharacter) {
    EXPECT_TRUE(IsLeadByte(0x81));
    EXPECT_TRUE(IsLeadByte(0xFC));
    EXPECT_FALSE(IsLeadByte(0xA0));
    EXPECT_FALSE(IsLeadByte(0xFD));
    EXPECT_FALSE(IsLeadByte(0x80));

    SetLeadBytePredicate([](unsigned char) { return false; });
    const std::string a = Bytes("82 A0");
    int pos = 1;
    EXPECT_EQ(GetWChar(a, pos), 0x82);
    EXPECT_EQ(pos, 2);
    const char* p = a.c_str();
    EXPECT_EQ(GetWCharP(p), 0x82);
    EXPECT_EQ(WCharToStr(0x82A0), Bytes("A0"));

    SetLeadBytePredicate(nullptr);
    EXPECT_EQ(GetLeadBytePredicate(), &IsCp932LeadByte);
    pos = 1;
    EXPECT_EQ(GetWChar(a, pos), 0x82A0);
}

TEST_F(LeadBytePredicateTest, TableMatchesCodePage932) {
    for (int b = 0; b < 256; ++b) {
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(IsCp932LeadByte(static_cast<unsigned char>(b)), lead) << b;
    }
}

}  // namespace
