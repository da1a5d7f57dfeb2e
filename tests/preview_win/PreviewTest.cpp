// The browser preview against our fake browser (a second process with a DDE
// server and a browser-titled window) under Wine.
#include <gtest/gtest.h>

#include "Support.h"
#include "engine/WwwFunc.h"

namespace {

struct BrowserCase {
    Browser Kind;
    const char* Service;
    const char* Title;
};
const BrowserCase kBrowsers[] = {
    {Browser::InternetExplorer, "Iexplore", "Fake page - Microsoft Internet Explorer"},
    {Browser::Netscape, "Netscape", "Netscape - [Fake page]"},
};

void Preview(Browser kind, const std::string& path) {
    if (kind == Browser::InternetExplorer)
        PreviewInInternetExplorer(path);
    else
        PreviewInNetscape(path);
}

// A path with blanks and two-byte characters, one of them with 0x5C as its second byte.
const std::string kPagePath = "C:\\web site\\表示 ページ.html";

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), 932u) << "the tests need the Japanese code page";
        ASSERT_TRUE(CloseFakeBrowsers());
        ASSERT_EQ(ProcessCount("FakeBrowser.exe"), 0);
        log_ = OwnFolder() + "fakebrowser.log";
        DeleteFileA(log_.c_str());
        SetEnvironmentVariableA("PZ_FAKE_BROWSER_LOG", log_.c_str());
        for (const char* name : {"PZ_FAKE_BROWSER_SERVICE", "PZ_FAKE_BROWSER_TITLE", "PZ_FAKE_BROWSER_NODDE"})
            SetEnvironmentVariableA(name, nullptr);
        IeFile = NnFile = FakeExe();
    }
    void TearDown() override {
        EXPECT_TRUE(CloseFakeBrowsers());
        EXPECT_EQ(boxes_.Take(), std::vector<std::string>{});
    }

    static std::string FakeExe() { return OwnFolder() + "FakeBrowser.exe"; }
    // Browser instances that the program starts take their service and title from here.
    static void Serve(const BrowserCase& b) {
        SetEnvironmentVariableA("PZ_FAKE_BROWSER_SERVICE", b.Service);
        SetEnvironmentVariableA("PZ_FAKE_BROWSER_TITLE", b.Title);
    }
    std::vector<std::string> LogLines(const char* kind) const {
        std::vector<std::string> out;
        const std::string prefix = std::string(kind) + " ";
        for (const std::string& line : Lines(ReadSharedFile(log_)))
            if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
        return out;
    }
    // "topic item" of every request, without the process id.
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        for (const std::string& line : LogLines("request")) out.push_back(line.substr(line.find(' ') + 1));
        return out;
    }
    std::vector<std::string> Starts() const { return LogLines("start"); }
    static std::string CommandOf(const std::string& startLine) { return startLine.substr(startLine.find(" cmd=") + 5); }
    static std::string CwdOf(const std::string& startLine) {
        const auto from = startLine.find(" cwd=") + 5;
        return startLine.substr(from, startLine.find(" cmd=") - from);
    }
    bool WaitForStarts(std::size_t n) {
        return PumpUntil([&] { return Starts().size() >= n; });
    }

    std::string log_;
    pzdriver::DialogCloser boxes_{IDOK, {}, "Pellam Zorve"};
};

// ---- Finding the browser's window ------------------------------------------

LRESULT CALLBACK PlainWndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

