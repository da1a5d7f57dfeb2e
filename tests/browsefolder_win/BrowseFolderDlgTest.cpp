// The folder picker through the shell's real dialog under Wine: where it
// opens, its title and text lines, the start folder and the status line, and
// the folder chosen in its tree or the cancel.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "components/BrowseFolderDlg.h"
#include "tests/driver/Driver.h"

namespace {

using namespace pzdriver;

// Under C:\ of the bench's own prefix: Wine's dialog now and then fails to
// select a folder made just before under the temporary folder (it stops at
// "Temp" without opening it), which no user's base folder is.
std::string TestFolder(const std::string& name) {
    std::string path = "C:\\" + name + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
}

// Wine's folder picker fills its tree slowly.
constexpr DWORD kPickerMs = 30000;

struct Picked {
    std::string title;
    RECT rect{};
    bool startShown = false;  // the status line showed the start text
    bool childShown = false;  // ... then the subfolder chosen in the tree
    bool selected = false;    // the tree selected the start folder
    std::string selectedText;
    std::vector<std::string> texts;
};

class FolderPicker : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TApplication>();
        app->SetTitle("Pellam Zorve");
        app->CreateForm(form);
        picker = Create<TBrowseFolderDlg>(form);
        picker->SetCaption("フォルダの参照");
        picker->TextLine1 = "相対パスの基本フォルダ:";
        picker->TextLine2 = "(編集中のファイルがあるフォルダを指定して下さい)";
        picker->SetShowSelectDir(true);
        baseName = "pzpick" + std::to_string(GetCurrentProcessId());
        base = TestFolder("pzpick");
        child = base + "\\サブ表";
        ASSERT_TRUE(CreateDirectoryA(child.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    }
    void TearDown() override {
        RemoveDirectoryA(child.c_str());
        RemoveDirectoryA(base.c_str());
        app.reset();
    }

    // Runs the picker while `drive` works its dialog; the dialog is then closed with command.
    bool Run(const std::function<void(HWND, Picked&)>& drive, WPARAM command) {
        DialogCloser closer(command, [&](HWND d) {
            seen.title = TextOf(d);
            GetWindowRect(d, &seen.rect);
            seen.texts = StaticTexts(d);
            drive(d, seen);
        });
        const bool result = picker->Execute();
        const std::vector<SeenDialog>& dialogs = closer.Stop();
        EXPECT_FALSE(dialogs.empty()) << "no dialog appeared";
        EXPECT_TRUE(!dialogs.empty() && dialogs.front().closed);
        return result;
    }

    std::unique_ptr<TApplication> app;
    TForm* form = nullptr;
    TBrowseFolderDlg* picker = nullptr;
    std::string base, baseName, child;
    Picked seen;
};

bool SameFolder(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

TEST_F(FolderPicker, OpensCentredWithItsTitleAndTextAndReturnsTheStartFolder) {
    picker->Directory = base;
    const bool chosen = Run(
        [&](HWND d, Picked& s) {
            s.startShown = WaitUntil([&] { return HasStaticText(d, base); }, kPickerMs, 20);
            const auto trees = ChildrenOf(d, "SysTreeView32");
            if (trees.empty()) return;
            s.selected = WaitUntil([&] { return SelectedTreeText(trees[0]) == baseName; }, kPickerMs, 20);
            s.selectedText = SelectedTreeText(trees[0]);
        },
        IDOK);
    EXPECT_TRUE(seen.selected) << seen.selectedText;
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(SameFolder(picker->Directory, base)) << picker->Directory;
    EXPECT_EQ(seen.title, "フォルダの参照");
    EXPECT_TRUE(seen.startShown) << "the status line did not show the start folder";
    const int w = seen.rect.right - seen.rect.left, h = seen.rect.bottom - seen.rect.top;
    EXPECT_EQ(seen.rect.left, (GetSystemMetrics(SM_CXSCREEN) - w) / 2);
    EXPECT_EQ(seen.rect.top, (GetSystemMetrics(SM_CYSCREEN) - h) / 2);
    bool instruction = false;
    for (const std::string& t : seen.texts)
        instruction |= t == "相対パスの基本フォルダ:\n(編集中のファイルがあるフォルダを指定して下さい)";
    EXPECT_TRUE(instruction) << "the two text lines joined by a line feed";
}

TEST_F(FolderPicker, ReturnsTheSubfolderChosenInTheTree) {
    picker->Directory = base;
    const bool chosen = Run(
        [&](HWND d, Picked& s) {
            s.startShown = WaitUntil([&] { return HasStaticText(d, base); }, kPickerMs, 20);
            const auto trees = ChildrenOf(d, "SysTreeView32");
            if (trees.empty()) return;
            // The user's keys: open the selected folder, go down to its first subfolder.
            PostMessageA(trees[0], WM_KEYDOWN, VK_RIGHT, 0);
            PostMessageA(trees[0], WM_KEYDOWN, VK_DOWN, 0);
            s.childShown = WaitUntil([&] { return HasStaticText(d, child); }, kPickerMs, 20);
        },
        IDOK);
    EXPECT_TRUE(seen.startShown);
    EXPECT_TRUE(seen.childShown) << "the status line did not follow the selection";
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(SameFolder(picker->Directory, child)) << picker->Directory;
}

TEST_F(FolderPicker, CancelLeavesDirectoryAsSetEvenForAMissingFolder) {
    const std::string missing = base + "\\無い";
    picker->Directory = missing;
    picker->TextLine2.clear();
    const bool chosen = Run(
        [&](HWND d, Picked& s) {
            s.startShown = WaitUntil([&] { return HasStaticText(d, missing); }, kPickerMs, 20);
        },
        IDCANCEL);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(picker->Directory, missing);
    EXPECT_TRUE(seen.startShown) << "the status line shows the start text first";
    bool lineOnly = false;
    for (const std::string& t : seen.texts) lineOnly |= t == "相対パスの基本フォルダ:";
    EXPECT_TRUE(lineOnly) << "without a second line the text is the first line alone";
}

TEST_F(FolderPicker, TheCaptionWrittenLastToAnyInstanceTitlesTheDialog) {
    TBrowseFolderDlg* other = Create<TBrowseFolderDlg>(form);
    other->SetCaption("作業フォルダ");
    EXPECT_EQ(picker->Caption(), "フォルダの参照");
    picker->Directory = base;
    Run([](HWND, Picked&) {}, IDCANCEL);
    EXPECT_EQ(seen.title, "作業フォルダ");
}

TEST(FolderPickerDefaults, AsTheConstructorSetsThem) {
    TApplication app;
    TForm* form = nullptr;
    app.CreateForm(form);
    TBrowseFolderDlg* d = Create<TBrowseFolderDlg>(form);
    EXPECT_EQ(d->Caption(), "フォルダの参照");
    EXPECT_TRUE(d->ShowSelectDir());
    EXPECT_EQ(d->Directory, "");
    EXPECT_EQ(d->TextLine1, "");
    EXPECT_EQ(d->TextLine2, "");
}

}  // namespace
