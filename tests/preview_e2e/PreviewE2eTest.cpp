// PlZorve.exe with Wine's notepad as its editor, notepad holding a page of the
// base folder: the Window menu's Internet Explorer command shows the page in a
// running (fake) browser through DDE, and the Netscape tool button starts the
// (fake) browser with the page.
#include <gtest/gtest.h>

#include <memory>

#include "tests/driver/Driver.h"

using namespace pzdriver;

namespace {

std::string ReadShared(const std::string& path) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "";
    std::string text;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(f, buf, sizeof buf, &n, nullptr) && n) text.append(buf, n);
    CloseHandle(f);
    return text;
}

// The log lines that begin with prefix, without it.
std::vector<std::string> LogLines(const std::string& path, const std::string& prefix) {
    std::vector<std::string> out;
    const std::string text = ReadShared(path);
    for (std::size_t i = 0, j; i < text.size(); i = j + 1) {
        j = text.find('\n', i);
        if (j == std::string::npos) j = text.size();
        const std::string line = text.substr(i, j - i);
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    }
    return out;
}

BOOL CALLBACK CloseFake(HWND w, LPARAM) {
    if (ClassOf(w) == "PzFakeBrowser") PostMessageA(w, WM_CLOSE, 0, 0);
    return TRUE;
}

class PreviewE2e : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(GetACP(), 932u) << "the bench must run in the Japanese locale";
        s_ = std::make_unique<Session>();
        s_->log = OwnFolder() + "preview-e2e-browser.log";
        DeleteFileA(s_->log.c_str());
        // The program and the browsers it starts inherit these.
        SetEnvironmentVariableA("PZ_FAKE_BROWSER_LOG", s_->log.c_str());
        SetEnvironmentVariableA("PZ_FAKE_BROWSER_SERVICE", "Netscape");
        SetEnvironmentVariableA("PZ_FAKE_BROWSER_TITLE", "Netscape - [started]");
        s_->copy = std::make_unique<ProgramCopy>(std::vector<std::string>{"PlZorve.exe", "Html.dat", "Plzhovlet.dll"});
        s_->page = s_->copy->Folder() + "ページ 表示.html";
        s_->copy->WriteFile("ページ 表示.html", "<html></html>\r\n");
        char windows[MAX_PATH] = {};
        GetWindowsDirectoryA(windows, MAX_PATH);
        const std::string fake = OwnFolder() + "preview\\FakeBrowser.exe";
        std::string base = s_->copy->Folder();
        base.pop_back();
        s_->copy->WriteFile("PlZorve.INI", "[Option]\r\nEditorFile=" + std::string(windows) +
                                               "\\notepad.exe\r\nEditorWindowClass=Notepad\r\nSplashWindow=0\r\n"
                                               "TrayIcon=0\r\nAppbar=0\r\nPublic_Dir=" + base + "\r\nIeFile=" + fake +
                                               "\r\nNnFile=" + fake + "\r\n");
        Process& program = s_->copy->Start();
        s_->main = WaitForWindowOf(program.Id(), "TPlZorveMain");
        ASSERT_NE(s_->main, nullptr) << "PlZorve.exe showed no main window";
        s_->probe = std::make_unique<Probe>(s_->main);
        s_->notepad = Process::Start("notepad.exe \"" + s_->page + "\"");
        ASSERT_TRUE(WaitUntil([] {
            HWND w = FindWindowOf(s_->notepad.Id(), "Notepad");
            return w && TextOf(w).rfind("ページ 表示.html - ", 0) == 0;
        }, 30000));
    }
    static void TearDownTestSuite() { s_.reset(); }
    void SetUp() override { ASSERT_NE(s_ && s_->probe ? s_->main : nullptr, nullptr); }
    void TearDown() override {
        EnumWindows(CloseFake, 0);
        EXPECT_TRUE(WaitUntil([] { return FindWindowOf(0, "PzFakeBrowser", false) == nullptr; }, 30000));
        DeleteFileA(s_->log.c_str());
    }

    struct Session {
        std::string log, page;
        std::unique_ptr<ProgramCopy> copy;
        HWND main = nullptr;
        std::unique_ptr<Probe> probe;
        Process notepad;
        ~Session() {
            notepad.Stop();
            probe.reset();
            copy.reset();
        }
    };
    static inline std::unique_ptr<Session> s_;
};

TEST_F(PreviewE2e, WindowMenuShowsThePageInTheRunningBrowser) {
    SetEnvironmentVariableA("PZ_FAKE_BROWSER_SERVICE", "Iexplore");
    Process browser = Process::Start("\"" + OwnFolder() + "preview\\FakeBrowser.exe\" --title \"Fake - Microsoft Internet Explorer\"");
    SetEnvironmentVariableA("PZ_FAKE_BROWSER_SERVICE", "Netscape");
    ASSERT_TRUE(WaitUntil([&] { return FindWindowOf(browser.Id(), "PzFakeBrowser") != nullptr; }, 30000));
    const MenuEntry bar = s_->probe->MenuBar(s_->main);
    const MenuEntry* item = FindMenuItem(bar, {"ウィンドウ(&W)", "Internet Explorer(&I)..."});
    ASSERT_NE(item, nullptr);
    ChooseMenuCommand(s_->main, item->id);
    std::vector<std::string> requests;
    EXPECT_TRUE(WaitUntil([&] { return (requests = LogLines(s_->log, "request ")).size() >= 2; }, 30000));
    ASSERT_EQ(requests.size(), 2u);
    const std::string open = "WWW_OpenURL \"file:" + s_->page + "\",,-1,,,,,";
    EXPECT_EQ(requests[0].substr(requests[0].find(' ') + 1), open);
    EXPECT_EQ(requests[1].substr(requests[1].find(' ') + 1), "WWW_Activate 0xFFFFFFFF,0x0");
}

TEST_F(PreviewE2e, NetscapeButtonStartsTheBrowserWithThePage) {
    const ToolButtonInfo* button = nullptr;
    HWND bar = nullptr;
    std::vector<ToolButtonInfo> buttons;
    for (HWND b : ChildrenOf(s_->main, TOOLBARCLASSNAMEA)) {
        buttons = s_->probe->ToolButtons(b);
        if ((button = FindToolButton(buttons, "Netscape Navigator"))) {
            bar = b;
            break;
        }
    }
    ASSERT_NE(button, nullptr);
    ClickToolButtonWithMouse(bar, *button);
    std::vector<std::string> starts;
    ASSERT_TRUE(WaitUntil([&] { return !(starts = LogLines(s_->log, "start ")).empty(); }, 30000));
    const std::string quoted = "\"" + s_->page + "\"";
    ASSERT_GE(starts[0].size(), quoted.size());
    EXPECT_EQ(starts[0].substr(starts[0].size() - quoted.size()), quoted) << starts[0];
}

}  // namespace
