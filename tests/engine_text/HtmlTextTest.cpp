// Template text: replace-all, caret-back count and preparation on Shift-JIS text.
#include <gtest/gtest.h>

#include "engine/HtmlText.h"

namespace {

// The literals below are compiled to CP932: "ソ" is 83 5C, "表" 95 5C, "ア" 83 41,
// "ゼ" 83 5B, "ゾ" 83 5D.
TEST(HtmlText, LiteralsAreShiftJis) {
    ASSERT_EQ(std::string("ソ表"), std::string("\x83\x5C\x95\x5C"));
    ASSERT_EQ(std::string("アゼゾ"), std::string("\x83\x41\x83\x5B\x83\x5D"));
}

TEST(HtmlText, ReplaceAllIsOnePass) {
    EXPECT_EQ(ReplaceAll("ab", "a", "aabb"), "aab");
    EXPECT_EQ(ReplaceAll("%f", "C:\\%f\\%f", "x %f y"), "x C:\\%f\\%f y");
    EXPECT_EQ(ReplaceAll("aa", "b", "aaa"), "ba");  // no overlapping matches
    EXPECT_EQ(ReplaceAll("", "x", "abc"), "abc");
    EXPECT_EQ(ReplaceAll("a", "", "banana"), "bnn");
    EXPECT_EQ(ReplaceAll("%SELSTR%", "x", "%selstr%%SelStr%"), "%selstr%%SelStr%");  // case-sensitive
}

struct BoundaryCase {
    const char* find;
    const char* repl;
    const char* s;
    const char* want;
};

// A search never matches the second byte of a two-byte character.
TEST(HtmlText, ReplaceAllMatchesOnlyAtCharacterBoundaries) {
    const BoundaryCase cases[] = {
        {"\\", "/", "ソ\\表", "ソ/表"},
        {"\\", "", "C:\\能力\\予定十申.txt", "C:能力予定十申.txt"},
        {"[", "", "[ゼ]", "ゼ]"},
        {"]", "", "[ゾ]", "[ゾ"},
        {"[", "(", "ゼゼ", "ゼゼ"},
        {"A", "a", "アA", "アa"},
        {"\\表", "!", "ソ\\表", "ソ!"},
        {"\x5C\x95", "!", "ソ\\表", "ソ\\表"},  // would split "表"
        // A find that would end inside a character of s does not match.
        {"\x83", "!", "ソ", "ソ"},
        {"ソ", "[ソ]", "ソソ", "[ソ][ソ]"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReplaceAll(c.find, c.repl, c.s), c.want) << c.find << " in " << c.s;
}

TEST(HtmlText, FindAtBoundaryStepsOverTrailBytes) {
    const std::string s = "表\\";
    EXPECT_EQ(FindAtBoundary(s, "\\"), 2u);
    EXPECT_EQ(FindAtBoundary("表", "\\"), std::string::npos);
    EXPECT_EQ(FindAtBoundary(s, ""), std::string::npos);
    // With a predicate that knows no lead bytes every byte is a character.
    EXPECT_EQ(FindAtBoundary(s, "\\", 0, [](unsigned char) { return false; }), 1u);
}

TEST(HtmlText, ReplaceAllKeepSelStr) {
    EXPECT_EQ(ReplaceAllKeepSelStr("%SELSTR%", "x%SELSTR%y", "[%SELSTR%]"), "[x%SELSTR%y]");
    EXPECT_EQ(ReplaceAllKeepSelStr("%SELSTR%", "%SELSTR%%SELSTR%", "%SELSTR%-%SELSTR%"),
              "%SELSTR%%SELSTR%-%SELSTR%%SELSTR%");
    // A marker standing in s itself comes out as the placeholder too.
    EXPECT_EQ(ReplaceAllKeepSelStr("PM1_", "", "PM1_Kihon_%PELLAMZORVE_TMP_SELSTR%"), "Kihon_%SELSTR%");
    EXPECT_EQ(ReplaceAllKeepSelStr("\\", "/", "ソ\\表"), "ソ/表");
}

TEST(HtmlText, ExpandCrTab) {
    EXPECT_EQ(ExpandCrTab("a%CR%b%TAB%c"), "a\r\nb\tc");
    EXPECT_EQ(ExpandCrTab("%cr%%Tab%%tab%"), "%cr%%Tab%%tab%");
    EXPECT_EQ(ExpandCrTab("%CR%%SELSTR%%TAB%"), "\r\n%SELSTR%\t");
    EXPECT_EQ(ExpandCrTab("%CR%%"), "\r\n%");
    EXPECT_EQ(ExpandCrTab("%%CR%%TAB%%"), "%\r\n\t%");
}

struct CountCase {
    const char* tmpl;
    int want;
};

TEST(HtmlText, CursorBackCount) {
    const CountCase cases[] = {
        {"AB%SELSTR%CDE", 3},
        {"AB%SELSTR%%CR%CD", 3},     // "%CR%" is one caret step
        {"<b>%SELSTR%%TAB%</b>", 5},
        {"<p>%SELSTR%表示</p>", 6},  // a two-byte character counts once
        {"%SELSTR%ｱｲｳ", 3},          // half-width katakana: one byte, one character
        {"ABC", 0},
        {"", 0},
        {"[%SELSTR%|%SELSTR%]", 2},  // the second placeholder's letters do not count
        {"<%selstr%>", 0},           // lower case is not counted
        {"%SELSTR%", 0},
        {"ソ%SELSTR%ソ\\", 2},
        {"%SELSTR%%CR%%TAB%%cr%", 6},
    };
    for (const auto& c : cases) EXPECT_EQ(GetCursorBackCount(c.tmpl), c.want) << c.tmpl;
}

TEST(HtmlText, SjisCharCount) {
    EXPECT_EQ(SjisCharCount(""), 0);
    EXPECT_EQ(SjisCharCount("表a"), 2);
    EXPECT_EQ(SjisCharCount("a\x83"), 2);  // a lead byte at the end stands alone
}

TEST(HtmlText, TextsFromTemplate) {
    const std::string t = "AB%SELSTR%CDE";
    EXPECT_EQ(PlainText(t), "ABCDE");
    EXPECT_EQ(OpeningPart(t), "AB");
    EXPECT_EQ(ClosingPart(t), "CDE");
    EXPECT_EQ(WrappedText(t, "xyz"), "ABxyzCDE");

    const std::string two = "[%SELSTR%|%SELSTR%]";
    EXPECT_EQ(PlainText(two), "[|]");
    EXPECT_EQ(WrappedText(two, "s"), "[s|s]");
    EXPECT_EQ(OpeningPart(two), "[");
    EXPECT_EQ(ClosingPart(two), "|%SELSTR%]");

    EXPECT_EQ(OpeningPart("<br>"), std::nullopt);
    EXPECT_EQ(ClosingPart("<br>"), std::nullopt);
    EXPECT_EQ(OpeningPart("%SELSTR%</b>"), "");
    EXPECT_EQ(ClosingPart("<b>%SELSTR%"), "");
    EXPECT_EQ(PlainText(""), "");
}

TEST(HtmlText, WrappedTextKeepsPlaceholdersOfTheSelection) {
    EXPECT_EQ(WrappedText("<b>%SELSTR%</b>", "a%SELSTR%b"), "<b>a%SELSTR%b</b>");
    EXPECT_EQ(WrappedText("<b>%SELSTR%</b>", "a%PELLAMZORVE_TMP_SELSTR%b"), "<b>a%SELSTR%b</b>");
    EXPECT_EQ(WrappedText("<b>%SELSTR%</b>", "表\\ソ"), "<b>表\\ソ</b>");
}

TEST(HtmlText, PrepareTemplate) {
    auto p = PrepareTemplate("AB%SELSTR%%CR%CD", false);
    EXPECT_EQ(p.CursorBackCount, 3);
    EXPECT_EQ(p.TagText, "AB%SELSTR%\r\nCD");
    EXPECT_EQ(PlainText(p.TagTemplate), "AB\r\nCD");
    EXPECT_EQ(PlainText(p.TagTemplate).size(), 6u);

    // "%selstr%" becomes the placeholder, but its count stays 0.
    p = PrepareTemplate("<i>%selstr%</i>", false);
    EXPECT_EQ(p.CursorBackCount, 0);
    EXPECT_EQ(p.TagText, "<i>%selstr%</i>");
    EXPECT_EQ(p.TagTemplate, "<i>%SELSTR%</i>");
    EXPECT_EQ(WrappedText(p.TagTemplate, "x"), "<i>x</i>");

    // Mixed case stays plain text.
    p = PrepareTemplate("%SelStr%%cr%", false);
    EXPECT_EQ(p.TagTemplate, "%SelStr%%cr%");
}

TEST(HtmlText, PrepareTemplateLowerCase) {
    auto p = PrepareTemplate("AB%SELSTR%CD", true);
    EXPECT_EQ(p.TagText, "ab%selstr%cd");
    EXPECT_EQ(p.TagTemplate, "ab%SELSTR%cd");
    EXPECT_EQ(p.CursorBackCount, 2);
    EXPECT_EQ(WrappedText(p.TagTemplate, "XY"), "abXYcd");  // the selection keeps its case

    // Only single-byte letters change: the trail byte 41 of "ア" is not an "A".
    p = PrepareTemplate("<A TITLE=\"アゼ\">%SELSTR%</A>", true);
    EXPECT_EQ(p.TagTemplate, "<a title=\"アゼ\">%SELSTR%</a>");
    // Mixed-case placeholders become the placeholder once lower-cased.
    p = PrepareTemplate("<%SelStr%>", true);
    EXPECT_EQ(p.TagTemplate, "<%SELSTR%>");
    EXPECT_EQ(p.CursorBackCount, 0);
    // Full-width letters are two-byte characters and stay as they are.
    EXPECT_EQ(PrepareTemplate("ＡＢ", true).TagText, "ＡＢ");
}

TEST(HtmlText, LowerCaseRule) {
    struct Row {
        bool userTag, insTextLower, userTagNoLower, want;
    };
    const Row rows[] = {
        {false, false, false, false}, {false, true, false, true}, {false, true, true, true},
        {true, false, false, false},  {true, true, false, true},  {true, true, true, false},
        {true, false, true, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(LowerCaseTemplate(r.userTag, r.insTextLower, r.userTagNoLower), r.want)
            << r.userTag << r.insTextLower << r.userTagNoLower;
}

}  // namespace
