// PlZorve.exe with Wine's notepad as its editor, notepad holding a page of the
// base folder: the Window menu's Internet Explorer command shows the page in a
// running (fake) browser through DDE, and the Netscape tool button starts the
// (fake) browser with the page. The home page goes to the shell's browser.
#include <gtest/gtest.h>

#include <memory>

#include "tests/driver/Driver.h"
#include "tests/driver/SessionSuite.h"

using namespace pzdriver;

namespace {

// The log lines that begin with prefix, without it.
std::vector<std::string> LogLines(const std::string& path, const std::string& prefix) {
    // The log is read afresh on each call, so a test can call this again and again while it waits
    // for a line to appear.
    std::vector<std::string> out;
    const std::string text = ReadSharedFile(path);
    for (std::size_t i = 0, j; i < text.size(); i = j + 1) {
        j = text.find('\n', i);
        // A last line without a newline still counts, and the loop ends after it. From "start
        // a\nrequest b" the prefix "request " gives the single entry "b".
        if (j == std::string::npos) j = text.size();
        const std::string line = text.substr(i, j - i);
        // Searching backwards from position 0 can match only at the start of the line.
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    }
    return out;
}

BOOL CALLBACK CloseFake(HWND w, LPARAM) {
    // Posted, not sent, so the enumeration does not wait for the browser to close. Returning TRUE
    // carries it on to any further fake browser.
    if (ClassOf(w) == "PzFakeBrowser") PostMessageA(w, WM_CLOSE, 0, 0);
    return TRUE;
}

// The program, and notepad holding a page of the base folder.
struct Session {
    // Full paths of the file the fake browser logs to and of the page notepad holds.
    std::string log, page;
    std::unique_ptr<ProgramCopy> copy;
    HWND main = nullptr;
    std::unique_ptr<Probe> probe;
    Process notepad;
    // Notepad goes first because its page lies in the copy's folder, and the probe, built on the
    // program's window, goes before the copy.
    ~Session() {
        notepad.Stop();
        probe.reset();
        copy.reset();
    }
};

// One program and one notepad serve all the tests, so each test has to leave them usable for the
// next: boxes closed, the window restored, no browser left running and no log lines behind.
class PreviewE2e : public SessionSuite<Session> {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(GetACP(), 932u) << "the bench must run in the Japanese locale";
        s_ = std::make_unique<Session>();
        s_->log = OwnFolder() + "preview-e2e-browser.log";
        // Lines from an earlier run would satisfy the waits at once.
        DeleteFileA(s_->log.c_str());
        // The program and the browsers it starts inherit these.
        SetEnvironmentVariableA("PZ_FAKE_BROWSER_LOG", s_->log.c_str());
        // A process gets its copy of the environment when it starts, so these must be set before
        // the program is started below. Changing them later reaches only processes started from
        // the test itself.
        SetEnvironmentVariableA("PZ_FAKE_BROWSER_SERVICE", "Netscape");
        SetEnvironmentVariableA("PZ_FAKE_BROWSER_TITLE", "Netscape - [started]");
        s_->copy = std::make_unique<ProgramCopy>(PlZorveFiles());
        // The name has a space and Japanese letters in it, so the tests also show that the page's
        // path survives quoting and the ANSI calls.
        s_->page = s_->copy->Folder() + "ページ 表示.html";
        s_->copy->WriteFile("ページ 表示.html", "<html></html>\r\n");
        char windows[MAX_PATH] = {};
        GetWindowsDirectoryA(windows, MAX_PATH);
        const std::string fake = OwnFolder() + "preview\\FakeBrowser.exe";
        std::string base = s_->copy->Folder();
        // Folder() ends in a separator, as the page's path above relies on; Public_Dir is written
        // without it.
        base.pop_back();
        // Both browser entries name the same fake program. The file has to be in place before the
        // program starts.
        s_->copy->WriteFile("PlZorve.INI", "[Option]\r\nEditorFile=" + std::string(windows) +
                                               "\\notepad.exe\r\nEditorWindowClass=Notepad\r\nSplashWindow=0\r\n"
                                               "TrayIcon=0\r\nAppbar=0\r\nPublic_Dir=" + base + "\r\nIeFile=" + fake +
                                               "\r\nNnFile=" + fake + "\r\n");
        Process& program = s_->copy->Start();
        s_->main = WaitForWindowOf(program.Id(), "TPlZorveMain");
        ASSERT_NE(s_->main, nullptr) << "PlZorve.exe showed no main window";
        s_->probe = std::make_unique<Probe>(s_->main);
        s_->notepad = Process::Start("notepad.exe \"" + s_->page + "\"");
        // The window alone is not enough: its title begins with the file's name once notepad holds
        // the page.
        ASSERT_TRUE(WaitUntil([] {
            HWND w = FindWindowOf(s_->notepad.Id(), "Notepad");
            return w && TextOf(w).rfind("ページ 表示.html - ", 0) == 0;
        }, 30000));
    }
    // Runs after every test, failed ones too. The browsers must be gone before the log is deleted,
    // or one still closing could hold or write the file and the next test would not start from an
    // empty log.
    void TearDown() override {
        EnumWindows(CloseFake, 0);
        EXPECT_TRUE(WaitUntil([] { return FindWindowOf(0, "PzFakeBrowser", false) == nullptr; }, 30000));
        DeleteFileA(s_->log.c_str());
    }
};

