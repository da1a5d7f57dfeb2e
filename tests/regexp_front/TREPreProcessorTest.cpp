/*
 * Expands patterns with the preprocessor and compares the output byte for byte, then checks the
 * rows of the fuzzy dictionary. Run replaces text found in a dictionary with a parenthesised group
 * of alternatives, the synonym pass first and the fuzzy pass on its result; two switches turn the
 * passes on. The Japanese literals are compared with Shift-JIS rows, so they match only when the
 * compiler stores narrow strings in that encoding.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ERegExpParser.h"
#include "RegexpTestUtil.h"
#include "TREPreProcessor.h"

using namespace rx;
using rxtest::Bytes;
using rxtest::Error;
using rxtest::ErrorOf;

namespace {

// The fuzzy dictionary is registered in any case, and only the switch decides whether it is used.
// Without `synonyms` the synonym pass can be on with an empty list. The lists hold pointers, so a
// dictionary passed in must live until this returns.
std::string Expand(const std::string& pattern, bool fuzzy, bool synonym = false,
                   const REDictionary* synonyms = nullptr) {
    TREPreProcessor pp;
    pp.FuzzyCharDics().push_back(&FuzzyCharDic());
    if (synonyms) pp.SynonymDics().push_back(synonyms);
    pp.UseFuzzyCharDic = fuzzy;
    pp.UseSynonymDic = synonym;
    pp.SetInput(pattern);
    pp.Run();
    return pp.Output();
}

TEST(TREPreProcessor, BothSwitchesOffCopiesThePatternUnscanned) {
    const std::vector<std::string> patterns = {
        "", "a", "[abc", "a**", "\\", "a" + Bytes("82"), "[z-a]", "\\x", Bytes("82 A0 81 60"),
        std::string("a\0b", 3),
    };
    // The message is in hex, because some patterns contain a NUL or half of a two-byte character.
    for (const auto& p : patterns) EXPECT_EQ(Expand(p, false), p) << rxtest::Hex(p);
}

struct ExpandCase {
    std::string pattern;
    std::string output;
};

// An escape is decoded before the lookup, so `\x41` gives the group of A. An item that is an
// operator is escaped again inside its group, as in `(\(|（)`, or the parser would take it for
// syntax. The parentheses keep a group one operand, so `a*` repeats the whole group. Classes,
// operators and characters without a row are copied.
TEST(TREPreProcessor, FuzzyDictionaryGroups) {
    const std::vector<ExpandCase> cases = {
        {"a", "(Ａ|ａ|A|a)"},
        {"ab", "(Ａ|ａ|A|a)(Ｂ|ｂ|B|b)"},
        {"a*", "(Ａ|ａ|A|a)*"},
        {"Z", "(Ｚ|ｚ|Z|z)"},
        {"[abc]", "[abc]"},
        {"[^abc]", "[^abc]"},
        {"[a-c]x", "[a-c](Ｘ|ｘ|X|x)"},
        {"\\x41", "(Ａ|ａ|A|a)"},
        {"\\.", "(｡|\\.|。|．)"},
        {"\\(", "(\\(|（)"},
        {"\\\\", "(\\\\|￥)"},
        {"ー", "(ー|～|ｰ)"},
        {"-", "(-|ー|－|～|ｰ)"},
        {"ｶﾞ*", "(が|ガ|ｶﾞ|か゛|カ゛)*"},
        {"うぁ", "(う|ウ|ｳ|ぅ|ゥ|ｩ)(あ|ア|ｱ|ぁ|ァ|ｧ)"},
        {"す゛", "(ず|ズ|ｽﾞ|す゛|ス゛|づ|ヅ|ﾂﾞ|つ゛|ツ゛)"},
        {"漢字", "漢字"},
        {"漢a", "漢(Ａ|ａ|A|a)"},
        {"7", "(7|７|七|⑦|Ⅶ)"},
        {" ", "(　| )"},
        {",", "(,|､|、|，)"},
        {"\\\"", "(\"|”)"},
        {"\\|", "(\\||｜)"},
        {"a|b", "(Ａ|ａ|A|a)|(Ｂ|ｂ|B|b)"},
        {"^.$", "^.$"},
        {"(x)", "((Ｘ|ｘ|X|x))"},
        {"{", "({|｛)"},
        {"", ""},
    };
    // Several items can fit at one place. `ｶﾞ` is taken as one item of two characters, not as ｶ
    // with a mark left over. `ー` stands in rows 48 and 49 and gets the group of row 48.
    for (const auto& c : cases) EXPECT_EQ(Expand(c.pattern, true), c.output) << c.pattern;
}

TEST(TREPreProcessor, ScannerErrorsSurfaceOnlyWithASwitchOn) {
    const std::vector<std::pair<std::string, Error>> cases = {
        {"[a", {msg::NeedRBracket, 3}},
        {"x[z-a]", {msg::BadRange, 6}},
        {"\\", {msg::NeedCharAfterBackslash, 2}},
        {"a" + Bytes("82"), {msg::BadDbcs, 2}},
    };
    for (const auto& c : cases) {
        // Named references, because a lambda could not capture structured bindings before C++20.
        const std::string& pattern = c.first;
        const Error& error = c.second;
        EXPECT_EQ(ErrorOf([&] { Expand(pattern, true); }), error) << pattern;
        // The synonym switch alone, with no synonym dictionary, is enough to have the pattern
        // scanned and its errors raised.
        EXPECT_EQ(ErrorOf([&] { Expand(pattern, false, true); }), error) << pattern;
        EXPECT_EQ(ErrorOf([&] { Expand(pattern, false); }), std::nullopt) << pattern;
    }
    // Grammar errors are the parser's.
    EXPECT_EQ(Expand("a**", true), "(Ａ|ａ|A|a)**");
}

TEST(TREPreProcessor, SynonymPassFeedsTheFuzzyPass) {
    EXPECT_EQ(Expand("ab", false, true), "ab");  // no synonym dictionary: unchanged
    const REDictionary synonyms = {{"cat", "neko"}};
    EXPECT_EQ(Expand("a cat", false, true, &synonyms), "a (cat|neko)");
    // The fuzzy pass receives `(cat|neko)`, keeps its parentheses and bar, and expands each
    // letter, so the groups are nested.
    EXPECT_EQ(Expand("cat", true, true, &synonyms),
              "((Ｃ|ｃ|C|c)(Ａ|ａ|A|a)(Ｔ|ｔ|T|t)|(Ｎ|ｎ|N|n)(Ｅ|ｅ|E|e)(Ｋ|ｋ|K|k)(Ｏ|ｏ|O|o))");
}

TEST(TREPreProcessor, RunsAgainOnTheSameInput) {
    TREPreProcessor pp("a");
    pp.FuzzyCharDics().push_back(&FuzzyCharDic());
    pp.UseFuzzyCharDic = true;
    pp.Run();
    const std::string first = pp.Output();
    // Must start from the input again. Run on its own output, it would expand the letters inside
    // the group once more.
    pp.Run();
    EXPECT_EQ(pp.Output(), first);
    EXPECT_EQ(first, "(Ａ|ａ|A|a)");
}

// The rows' bytes as the system's code page has them; these are the characters
// that converters map differently.
TEST(FuzzyCharDic, ShiftJisBytesOfTheRows) {
    const REDictionary& dic = FuzzyCharDic();
    // The rows below are addressed by number, so a row inserted or removed shifts the checks after
    // it. ASSERT stops before an index could go past the end.
    ASSERT_EQ(dic.size(), 145u);
    EXPECT_EQ(dic[48], (std::vector<std::string>{Bytes("81 5B"), Bytes("81 60"), Bytes("B0")}));
    EXPECT_EQ(dic[49], (std::vector<std::string>{"-", Bytes("81 5B"), Bytes("81 7C"), Bytes("81 60"), Bytes("B0")}));
    EXPECT_EQ(dic[43][1], Bytes("81 66"));  // ’
    EXPECT_EQ(dic[38][0], "\"");
    EXPECT_EQ(dic[38][1], Bytes("81 68"));  // ”
    EXPECT_EQ(dic[50][1], Bytes("81 45"));  // ・
    EXPECT_EQ(dic[60], (std::vector<std::string>{"\\", Bytes("81 8F")}));
    EXPECT_EQ(dic[67], (std::vector<std::string>{"~", Bytes("81 50")}));
    EXPECT_EQ(dic[36], (std::vector<std::string>{Bytes("81 40"), " "}));
    EXPECT_EQ(dic[68][0], ",");
    EXPECT_EQ(dic[73][2], Bytes("B6 DE"));  // ｶﾞ: two one-byte characters
    EXPECT_EQ(dic[27], (std::vector<std::string>{"1", Bytes("82 50"), Bytes("88 EA"), Bytes("87 40"), Bytes("87 54"), Bytes("88 EB")}));
    EXPECT_EQ(dic[143], (std::vector<std::string>{Bytes("DE"), Bytes("81 4A")}));
    EXPECT_EQ(dic[144], (std::vector<std::string>{Bytes("DF"), Bytes("81 4B")}));
}

TEST(FuzzyCharDic, RowsAreWellFormed) {
    const REDictionary& dic = FuzzyCharDic();
    // Number of items in each row, by row number. An item added to a row has to be counted here as
    // well.
    const std::vector<std::size_t> sizes = {
        4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,  // A-Z
        3, 6, 6, 6, 5, 6, 5, 5, 5, 5,                                                // 0-9
        2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 5, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 2, 3,  // 36-61
        2, 2, 2, 2, 2, 2, 4, 4, 3, 3, 3,                                             // 62-72
        5, 5, 5, 5, 5, 5, 10, 10, 5, 5, 5, 5, 5, 9, 9, 9, 9, 9, 5, 5, 5, 5, 5,        // 73-95
        6, 6, 6, 6, 6, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 6,                         // 96-113
        3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 6, 6, 6, 3, 3, 3, 3, 3,     // 114-138
        6, 5, 5, 6, 2, 2,                                                            // 139-144
    };
    // Guards sizes[r] in the loop below.
    ASSERT_EQ(sizes.size(), dic.size());
    for (std::size_t r = 0; r < dic.size(); ++r) {
        EXPECT_EQ(dic[r].size(), sizes[r]) << "row " << r;
        for (const std::string& item : dic[r]) {
            // An empty item would put an empty alternative into its group, which would then match
            // no text at all.
            ASSERT_FALSE(item.empty()) << "row " << r;
            int pos = 1;
            EXPECT_FALSE(ErrorOf([&] {
                // Reads the item from position 1 until the 0 that marks its end. An item that does
                // not decode into whole characters shows as an error.
                while (GetWChar(item, pos) != 0) {}
            })) << "row " << r;
        }
    }
    // First and last letter row: full-width capital, full-width small, then the ASCII pair. The
    // groups list their alternatives in this order.
    EXPECT_EQ(dic[0], (std::vector<std::string>{Bytes("82 60"), Bytes("82 81"), "A", "a"}));
    EXPECT_EQ(dic[25], (std::vector<std::string>{Bytes("82 79"), Bytes("82 9A"), "Z", "z"}));
}

}  // namespace
