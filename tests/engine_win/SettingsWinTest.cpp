// The settings file through the real profile functions, and the registry look-ups.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "classlib/IniFiles.h"
#include "engine/HtmlFunc.h"
#include "engine/OsName.h"
#include "engine/ProfileSections.h"
#include "engine/Winplace.h"

namespace {

// Binary mode keeps the line ends as they are in the file, which the byte comparisons rely on. A
// missing file gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Drops the profile functions' cached copy, so a file changed or removed behind
// their back is read anew.
void ForgetProfile(const std::string& path) { WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str()); }

// Replaces the whole file. The temporary stream is closed before the cache is dropped, so the next
// profile read sees the new bytes.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ForgetProfile(path);
}

void RemoveFile(const std::string& path) {
    // Windows refuses to delete a read-only file, so the attribute is cleared first. When there is
    // no file these calls fail, and that is ignored.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
    ForgetProfile(path);
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Strips the carriage returns and leaves out blank lines, so a comparison does not depend on empty
// lines between sections.
std::vector<std::string> NonEmptyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// Gives each variable the zero value of its type, not its default, so that a default seen later
// must have been set by a load.
void ResetSettings() {
    for (auto keys : {OptionKeys(), SystemKeys()})
        for (const auto& k : keys) std::visit([](auto* v) { *v = {}; }, k.Var);
}

// Each test begins without a settings file and with cleared variables. Both are shared by the
// whole program, so they are also cleaned up afterwards.
class SettingsWin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), 932u) << "the tests need the Japanese ANSI code page";
        RemoveFile(path);
        ResetSettings();
    }
    void TearDown() override {
        RemoveFile(path);
        ResetSettings();
    }
    MainFormPlacement Load() {
        MainFormPlacement form;
        // 77 is a marker that shows whether a load has touched the height.
        form.FormHeight = 77;
        LoadSettings(form);
        return form;
    }
    const std::string path = SettingsFileName();
};

TEST_F(SettingsWin, FileSitsBesideTheExecutable) {
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string want = exe;
    // The extension is replaced, not appended: everything from the last dot on gives way to
    // ".INI".
    want = want.substr(0, want.rfind('.')) + ".INI";
    EXPECT_EQ(path, want);
}

TEST_F(SettingsWin, NoFileGivesEveryDefault) {
    const MainFormPlacement form = Load();
    EXPECT_EQ(form.Width, 617);
    EXPECT_TRUE(form.Maximized);
    EXPECT_EQ(form.FormHeight, 77);
    EXPECT_EQ(HasamiTime, 100);
    EXPECT_TRUE(PasteHasamiOff);
    EXPECT_TRUE(CursorBak);
    EXPECT_EQ(PMIti_OuterTools, 2);
    EXPECT_EQ(NoMenuBar, NoMenuBarDefault);
    char windowsDir[256] = {};
    GetWindowsDirectoryA(windowsDir, sizeof windowsDir);
    EXPECT_EQ(EditorFile, std::string(windowsDir) + "\\NOTEPAD.EXE");
    EXPECT_EQ(EditorWindowClass, "Notepad");  // Wine reports the NT family
    // The path differs from machine to machine, so it is compared with a fresh look-up instead of
    // a fixed text.
    EXPECT_EQ(IeFile, GetIExplorePath());
    EXPECT_EQ(NnFile, "");
    EXPECT_FALSE(FileExists(path));  // reading creates nothing
}