TEST_F(PreviewE2e, WindowMenuShowsThePageInTheRunningBrowser) {
    // Only the browser started on the next line takes this service name. It keeps its own copy, so
    // the variable can be set back at once.
    SetEnvironmentVariableA("PZ_FAKE_BROWSER_SERVICE", "Iexplore");
    Process browser = Process::Start("\"" + OwnFolder() + "preview\\FakeBrowser.exe\" --title \"Fake - Microsoft Internet Explorer\"");
    SetEnvironmentVariableA("PZ_FAKE_BROWSER_SERVICE", "Netscape");
    // The browser's window must be up before the command is chosen, as the test is about a browser
    // already running.
    ASSERT_TRUE(WaitUntil([&] { return FindWindowOf(browser.Id(), "PzFakeBrowser") != nullptr; }, 30000));
    const MenuEntry bar = s_->probe->MenuBar(s_->main);
    const MenuEntry* item = FindMenuItem(bar, {"ウィンドウ(&W)", "Internet Explorer(&I)..."});
    ASSERT_NE(item, nullptr);
    ChooseMenuCommand(s_->main, item->id);
    std::vector<std::string> requests;
    EXPECT_TRUE(WaitUntil([&] { return (requests = LogLines(s_->log, "request ")).size() >= 2; }, 30000));
    // Fatal because both entries are indexed below, also when the wait above ran out.
    ASSERT_EQ(requests.size(), 2u);
    const std::string open = "WWW_OpenURL \"file:" + s_->page + "\",,-1,,,,,";
    // Each entry's first word is cut off, up to and including the first space, and the rest must
    // match exactly. The page is opened first and the browser activated second.
    EXPECT_EQ(requests[0].substr(requests[0].find(' ') + 1), open);
    EXPECT_EQ(requests[1].substr(requests[1].find(' ') + 1), "WWW_Activate 0xFFFFFFFF,0x0");
}

TEST_F(PreviewE2e, NetscapeButtonStartsTheBrowserWithThePage) {
    const ToolButtonInfo* button = nullptr;
    HWND bar = nullptr;
    // Declared outside the loop because button points into it. The break keeps the next tool bar
    // from replacing the list under that pointer.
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
    // Keeps the subtraction below from wrapping round when the line is shorter than the quoted
    // path.
    ASSERT_GE(starts[0].size(), quoted.size());
    // Only the end of the line is compared; what the program passes before the page is left open.
    EXPECT_EQ(starts[0].substr(starts[0].size() - quoted.size()), quoted) << starts[0];
}

// The shell's command for https addresses while the object lives.
class HttpsCommand {
public:
    // The old command is read before the new one is written, so that the destructor can put it
    // back.
    explicit HttpsCommand(const std::string& command) {
        char old[1024] = {};
        LONG size = sizeof old;
        if (RegQueryValueA(HKEY_CLASSES_ROOT, kKey, old, &size) == ERROR_SUCCESS) old_ = old;
        // An ASSERT cannot stand in a constructor, since it returns from the function it is in.
        EXPECT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, kKey, REG_SZ, command.c_str(), 0), ERROR_SUCCESS);
    }
    ~HttpsCommand() { RegSetValueA(HKEY_CLASSES_ROOT, kKey, REG_SZ, old_.c_str(), 0); }
    // A copy would write the old command back when it is destroyed, while the first object still
    // needs the new one in force.
    HttpsCommand(const HttpsCommand&) = delete;
    HttpsCommand& operator=(const HttpsCommand&) = delete;

private:
    static constexpr const char* kKey = "https\\shell\\open\\command";
    std::string old_;
};

