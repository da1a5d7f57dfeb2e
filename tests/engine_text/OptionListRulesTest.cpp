// The options dialog's list pages without windows: load, save, separators,
// the values the settings file cannot hold as typed, and moves.
#include <gtest/gtest.h>

#include "MemProfile.h"
#include "engine/OptionListRules.h"

namespace {

// Lists the section as "key=value" texts in stored order, so one comparison covers names, values,
// order and leftover keys. A missing section gives an empty list.
std::vector<std::string> KeysOf(const MemProfile& ini, const std::string& section) {
    std::vector<std::string> out;
    if (auto* s = ini.FindSection(section))
        for (auto& kv : s->keys) out.push_back(kv.first + "=" + kv.second);
    return out;
}

TEST(OptionLists, LoadKeepsTheCountRead) {
    MemProfile ini;
    EXPECT_EQ(LoadList(ini, UserTagSection).CountAtLoad, 0);
    ini.Set("Tools", "ItemCount", "2");
    ini.Set("Tools", "Title0", "整形");
    ini.Set("Tools", "File0", "C:\\t.exe");
    ini.Set("Tools", "Title1", "-");  // no other keys
    const LoadedList tools = LoadList(ini, ToolsSection);
    EXPECT_EQ(tools.CountAtLoad, 2);
    EXPECT_EQ(tools.Rows, (std::vector<ListRow>{{"整形", "C:\\t.exe", "", ""}, {"-", "", "", ""}}));
    // A stored count of -1 comes back as 0, and a save given 0 erases nothing.
    ini.Set("ThroughWindow", "ItemCount", "-1");
    EXPECT_EQ(LoadList(ini, ThroughWindowSection).CountAtLoad, 0);
}

TEST(OptionLists, SaveErasesStaleKeysOnlyAfterACountAtLoad) {
    MemProfile ini;
    ini.Set("UserTag", "ItemCount", "3");
    for (const char* k : {"Title0", "Tag0", "Title1", "Tag1", "Title2", "Tag2"}) ini.Set("UserTag", k, "old");
    // The last argument is the count at load. Being above 0 it has the section erased first, so
    // Title1 to Tag2 go although just one row is written.
    SaveList(ini, UserTagSection, {{"見出し", "<h1>%SELSTR%</h1>"}}, 3);
    EXPECT_EQ(KeysOf(ini, "UserTag"), (std::vector<std::string>{"ItemCount=1", "Title0=見出し", "Tag0=<h1>%SELSTR%</h1>"}));

    // An empty list is still written as ItemCount=0, so the section stays in the file.
    SaveList(ini, UserTagSection, {}, 1);
    EXPECT_EQ(KeysOf(ini, "UserTag"), (std::vector<std::string>{"ItemCount=0"}));

    // No count at load: keys of higher numbers stay, unread.
    ini.Set("Tools", "Title4", "stray");
    SaveList(ini, ToolsSection, {{"t", "t.exe", "%f", ""}}, 0);
    // Title4 comes first because the section was not erased and new keys are added behind it.
    EXPECT_EQ(KeysOf(ini, "Tools"), (std::vector<std::string>{"Title4=stray", "ItemCount=1", "Title0=t", "File0=t.exe",
                                                              "Param0=%f", "TmpDir0="}));
    EXPECT_EQ(LoadList(ini, ToolsSection).Rows.size(), 1u);
}

TEST(OptionLists, SeparatorsKeepNoOtherField) {
    MemProfile ini;
    // A row is a separator when its title is exactly "-": its "<hr>" is written as an empty Tag0.
    // The titles "--" and " -" keep their tags, and " -" is quoted because a read would drop its
    // leading blank.
    SaveList(ini, UserTagSection, {{"-", "<hr>"}, {"--", "y"}, {" -", "x"}}, 0);
    EXPECT_EQ(KeysOf(ini, "UserTag"), (std::vector<std::string>{"ItemCount=3", "Title0=-", "Tag0=", "Title1=--", "Tag1=y",
                                                                "Title2=\" -\"", "Tag2=x"}));
    SaveList(ini, ToolsSection, {{"-", "a.exe", "%f", "C:\\"}}, 0);
    EXPECT_EQ(LoadList(ini, ToolsSection).Rows, (std::vector<ListRow>{{"-", "", "", ""}}));
    // An ignored window named "-" is an ordinary entry.
    SaveList(ini, ThroughWindowSection, {{"-", "Notepad"}}, 0);
    EXPECT_EQ(LoadList(ini, ThroughWindowSection).Rows, (std::vector<ListRow>{{"-", "Notepad"}}));
}

TEST(OptionLists, ValuesThatWouldChangeOnReadAreQuoted) {
    const std::string fw = "\x81\x40";  // the two-byte space: kept by the profile functions
    // Each pair is the value as typed and the text written. Quotes are added when an end holds a
    // blank, a tab or the control character, or when the same quote mark stands at both ends. A
    // lone quote, or a mixed pair such as 'abc", stays as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"<b>%SELSTR%</b>", "<b>%SELSTR%</b>"},
        {"a b", "a b"},
        {fw + "見出し" + fw, fw + "見出し" + fw},
        {"\"", "\""},
        {"\"abc", "\"abc"},
        {"'abc\"", "'abc\""},
        {"a\"b\"", "a\"b\""},
        {" abc", "\" abc\""},
        {"abc ", "\"abc \""},
        {"\tabc", "\"\tabc\""},
        {"abc\x1A", "\"abc\x1A\""},
        {" ", "\" \""},
        {"\"%f\"", "\"\"%f\"\""},
        {"'abc'", "\"'abc'\""},
        {"\"\"", "\"\"\"\""},
    };
    for (const auto& [value, want] : cases) EXPECT_EQ(EncodeString(value), want) << "[" << value << "]";

