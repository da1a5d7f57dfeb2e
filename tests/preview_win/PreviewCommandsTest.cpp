// The preview commands and an external tool end to end: the real main window
// in this process, Wine's notepad holding an HTML file of the base folder, and
// our fake browser and fake tool.
#include <gtest/gtest.h>

#include <memory>

#include "Support.h"
#include "engine/ToolsFunc.h"
#include "engine/WwwFunc.h"
#include "tests/mainwindow_fixture/MainWindowFixture.h"
#include "ui/MainForm.h"

namespace {

class PreviewCommands : public MainWindowFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), 932u);
        ASSERT_TRUE(CloseFakeBrowsers());
        folder_ = OwnFolder() + "サイト 表示";
        CreateDirectoryA(folder_.c_str(), nullptr);
        page_ = folder_ + "\\ページ.html";
        WriteBytes(page_, "<html></html>\r\n");
        browserLog_ = OwnFolder() + "commands-browser.log";
        toolLog_ = OwnFolder() + "commands-tool.log";
        DeleteFileA(browserLog_.c_str());
        DeleteFileA(toolLog_.c_str());
        quit_ = CreateEventA(nullptr, TRUE, FALSE, "PzFakeToolQuitCommands");
        SetEnvironmentVariableA("PZ_FAKE_BROWSER_LOG", browserLog_.c_str());
        for (const char* name : {"PZ_FAKE_BROWSER_SERVICE", "PZ_FAKE_BROWSER_TITLE", "PZ_FAKE_BROWSER_NODDE"})
            SetEnvironmentVariableA(name, nullptr);
        SetEnvironmentVariableA("PZ_FAKE_TOOL_LOG", toolLog_.c_str());
        SetEnvironmentVariableA("PZ_FAKE_TOOL_QUIT", "PzFakeToolQuitCommands");
        const std::string fakeBrowser = OwnFolder() + "FakeBrowser.exe";
        const std::string ini = "[Option]\r\nEditorFile=C:\\windows\\notepad.exe\r\nEditorWindowClass=Notepad\r\n"
                                "Public_Dir=" + folder_ + "\r\nIeFile=" + fakeBrowser + "\r\nNnFile=" + fakeBrowser +
                                "\r\n[Tools]\r\nItemCount=1\r\nTitle0=偽ツール\r\nFile0=" + OwnFolder() +
                                "FakeTool.exe\r\nParam0=-v %f %D\r\nTmpDir0=\r\n";
        ASSERT_NO_FATAL_FAILURE(Start(ini));
        PlZorveMain->Show();
        ASSERT_TRUE(StartNotepad());
    }
    void TearDown() override {
        StopNotepad();
        EXPECT_TRUE(CloseFakeBrowsers());
        SetEvent(quit_);
        EXPECT_TRUE(PumpUntil([] { return ProcessCount("FakeTool.exe") == 0; }));
        CloseHandle(quit_);
        EXPECT_EQ(boxes_.Take(), std::vector<std::string>{});
        MainWindowFixture::TearDown();
    }

    bool StartNotepad() {
        std::string cmd = "notepad.exe \"" + page_ + "\"";
        std::vector<char> line(cmd.begin(), cmd.end());
        line.push_back('\0');
        STARTUPINFOA si{};
        si.cb = sizeof si;
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &notepad_))
            return false;
        return PumpUntil([&] {
            HWND w = FindWindowA("Notepad", nullptr);
            char title[255] = {};
            if (w) GetWindowTextA(w, title, sizeof title);
            return w && IsWindowVisible(w) && std::string(title).rfind("ページ.html - ", 0) == 0;
        });
    }
    void StopNotepad() {
        if (!notepad_.hProcess) return;
        TerminateProcess(notepad_.hProcess, 0);
        WaitForSingleObject(notepad_.hProcess, 30000);
        CloseHandle(notepad_.hProcess);
        CloseHandle(notepad_.hThread);
        notepad_ = {};
    }

    std::vector<std::string> LogLines(const std::string& path, const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : Lines(ReadSharedFile(path)))
            if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
        return out;
    }
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        for (const std::string& line : LogLines(browserLog_, "request ")) out.push_back(line.substr(line.find(' ') + 1));
        return out;
    }

    std::string folder_, page_, browserLog_, toolLog_;
    HANDLE quit_ = nullptr;
    PROCESS_INFORMATION notepad_{};
    pzdriver::DialogCloser boxes_{IDOK, {}, "Pellam Zorve"};
};

TEST_F(PreviewCommands, RunningInternetExplorerShowsTheEditedFile) {
    SetEnvironmentVariableA("PZ_FAKE_BROWSER_SERVICE", "Iexplore");
    HWND browser = StartFakeBrowser("Fake - Microsoft Internet Explorer");
    ASSERT_TRUE(browser);
    ShowWindow(browser, SW_MINIMIZE);
    PlZorveMain->ToolButton48->Click();
    EXPECT_EQ(Requests(), (std::vector<std::string>{std::string(OpenUrlTopic) + " " + OpenUrlItem(Browser::InternetExplorer, page_),
                                                    std::string(ActivateTopic) + " " + ActivateItem}));
    EXPECT_FALSE(IsIconic(browser));
    EXPECT_FALSE(PlZorveMain->ToolButton48->Down());
}

TEST_F(PreviewCommands, NetscapeIsStartedWithTheEditedFile) {
    SetEnvironmentVariableA("PZ_FAKE_BROWSER_SERVICE", "Netscape");
    SetEnvironmentVariableA("PZ_FAKE_BROWSER_TITLE", "Netscape - [started]");
    PlZorveMain->NetscapeNavigatorN1->Click();
    ASSERT_TRUE(PumpUntil([&] { return !LogLines(browserLog_, "start ").empty(); }));
    const std::string start = LogLines(browserLog_, "start ")[0];
    const std::string quoted = "\"" + page_ + "\"";
    EXPECT_EQ(start.substr(start.size() - quoted.size()), quoted) << start;
}

TEST_F(PreviewCommands, BrowserNotSetGivesItsMessage) {
    IeFile.clear();
    NnFile.clear();
    PlZorveMain->InternetExplorerI1->Click();
    PlZorveMain->NetscapeNavigatorN1->Click();
    EXPECT_EQ(boxes_.Take(), (std::vector<std::string>{"Internet Explorer の実行ファイルを指定して下さい。",
                                                       "Netscape Navigator の実行ファイルを指定して下さい。"}));
}

TEST_F(PreviewCommands, ToolGetsTheEditedFileAndTheBaseFolder) {
    RunExternalTool(0);
    std::vector<std::string> args;
    ASSERT_TRUE(PumpUntil([&] {
        args = LogLines(toolLog_, "arg=");
        return !LogLines(toolLog_, "end").empty();
    }));
    EXPECT_EQ(args, (std::vector<std::string>{"-v", page_, folder_}));
}

TEST_F(PreviewCommands, WithoutTheEditorNeitherPreviewNorToolStarts) {
    StopNotepad();
    SetEnvironmentVariableA("PZ_FAKE_BROWSER_SERVICE", "Iexplore");
    PlZorveMain->InternetExplorerI1->Click();
    RunExternalTool(0);
    const std::string noEditor = "HTMLファイル、又は、基本フォルダを取得できませんでした。\r\n"
                                 "テキストエディタが起動していないか、ウィンドウが最小化されています。";
    EXPECT_EQ(boxes_.Take(), (std::vector<std::string>{noEditor, noEditor}));
    EXPECT_EQ(ProcessCount("FakeBrowser.exe"), 0);
    EXPECT_EQ(ProcessCount("FakeTool.exe"), 0);
}

}  // namespace
