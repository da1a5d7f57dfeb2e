// The settings file's keys, encodings, placement rules and list sections, over
// an in-memory profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "MemProfile.h"
#include "engine/SettingsFile.h"

namespace {

// The settings are global variables, reached through the pointers in the two key tables. Each one
// gets the zero value of its type, not its default in the file, so HasamiTime becomes 0 and a
// later 100 must come from a load.
void ResetSettings() {
    for (auto keys : {OptionKeys(), SystemKeys()})
        for (const auto& k : keys) std::visit([](auto* v) { *v = {}; }, k.Var);
}

// Each test gets a new fixture and with it an empty profile, but the settings outlive the fixture.
// They are therefore reset on both sides of a test.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { ResetSettings(); }
    void TearDown() override { ResetSettings(); }

    // The two look-ups stand in for the registry: the first finds a path, the second finds
    // nothing. They count their calls through the captured fixture, so the returned environment
    // must not outlive it.
    SettingsEnvironment Env(const std::string& os = "WinNT") {
        return {"C:\\WINDOWS", os,
                [this] {
                    ++ieLookups;
                    return std::string("C:\\Program Files\\Internet Explorer\\iexplore.exe");
                },
                [this] {
                    ++nnLookups;
                    return std::string();
                }};
    }
    MainFormPlacement Load(const std::string& os = "WinNT") {
        MainFormPlacement form;
        // 99 is a marker: it survives a load unless the profile holds FormHeight.
        form.FormHeight = 99;
        LoadSettingsSection(ini, form, Env(os));
        return form;
    }
    std::vector<std::string> KeysOf(const std::string& section) const {
        std::vector<std::string> out;
        if (auto* s = ini.FindSection(section))
            for (auto& kv : s->keys) out.push_back(kv.first);
        return out;
    }

    MemProfile ini;
    int ieLookups = 0;
    int nnLookups = 0;
};

TEST_F(SettingsFile, TablesHoldEveryKeyOnceInFileOrder) {
    // The indexes below depend on these sizes, so a wrong size ends the test before an element is
    // touched.
    ASSERT_EQ(OptionKeys().size(), 61u);
    ASSERT_EQ(SystemKeys().size(), 4u);
    EXPECT_STREQ(OptionKeys().front().Key, "WindowOnTop");
    EXPECT_STREQ(OptionKeys()[27].Key, "NoMenuBar");
    EXPECT_STREQ(OptionKeys()[58].Key, "EditorWindowClass");
    EXPECT_STREQ(OptionKeys().back().Key, "NnFile");
    EXPECT_STREQ(SystemKeys().back().Key, "HtmlOpenDir");
    // One map serves both tables, and the names are lower-cased first because the profile finds
    // keys without regard to case. Two names that differ just in case would reach the same entry.
    std::map<std::string, int> seen;
    for (auto keys : {OptionKeys(), SystemKeys()})
        for (const auto& k : keys) EXPECT_EQ(seen[AsciiLowerCase(k.Key)]++, 0) << k.Key;
}

TEST_F(SettingsFile, MissingFileGivesEveryDefault) {
    const MainFormPlacement form = Load();
    EXPECT_EQ(form.Width, 617);
    EXPECT_EQ(form.Top, 0);
    EXPECT_EQ(form.Left, 0);
    EXPECT_TRUE(form.Maximized);
    EXPECT_EQ(form.FormHeight, 99);  // the caller's height stays

    EXPECT_FALSE(WindowOnTop);
    EXPECT_FALSE(HasamiMode);
    EXPECT_TRUE(PasteHasamiOff);
    EXPECT_TRUE(CursorBak);
    EXPECT_EQ(SendMessage, 0);
    EXPECT_TRUE(KeyUpPaste);
    EXPECT_EQ(HasamiTime, 100);
    EXPECT_EQ(AutoActive_Margin, 100);
    EXPECT_TRUE(SplashWindow);
    EXPECT_EQ(PMHotKey, "");
    EXPECT_FALSE(Appbar);
    EXPECT_EQ(NoMenuBar, NoMenuBarDefault);
    EXPECT_TRUE(MenuImg);
    EXPECT_EQ(PMIti_S, 0);
    EXPECT_EQ(PMIti_A, 1);
    EXPECT_EQ(PMIti_Tool, 0);
    EXPECT_EQ(PMIti_OuterTools, 2);
    EXPECT_TRUE(SoutaiPathIns);
    // The path is built from the Windows directory in the environment, here "C:\WINDOWS".
    EXPECT_EQ(EditorFile, "C:\\WINDOWS\\NOTEPAD.EXE");
    EXPECT_TRUE(EditorWindowMax);
    EXPECT_EQ(EditorWindowClass, "Notepad");
    EXPECT_EQ(IeFile, "C:\\Program Files\\Internet Explorer\\iexplore.exe");
    EXPECT_EQ(NnFile, "");
    EXPECT_EQ(HtmlOpenDir, "");
    // 4 placement keys, 61 options, 4 folders, FormHeight.
    EXPECT_EQ(ini.reads.size(), 70u);
    // The height is read after the options and folders, apart from the four other placement keys.
    EXPECT_EQ(ini.reads.back(), "Window/FormHeight");
}

