// Match, Sub, GSub and the replacement text, as tables of exact results,
// including the system's own tag-removal and window-title patterns.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ShowBytes.h"
#include "ERegExpParser.h"
#include "TAWKStr.h"

namespace {

using namespace rx;

constexpr auto CRLF = mcls_CRLF;
constexpr auto LF = mcls_LF;


struct MatchCase {
    std::string pattern;
    std::string text;
    TMatchCORE_LineSeparator sep;
    int start;
    int length;
};

TEST(Match, Table) {
    const MatchCase cases[] = {
        // leftmost, then longest
        {"a|ab", "ab", CRLF, 1, 2},
        {"ab|a", "ab", CRLF, 1, 2},
        {"bc", "abcabc", CRLF, 2, 2},
        {"b+", "abbbcb", CRLF, 2, 3},
        {"", "abc", CRLF, 1, 0},
        {"", "", CRLF, 1, 0},
        {"x*", "abc", CRLF, 1, 0},
        {"q", "", CRLF, 0, 0},
        // characters: two-byte ones are units, `.` and negated classes skip NUL, CR, LF
        {"い", "あい", CRLF, 3, 2},
        {"A", "ア", CRLF, 0, 0},
        {"\\\\", "表", CRLF, 0, 0},       // 95 5C: the second byte is no backslash
        {"[\\\\]", "表\\", CRLF, 3, 1},
        {"\\]", "[a‐b]", CRLF, 6, 1},    // 81 5D before the real `]`
        {".+", "ab\rcd", CRLF, 1, 2},
        {"[^a]+", "b\nc", CRLF, 1, 1},
        {"[^<>]*", "あ<", CRLF, 1, 2},
        {"\\x81", "a\x81", CRLF, 2, 1},  // a lead byte at the very end is a character of its own
        {".", "\x81", CRLF, 1, 1},
        // line head: start of text and after LF
        {"^b", "a\nb", CRLF, 3, 1},
        {"^a", "ba", CRLF, 0, 0},
        {"^a", "b\ra", CRLF, 0, 0},
        {"x|^y", "zy", CRLF, 0, 0},
        {"x|^y", "y", CRLF, 1, 1},
        {"x|^y", "zx", CRLF, 2, 1},
        {"(^a|b)c", "xbc", CRLF, 2, 2},
        {"(^a|b)c", "x\nac", CRLF, 3, 2},
        {"(^a|b)c", "xac", CRLF, 0, 0},
        {"^a|ab", "ab", CRLF, 1, 2},  // with and without the anchor: the longer
        {"^ab|a", "ab", CRLF, 1, 2},
        {"^^", "^^", CRLF, 1, 1},
        {"^?a", "ba", CRLF, 2, 1},
        // line tail: before the separator of the mode, and at the end
        {"a$", "a\r\nb", CRLF, 1, 1},
        {"a$", "a\r\nb", LF, 0, 0},
        {"a\\r$", "a\r\nb", LF, 1, 2},
        {"a$", "ba", LF, 2, 1},
        {"$", "abc", CRLF, 4, 0},
        {"$", "", CRLF, 1, 0},
        {"$", "ab\r\ncd", CRLF, 3, 0},
        {"$", "ab\r\ncd", LF, 4, 0},
        {"^$", "a\n", CRLF, 3, 0},
        {"$$", "a$", CRLF, 2, 1},
        {"a$|ab", "ab", CRLF, 1, 2},
        // the line-tail test is made only where the run stops
        {"a$|a\\rc", "a\rb", CRLF, 0, 0},
        {"a$|a\\nc", "a\rb", CRLF, 1, 1},
        // `^` and `$` inside: their own characters
        {"a^b", "a^b", CRLF, 1, 3},
        {"a$b", "xa$b", CRLF, 2, 3},
        {"(^a)*", "^a^a", CRLF, 1, 4},
        {"a?^b", "b", CRLF, 0, 0},
        {"a?^b", "^b", CRLF, 1, 2},
        {"$+", "a$$", CRLF, 2, 2},
        // a literal `^`/`$` beside a class that holds the same character
        {"x(^a|[!-~]b)", "x^a", CRLF, 1, 3},
        {"x(^a|[!-~]b)", "x^b", CRLF, 1, 3},
        {"x($a|[!-~]b)", "x$a", CRLF, 1, 3},
        {"a.^|a^c", "a^c", CRLF, 1, 3},
        // pattern characters at the pseudo codes match no text
        {"\\xFFFF", "abc", CRLF, 0, 0},
        {"\\xFFFF*b", "ab", CRLF, 2, 1},
        {"a\\xFFFE", "a", CRLF, 0, 0},
        {"a\\xFFFE|b", "ab", CRLF, 2, 1},
        {"\\xFFFD", "", CRLF, 0, 0},
        {"[\\xFFF0-\\xFFFF]", "a\r\n", CRLF, 0, 0},
        {"[a-\\xFFFF]+", "zあ", CRLF, 1, 3},
        // the system's window-title patterns
        {"[\\[].*[\\]]", "Editor - [C:\\a\\b.html]", CRLF, 10, 13},
        {"[\\[].*[\\]]", "[C:\\表\\a‐b.html] ‐", CRLF, 1, 17},
        {"^.*[ ][-][ ]", "C:\\x.html - Ed - It", CRLF, 1, 17},
        {"[ ][-][ ].*$", "Ed - C:\\x.html - y", CRLF, 3, 16},
        {"[:][ ].*$", "Ed: C:\\x.html", CRLF, 3, 11},
        {"[:][ ].*$", "秀丸: C:\\x.html", CRLF, 5, 11},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(Show(c.pattern) + " on " + Show(c.text) + (c.sep == LF ? " (LF)" : ""));
        TAWKStr awk;
        awk.LineSeparator = c.sep;
        awk.SetRegExp(c.pattern);
        int start = -1, length = -1;
        EXPECT_EQ(awk.Match(c.text, start, length), c.start);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(length, c.length);
    }
}

// LineSeparator needs no recompiling: the next search uses it.
TEST(Match, LineSeparatorTakesEffectAtOnce) {
    TAWKStr awk;
    awk.SetRegExp("b$");
    int start = 0, length = 0;
    EXPECT_EQ(awk.Match("ab\r\n", start, length), 2);
    awk.LineSeparator = mcls_LF;
    EXPECT_EQ(awk.Match("ab\r\n", start, length), 0);
    EXPECT_EQ(awk.Match("ab\n", start, length), 2);
}

TEST(Match, FuzzySwitchAppliesTheCurrentPattern) {
    TAWKStr awk;
    awk.SetRegExp("ka");
    int start = 0, length = 0;
    EXPECT_EQ(awk.Match("ＫＡ", start, length), 0);
    awk.SetUseFuzzyCharDic(true);
    EXPECT_TRUE(awk.GetUseFuzzyCharDic());
    EXPECT_EQ(awk.Match("xＫＡ", start, length), 2);
    EXPECT_EQ(length, 4);
    awk.SetUseSynonymDic(true);  // no synonym dictionaries: nothing changes
    EXPECT_EQ(awk.Match("xＫＡ", start, length), 2);
}

struct GSubCase {
    std::string pattern;
    std::string subText;
    std::string text;
    TMatchCORE_LineSeparator sep;
    std::string result;
    int count;
};

TEST(GSub, Table) {
    const GSubCase cases[] = {
        {"x*", "-", "abc", CRLF, "-a-b-c", 3},
        {"x*", "-", "", CRLF, "-", 1},
        {"b*", "-", "abc", CRLF, "-a--c", 3},  // an empty match right after a non-empty one counts
        {"x*", "-", "あい", CRLF, "-あ-い", 2},
        {"x*", "-", "a\r\nb", CRLF, "-a-\r\n-b", 3},  // CR and the byte after it are one step
        {"x*", "-", "a\r\nb", LF, "-a-\r-\n-b", 4},
        {"x*", "-", "a\x81", CRLF, "-a-\x81", 2},  // never past the end
        {"$", "#", "a\r\nb", CRLF, "a#\r\nb#", 2},
        {"$", "#", "a\r\nb", LF, "a\r#\nb#", 2},
        {"$", "#", "", CRLF, "#", 1},
        {"^a", "-", "aaa", CRLF, "-aa", 1},
        {"^a", "-", "a\na", CRLF, "-\n-", 2},
        {"^", ">", "a\nb\n", CRLF, ">a\n>b\n>", 3},  // after the last LF: a line head at the end
        {"q", "-", "abc", CRLF, "abc", 0},
        {"[0-9]+", "<&>", "a1b22", CRLF, "a<1>b<22>", 2},
        {"い", "[&]", "あいう", CRLF, "あ[い]う", 1},
        // tag removal
        {"[<]([^<>]*)[>]", "", "<b>x</b>", CRLF, "x", 2},
        {"[<]([^<>]*)[>]", "", "<b\r\n>x", CRLF, "<b\r\n>x", 0},
        {"[<]([^<>]*)[>]", "", "<<B>>", CRLF, "<>", 1},
        {"[<]([^<>]*)[>]|[<][!][-][-](.*)[-][-][>]", "", "<!--a-->b<!--c-->", CRLF, "", 1},
        {"[<]([^<>]*)[>]|[<][!][-][-](.*)[-][-][>]", "", "<p>表<!--c-->x", CRLF, "表x", 2},
        {"[<][!][-][-][ 　]*|[ 　]*[-][-][>]", "", "<!-- 　abc 　-->", CRLF, "abc", 2},
    };
    for (const GSubCase& c : cases) {
        SCOPED_TRACE(Show(c.pattern) + " -> " + Show(c.subText) + " on " + Show(c.text) +
                     (c.sep == LF ? " (LF)" : ""));
        TAWKStr awk;
        awk.LineSeparator = c.sep;
        awk.SetRegExp(c.pattern);
        std::string text = c.text;
        EXPECT_EQ(awk.GSub(c.subText, text), c.count);
        EXPECT_EQ(Show(text), Show(c.result));
    }
}

TEST(Sub, ReplacesTheFirstMatchOnly) {
    struct Case {
        std::string pattern, subText, text, result;
        bool found;
    };
    const Case cases[] = {
        {"b", "X", "abcabc", "aXcabc", true},
        {"q", "X", "abc", "abc", false},
        {"x*", "-", "ab", "-ab", true},
        {"$", "#", "ab\r\ncd", "ab#\r\ncd", true},
        // the reversed tag-or-comment pattern on a text written backwards
        {"[>]([^><]*)[<]|[>][-][-](.*)[-][-][!][<]", "", ">b/<x>b<", "x>b<", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern + " on " + c.text);
        TAWKStr awk;
        awk.SetRegExp(c.pattern);
        std::string text = c.text;
        EXPECT_EQ(awk.Sub(c.subText, text), c.found);
        EXPECT_EQ(text, c.result);
    }
}

TEST(Substitute, Escapes) {
    struct Case {
        std::string subText, result;
    };
    const Case cases[] = {
        {"[&]", "[b]"},   {"&&", "bb"},   {"\\&", "&"},     {"\\\\", "\\"},  {"\\\\&", "&"},
        {"\\\\\\&", "\\&"}, {"a\\tb", "a\tb"}, {"\\n\\r", "\n\r"}, {"\\x41\\101", "AA"},
        {"\\x26", "b"},   // decoded to `&` first, so it stands for the match
        {"\\q", "q"},     {"", ""},        {"表&", "表b"},  // 95 5C is a character, not an escape
        {"\\x82A0", "あ"}, {"\\x4142", "B"},  // a high byte that is no lead byte is dropped
    };
    TAWKStr awk;
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.subText));
        EXPECT_EQ(Show(awk.Substitute(c.subText, "b")), Show(c.result));
    }
}

