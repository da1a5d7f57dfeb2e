// The options dialog's list sections through the real profile functions: what
// the item dialogs let through reads back exactly, also with blanks or quotes
// at its ends; what they refuse could not.
#include <gtest/gtest.h>

#include "engine/HtmlFunc.h"
#include "engine/OptionListRules.h"
#include "engine/ToolsFunc.h"
#include "engine/Winplace.h"

namespace {

// Uses the very file the program would use, so it is removed before and after each test. The byte
// lengths below hold for code page 932 only, hence the check before anything else.
class OptionListsWin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), 932u) << "the tests need the Japanese ANSI code page";
        Remove();
    }
    void TearDown() override { Remove(); }
    void Remove() {
        DeleteFileA(path.c_str());
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    }
    const std::string path = SettingsFileName();
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(OptionListsWin, StorableValuesReadBackExactlyAndRefusedOnesCouldNot) {
    // Values that can be stored and values that cannot stand together; which is which is not
    // marked, because the loop below works it out from CheckStorableValue.
    const std::string values[] = {
        "<b>%SELSTR%</b>%CR%",
        "見出し　一",
        "　全角空白で始まり終わる　",
        "\"",
        "\"片側だけ",
        "'abc\"",
        "a=b;c [d]",
        " 先頭の空白",
        "末尾の空白 ",
        "\t<td>",
        "</td>\t",
        " ",
        "\"囲み\"",
        "'囲み'",
        "\"\"",
        "\"\"\"",
        std::string(2047, 'x'),
        std::string(2045, 'x') + "あ",  // 2047 bytes, a two-byte character last
        Repeat("あ", 1023),
        " " + std::string(2045, 'x'),   // quoted: 2046 bytes at most
        " " + std::string(2046, 'x'),
        std::string(2048, 'x'),
        std::string(2046, 'x') + "あ",
        "a\r\nb",
        "a\nb",
    };
    std::vector<ListRow> rows;
    // The title must not be "-", or the save would drop the value as a separator's field.
    for (const std::string& v : values) rows.push_back({"t", v});
    {
        IniProfile ini;
        SaveList(ini, UserTagSection, rows, 0);
    }
    const IniProfile ini;
    const LoadedList back = LoadList(ini, UserTagSection);
    // The loop indexes the rows read by the rows written, so a short list has to end the test
    // here.
    ASSERT_EQ(back.Rows.size(), rows.size());
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const std::string& v = rows[n][1];
        // The insertion reads the template on its own path; both agree.
        EXPECT_EQ(ReadUserTagTemplate(static_cast<int>(n)), back.Rows[n][1]) << n;
        // Compares two truths: a value comes back unchanged exactly when the check finds no fault.
        // A check that is too strict fails this as surely as one that is too lax.
        EXPECT_EQ(back.Rows[n][1] == v, CheckStorableValue(v) == ValueFault::None) << n << " [" << v.substr(0, 40) << "]";
    }
}

TEST_F(OptionListsWin, FilesWrittenBeforeReadAsTheyDid) {
    // Nothing here was written by SaveList. Reading trims the blanks around a value and then takes
    // off one pair of equal quotes: 'x' becomes x, and three double quotes leave one. The "-" row
    // keeps its field, since the separator rule is applied on saving, not on loading.
    const char text[] = "[UserTag]\r\nItemCount=3\r\nTitle0= 見出し \r\nTag0=\"<h1>%SELSTR%</h1>\"\r\n"
                        "Title1=a\r\nTag1='x'\r\nTitle2=-\r\nTag2=\"\"\"\r\n";
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    // One byte less than the array, to leave out the terminating zero.
    WriteFile(f, text, sizeof text - 1, &written, nullptr);
    CloseHandle(f);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    const IniProfile ini;
    EXPECT_EQ(LoadList(ini, UserTagSection).Rows,
              (std::vector<ListRow>{{"見出し", "<h1>%SELSTR%</h1>"}, {"a", "x"}, {"-", "\""}}));
}

TEST_F(OptionListsWin, ToolFieldsAndSeparatorsThroughTheFile) {
    {
        IniProfile ini;
        ini.WriteString("Tools", "Title3", "stray");
        // The first Param starts with a quote but ends in "d", so it needs no quoting. The second
        // row is a separator, and its three other fields are written empty.
        SaveList(ini, ToolsSection, {{"整形", "C:\\tools\\fmt.exe", "\"%f\" /d %d", "C:\\作業"}, {"-", "x.exe", "p", "d"}}, 0);
    }
    const ToolEntry tool = ReadToolEntry(0);
    EXPECT_EQ(tool.Title, "整形");
    EXPECT_EQ(tool.File, "C:\\tools\\fmt.exe");
    EXPECT_EQ(tool.Param, "\"%f\" /d %d");
    EXPECT_EQ(tool.TmpDir, "C:\\作業");
    {
        const IniProfile ini;
        const LoadedList back = LoadList(ini, ToolsSection);
        EXPECT_EQ(back.CountAtLoad, 2);
        EXPECT_EQ(back.Rows[1], (ListRow{"-", "", "", ""}));
        EXPECT_EQ(ini.ReadString("Tools", "Title3", ""), "stray");  // no count at load: not erased
    }
    {
        IniProfile ini;
        // Passing the count of 2 erases the section, and with it the Title3 that survived the
        // first save.
        SaveList(ini, ToolsSection, {}, 2);
    }
    char buffer[4096] = {};
    const DWORD n = GetPrivateProfileSectionA("Tools", buffer, sizeof buffer, path.c_str());
    // The function returns the entries with a zero behind each one, and n counts that zero: 11
    // characters of "ItemCount=0" and 1 make 12. Building the string with n keeps the zero in the
    // comparison.
    EXPECT_EQ(std::string(buffer, n), std::string("ItemCount=0\0", 12));
}

}  // namespace