TEST_F(SettingsWin, FirstSaveCreatesEveryKeyInOrder) {
    // Puts the defaults into the variables, which the save below then writes out.
    Load();
    MainFormPlacement form;
    form.Width = 700;
    form.Top = 10;
    form.Left = -4;
    SaveSettings(form);

    std::vector<std::string> want{"[TPlZorveMain]", "WindowWidth=700", "WindowTop=10", "WindowLeft=-4", "WindowMax=0",
                                  "[Option]"};
    // The expected lines are built from the table and the current variables, so the test follows
    // the table's order by itself. Strings are taken as they are, which holds while none of the
    // defaults needs quotes.
    for (const auto& k : OptionKeys()) {
        std::string v = std::visit(
            [](auto* var) -> std::string {
                if constexpr (std::is_same_v<decltype(var), std::string*>)
                    return *var;
                else if constexpr (std::is_same_v<decltype(var), bool*>)
                    return *var ? "1" : "0";
                else
                    return std::to_string(*var);
            },
            k.Var);
        want.push_back(std::string(k.Key) + "=" + v);
    }
    want.insert(want.end(), {"[System]", "FileNameInsDir=", "UrlInsDir=", "TextInsDir=", "HtmlOpenDir="});
    // Compares the complete list of lines, so an extra key or section fails as well as a missing
    // one.
    EXPECT_EQ(NonEmptyLines(ReadBytes(path)), want);
}

TEST_F(SettingsWin, StoredValuesDecode) {
    struct Case {
        const char* option;  // one line of section Option
        std::function<bool()> holds;
    };
    // The hexadecimal "$1F4" is 256 + 240 + 4 = 500, while "abc" falls back to 100. An IeFile that
    // is present but empty stays empty and is not filled from the look-up.
    const Case cases[] = {
        {"WindowOnTop=2", [] { return WindowOnTop; }},
        {"HasamiMode=-1", [] { return HasamiMode; }},
        {"MenuImg=0x1", [] { return MenuImg; }},
        {"CursorBak=0", [] { return !CursorBak; }},
        {"HasamiTime=abc", [] { return HasamiTime == 100; }},
        {"HasamiTime=0x64", [] { return HasamiTime == 100; }},
        {"HasamiTime=$1F4", [] { return HasamiTime == 500; }},
        {"IeFile=", [] { return IeFile.empty(); }},
        {"Public_Dir=C:\\ソース\\表", [] { return Public_Dir == "C:\\ソース\\表"; }},
    };
    for (const auto& c : cases) {
        // The file is replaced for each case, so the option under test is the sole key in it.
        WriteBytes(path, std::string("[option]\r\n") + c.option + "\r\n");  // names match without regard to case
        Load();
        EXPECT_TRUE(c.holds()) << c.option;
    }
}

TEST_F(SettingsWin, MaximisedSaveKeepsTheNormalBounds) {
    MainFormPlacement form;
    form.Width = 700;
    form.Top = 10;
    form.Left = 20;
    SaveSettings(form);
    // These are the bounds of the maximised window. If the second save wrote them, the load below
    // would give 1280 and 0 instead of 700 and 10.
    form.Width = 1280;
    form.Top = 0;
    form.Maximized = true;
    SaveSettings(form);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("TPlZorveMain", "WindowMax", -1, path.c_str())), 1);

    const MainFormPlacement next = Load();
    EXPECT_EQ(next.Width, 700);
    EXPECT_EQ(next.Top, 10);
    EXPECT_EQ(next.Left, 20);
    EXPECT_TRUE(next.Maximized);
}

TEST_F(SettingsWin, ApplicationBarLeavesThePlacementAlone) {
    MainFormPlacement form;
    form.AppbarActive = true;
    // There is no file yet, so a placement section found afterwards could only come from this
    // save.
    SaveSettings(form);
    const std::string text = ReadBytes(path);
    EXPECT_EQ(text.find("[TPlZorveMain]"), std::string::npos);
    EXPECT_NE(text.find("[Option]"), std::string::npos);
}

TEST_F(SettingsWin, OnlyTheWindowSectionGivesFormHeight) {
    WriteBytes(path, "[Window]\r\nFormHeight=123\r\n");
    EXPECT_EQ(Load().FormHeight, 123);
    // This form does not carry the height of 123, and the stored value has to outlast the save all
    // the same.
    SaveSettings(MainFormPlacement{});
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("Window", "FormHeight", -1, path.c_str())), 123);  // never written
}

