// The base-folder commands of the main window built in this process, with the
// dialog-host form: the labels and hint, the settings, the real folder picker
// and question box driven by their windows, the menu states, and the folder
// opening that runs nothing but a folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/SettingsFile.h"
#include "tests/driver/Driver.h"
#include "tests/mainwindow_fixture/MainWindowFixture.h"
#include "ui/BaseFolder.h"
#include "ui/BusyFlags.h"
#include "ui/DialogHostForm.h"
#include "ui/MainForm.h"

namespace {

using namespace pzdriver;

// Wine's folder picker fills its tree slowly.
constexpr DWORD kPickerMs = 30000;

bool SameFolder(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

class BaseFolder : public MainWindowFixture {
protected:
    void SetUp() override {
        base = "C:\\pzbase" + std::to_string(GetCurrentProcessId());
        child = base + "\\ソフト表";
        CreateDirectoryA(base.c_str(), nullptr);
        CreateDirectoryA(child.c_str(), nullptr);
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        RemoveDirectoryA(child.c_str());
        RemoveDirectoryA(base.c_str());
    }

    void Start(const std::string& option, const std::string& system = "") {
        ASSERT_NO_FATAL_FAILURE(
            MainWindowFixture::Start("[TPlZorveMain]\r\nWindowMax=0\r\n[Option]\r\n" + option + "[System]\r\n" + system));
        app->CreateForm(ColorForm);
    }

    std::string base, child;
};

TEST_F(BaseFolder, ShownAtStartWithTheDialogFoldersFollowingIt) {
    Start("Public_Dir=" + base + "\r\n", "FileNameInsDir=C:\\old\r\nHtmlOpenDir=C:\\old\r\n");
    EXPECT_EQ(Main().Label1->Caption(), base);
    EXPECT_EQ(Main().Panel8->Hint(), "基本フォルダ - " + base);
    EXPECT_EQ(Main().Label2->Caption(), "");
    EXPECT_EQ(FileNameInsDir, base);
    EXPECT_EQ(HtmlOpenDir, base);
    const bool wide = GetSystemMetrics(SM_CXSCREEN) > 640;
    EXPECT_EQ(Main().Label1->Font().Color(), wide ? clWindowText : clBtnFace);
    EXPECT_EQ(Main().Label2->Font().Color(), wide ? clRed : clBtnFace);
}

TEST_F(BaseFolder, WithoutAFolderShowsAutomaticAndKeepsTheDialogFolders) {
    Start("SoutaiPathIns=0\r\n", "FileNameInsDir=C:\\old\r\nHtmlOpenDir=C:\\old2\r\n");
    EXPECT_EQ(Main().Label1->Caption(), "[自動取得]");
    EXPECT_EQ(Main().Panel8->Hint(), "基本フォルダ - [自動取得]");
    EXPECT_EQ(Main().Label2->Caption(), "[相対パス入力OFF]");
    EXPECT_EQ(FileNameInsDir, "C:\\old");
    EXPECT_EQ(HtmlOpenDir, "C:\\old2");
}

TEST_F(BaseFolder, ChosenInThePickerThroughTheMenuCommandAndSaved) {
    Start("Public_Dir=" + base + "\r\n");
    bool titled = false, texts = false, startSelected = false, childShown = false, blocked = false;
    DialogCloser picker(
        IDOK,
        [&](HWND d) {
            titled = TextOf(d) == "フォルダの参照";
            texts = HasStaticText(d, "相対パスの基本フォルダ:\n(編集中のファイルがあるフォルダを指定して下さい)");
            blocked = DialogBusy && IsHotKeyBlocked() && !IsWindowEnabled(PlZorveMain->HandleIfAllocated());
            const auto trees = ChildrenOf(d, "SysTreeView32");
            if (trees.empty()) return;
            startSelected =
                WaitUntil([&] { return SameFolder(SelectedTreeText(trees[0]), base.substr(3)); }, kPickerMs, 20);
            PostMessageA(trees[0], WM_KEYDOWN, VK_RIGHT, 0);
            PostMessageA(trees[0], WM_KEYDOWN, VK_DOWN, 0);
            childShown = WaitUntil([&] { return HasStaticText(d, child); }, kPickerMs, 20);
        });
    Main().B2->Click();
    ASSERT_FALSE(picker.Stop().empty());
    EXPECT_TRUE(titled);
    EXPECT_TRUE(texts);
    EXPECT_TRUE(blocked) << "hot keys blocked and the main window disabled while the picker is open";
    EXPECT_TRUE(startSelected) << "the picker starts in the base folder";
    EXPECT_TRUE(childShown);
    EXPECT_TRUE(SameFolder(Public_Dir, child)) << Public_Dir;
    EXPECT_EQ(Main().Label1->Caption(), Public_Dir);
    EXPECT_EQ(Main().Panel8->Hint(), "基本フォルダ - " + Public_Dir);
    EXPECT_EQ(FileNameInsDir, Public_Dir);
    EXPECT_EQ(HtmlOpenDir, Public_Dir);
    EXPECT_FALSE(DialogBusy);
    EXPECT_TRUE(IsWindowEnabled(Main().Handle()));
    const std::string chosen = Public_Dir;
    Stop();
    EXPECT_EQ(ReadIni("Option", "Public_Dir"), chosen);
}

TEST_F(BaseFolder, PickerCancelledChangesNothing) {
    Start("Public_Dir=" + base + "\r\n");
    DialogCloser picker(IDCANCEL);
    Main().B4->Click();
    EXPECT_FALSE(picker.Stop().empty());
    EXPECT_EQ(Public_Dir, base);
    EXPECT_EQ(Main().Label1->Caption(), base);
    EXPECT_FALSE(DialogBusy);
    EXPECT_TRUE(IsWindowEnabled(Main().Handle()));
}

TEST_F(BaseFolder, ClearAsksFirstThenShowsAutomatic) {
    Start("Public_Dir=" + base + "\r\n");
    {
        DialogCloser no(IDNO);
        Main().D2->Click();
        auto& boxes = no.Stop();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "基本フォルダクリアの確認");
        EXPECT_TRUE(boxes[0].Has("基本フォルダをクリアします。よろしいですか？"));
        EXPECT_EQ(Public_Dir, base);
    }
    bool blocked = false;
    DialogCloser yes(IDYES, [&](HWND) { blocked = DialogBusy && !IsWindowEnabled(PlZorveMain->HandleIfAllocated()); });
    Main().D3->Click();
    ASSERT_EQ(yes.Stop().size(), 1u);
    EXPECT_TRUE(blocked);
    EXPECT_EQ(Public_Dir, "");
    EXPECT_EQ(Main().Label1->Caption(), "[自動取得]");
    EXPECT_EQ(Main().Panel8->Hint(), "基本フォルダ - [自動取得]");
    EXPECT_EQ(FileNameInsDir, base) << "clearing leaves the dialog folders";
    EXPECT_FALSE(DialogBusy);
    Stop();
    EXPECT_EQ(ReadIni("Option", "Public_Dir"), "");
}

TEST_F(BaseFolder, SubmenusShowTheClearItemAndTheRelativePathSwitch) {
    Start("Public_Dir=" + base + "\r\n");
    struct Menu {
        std::function<void()> open;
        TMenuItem* clear;
        TMenuItem* relative;
    };
    TPlZorveMain& m = Main();
    const Menu menus[] = {{[&] { m.E4->Click(); }, m.D2, m.P6},
                          {[&] { m.B5->Click(); }, m.D4, m.P7},
                          {[&] { m.E5->Click(); }, m.D7, m.P9},
                          {[&] { m.PopupMenu5Popup(m.PopupMenu5); }, m.D3, m.P8}};
    for (const Menu& menu : menus) {
        Public_Dir = base;
        SoutaiPathIns = true;
        menu.open();
        EXPECT_TRUE(menu.clear->Enabled()) << menu.clear->Name();
        EXPECT_TRUE(menu.relative->Checked()) << menu.relative->Name();
        menu.relative->Click();
        EXPECT_FALSE(SoutaiPathIns);
        EXPECT_EQ(m.Label2->Caption(), "[相対パス入力OFF]");
        Public_Dir.clear();
        menu.open();
        EXPECT_FALSE(menu.clear->Enabled()) << menu.clear->Name();
        EXPECT_FALSE(menu.relative->Checked()) << menu.relative->Name();
        menu.relative->Click();
        EXPECT_TRUE(SoutaiPathIns);
        EXPECT_EQ(m.Label2->Caption(), "");
    }
}

struct OpenCase {
    const char* name;
    std::string folder;  // Public_Dir
    int style;
};

class OpenRefused : public BaseFolder, public ::testing::WithParamInterface<OpenCase> {};

// A base folder that names a program is not run: when the box shows, no
// notepad has been started.
TEST_P(OpenRefused, ShowsTheMessageAndStartsNothing) {
    Start("KihonDirOpenStyle=" + std::to_string(GetParam().style) + "\r\n");
    Public_Dir = GetParam().folder == "<base>" ? base : GetParam().folder;
    const int before = ProcessCount("notepad.exe");
    int during = -1;
    DialogCloser ok(IDOK, [&](HWND) { during = ProcessCount("notepad.exe"); });
    Main().O2->Click();
    auto& boxes = ok.Stop();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Pellam Zorve");
    EXPECT_TRUE(boxes[0].Has("基本フォルダをオープンできませんでした。"));
    EXPECT_EQ(during, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenRefused,
                         ::testing::Values(OpenCase{"program_style0", "C:\\windows\\notepad.exe", 0},
                                           OpenCase{"program_style1", "C:\\windows\\notepad.exe", 1},
                                           OpenCase{"missing_folder", "C:\\no\\such\\folder", 0},
                                           OpenCase{"style2", "<base>", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