void ChooseHomePage(Probe& probe, HWND main) {
    const MenuEntry bar = probe.MenuBar(main);
    const MenuEntry* item = FindMenuItem(bar, {"ヘルプ(&H)", "作者のホームページ(&W)..."});
    // Ends this helper only. The calling test goes on and fails at its own wait, as nothing was
    // chosen.
    ASSERT_NE(item, nullptr);
    ChooseMenuCommand(main, item->id);
}

// The caller sets pid; the enumeration fills in the rest.
struct BoxCount {
    DWORD pid;
    int count = 0;
    HWND last = nullptr;
};

BOOL CALLBACK CountBoxes(HWND w, LPARAM lp) {
    auto& c = *reinterpret_cast<BoxCount*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    // "#32770" is the window class of dialogs, message boxes among them. Hidden windows and those
    // of other processes are passed over.
    if (pid == c.pid && IsWindowVisible(w) && ClassOf(w) == "#32770") {
        ++c.count;
        c.last = w;
    }
    return TRUE;
}

TEST_F(PreviewE2e, HomePageOpensInTheShellsBrowser) {
    // The object needs a name: a temporary would put the old command back at the end of this line,
    // before the program asks the shell. The shell replaces %1 with the address.
    const HttpsCommand browser("\"" + OwnFolder() + "preview\\FakeBrowser.exe\" --nodde \"%1\"");
    ChooseHomePage(*s_->probe, s_->main);
    std::vector<std::string> starts;
    ASSERT_TRUE(WaitUntil([&] { return !(starts = LogLines(s_->log, "start ")).empty(); }, 30000));
    EXPECT_NE(starts[0].find("https://pellamzorve.example/"), std::string::npos) << starts[0];
}

TEST_F(PreviewE2e, AHomePageWithoutABrowserIsToldOnceAndTheProgramGoesOn) {
    // No program lies at this path, so the shell finds a command but cannot start it.
    const HttpsCommand browser("\"C:\\nowhere\\browser.exe\" \"%1\"");
    ChooseHomePage(*s_->probe, s_->main);
    DWORD pid = 0;
    GetWindowThreadProcessId(s_->main, &pid);
    BoxCount boxes{pid};
    ASSERT_TRUE(WaitUntil([&] {
        boxes = BoxCount{pid};
        EnumWindows(CountBoxes, reinterpret_cast<LPARAM>(&boxes));
        return boxes.count > 0;
    }, 30000)) << "no box told that the home page did not open";
    EXPECT_EQ(boxes.count, 1);
    EXPECT_NE(MessageBoxText(boxes.last).find("ホームページを開けませんでした。"), std::string::npos);
    // While the box is up the program still answers.
    DWORD_PTR result = 0;
    // WM_NULL asks for nothing, so an answer shows only that the window's thread still handles
    // messages. The time limit makes a hung program fail the test instead of blocking it.
    EXPECT_TRUE(SendMessageTimeoutA(s_->main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result));
    PostMessageA(boxes.last, WM_COMMAND, IDOK, 0);
    // The box must be gone before the test ends, or it would still be up for the next one.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(boxes.last); }, 10000));
}

// The failure box is framed as every other: the program forward for it, and
// with the program minimised the editor forward again afterwards.
TEST_F(PreviewE2e, AHomePageFailureWhileMinimisedGivesTheEditorBackAfterTheBox) {
    const HttpsCommand browser("\"C:\\nowhere\\browser.exe\" \"%1\"");
    // The main window is owned by the application window, and that is the one that turns iconic
    // and is restored at the end.
    const HWND application = GetWindow(s_->main, GW_OWNER);
    ASSERT_EQ(ClassOf(application), "TApplication");
    PostMessageA(s_->main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(application) != FALSE; })) << "the program did not minimise";
    const HWND pad = FindWindowOf(s_->notepad.Id(), "Notepad");
    ASSERT_NE(pad, nullptr);
    Activate(pad);
    // Notepad has to be in front before the command is chosen, so that the last foreground check
    // has a state to return to.
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == pad; }));
    ChooseHomePage(*s_->probe, s_->main);
    DWORD pid = 0;
    GetWindowThreadProcessId(s_->main, &pid);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindDialogOf(pid, "Pellam Zorve")) != nullptr; }, 30000));
    EXPECT_NE(MessageBoxText(box).find("ホームページを開けませんでした。"), std::string::npos);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 10000));
    // Asked only after the box has gone, and with a wait, since the foreground may change a little
    // later than that.
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == pad; }))
        << "the foreground is " << ClassOf(GetForegroundWindow()) << " \"" << TextOf(GetForegroundWindow()) << "\"";
    // The other tests share this program and need it restored.
    PostMessageA(application, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(application); }));
}

}  // namespace
