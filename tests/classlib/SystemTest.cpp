/*
 * Checks the wrappers for the registry, the clipboard, files and the program's own path against
 * the real system, often preparing or inspecting the state with plain Win32 calls. Registry values
 * are written to a scratch key under HKEY_CURRENT_USER that a fixture creates and removes, while
 * the tests on HKEY_LOCAL_MACHINE only read. The clipboard tests overwrite whatever the clipboard
 * held, and one of them uses a second thread to keep it open.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "classlib/Clipbrd.h"
#include "classlib/FileUtils.h"
#include "classlib/Registry.h"
#include "classlib/SysUtils.h"

namespace {

TEST(Registry, ReadsTheDefaultValueOfAnAppPathsKey) {
    TRegistry reg;  // HKEY_LOCAL_MACHINE
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE"));
    std::string path = reg.ReadString("");
    // Compared without case, since the registered path may spell the file name either way.
    EXPECT_TRUE(SameTextAscii(ExtractFileName(path), "iexplore.exe")) << path;
    reg.CloseKey();
    EXPECT_FALSE(reg.KeyOpen());
    // With no key open, reading gives an empty string instead of an error.
    EXPECT_EQ(reg.ReadString(""), "");
}

TEST(Registry, MissingKeyIsNotCreated) {
    TRegistry reg;
    const char* key = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\PzNoSuchBrowser.exe";
    EXPECT_FALSE(reg.OpenKeyReadOnly(key));
    EXPECT_EQ(reg.ReadString(""), "");
    HKEY probe;
    // The plain API takes a subkey without the leading backslash, hence key + 1. It looks directly
    // whether the failed open left a key behind; as the open is expected to fail, there is no
    // handle to close.
    EXPECT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, key + 1, 0, KEY_READ, &probe), ERROR_SUCCESS);
}

class RegistryValues : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(key_);
        // Deleting the key takes its values along, so the tests need not remove them one by one.
        RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
    }
    // Stores exactly size bytes, so a test decides whether the terminating NUL is part of the
    // data. A null name sets the key's default value, which ReadString("") reads.
    void Set(const char* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(RegSetValueExA(key_, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }
    static constexpr const char* kKey = "Software\\PzClassLibTest";
    HKEY key_ = nullptr;
};

TEST_F(RegistryValues, StringsOnlyUpToTheFirstNulAndNothingElse) {
    // The sizes count bytes with the terminating NUL: here 3 for the drive, 2 for the double-byte
    // character, 1 for the backslash, 6 for the file name and 1 for the NUL make 13.
    Set(nullptr, REG_SZ, "C:\\表\\nn.exe", 13);
    Set("Expand", REG_EXPAND_SZ, "%WINDIR%\\a", 11);
    Set("Nul", REG_SZ, "ab\0cd", 6);
    // Not even a terminator is stored, so the reader cannot count on finding one.
    Set("Empty", REG_SZ, "", 0);
    DWORD number = 5;
    Set("Number", REG_DWORD, &number, sizeof(number));
    TRegistry reg(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKeyReadOnly(kKey));
    EXPECT_EQ(reg.ReadString(""), "C:\\表\\nn.exe");
    // The variable comes back unexpanded.
    EXPECT_EQ(reg.ReadString("Expand"), "%WINDIR%\\a");
    EXPECT_EQ(reg.ReadString("Nul"), "ab");
    EXPECT_EQ(reg.ReadString("Empty"), "");
    EXPECT_EQ(reg.ReadString("Number"), "");
    EXPECT_EQ(reg.ReadString("Missing"), "");
}

TEST(ClipboardText, PutAndReadShiftJis) {
    Clipboard().SetAsText("<B>表ソ＆</B>");
    EXPECT_TRUE(Clipboard().HasText());
    EXPECT_EQ(Clipboard().AsText(), "<B>表ソ＆</B>");
    // Stored as code-page-932 text: the system's Unicode view agrees.
    ASSERT_TRUE(OpenClipboard(nullptr));
    const wchar_t* w = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
    std::wstring wide = w ? w : L"";
    // The data handle belongs to the clipboard, so it is unlocked but never freed here.
    GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
    CloseClipboard();
    EXPECT_EQ(wide, L"<B>\u8868\u30BD\uFF06</B>");
    // An empty string still counts as text, unlike the emptied clipboard in the next test.
    Clipboard().SetAsText("");
    EXPECT_TRUE(Clipboard().HasText());
    EXPECT_EQ(Clipboard().AsText(), "");
}

TEST(ClipboardText, NoTextOnTheClipboard) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(Clipboard().HasText());
    EXPECT_EQ(Clipboard().AsText(), "");
}

TEST(ClipboardText, HeldOpenByAnotherWindowRaisesTheError) {
    // Hand-over between the threads: 0 until the holder has tried, 1 while it keeps the clipboard
    // open, -1 if it could not open it, 2 to tell it to let go.
    std::atomic<int> stage{0};
    std::thread holder([&stage] {
        // The window is created and destroyed in the holder's thread, because a window can be
        // destroyed only by the thread that made it.
        HWND w = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        bool opened = OpenClipboard(w) != FALSE;
        stage = opened ? 1 : -1;
        while (stage == 1) Sleep(5);
        if (opened) CloseClipboard();
        DestroyWindow(w);
    });
    while (stage == 0) Sleep(5);
    ASSERT_EQ(stage, 1);
    for (int op = 0; op < 2; ++op) {
        try {
            if (op == 0) Clipboard().SetAsText("x");
            if (op == 1) Clipboard().AsText();
            ADD_FAILURE() << "no error for operation " << op;
        } catch (const EClipboardException& e) {
            EXPECT_EQ(e.Message(), "クリップボードを開くことができません");
        }
    }
    stage = 2;
    // Only after the join is the clipboard surely closed again, which the next line depends on.
    holder.join();
    Clipboard().SetAsText("後");  // open again once released
    EXPECT_EQ(Clipboard().AsText(), "後");
}

TEST(Files, ExistenceSizeAndContents) {
    char dir[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, dir);
    const std::string path = std::string(dir) + "pz_テキスト表.txt";
    // Nine bytes that text-mode reading or C-string handling would spoil: a CR LF pair, 0x1A (the
    // end-of-file mark in text mode), a double-byte character and a NUL. The NUL is added as a
    // std::string because a literal would be cut there.
    const std::string bytes = std::string("ab\r\n\x1A") + "表" + std::string(1, '\0') + "z";
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // Opened with share mode 0, so the file has to be closed before anything else can read it.
    CloseHandle(f);
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(dir));  // a folder is no file
    EXPECT_TRUE(DirectoryExists(dir));
    EXPECT_FALSE(DirectoryExists(path));  // a file is no folder
    EXPECT_EQ(FileSizeOf(path), static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(ReadFileBytes(path), bytes);  // byte for byte, no conversion
    // A bound stops the reading there; one at or past the end reads it all.
    for (std::size_t n : {std::size_t{0}, std::size_t{5}, bytes.size(), bytes.size() + 1})
        EXPECT_EQ(ReadFileBytes(path, n), bytes.substr(0, n)) << n;
    DeleteFileA(path.c_str());
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(FileSizeOf(path), -1);
    try {
        ReadFileBytes(path);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "ファイル " + path + " は開けません");
    }
}

TEST(Files, OwnPathAndParameters) {
    EXPECT_EQ(ParamStr(0), ExeName());
    EXPECT_TRUE(SameTextAscii(ExtractFileExt(ExeName()), ".exe"));
    // An index past the last parameter gives an empty string.
    EXPECT_EQ(ParamStr(ParamCount() + 1), "");
}

}  // namespace