HWND MakeTitledWindow(const char* title) {
    static const ATOM atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = PlainWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "PzTitledWindow";
        return RegisterClassA(&wc);
    }();
    (void)atom;
    return CreateWindowA("PzTitledWindow", title, WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

TEST_F(PreviewTest, BrowserWindowsByTitleAndState) {
    enum State { Shown, Minimised, Hidden, Disabled };
    struct Case {
        const char* Title;
        State St;
        bool Ie;
        bool Netscape;
    } cases[] = {
        {"a - Microsoft Internet Explorer", Shown, true, false},
        {"a - Microsoft ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ", Minimised, true, false},
        {"a - Microsoft Internet Explorer", Hidden, false, false},
        {"a - Microsoft Internet Explorer", Disabled, false, false},
        {"Netscape - [a]", Minimised, false, true},
        {"Netscape フォルダ", Shown, false, false},
        {"Netscape Composer - [a]", Shown, false, false},
        {"a - Mozilla", Shown, false, false},
    };
    for (const Case& c : cases) {
        HWND w = MakeTitledWindow(c.Title);
        ASSERT_TRUE(w);
        if (c.St != Hidden) ShowWindow(w, c.St == Minimised ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
        if (c.St == Disabled) EnableWindow(w, FALSE);
        EXPECT_EQ(FindInternetExplorerWindow(), c.Ie ? w : nullptr) << c.Title << " " << c.St;
        EXPECT_EQ(FindNetscapeWindow(), c.Netscape ? w : nullptr) << c.Title << " " << c.St;
        DestroyWindow(w);
    }
}

TEST_F(PreviewTest, TheTopmostOfTwoBrowserWindowsIsFound) {
    HWND lower = MakeTitledWindow("lower - Microsoft Internet Explorer");
    HWND upper = MakeTitledWindow("upper - Microsoft Internet Explorer");
    ShowWindow(lower, SW_SHOWNOACTIVATE);
    ShowWindow(upper, SW_SHOWNOACTIVATE);
    SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(FindInternetExplorerWindow(), upper);
    SetWindowPos(lower, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(FindInternetExplorerWindow(), lower);
    DestroyWindow(lower);
    DestroyWindow(upper);
}

// ---- A running browser -----------------------------------------------------

TEST_F(PreviewTest, RunningBrowserIsBroughtForwardAndShownTheFile) {
    enum { Normal, Minimised, Maximised };
    for (const BrowserCase& b : kBrowsers) {
        for (int state : {Normal, Minimised, Maximised}) {
            SCOPED_TRACE(std::string(b.Service) + " state " + std::to_string(state));
            DeleteFileA(log_.c_str());
            Serve(b);
            HWND w = StartFakeBrowser(b.Title);
            ASSERT_TRUE(w);
            if (state == Minimised) ShowWindow(w, SW_MINIMIZE);
            if (state == Maximised) ShowWindow(w, SW_MAXIMIZE);
            Preview(b.Kind, kPagePath);

            EXPECT_EQ(Requests(), (std::vector<std::string>{std::string(OpenUrlTopic) + " " + OpenUrlItem(b.Kind, kPagePath),
                                                            std::string(ActivateTopic) + " " + ActivateItem}));
            EXPECT_EQ(Starts().size(), 1u) << "no second browser";
            EXPECT_FALSE(IsIconic(w));
            EXPECT_EQ(IsZoomed(w) != FALSE, state == Maximised);
            EXPECT_EQ(GetForegroundWindow(), w);
            EXPECT_TRUE(CloseFakeBrowsers());
        }
    }
}

TEST_F(PreviewTest, WindowWithoutServerStartsTheBrowserOnce) {
    for (const BrowserCase& b : kBrowsers) {
        for (bool startedServes : {true, false}) {
            SCOPED_TRACE(std::string(b.Service) + (startedServes ? " started one serves" : " started one is mute"));
            DeleteFileA(log_.c_str());
            Serve(b);
            HWND w = StartFakeBrowser(b.Title, false);
            ASSERT_TRUE(w);
            SetEnvironmentVariableA("PZ_FAKE_BROWSER_NODDE", startedServes ? nullptr : "1");
            Preview(b.Kind, kPagePath);
            SetEnvironmentVariableA("PZ_FAKE_BROWSER_NODDE", nullptr);

            const std::vector<std::string> starts = Starts();
            ASSERT_EQ(starts.size(), 2u) << "the window's own start and one by the conversation";
            EXPECT_EQ(CommandOf(starts[1]), StartCommandLine(b.Kind, FakeExe(), kPagePath));
            if (startedServes)
                EXPECT_EQ(Requests(), (std::vector<std::string>{std::string(OpenUrlTopic) + " " + OpenUrlItem(b.Kind, kPagePath),
                                                                std::string(ActivateTopic) + " " + ActivateItem}));
            else
                EXPECT_EQ(Requests(), std::vector<std::string>{});
            EXPECT_TRUE(CloseFakeBrowsers());
        }
    }
}

// ---- No browser window -----------------------------------------------------

TEST_F(PreviewTest, WithoutWindowTheBrowserStartsWithTheQuotedPath) {
    const std::string folder = OwnFolder() + "ウェブ 表示";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string page = folder + "\\ページ a.html";
    WriteBytes(page, "<html></html>");
    for (const BrowserCase& b : kBrowsers) {
        SCOPED_TRACE(b.Service);
        DeleteFileA(log_.c_str());
        Serve(b);
        Preview(b.Kind, page);
        ASSERT_TRUE(WaitForStarts(1));
        const std::string start = Starts()[0];
        const std::string cmd = CommandOf(start);
        const std::string quoted = "\"" + page + "\"";
        ASSERT_GE(cmd.size(), quoted.size());
        EXPECT_EQ(cmd.substr(cmd.size() - quoted.size()), quoted) << cmd;
        EXPECT_EQ(lstrcmpiA(CwdOf(start).c_str(), folder.c_str()), 0) << CwdOf(start);
        EXPECT_EQ(Requests(), std::vector<std::string>{});
        EXPECT_TRUE(CloseFakeBrowsers());
    }
}

TEST_F(PreviewTest, FailedStartGivesTheBrowsersMessage) {
    // A file that exists but that the shell cannot open.
    const std::string notABrowser = OwnFolder() + "browser.pzunknown";
    WriteBytes(notABrowser, "x");
    for (const BrowserCase& b : kBrowsers) {
        IeFile = NnFile = notABrowser;
        Preview(b.Kind, kPagePath);
        EXPECT_EQ(boxes_.Take(), std::vector<std::string>{CannotRunMessage(b.Kind)}) << b.Service;
    }
    EXPECT_EQ(Starts(), std::vector<std::string>{});
}

// ---- Messages --------------------------------------------------------------

TEST_F(PreviewTest, MissingExecutableGivesTheMessageEvenWithAWindowOpen) {
    for (const BrowserCase& b : kBrowsers) {
        SCOPED_TRACE(b.Service);
        DeleteFileA(log_.c_str());
        Serve(b);
        ASSERT_TRUE(StartFakeBrowser(b.Title));
        IeFile = NnFile = OwnFolder() + "missing\\browser.exe";
        Preview(b.Kind, kPagePath);
        EXPECT_EQ(boxes_.Take(), std::vector<std::string>{CannotRunMessage(b.Kind)});
        EXPECT_EQ(Requests(), std::vector<std::string>{});
        EXPECT_TRUE(CloseFakeBrowsers());
    }
}

TEST_F(PreviewTest, EmptyPathDoesNothing) {
    for (const BrowserCase& b : kBrowsers) {
        Serve(b);
        Preview(b.Kind, "");
        IeFile = NnFile = OwnFolder() + "missing\\browser.exe";
        Preview(b.Kind, "");
        IeFile = NnFile = FakeExe();
    }
    EXPECT_EQ(boxes_.Take(), std::vector<std::string>{});
    EXPECT_EQ(ProcessCount("FakeBrowser.exe"), 0);
}

}  // namespace