TEST_F(SettingsWin, LongValuesAreCut) {
    {
        IniProfile ini;
        ini.WriteString("UserTag", "Tag0", std::string(3000, 'a'));
        std::string sjis;
        for (int i = 0; i < 1500; ++i) sjis += "表";
        ini.WriteString("UserTag", "Tag1", sjis);
    }
    // A read returns at most 2047 bytes, so 953 of the 3000 are lost.
    EXPECT_EQ(ReadUserTagTemplate(0), std::string(2047, 'a'));
    // A cut inside a two-byte character leaves no lone lead byte behind.
    const std::string cut = ReadUserTagTemplate(1);
    // 2047 bytes hold 1023 whole characters, 2046 bytes, and the first half of the next. That half
    // is dropped, so the length is even.
    EXPECT_EQ(cut.size(), 2046u);
    // The 5 steps over "Tag1=", so the result is compared with the bytes in the file themselves.
    EXPECT_EQ(cut, ReadBytes(path).substr(ReadBytes(path).find("Tag1=") + 5, cut.size()));
}

TEST_F(SettingsWin, ReadOnlyFileRaisesTheWriteError) {
    WriteBytes(path, "[Option]\r\nHasamiTime=300\r\n");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    ForgetProfile(path);
    // Run as root, Wine still lets a read-only file be written; a handle that
    // shares no writing keeps it unwritable there as well.
    HANDLE lock = INVALID_HANDLE_VALUE;
    // Tries whether the file can be opened for writing in spite of its attribute. The lock is
    // needed only if it can.
    if (HANDLE probe = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
        probe != INVALID_HANDLE_VALUE) {
        // The probe has to be closed first: the lock allows others to read only, and opening it
        // would fail while a handle with write access is still open.
        CloseHandle(probe);
        lock = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    try {
        SaveSettings(MainFormPlacement{});
        // Reached only when the save returns normally, which would mean that the failed write went
        // unreported.
        ADD_FAILURE() << "no error";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), path + " に書き込めません");
    }
    // The lock and the attribute must go before the test ends, or the file could not be deleted
    // for the next one.
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ForgetProfile(path);
    // The refused save must leave the old contents whole, with no part of the new settings in
    // them.
    EXPECT_EQ(NonEmptyLines(ReadBytes(path)), (std::vector<std::string>{"[Option]", "HasamiTime=300"}));
}

TEST_F(SettingsWin, ListSectionsThroughTheFile) {
    {
        IniProfile ini;
        ini.WriteString("UserTag", "Title7", "stray");
        // With a count of 0 at load nothing is erased, so Title7 stays in the file beside the two
        // new rows.
        WriteListSection(ini, UserTagSection, {{"見出し", "<h1>%SELSTR%</h1>"}, {"-", ""}}, 0);
    }
    EXPECT_EQ(ReadUserTagTemplate(0), "<h1>%SELSTR%</h1>");
    // Entry 7 has a title but no tag, so its template is empty.
    EXPECT_EQ(ReadUserTagTemplate(7), "");
    {
        const IniProfile ini;
        EXPECT_EQ(ReadListSection(ini, UserTagSection),
                  (std::vector<ListRow>{{"見出し", "<h1>%SELSTR%</h1>"}, {"-", ""}}));
    }
    {
        IniProfile ini;
        // The count of 2 makes the writer erase the section, which takes Title7 along.
        WriteListSection(ini, UserTagSection, {}, 2);
    }
    EXPECT_EQ(NonEmptyLines(ReadBytes(path)), (std::vector<std::string>{"[UserTag]", "ItemCount=0"}));
}

TEST_F(SettingsWin, AppbarOptionsReadEarly) {
    // Runs without a full load before it and without a file, so both variables must get their
    // defaults from this call alone.
    LoadAppbarOptions();
    EXPECT_FALSE(Appbar);
    EXPECT_EQ(NoMenuBar, NoMenuBarDefault);
    WriteBytes(path, "[Option]\r\nAppbar=1\r\nNoMenuBar=0\r\n");
    LoadAppbarOptions();
    EXPECT_TRUE(Appbar);
    EXPECT_FALSE(NoMenuBar);
}

// ---- The section-at-a-time profile against key-by-key access --------------