    MemProfile ini;
    // Each field is encoded by itself: Param has quotes at both ends and TmpDir ends in a blank,
    // so both gain a pair of quotes, while File stays bare.
    SaveList(ini, ToolsSection, {{"整形", "C:\\fmt.exe", "\"%f\"", "C:\\作業 "}}, 0);
    EXPECT_EQ(ini.Find("Tools", "Param0"), "\"\"%f\"\"");
    EXPECT_EQ(ini.Find("Tools", "TmpDir0"), "\"C:\\作業 \"");
    EXPECT_EQ(ini.Find("Tools", "File0"), "C:\\fmt.exe");
}

TEST(OptionLists, ValuesNoWritingKeepsAreRefused) {
    // The limit depends on the quoting. A plain value may have 2047 bytes, one that needs quotes
    // 2046: a blank and 2045 letters pass, a blank and 2046 letters do not. A carriage return or a
    // line feed alone counts as a line break.
    const std::pair<std::string, ValueFault> cases[] = {
        {"", ValueFault::None},
        {"a\r\nb", ValueFault::LineBreak},
        {"a\nb", ValueFault::LineBreak},
        {"a\r", ValueFault::LineBreak},
        {std::string(2047, 'x'), ValueFault::None},
        {std::string(2048, 'x'), ValueFault::TooLong},
        {" " + std::string(2045, 'x'), ValueFault::None},
        {" " + std::string(2046, 'x'), ValueFault::TooLong},
    };
    for (const auto& [value, want] : cases) EXPECT_EQ(CheckStorableValue(value), want) << value.size();
}

TEST(OptionLists, ARefusalNamesTheFieldAndWhy) {
    EXPECT_EQ(ValueFaultMessage("タグ", ValueFault::LineBreak),
              "「タグ」は設定ファイルに保存できません。\n改行は入れられません。");
    EXPECT_EQ(ValueFaultMessage("作業フォルダ", ValueFault::TooLong),
              "「作業フォルダ」は設定ファイルに保存できません。\n長すぎます。");
    // Without a fault there is no text at all, not even the first line that names the field.
    EXPECT_EQ(ValueFaultMessage("タグ", ValueFault::None), "");
}

TEST(OptionLists, MovesNeedASelectedRowWithRoom) {
    struct Case {
        int count, selected;
        bool up;
        int want;
    };
    // As a selection -1 means no row, as a result it means no move. With 3 rows, row 1 goes up to
    // 0 or down to 2; row 0 cannot go up, row 2 cannot go down, and a selection of 5 is out of
    // range.
    const Case cases[] = {{3, -1, true, -1}, {3, -1, false, -1}, {0, 0, false, -1}, {3, 0, true, -1},
                          {3, 2, false, -1}, {3, 1, true, 0},    {3, 1, false, 2},  {3, 5, true, -1}};
    for (const Case& c : cases) EXPECT_EQ(MoveTarget(c.count, c.selected, c.up), c.want) << c.count << " " << c.selected;
}

}  // namespace
