// PlZorve.exe maximised as the strip at the top of the screen, with Wine's
// notepad as its editor: the File menu's new-file and open commands start
// notepad in the free area below it, and the Window menu's placement command
// moves a running (maximised) notepad there.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "tests/driver/Driver.h"
#include "tests/driver/SessionSuite.h"

using namespace pzdriver;

namespace {

// The file-open dialog of the process: a dialog box with a file-name box.
HWND WaitForOpenDialog(DWORD pid) {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindDialogOf(pid)) && FileNameBox(found); }, 20000, 20);
    return found;
}

std::set<HWND> Notepads() {
    const std::vector<HWND> all = WindowsOfClass("Notepad");
    return std::set<HWND>(all.begin(), all.end());
}

// Waits for a notepad that is not among `before`: the one the program started.
bool WaitForNewNotepad(const std::set<HWND>& before, StartedByProgram& started) {
    return WaitUntil(
        [&] {
            for (HWND w : Notepads())
                if (!before.count(w)) started.window = w;
            return started.window != nullptr;
        },
        30000);
}

// The program alone: the test watches the notepads it starts.
struct Session {
    std::unique_ptr<ProgramCopy> copy;
    HWND main = nullptr;
    DWORD pid = 0;
    std::unique_ptr<Probe> probe;
    ~Session() {
        probe.reset();
        copy.reset();
    }
};

class EditorE2e : public SessionSuite<Session> {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(GetACP(), 932u) << "the bench must run in the Japanese locale";
        s_ = std::make_unique<Session>();
        s_->copy = std::make_unique<ProgramCopy>(PlZorveFiles());
        char windows[MAX_PATH] = {};
        GetWindowsDirectoryA(windows, MAX_PATH);
        s_->copy->WriteFile("PlZorve.INI", "[TPlZorveMain]\r\nWindowMax=1\r\n[Option]\r\nEditorFile=" +
                                               std::string(windows) + "\\notepad.exe\r\nEditorWindowMax=1\r\n"
                                               "EditorWindowClass=Notepad\r\nSplashWindow=0\r\nTrayIcon=0\r\n"
                                               "Appbar=0\r\n[System]\r\nHtmlOpenDir=" + s_->copy->Folder() + "\r\n");
        Process& program = s_->copy->Start();
        s_->pid = program.Id();
        s_->main = WaitForWindowOf(program.Id(), "TPlZorveMain");
        ASSERT_NE(s_->main, nullptr) << "PlZorve.exe showed no main window";
        ASSERT_TRUE(WaitUntil([] { return IsZoomed(s_->main) != FALSE; }, 20000));
        // The maximised tool window is the strip at the top of the work area.
        ASSERT_TRUE(WaitUntil(
            [] {
                const RECT r = WindowRect(s_->main), wa = WorkArea();
                return r.top <= wa.top && r.bottom > wa.top && r.bottom < wa.bottom;
            },
            20000));
        ASSERT_TRUE(IsZoomed(s_->main));
        s_->probe = std::make_unique<Probe>(s_->main);
    }
    static RECT FreeRect() {
        const RECT wa = WorkArea();
        return {wa.left, WindowRect(s_->main).bottom, wa.right, wa.bottom};
    }
    // The command of the menu bar item reached by the captions, chosen as a click does.
    // The program brings its native menus up to date with a later message.
    static void Choose(const std::vector<std::string>& path) {
        const UINT id = WaitForMenuCommand(*s_->probe, s_->main, path);
        ASSERT_NE(id, 0u) << path.back();
        ChooseMenuCommand(s_->main, id);
    }
};

TEST_F(EditorE2e, NewFileStartsNotepadInTheFreeArea) {
    const std::set<HWND> before = Notepads();
    Choose({"ファイル(&F)", "新規作成(&N)"});
    StartedByProgram started;
    ASSERT_TRUE(WaitForNewNotepad(before, started));
    EXPECT_EQ(TextOf(started.window), "(無題) - メモ帳");
    EXPECT_TRUE(WaitUntil([&] { return SameRect(WindowRect(started.window), FreeRect()); }, 20000))
        << Shown(WindowRect(started.window)) << " want " << Shown(FreeRect());
}

TEST_F(EditorE2e, OpenChoosesAnHtmlFileAndStartsNotepadWithIt) {
    s_->copy->WriteFile("ソース表.html", "<html></html>\r\n");
    const std::set<HWND> before = Notepads();
    Choose({"ファイル(&F)", "開く(&O)..."});
    HWND dialog = WaitForOpenDialog(s_->pid);
    ASSERT_NE(dialog, nullptr) << "no file-open dialog";
    EXPECT_FALSE(IsWindowEnabled(s_->main));
    ASSERT_TRUE(ChooseFileInDialog(dialog, s_->copy->Path("ソース表.html")));
    StartedByProgram started;
    ASSERT_TRUE(WaitForNewNotepad(before, started));
    EXPECT_EQ(TextOf(started.window), "ソース表.html - メモ帳");
    EXPECT_TRUE(WaitUntil([&] { return SameRect(WindowRect(started.window), FreeRect()); }, 20000))
        << Shown(WindowRect(started.window)) << " want " << Shown(FreeRect());
    EXPECT_TRUE(WaitUntil([] { return IsWindowEnabled(s_->main) != FALSE; }));

    // Cancelled: nothing starts, and the main window is usable again.
    const std::set<HWND> now = Notepads();
    Choose({"ファイル(&F)", "開く(&O)..."});
    dialog = WaitForOpenDialog(s_->pid);
    ASSERT_NE(dialog, nullptr);
    PressDialogButton(dialog, IDCANCEL);
    EXPECT_TRUE(WaitUntil([] { return IsWindowEnabled(s_->main) != FALSE; }));
    EXPECT_EQ(Notepads(), now);
}

TEST_F(EditorE2e, PlaceEditorMovesAMaximisedNotepadIntoTheFreeArea) {
    Notepad pad;
    ShowWindow(pad.Window(), SW_MAXIMIZE);
    pad.Activate();
    ASSERT_TRUE(WaitUntil([&] { return IsZoomed(pad.Window()) && GetForegroundWindow() == pad.Window(); }));
    Choose({"ウィンドウ(&W)", "エディタを空き領域サイズで表示(&E)"});
    EXPECT_TRUE(WaitUntil([&] { return SameRect(WindowRect(pad.Window()), FreeRect()); }, 20000))
        << Shown(WindowRect(pad.Window())) << " want " << Shown(FreeRect());
    EXPECT_FALSE(IsZoomed(pad.Window()));
}

}  // namespace