struct EncodingCase {
    const char* key;
    const char* stored;
    int want;  // bools as 0/1
};

TEST_F(SettingsFile, EncodingsOfStoredValues) {
    // A number other than 0 makes a bool true, so "2" and "-1" count as set. Text that is not a
    // number as a whole gives the key's default: "12abc" gives 100, not 12. Both "0x" and "$"
    // start a hexadecimal number; "0X1F" is 16 + 15 = 31, which tells it apart from the default of
    // 100.
    const EncodingCase cases[] = {
        {"WindowOnTop", "2", 1},   {"HasamiMode", "-1", 1},  {"MenuImg", "0x1", 1},
        {"CursorBak", "0", 0},     {"CursorBak", "abc", 1},  {"PasteHasamiOff", "", 1},
        {"KeyUpPaste", "$0", 0},   {"HasamiTime", "abc", 100}, {"HasamiTime", "0x64", 100},
        {"HasamiTime", "$64", 100}, {"HasamiTime", " 250", 250}, {"HasamiTime", "-5", -5},
        {"HasamiTime", "12abc", 100}, {"HasamiTime", "", 100}, {"HasamiTime", "0X1F", 31},
        {"PMIti_A", "5", 5},       {"SendMessage", "99999", 99999},
    };
    for (const auto& c : cases) {
        // Without this the keys of earlier cases would stay stored and be loaded again.
        ini.sections.clear();
        ini.Set("option", c.key, c.stored);  // section names match without regard to case
        Load();
        // No case wants -1000, so a key name that is not in the table fails the comparison instead
        // of passing unnoticed.
        int got = -1000;
        for (const auto& k : OptionKeys())
            if (std::string(k.Key) == c.key)
                std::visit(
                    [&](auto* v) {
                        // The visitor is compiled for each pointer type in the variant. The test
                        // at compile time leaves out strings, which have no cast to int.
                        if constexpr (!std::is_same_v<decltype(v), std::string*>) got = static_cast<int>(*v);
                    },
                    k.Var);
        EXPECT_EQ(got, c.want) << c.key << "=" << c.stored;
    }
}

TEST_F(SettingsFile, EncodingsWritten) {
    EXPECT_EQ(EncodeBool(true), "1");
    EXPECT_EQ(EncodeBool(false), "0");
    EXPECT_EQ(EncodeInt(-42), "-42");
    EXPECT_EQ(EncodeInt(0), "0");
}

TEST_F(SettingsFile, StringKeys) {
    ini.Set("Option", "IeFile", "");           // present and empty: not the registry path
    ini.Set("Option", "Public_Dir", "D:\\表\\");
    // Neither the section nor the key is spelled as in the table, and the value must still be
    // found.
    ini.Set("OPTION", "pmhotkey", "Ctrl+Alt+H");
    // In code page 932 the second byte of "ソ" has the value of a backslash, as has that of "表".
    // Code that walks the path byte by byte would take it for a separator.
    ini.Set("System", "HtmlOpenDir", "C:\\ソ");
    Load();
    EXPECT_EQ(IeFile, "");
    EXPECT_EQ(Public_Dir, "D:\\表\\");
    EXPECT_EQ(PMHotKey, "Ctrl+Alt+H");
    EXPECT_EQ(HtmlOpenDir, "C:\\ソ");
    EXPECT_EQ(ieLookups, 1);  // the look-ups run whether the key is present or not
    EXPECT_EQ(nnLookups, 1);
}