std::optional<std::string> ErrorOf(const TAWKStr& awk, const std::string& subText) {
    try {
        (void)awk.Substitute(subText, "b");
    } catch (const ERegExpParser& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

TEST(Substitute, BadEscapesRaise) {
    TAWKStr awk;
    EXPECT_EQ(ErrorOf(awk, "a\\"), std::string(msg::NeedCharAfterBackslash));
    EXPECT_EQ(ErrorOf(awk, "\\xg"), std::string(msg::BadHex));
    EXPECT_EQ(ErrorOf(awk, "\\200000"), std::string(msg::BadOct));
    EXPECT_EQ(ErrorOf(awk, "a\x82"), std::string(msg::BadDbcs));
}

// The replacement is built before Text changes: a bad SubText leaves it whole.
TEST(Substitute, BadSubTextLeavesTextWhole) {
    TAWKStr awk;
    awk.SetRegExp("b");
    std::string text = "abcb";
    EXPECT_THROW(awk.Sub("x\\", text), ERegExpParser);
    EXPECT_EQ(text, "abcb");
    EXPECT_THROW(awk.GSub("\\x", text), ERegExpParser);
    EXPECT_EQ(text, "abcb");
    // Without a match no replacement is built, so nothing raises.
    awk.SetRegExp("q");
    EXPECT_FALSE(awk.Sub("x\\", text));
    EXPECT_EQ(awk.GSub("x\\", text), 0);
}

}  // namespace
