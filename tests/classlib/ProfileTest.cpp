/*
 * Checks TIniFile against a real file in the temp folder: defaults for missing keys, Shift-JIS
 * text, the spellings of numbers and booleans, overlong values and failed writes. The fixture
 * hands out one fixed path and deletes the file before and after a test, so what one test wrote is
 * not meant to reach the next. Most tests write a value and read it back as text, which shows the
 * stored form as well as the converted one.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "classlib/IniFiles.h"

namespace {

std::string TempPath(const std::string& name) {
    char dir[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, dir);
    // GetTempPathA returns the folder with its trailing backslash, so the name is appended
    // directly.
    return std::string(dir) + name;
}

class Profile : public ::testing::Test {
protected:
    // "表" ends in the byte 0x5C: the path must survive the Shift-JIS round trip.
    void SetUp() override {
        path = TempPath("pz_設定表.ini");
        DeleteFileA(path.c_str());
    }
    void TearDown() override {
        // DeleteFileA refuses a read-only file, so the attribute is reset first.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
    }
    std::string path;
};

TEST_F(Profile, MissingFileReadsTheDefaults) {
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Option", "EditorFile", "既定"), "既定");
    EXPECT_EQ(ini.ReadInteger("Option", "HasamiTime", 100), 100);
    EXPECT_TRUE(ini.ReadBool("Option", "SplashWindow", true));
    EXPECT_EQ(ini.FileName(), path);
}

TEST_F(Profile, ShiftJisValuesAndNamesWithoutCase) {
    TIniFile ini(path);
    ini.WriteString("UserTag", "Title0", "見出し＆表ソ");
    ini.WriteString("Option", "EditorFile", "C:\\表\\ソフト\\notepad.exe");
    EXPECT_EQ(ini.ReadString("usertag", "TITLE0", ""), "見出し＆表ソ");
    // A second object reads while the first still exists, so the value has to be in the file by
    // then and not just held by the writer.
    EXPECT_EQ(TIniFile(path).ReadString("OPTION", "editorfile", ""), "C:\\表\\ソフト\\notepad.exe");
}

TEST_F(Profile, IntegersAndBooleans) {
    struct Case {
        const char* stored;
        int asInteger;  // default 100
        bool asBool;    // default false
    };
    // Any non-zero number counts as true, -1 and 2 included, and text that is not wholly a number
    // gives the default: "12abc" reads as 100, not 12. "0x64" is 100, the same as the integer
    // default, so "0x1" is the row that tells parsed hexadecimal from the fallback.
    const Case cases[] = {
        {"250", 250, true}, {"0x64", 100, true}, {"$FF", 255, true},  {"-1", -1, true}, {"2", 2, true},
        {"0x1", 1, true},   {"0", 0, false},     {"abc", 100, false}, {"", 100, false}, {"12abc", 100, false},
    };
    TIniFile ini(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ini.WriteString("Option", "Value", c.stored);
        EXPECT_EQ(ini.ReadInteger("Option", "Value", 100), c.asInteger);
        EXPECT_EQ(ini.ReadBool("Option", "Value", false), c.asBool);
    }
    ini.WriteBool("Option", "TrayIcon", true);
    ini.WriteBool("Option", "Appbar", false);
    ini.WriteInteger("Option", "FormHeight", -5);
    // Read as strings to pin the stored form: booleans are the digits 1 and 0, not words.
    EXPECT_EQ(ini.ReadString("Option", "TrayIcon", ""), "1");
    EXPECT_EQ(ini.ReadString("Option", "Appbar", ""), "0");
    EXPECT_EQ(ini.ReadString("Option", "FormHeight", ""), "-5");
}

TEST_F(Profile, LongValuesAreCutToWholeCharactersWithin2047Bytes) {
    TIniFile ini(path);
    ini.WriteString("UserTag", "Tag0", std::string(3000, 'a'));
    EXPECT_EQ(ini.ReadString("UserTag", "Tag0", ""), std::string(2047, 'a'));
    // The 2047th byte is the first half of "表": the whole character goes.
    std::string straddling = std::string(2046, 'b') + "表" + std::string(100, 'c');
    ini.WriteString("UserTag", "Tag1", straddling);
    std::string read = ini.ReadString("UserTag", "Tag1", "");
    EXPECT_EQ(read, std::string(2046, 'b'));
    // Exactly at the limit nothing is lost.
    std::string exact = std::string(2045, 'd') + "表";
    // 2045 single bytes and the two of the last character make exactly 2047.
    ini.WriteString("UserTag", "Tag2", exact);
    EXPECT_EQ(ini.ReadString("UserTag", "Tag2", ""), exact);
}

TEST_F(Profile, EraseSectionRemovesItsKeysOnly) {
    TIniFile ini(path);
    ini.WriteString("Tools", "Title0", "ツール");
    ini.WriteInteger("Tools", "ItemCount", 1);
    ini.WriteString("Option", "Appbar", "1");
    // The lower-case name must match the section written as "Tools".
    ini.EraseSection("tools");
    EXPECT_EQ(ini.ReadInteger("Tools", "ItemCount", 0), 0);
    EXPECT_EQ(ini.ReadString("Tools", "Title0", "-"), "-");
    EXPECT_EQ(ini.ReadString("Option", "Appbar", ""), "1");
    ini.WriteInteger("Tools", "ItemCount", 0);  // a list emptied in the options dialog
    EXPECT_EQ(ini.ReadString("Tools", "ItemCount", ""), "0");
}

TEST_F(Profile, FailedWriteRaisesTheErrorWithThePath) {
    // The folder does not exist, so no file can be created there and each kind of write has to
    // fail.
    const std::string missing = "C:\\pz_no_such_folder\\表\\PlZorve.INI";
    TIniFile ini(missing);
    for (int write = 0; write < 3; ++write) {
        SCOPED_TRACE(write);
        try {
            if (write == 0) ini.WriteString("Option", "Appbar", "1");
            if (write == 1) ini.WriteBool("Option", "Appbar", true);
            if (write == 2) ini.EraseSection("Tools");
            // Reached only when the write did not throw.
            ADD_FAILURE() << "no error";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.Message(), missing + " に書き込めません");
        }
    }
    // Reading from the same unusable path is no error: it gives the default.
    EXPECT_EQ(ini.ReadString("Option", "Appbar", "x"), "x");
}

}  // namespace