TEST_F(SettingsFile, PlacementAndFormHeightRead) {
    ini.Set("TPlZorveMain", "WindowWidth", "800");
    // A window may start above the screen's edge: the negative position is handed on as stored.
    ini.Set("TPlZorveMain", "WindowTop", "-20");
    ini.Set("TPlZorveMain", "WindowLeft", "30");
    ini.Set("TPlZorveMain", "WindowMax", "0");
    ini.Set("Window", "FormHeight", "120");
    const MainFormPlacement form = Load();
    EXPECT_EQ(form.Width, 800);
    EXPECT_EQ(form.Top, -20);
    EXPECT_EQ(form.Left, 30);
    EXPECT_FALSE(form.Maximized);
    EXPECT_EQ(form.FormHeight, 120);
}

TEST_F(SettingsFile, EditorWindowClassOnlyOnNt) {
    ini.Set("Option", "EditorWindowClass", "Hidemaru32Class");
    for (const char* os : {"Win95", "Win98", "Win3.1", ""}) {
        ini.reads.clear();
        // The reset has already emptied the variable. The "x" shows that the load itself clears it
        // on these systems rather than leaving it alone.
        EditorWindowClass = "x";
        Load(os);
        EXPECT_EQ(EditorWindowClass, "") << os;
        EXPECT_EQ(ini.reads.size(), 69u) << os;  // the key is not even read
    }
    // The next save writes it back empty.
    SaveSettingsSection(ini, MainFormPlacement{});
    EXPECT_EQ(ini.Find("Option", "EditorWindowClass"), "");

    // The save has just emptied the key, so it is stored again before the load that should read
    // it.
    ini.Set("Option", "EditorWindowClass", "Hidemaru32Class");
    Load("WinNT");
    EXPECT_EQ(EditorWindowClass, "Hidemaru32Class");
}

TEST_F(SettingsFile, FirstSaveWritesPlacementOptionsAndSystemInOrder) {
    // Fills the variables with the defaults first; straight after the reset a save would write
    // zeros and empty strings.
    Load();
    MainFormPlacement form;
    form.Width = 700;
    form.Top = 10;
    form.Left = 20;
    SaveSettingsSection(ini, form);

    ASSERT_EQ(ini.sections.size(), 3u);
    EXPECT_EQ(ini.sections[0].name, "TPlZorveMain");
    EXPECT_EQ(ini.sections[1].name, "Option");
    EXPECT_EQ(ini.sections[2].name, "System");
    // FormHeight is read from this section but not written, so saving does not create it.
    EXPECT_EQ(ini.FindSection("Window"), nullptr);
    EXPECT_EQ(KeysOf("TPlZorveMain"), (std::vector<std::string>{"WindowWidth", "WindowTop", "WindowLeft", "WindowMax"}));
    std::vector<std::string> want;
    for (const auto& k : OptionKeys()) want.push_back(k.Key);
    EXPECT_EQ(KeysOf("Option"), want);
    EXPECT_EQ(KeysOf("System"), (std::vector<std::string>{"FileNameInsDir", "UrlInsDir", "TextInsDir", "HtmlOpenDir"}));
    // 4 placement keys, 61 options and 4 folders make 69 writes.
    EXPECT_EQ(ini.writes.size(), 69u);
    EXPECT_EQ(ini.Find("TPlZorveMain", "WindowWidth"), "700");
    EXPECT_EQ(ini.Find("TPlZorveMain", "WindowMax"), "0");
    EXPECT_EQ(ini.Find("Option", "PasteHasamiOff"), "1");
    EXPECT_EQ(ini.Find("Option", "HasamiTime"), "100");
    EXPECT_EQ(ini.Find("Option", "EditorFile"), "C:\\WINDOWS\\NOTEPAD.EXE");
}

TEST_F(SettingsFile, MaximisedSaveWritesOnlyWindowMax) {
    ini.Set("TPlZorveMain", "WindowWidth", "800");
    ini.Set("TPlZorveMain", "WindowTop", "5");
    ini.Set("TPlZorveMain", "WindowLeft", "6");
    ini.Set("TPlZorveMain", "WindowMax", "0");
    MainFormPlacement form;
    form.Width = 1280;  // the maximised size is not kept
    form.Maximized = true;
    SaveSettingsSection(ini, form);
    EXPECT_EQ(ini.writes.front(), "TPlZorveMain/WindowMax=1");
    // WindowMax alone from the placement, then 61 options and 4 folders: 66 writes. Width, Top and
    // Left are left out, so 1280 does not replace the stored 800.
    EXPECT_EQ(ini.writes.size(), 66u);

    // The next start gets the earlier normal bounds, then maximises.
    const MainFormPlacement next = Load();
    EXPECT_EQ(next.Width, 800);
    EXPECT_EQ(next.Top, 5);
    EXPECT_EQ(next.Left, 6);
    EXPECT_TRUE(next.Maximized);
}