// Every settings variable as text, for comparing two loads.
std::vector<std::string> SettingsState(const MainFormPlacement& form) {
    // The key's name goes in front of each value, so a failed comparison shows which setting
    // differs. The FormHeight is included although a save does not write it.
    std::vector<std::string> state{std::to_string(form.Width), std::to_string(form.Top), std::to_string(form.Left),
                                   std::to_string(form.Maximized), std::to_string(form.FormHeight)};
    for (auto keys : {OptionKeys(), SystemKeys()})
        for (const auto& k : keys)
            std::visit(
                [&](auto* v) {
                    if constexpr (std::is_same_v<decltype(v), std::string*>)
                        state.push_back(k.Key + ("=" + *v));
                    else
                        state.push_back(k.Key + ("=" + std::to_string(*v)));
                },
                k.Var);
    return state;
}

// Takes the real directory, system name and look-ups. The caller builds it once and passes it to
// each load, so differences between loads cannot come from here.
SettingsEnvironment TestEnvironment() {
    char windowsDir[256] = {};
    GetWindowsDirectoryA(windowsDir, sizeof windowsDir);
    return {windowsDir, GetOsName(), GetIExplorePath, GetNetscapePath};
}

// Files as the program writes them and as a user may have edited them: what the
// load gives and the bytes the save leaves must not depend on the profile used.
TEST_F(SettingsWin, SectionProfileReadsAndWritesAsKeyByKey) {
    // The file a save of the defaults writes.
    Load();
    SaveSettings(MainFormPlacement{});
    const std::string saved = ReadBytes(path);
    // Gives a copy of the saved file with the first match of a text replaced. A text ending in "="
    // puts the new value in front of whatever is stored there. If the text is missing the test
    // fails, but goes on with the unchanged copy.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = saved;
        const std::size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string file;  // "<none>": no file
        // Runs after the load and before the save, in the place of a user's change. By default it
        // does nothing.
        std::function<void(MainFormPlacement&)> change = [](MainFormPlacement&) {};
    };
    // Some entries alter the file, others the variables after loading. The edited files test what
    // the profile functions tolerate: quotes, blanks, other letter case, a key given twice, a line
    // without "=" and a comment.
    const Case cases[] = {
        {"no file", "<none>"},
        {"as saved, unchanged", saved},
        {"as saved, one option changed", saved, [](MainFormPlacement&) { HasamiTime = 250; }},
        {"as saved, the window moved", saved, [](MainFormPlacement& f) { f.Left = 33; }},
        {"as saved, maximised", saved, [](MainFormPlacement& f) { f.Maximized = true; }},
        {"quoted value", with("EditorCmdLine=", "EditorCmdLine=\"\"")},
        {"quoted number", with("HasamiTime=100", "HasamiTime=\"100\"")},
        {"blanks around the equals sign", with("HasamiTime=100", "HasamiTime = 100 ")},
        {"key in other case", with("HasamiTime=100", "hasamitime=100")},
        {"section in other case", with("[Option]", "[option]")},
        {"key twice", with("HasamiTime=100", "HasamiTime=100\r\nHasamiTime=200")},
        {"key without a value", with("HasamiTime=100", "HasamiTime")},
        {"comment and an unknown key", with("[Option]\r\n", "[Option]\r\n; note\r\nUnknown=5\r\n")},
        {"Japanese value", with("Public_Dir=", "Public_Dir=C:\\ソース\\表")},
        {"key missing", with("MenuImg=1\r\n", "")},
        {"section missing", saved.substr(0, saved.find("[System]"))},
        {"tab in a value", with("EditorCmdLine=", "EditorCmdLine=a\tb")},
    };
    const SettingsEnvironment env = TestEnvironment();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the case's file. It runs before each save and each compared load, since a save
        // changes the file and the other profile must start from the same bytes.
        auto place = [&] {
            if (c.file == "<none>")
                RemoveFile(path);
            else
                WriteBytes(path, c.file);
        };
        // The loads.
        MainFormPlacement byKey, bySection;
        byKey.FormHeight = bySection.FormHeight = 77;
        place();
        ResetSettings();
        LoadSettingsSection(IniProfile(), byKey, env);
        // Kept as text, because the second load overwrites the same global variables.
        const std::vector<std::string> stateByKey = SettingsState(byKey);
        ResetSettings();
        LoadSettingsSection(SectionProfile(), bySection, env);
        EXPECT_EQ(SettingsState(bySection), stateByKey);

        // The saves, from the same variables.
        c.change(byKey);
        const std::vector<std::string> before = SettingsState(byKey);
        place();
        {
            // The block destroys the profile before the file is read, so that its work is finished
            // by then. The section-wise save below does the same.
            IniProfile ini;
            SaveSettingsSection(ini, byKey);
        }
        const std::string bytesByKey = ReadBytes(path);
        place();
        // Builds the starting point of the second save anew with the key-by-key profile, so a
        // mistake in the section-wise load cannot disturb the comparison of the saves.
        ResetSettings();
        MainFormPlacement again;
        again.FormHeight = 77;
        LoadSettingsSection(IniProfile(), again, env);
        c.change(again);
        // The byte comparison means something only if both saves start from equal settings, so a
        // difference here ends the test.
        ASSERT_EQ(SettingsState(again), before);
        place();
        {
            SectionProfile ini;
            SaveSettingsSection(ini, again);
        }
        ForgetProfile(path);
        // Compares bytes rather than values, so the place of keys, their letter case, comments and
        // blank lines have to agree too.
        EXPECT_EQ(ReadBytes(path), bytesByKey);
    }
}

