/*
 * Feeds patterns to the scanner and compares its tokens, positions and errors. GetToken reads one
 * token and leaves its details in the scanner, where Code, RangeHigh, Index and InBracket describe
 * it until the next call. Whether the scanner is inside brackets decides how the following
 * characters are read, so tokens have to be taken in order from the start of a source.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "ERegExpParser.h"
#include "RegexpTestUtil.h"
#include "TREScanner.h"

using namespace rx;
using rxtest::Bytes;
using rxtest::Error;
using rxtest::ErrorOf;

namespace {

// Visible ASCII stands for itself. Everything else, the space included, becomes x and hex digits:
// \n is xA, and the bytes 82 A0 are x82A0.
std::string CodeText(WChar c) {
    if (c > 0x20 && c < 0x7F) return std::string(1, static_cast<char>(c));
    char buf[8];
    std::snprintf(buf, sizeof buf, "x%X", c);
    return buf;
}

// Every token up to the end: characters quoted, ranges as 'a'-'b', operators bare.
std::string Tokens(const std::string& pattern) {
    // Indexed by the numeric value of RETokenKind, so the order must follow the enum. Char and
    // Range are formatted before the lookup.
    static const char* const names[] = {"", "", "|", "(", ")", "*", "+", "?", "[", "[^", "]", ".", "^", "$", "END"};
    TREScanner s(pattern);
    std::string out;
    // The limit makes a scanner that never reaches End fail the comparison instead of hanging the
    // test.
    for (int guard = 0; guard < 100; ++guard) {
        const RETokenKind k = s.GetToken();
        if (!out.empty()) out += ' ';
        if (k == RETokenKind::Char) {
            out += "'" + CodeText(s.Code()) + "'";
        } else if (k == RETokenKind::Range) {
            out += "'" + CodeText(s.Code()) + "'-'" + CodeText(s.RangeHigh()) + "'";
        } else {
            out += names[static_cast<int>(k)];
        }
        if (k == RETokenKind::End) break;
    }
    return out;
}

struct TokenCase {
    std::string pattern;
    std::string tokens;
};

// Outside brackets `-` and braces are plain characters, `]` is a token of its own, and `^` and `$`
// are operators at any place. The octal escape \101 is 0x41, the same 'A' as \x41.
TEST(TREScanner, OutsideBrackets) {
    const std::vector<TokenCase> cases = {
        {"", "END"},
        {"$()*+.?|]^", "$ ( ) * + . ? | ] ^ END"},
        {"a{1}-", "'a' '{' '1' '}' '-' END"},
        {"\\^\\$\\.\\*\\(\\[\\]\\|", "'^' '$' '.' '*' '(' '[' ']' '|' END"},
        {"\\x41\\101\\n", "'A' 'A' 'xA' END"},
        {Bytes("82 A0") + "*", "'x82A0' * END"},
        {Bytes("95 5C") + "a", "'x955C' 'a' END"},  // 表: its 5C is no escape
        {std::string("a\0b", 3), "'a' 'x0' 'b' END"},
    };
    for (const auto& c : cases) EXPECT_EQ(Tokens(c.pattern), c.tokens) << c.pattern;
}

// A `-` forms a range only between two characters. It is literal at either end of the class, when
// escaped, and right after a finished range, so `[a-b-c]` is a-b, '-' and 'c'. A `^` negates only
// directly after `[`. An empty class passes here; rejecting it is left to the parser.
TEST(TREScanner, InsideBrackets) {
    const std::vector<TokenCase> cases = {
        {"[abc]", "[ 'a' 'b' 'c' ] END"},
        {"[^abc]", "[^ 'a' 'b' 'c' ] END"},
        {"[a-z]", "[ 'a'-'z' ] END"},
        {"[a-]", "[ 'a' '-' ] END"},
        {"[-a]", "[ '-' 'a' ] END"},
        {"[a-b-c]", "[ 'a'-'b' '-' 'c' ] END"},
        {"[^]", "[^ ] END"},
        {"[a^]", "[ 'a' '^' ] END"},
        {"[^^]", "[^ '^' ] END"},
        {"[[]", "[ '[' ] END"},
        {"[\\]]", "[ ']' ] END"},
        {"[\\[]", "[ '[' ] END"},
        {"[\\\\-\\x7A]", "[ '\\'-'z' ] END"},        // an escape at either end of a range
        {"[a\\-z]", "[ 'a' '-' 'z' ] END"},
        {"[a-a]", "[ 'a'-'a' ] END"},
        {"[.*+?|()$]", "[ '.' '*' '+' '?' '|' '(' ')' '$' ] END"},
        {"[" + Bytes("82 A0") + "-" + Bytes("82 F1") + "]", "[ 'x82A0'-'x82F1' ] END"},
        {"[a]*]", "[ 'a' ] * ] END"},               // after the class, outside again
    };
    for (const auto& c : cases) EXPECT_EQ(Tokens(c.pattern), c.tokens) << c.pattern;
}

// A class still open at the end reports the length plus 1, and in `[\]` the escaped bracket does
// not close it. A bad range or escape points one past the last byte read: `[b-\x61]` gives 8, the
// place of its `]`. Half a two-byte character is reported at its own byte.
TEST(TREScanner, ErrorsCarryTheirPosition) {
    const std::vector<std::pair<std::string, Error>> cases = {
        {"[", {msg::NeedRBracket, 2}},
        {"ab[", {msg::NeedRBracket, 4}},
        {"[^", {msg::NeedRBracket, 3}},
        {"[a", {msg::NeedRBracket, 3}},
        {"[a-", {msg::NeedRBracket, 4}},
        {"[a-b", {msg::NeedRBracket, 5}},
        {"[\\]", {msg::NeedRBracket, 4}},
        {"[z-a]", {msg::BadRange, 5}},
        {"[b-\\x61]", {msg::BadRange, 8}},
        {"a\\", {msg::NeedCharAfterBackslash, 3}},
        {"[\\", {msg::NeedCharAfterBackslash, 3}},
        {"\\xz", {msg::BadHex, 4}},
        {"[\\200000]", {msg::BadOct, 9}},
        {"a" + Bytes("82"), {msg::BadDbcs, 2}},
        {"[" + Bytes("82"), {msg::BadDbcs, 2}},
    };
    for (const auto& c : cases) {
        const std::string& pattern = c.first;
        const Error& error = c.second;
        EXPECT_EQ(ErrorOf([&] { Tokens(pattern); }), error) << pattern;
    }
}

TEST(TREScanner, FieldsOfTheCurrentToken) {
    TREScanner s("a[b-c]");
    EXPECT_EQ(s.Index(), 1);
    EXPECT_EQ(s.GetToken(), RETokenKind::Char);
    // Index is the one-based place of the next unread byte, so it already stands past the token
    // just returned.
    EXPECT_EQ(s.Index(), 2);
    EXPECT_EQ(s.GetToken(), RETokenKind::LBracket);
    EXPECT_EQ(s.Code(), '[');
    EXPECT_TRUE(s.InBracket());
    EXPECT_EQ(s.GetToken(), RETokenKind::Range);
    EXPECT_EQ(s.Code(), 'b');
    EXPECT_EQ(s.RangeHigh(), 'c');
    // The range took the three bytes 3 to 5 in one token, which leaves the `]` at 6.
    EXPECT_EQ(s.Index(), 6);
    EXPECT_EQ(s.GetToken(), RETokenKind::RBracket);
    EXPECT_FALSE(s.InBracket());
    EXPECT_EQ(s.GetToken(), RETokenKind::End);
    EXPECT_EQ(s.Code(), 0);
    EXPECT_EQ(s.GetToken(), RETokenKind::End);  // stays at the end
    EXPECT_EQ(s.Index(), 7);
}

TEST(TREScanner, NewSourceAfterAnErrorStartsOutsideBrackets) {
    TREScanner s("[ab");
    // The class is never closed, so the loop ends by the exception and not by End.
    EXPECT_TRUE(ErrorOf([&] {
        while (s.GetToken() != RETokenKind::End) {}
    }));
    EXPECT_TRUE(s.InBracket());
    s.SetSource("]");
    // The `]` below yields the same token kind inside and outside a class, so this check is what
    // shows that SetSource left bracket mode.
    EXPECT_FALSE(s.InBracket());
    EXPECT_EQ(s.Index(), 1);
    EXPECT_EQ(s.GetToken(), RETokenKind::RBracket);  // a `]` outside, not a class end
    EXPECT_EQ(s.GetToken(), RETokenKind::End);
}

}  // namespace