TEST_F(SettingsFile, ApplicationBarLeavesPlacementAlone) {
    ini.Set("TPlZorveMain", "WindowWidth", "800");
    // An active application bar outranks the maximised state: in both rounds not even WindowMax is
    // written.
    for (bool zoomed : {false, true}) {
        ini.writes.clear();
        MainFormPlacement form;
        form.AppbarActive = true;
        form.Maximized = zoomed;
        // A width of 1 would show at once if it replaced the stored 800.
        form.Width = 1;
        SaveSettingsSection(ini, form);
        // 61 options and 4 folders, with nothing from the placement.
        EXPECT_EQ(ini.writes.size(), 65u);
        EXPECT_EQ(ini.writes.front().rfind("Option/WindowOnTop=", 0), 0u);
        EXPECT_EQ(KeysOf("TPlZorveMain"), (std::vector<std::string>{"WindowWidth"}));
        EXPECT_EQ(ini.Find("TPlZorveMain", "WindowWidth"), "800");
    }
}

TEST_F(SettingsFile, PlacementSectionIsNamedAfterTheClass) {
    MainFormPlacement form;
    // The class name serves as the section name. The other tests leave it alone and so get
    // "TPlZorveMain".
    form.ClassName = "TOtherForm";
    SaveSettingsSection(ini, form);
    EXPECT_NE(ini.FindSection("TOtherForm"), nullptr);
    EXPECT_EQ(ini.FindSection("TPlZorveMain"), nullptr);
}

TEST_F(SettingsFile, SaveAndLoadRoundTrip) {
    Load();
    HasamiMode = true;
    // False differs from the default of true, so a key lost in the save would come back as true.
    PasteHasamiOff = false;
    HasamiTime = 250;
    SendKey_Paste = 3;
    PMHotKey_S = "Shift+Ctrl+F1";
    Public_Dir = "C:\\表示\\";
    EditorWindowClass = "TeraPadClass";
    TextInsDir = "D:\\ソース";
    SaveSettingsSection(ini, MainFormPlacement{});
    // Wipes the variables, so that what the second load leaves in them can only come from the
    // profile or the defaults.
    ResetSettings();
    Load();
    EXPECT_TRUE(HasamiMode);
    EXPECT_FALSE(PasteHasamiOff);
    EXPECT_EQ(HasamiTime, 250);
    EXPECT_EQ(SendKey_Paste, 3);
    EXPECT_EQ(PMHotKey_S, "Shift+Ctrl+F1");
    EXPECT_EQ(Public_Dir, "C:\\表示\\");
    EXPECT_EQ(EditorWindowClass, "TeraPadClass");
    EXPECT_EQ(TextInsDir, "D:\\ソース");
}

// The options dialog takes these strings as typed; the profile functions would
// drop enclosing quotes and end blanks on the next start.
TEST_F(SettingsFile, OptionStringsAreQuotedWhereAReadWouldChangeThem) {
    // Each entry is a variable, the value typed into it and the text expected in the file. Quotes
    // inside a value or at one end need no protection; a matching pair around it, or a blank at an
    // end, does.
    const std::pair<std::string*, std::pair<std::string, std::string>> cases[] = {
        {&EditorCmdLine, {"\"%f\"", "\"\"%f\"\""}},
        {&EditorFile, {"C:\\ed.exe", "C:\\ed.exe"}},
        {&IeFile, {" C:\\ie.exe ", "\" C:\\ie.exe \""}},
        {&NnFile, {"'C:\\nn.exe'", "\"'C:\\nn.exe'\""}},
        {&Public_Dir, {"C:\\site \"a\"", "C:\\site \"a\""}},
        {&EditorWindowClass, {"", ""}},
        {&PMHotKey, {"Ctrl+Alt+H", "Ctrl+Alt+H"}},
    };
    for (const auto& [var, values] : cases) *var = values.first;
    SaveSettingsSection(ini, MainFormPlacement{});
    for (const auto& [var, values] : cases) {
        // The table leads from key to variable, so the key's name is found by comparing addresses.
        // get_if gives null for bool and int entries, and the && then stops before the pointer is
        // followed.
        const auto key = std::find_if(OptionKeys().begin(), OptionKeys().end(), [&](const SettingKey& k) {
            return std::get_if<std::string*>(&k.Var) && *std::get_if<std::string*>(&k.Var) == var;
        });
        ASSERT_NE(key, OptionKeys().end());
        EXPECT_EQ(ini.Find("Option", key->Key), values.second) << key->Key;
    }
}

