// The base folder end to end: PlZorve.exe started from a copy, its Tool menu's
// base-folder items chosen from outside, the folder picker and the question
// box worked through their windows, and the settings file read back after the
// program has ended.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/Driver.h"

namespace {

using namespace pzdriver;

std::string ReadIni(const std::string& file, const char* section, const char* key) {
    char buf[512] = {};
    GetPrivateProfileStringA(section, key, "<none>", buf, sizeof buf, file.c_str());
    return buf;
}

// The selected item's text of a tree view in another process, read through a
// buffer in that process.
std::string SelectedTreeText(HWND tree, DWORD pid) {
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (!item) return "";
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return "";
    std::string text;
    char* remote = static_cast<char*>(
        VirtualAllocEx(process, nullptr, sizeof(TVITEMA) + MAX_PATH, MEM_COMMIT, PAGE_READWRITE));
    if (remote) {
        TVITEMA tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = remote + sizeof(TVITEMA);
        tv.cchTextMax = MAX_PATH;
        char buf[MAX_PATH] = {};
        if (WriteProcessMemory(process, remote, &tv, sizeof tv, nullptr) &&
            SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote)) &&
            ReadProcessMemory(process, remote + sizeof(TVITEMA), buf, sizeof buf - 1, nullptr))
            text = buf;
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return text;
}

HWND DialogOf(DWORD pid, const std::string& title) {
    HWND found = nullptr;
    WaitUntil([&] {
        HWND d = FindWindowOf(pid, "#32770");
        if (d && TextOf(d) == title) found = d;
        return found != nullptr;
    }, 30000, 20);
    return found;
}

class BaseFolderE2e : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), 932u) << "the bench must run in the Japanese locale";
        base = "C:\\pze2e" + std::to_string(GetCurrentProcessId());
        child = base + "\\画像ソ";
        CreateDirectoryA(base.c_str(), nullptr);
        CreateDirectoryA(child.c_str(), nullptr);
        copy = std::make_unique<ProgramCopy>(PlZorveFiles());
        ini = copy->Path("PlZorve.INI");
    }
    void TearDown() override {
        copy.reset();
        RemoveDirectoryA(child.c_str());
        RemoveDirectoryA(base.c_str());
    }

    // Starts the program, chooses Tool > base folder > `item` from its menu
    // bar, and returns the program's process.
    Process& StartAndChoose(const char* item) {
        Process& program = copy->Start();
        main = WaitForWindowOf(program.Id(), "TPlZorveMain");
        EXPECT_NE(main, nullptr);
        Probe probe(main);
        // The menu bar is complete once the window has been created.
        const UINT id = WaitForMenuCommand(probe, main, {"ツール(&L)", "基本フォルダ(&E)", item}, 30000);
        EXPECT_NE(id, 0u) << item;
        if (id) ChooseMenuCommand(main, id);
        return program;
    }

    // Ends the program as the user closes its window; it saves its settings.
    void Close(Process& program) {
        PostMessageA(main, WM_CLOSE, 0, 0);
        EXPECT_TRUE(program.WaitForExit(30000));
    }

    std::string base, child, ini;
    std::unique_ptr<ProgramCopy> copy;
    HWND main = nullptr;
};

TEST_F(BaseFolderE2e, ChosenInThePickerThenClearedAndSaved) {
    copy->WriteFile("PlZorve.INI", "[TPlZorveMain]\r\nWindowMax=0\r\n[Option]\r\nSplashWindow=0\r\nPublic_Dir=" +
                                       base + "\r\n");
    {
        Process& program = StartAndChoose("基本フォルダを指定(&B)...");
        HWND picker = DialogOf(program.Id(), "フォルダの参照");
        ASSERT_NE(picker, nullptr) << "the folder picker did not open";
        EXPECT_TRUE(HasStaticText(picker, "相対パスの基本フォルダ:\n(編集中のファイルがあるフォルダを指定して下さい)"));
        EXPECT_FALSE(IsWindowEnabled(main)) << "the main window is disabled while the picker is open";
        EXPECT_TRUE(WaitUntil([&] { return HasStaticText(picker, base); }, 30000, 20)) << "the start folder's status";
        const std::vector<HWND> trees = ChildrenOf(picker, "SysTreeView32");
        ASSERT_FALSE(trees.empty());
        ASSERT_TRUE(WaitUntil([&] { return SelectedTreeText(trees[0], program.Id()) == base.substr(3); }, 30000, 20))
            << "the tree selects the start folder";
        PostMessageA(trees[0], WM_KEYDOWN, VK_RIGHT, 0);
        PostMessageA(trees[0], WM_KEYDOWN, VK_DOWN, 0);
        ASSERT_TRUE(WaitUntil([&] { return HasStaticText(picker, child); }, 30000, 20)) << "the subfolder";
        PostMessageA(picker, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(picker); }, 30000, 20));
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(main) != FALSE; }, 10000, 20));
        Close(program);
    }
    EXPECT_EQ(ReadIni(ini, "Option", "Public_Dir"), child);
    EXPECT_EQ(ReadIni(ini, "System", "FileNameInsDir"), child);
    EXPECT_EQ(ReadIni(ini, "System", "HtmlOpenDir"), child);
    {
        Process& program = StartAndChoose("基本フォルダをクリア(&D)");
        HWND box = DialogOf(program.Id(), "基本フォルダクリアの確認");
        ASSERT_NE(box, nullptr) << "no question";
        EXPECT_TRUE(HasStaticText(box, "基本フォルダをクリアします。よろしいですか？"));
        PostMessageA(box, WM_COMMAND, IDYES, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 30000, 20));
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(main) != FALSE; }, 10000, 20));
        Close(program);
    }
    EXPECT_EQ(ReadIni(ini, "Option", "Public_Dir"), "");
    EXPECT_EQ(ReadIni(ini, "System", "FileNameInsDir"), child) << "clearing leaves the dialog folders";
}

}  // namespace