TEST_F(SettingsWin, OsNameUnderWine) { EXPECT_EQ(GetOsName(), "WinNT"); }

// ---- Registry -------------------------------------------------------------

const char* const kNetscapeKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Netscape.exe";

// Works on the machine's own registry key, so it needs the right to write there. The key is
// deleted on both sides of a test; when it does not exist the deletion fails, which does no harm.
class AppPaths : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteKeyA(HKEY_LOCAL_MACHINE, kNetscapeKey); }
    void TearDown() override { RegDeleteKeyA(HKEY_LOCAL_MACHINE, kNetscapeKey); }
    // Sets the key's unnamed value, creating the key if needed. Type, bytes and size are passed on
    // unchecked, so a test can store odd values. A failed ASSERT leaves just this helper, not the
    // test that called it.
    void SetDefault(DWORD type, const void* data, DWORD size) {
        HKEY key{};
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kNetscapeKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, nullptr, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }
};

TEST_F(AppPaths, InternetExplorerOfThePrefix) {
    const std::string ie = GetIExplorePath();
    // "iexplore.exe" has 12 characters. A shorter path would make size() - 12 wrap round to a huge
    // position, so the test ends here first.
    ASSERT_GE(ie.size(), 12u);
    EXPECT_EQ(AsciiLowerCase(ie.substr(ie.size() - 12)), "iexplore.exe");
}

TEST_F(AppPaths, MissingKeyAndTheValueKinds) {
    EXPECT_EQ(GetNetscapePath(), "");

    const char path[] = "C:\\Program Files\\ネットスケープ\\netscape.exe";
    // sizeof includes the terminating zero, which is stored with the string but must not show up
    // in the path returned.
    SetDefault(REG_SZ, path, sizeof path);
    EXPECT_EQ(GetNetscapePath(), path);

    const char expand[] = "%ProgramFiles%\\nn.exe";
    SetDefault(REG_EXPAND_SZ, expand, sizeof expand);
    EXPECT_EQ(GetNetscapePath(), expand);  // not expanded

    // A size of 0 stores a string without even its terminating zero. The reader must not count on
    // finding one.
    SetDefault(REG_SZ, "", 0);
    EXPECT_EQ(GetNetscapePath(), "");

    const DWORD number = 5;
    SetDefault(REG_DWORD, &number, sizeof number);
    EXPECT_EQ(GetNetscapePath(), "");  // not a string value
}

}  // namespace