TEST_F(SettingsFile, FailedWriteStopsTheSaveAtThatKey) {
    // The failing write is counted too: four placement keys, WindowOnTop as the fifth and
    // HasamiMode as the sixth.
    ini.failAtWrite = 6;  // the placement's four keys, then WindowOnTop and HasamiMode
    EXPECT_THROW(SaveSettingsSection(ini, MainFormPlacement{}), Exception);
    // The profile logs a write before it fails, so the refused key is the last entry. The
    // exception leaves the save at once, and PasteHasamiOff, the next key, is not tried.
    ASSERT_EQ(ini.writes.size(), 6u);
    EXPECT_EQ(ini.writes.back(), "Option/HasamiMode=0");
    EXPECT_EQ(ini.Find("Option", "PasteHasamiOff"), std::nullopt);
}

TEST_F(SettingsFile, ListSectionsRead) {
    ini.Set("UserTag", "ItemCount", "2");
    ini.Set("UserTag", "Title0", "見出し");
    ini.Set("UserTag", "Tag0", "<h1>%SELSTR%</h1>");
    ini.Set("UserTag", "Title1", "-");  // Tag1 missing
    ini.Set("UserTag", "Title2", "beyond the count");
    // The count decides how far the reader goes: Title2 is ignored, while the missing Tag1 within
    // the count becomes an empty field.
    EXPECT_EQ(ReadListSection(ini, UserTagSection),
              (std::vector<ListRow>{{"見出し", "<h1>%SELSTR%</h1>"}, {"-", ""}}));

    // Zero, a negative count and a count that is no number all mean no rows, even with Title0
    // present.
    for (const char* count : {"0", "-3", "abc"}) {
        ini.Set("Tools", "ItemCount", count);
        ini.Set("Tools", "Title0", "x");
        EXPECT_TRUE(ReadListSection(ini, ToolsSection).empty()) << count;
    }
    EXPECT_TRUE(ReadListSection(ini, ThroughWindowSection).empty());
    EXPECT_EQ(ListKey("Title", 10), "Title10");
}

TEST_F(SettingsFile, ListCountsAreCapped) {
    // A count from the file is cut to 1000, so an absurd number cannot make the reader build
    // billions of rows. "1000" passes unchanged and "1001" is the first to be cut.
    const std::pair<const char*, int> rows[] = {{"1000", 1000}, {"1001", 1000}, {"2147483647", 1000}, {"0x7FFFFFFF", 1000}};
    for (auto [count, want] : rows) {
        ini.Set("UserTag", "ItemCount", count);
        EXPECT_EQ(ReadListCount(ini, UserTagSection), want) << count;
    }
    // The last count stored was 0x7FFFFFFF. The section holds no rows, yet 1000 come back, since
    // missing keys read as empty fields.
    EXPECT_EQ(ReadListSection(ini, UserTagSection).size(), 1000u);
}

TEST_F(SettingsFile, ListSectionsWritten) {
    ini.Set("ThroughWindow", "ItemCount", "3");
    ini.Set("ThroughWindow", "Stray", "x");
    const std::vector<ListRow> rows{{"メモ帳", "Notepad"}, {"ie", "IEFrame"}};
    // The count of 3 at load makes the writer erase the section first, which also removes the key
    // "Stray" that belongs to no row.
    WriteListSection(ini, ThroughWindowSection, rows, 3);
    EXPECT_EQ(KeysOf("ThroughWindow"),
              (std::vector<std::string>{"ItemCount", "ItemName0", "ClassName0", "ItemName1", "ClassName1"}));
    EXPECT_EQ(ReadListSection(ini, ThroughWindowSection), rows);

    // A count of 0 at load erases nothing: stray keys stay, readers ignore them.
    ini.Set("Tools", "Title5", "stray");
    WriteListSection(ini, ToolsSection, {{"t", "f.exe", "%f", ""}}, 0);
    EXPECT_EQ(KeysOf("Tools"), (std::vector<std::string>{"Title5", "ItemCount", "Title0", "File0", "Param0", "TmpDir0"}));

    // Deleting every row writes ItemCount=0 into an erased section.
    WriteListSection(ini, ToolsSection, {}, 1);
    EXPECT_EQ(KeysOf("Tools"), (std::vector<std::string>{"ItemCount"}));
    EXPECT_EQ(ini.Find("Tools", "ItemCount"), "0");
}

}  // namespace
