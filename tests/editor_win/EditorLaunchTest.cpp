// Starting and placing real editor windows: our stand-in editor and Wine's
// notepad, with the main window's facts given by the test (a maximised main
// window whose bottom edge is at 120).
#include <gtest/gtest.h>

#include "Common.h"
#include "classlib/FileUtils.h"
#include "engine/EditorLaunch.h"
#include "engine/MainWindowLink.h"

namespace {

constexpr const char* kClass = "PzLaunchEditorT";
constexpr int kMainBottom = 120;

MainWindowFacts MaximisedMain() {
    MainWindowFacts f;
    f.visible = f.maximised = true;
    f.bottom = kMainBottom;
    return f;
}
MainWindowFacts NormalMain() {
    MainWindowFacts f;
    f.visible = true;
    f.bottom = kMainBottom;
    return f;
}

RECT FreeRect() {
    const RECT wa = GetWorkArea();
    return {wa.left, kMainBottom, wa.right, wa.bottom};
}

// Polls until the window has the rectangle (windows of another process move
// when that process has handled the change).
bool WaitForRect(HWND w, const RECT& want, DWORD ms = 20000) {
    const DWORD start = GetTickCount();
    while (!SameRect(WindowRect(w), want)) {
        if (GetTickCount() - start > ms) return false;
        Sleep(20);
    }
    return true;
}

DWORD ProcessOf(HWND w) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    return pid;
}

HWND WaitForClass(const char* cls, DWORD ms = 30000) {
    const DWORD start = GetTickCount();
    for (;;) {
        HWND w = FindWindowA(cls, nullptr);
        if ((w && IsWindowVisible(w)) || GetTickCount() - start > ms) return w;
        Sleep(20);
    }
}

class EditorLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        MainWindowLinks.facts = MaximisedMain;
        EditorFile = TitleEditorExe();
        EditorCmdLine = std::string("/class=") + kClass;
        EditorWindowClass = kClass;
        EditorWindowMax = true;
        EditorMainWnd = nullptr;
    }
    void TearDown() override { MainWindowLinks.facts = nullptr; }

    // The editor LaunchEditor started, adopted so that it is ended afterwards.
    bool AdoptLaunched(TitleEditor& e) { return EditorMainWnd && e.Adopt(ProcessOf(EditorMainWnd)); }

    SavedEditorSettings saved;
    TempTree tree{"edlaunch", {"ソース\\表.html", "my web\\a b.html"}};
};

TEST_F(EditorLaunch, StartsWithTheFileAndLandsInTheFreeArea) {
    const std::string file = tree.Path() + "\\ソース\\表.html";
    const std::string folder = tree.Path() + "\\my web";
    LaunchEditor(file, folder);
    TitleEditor e;
    ASSERT_TRUE(AdoptLaunched(e));
    EXPECT_EQ(e.CommandLine(), "\"" + EditorFile + "\" /class=" + kClass + " \"" + file + "\"");
    EXPECT_EQ(e.Folder(), folder);
    EXPECT_EQ(e.StartFlags(), static_cast<unsigned long>(STARTF_USESIZE | STARTF_USEPOSITION));
    EXPECT_TRUE(WaitForRect(e.Main(), FreeRect())) << Shown(WindowRect(e.Main())) << " want " << Shown(FreeRect());
}

TEST_F(EditorLaunch, StartUpDataPlacesAnEditorThatIsNotRecognised) {
    // On the NT family without a class the editor is never placed afterwards,
    // so only the start-up data can have put it there.
    EditorWindowClass = "";
    EditorCmdLine = "";
    LaunchEditor("", tree.Path());
    TitleEditor e;
    ASSERT_TRUE(AdoptLaunched(e));
    EXPECT_EQ(e.CommandLine(), "\"" + EditorFile + "\"");
    EXPECT_TRUE(WaitForRect(e.Main(), FreeRect())) << Shown(WindowRect(e.Main()));
}

TEST_F(EditorLaunch, NoPlacementWithoutFreeAreaOrWithoutTheOption) {
    struct Case {
        MainWindowFacts (*facts)();
        bool windowMax;
    };
    for (const Case c : {Case{NormalMain, true}, Case{MaximisedMain, false}}) {
        MainWindowLinks.facts = c.facts;
        EditorWindowMax = c.windowMax;
        const HWND before = EditorMainWnd = reinterpret_cast<HWND>(1);
        LaunchEditor("", "C:\\no such folder");
        const HWND w = WaitForClass(kClass);
        ASSERT_TRUE(w);
        TitleEditor e;
        ASSERT_TRUE(e.Adopt(ProcessOf(w)));
        if (c.windowMax) {
            EXPECT_EQ(EditorMainWnd, w);  // searched, but no free area to place it in
        } else {
            EXPECT_EQ(EditorMainWnd, before);  // no wait, no search
        }
        EXPECT_FALSE(SameRect(WindowRect(w), FreeRect()));
        // A start folder that is not there: the program's own folder.
        EXPECT_EQ(e.Folder() + "\\", ExtractFilePath(ExeName()));
        // Our own start-up data, but not our standard handles.
        EXPECT_EQ(e.StartFlags() & STARTF_USESTDHANDLES, 0ul);
    }
}

// A timer of this thread counts while the launch waits.
int Ticks = 0;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { ++Ticks; }

TEST_F(EditorLaunch, AnEditorThatNeverGetsReadyEndsTheWaitAtItsBound) {
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, "PzEditorReadyT");
    ASSERT_TRUE(ready);
    EditorCmdLine += " /wait=PzEditorReadyT";
    EditorIdleWaitLimitMs = 1000;
    const HWND before = EditorMainWnd = reinterpret_cast<HWND>(1);
    Ticks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, Tick);
    LaunchEditor("", tree.Path());
    KillTimer(nullptr, timer);
    EditorIdleWaitLimitMs = 10000;
    // It came back with the editor still busy, handling our messages meanwhile,
    // and found no window to place.
    EXPECT_GT(Ticks, 0);
    EXPECT_EQ(EditorMainWnd, before);
    EXPECT_EQ(FindWindowA(kClass, nullptr), nullptr);
    SetEvent(ready);
    const HWND w = WaitForClass(kClass);
    TitleEditor e;
    ASSERT_TRUE(w && e.Adopt(ProcessOf(w)));
    CloseHandle(ready);
}

TEST(EditorStartupInfo, OwnStartUpDataWithoutOurStandardHandles) {
    STARTUPINFOA own{};
    own.cb = sizeof own;
    own.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    own.wShowWindow = SW_SHOWMINNOACTIVE;
    own.hStdInput = own.hStdOutput = own.hStdError = reinterpret_cast<HANDLE>(0x44);
    own.cbReserved2 = 4;
    BYTE crt[4] = {};
    own.lpReserved2 = crt;
    const FreeArea area{0, 100, 1024, 638};
    for (const auto& [withArea, windowMax] : {std::pair{false, true}, std::pair{true, false}}) {
        const STARTUPINFOA si = EditorStartupInfo(withArea ? std::optional(area) : std::nullopt, windowMax, own);
        EXPECT_EQ(si.cb, sizeof si);
        EXPECT_EQ(si.dwFlags, static_cast<DWORD>(STARTF_USESHOWWINDOW));
        EXPECT_EQ(si.wShowWindow, SW_SHOWMINNOACTIVE);
        EXPECT_EQ(si.hStdInput, nullptr);
        EXPECT_EQ(si.hStdOutput, nullptr);
        EXPECT_EQ(si.hStdError, nullptr);
        EXPECT_EQ(si.cbReserved2, 0);
        EXPECT_EQ(si.lpReserved2, nullptr);
    }
    const STARTUPINFOA placed = EditorStartupInfo(area, true, own);
    EXPECT_EQ(placed.cb, sizeof placed);
    EXPECT_EQ(placed.dwFlags, static_cast<DWORD>(STARTF_USESIZE | STARTF_USEPOSITION));
    EXPECT_EQ(placed.wShowWindow, SW_SHOW);
    EXPECT_EQ(placed.dwX, 0u);
    EXPECT_EQ(placed.dwY, 100u);
    EXPECT_EQ(placed.dwXSize, 1024u);
    EXPECT_EQ(placed.dwYSize, 638u);
    EXPECT_EQ(placed.dwXCountChars, 160u);
    EXPECT_EQ(placed.dwYCountChars, 120u);
    EXPECT_EQ(placed.hStdOutput, nullptr);
    EXPECT_EQ(placed.lpTitle, nullptr);
    EXPECT_EQ(placed.lpDesktop, nullptr);
}

TEST_F(EditorLaunch, MessagesForAMissingFileAndAFailedStart) {
    {
        pzdriver::DialogCloser box(IDOK, {}, "Pellam Zorve");
        LaunchEditor(tree.Path() + "\\ソース\\無い.html", tree.Path());
        EXPECT_EQ(box.First().text, "ファイル(" + tree.Path() + "\\ソース\\無い.html)が見当たりません。");
        EXPECT_EQ(FindWindowA(kClass, nullptr), nullptr);
    }
    {
        EditorFile = tree.Path() + "\\no-editor.exe";
        pzdriver::DialogCloser box(IDOK, {}, "Pellam Zorve");
        LaunchEditor("", tree.Path());
        EXPECT_EQ(box.First().text, "テキストエディタの起動に失敗しました。");
    }
}

TEST_F(EditorLaunch, WineNotepadWithAFile) {
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    EditorFile = std::string(windows) + "\\notepad.exe";
    EditorCmdLine = "";
    EditorWindowClass = "Notepad";
    const std::string file = tree.Path() + "\\my web\\a b.html";
    LaunchEditor(file, tree.Path());
    TitleEditor notepad;
    ASSERT_TRUE(AdoptLaunched(notepad));
    EXPECT_EQ(TextOf(notepad.Main()), "a b.html - メモ帳");
    EXPECT_TRUE(WaitForRect(notepad.Main(), FreeRect())) << Shown(WindowRect(notepad.Main()));
}

class Placing : public EditorLaunch {
protected:
    // Makes w the foreground window (bounded wait).
    static bool Foreground(HWND w) {
        const DWORD start = GetTickCount();
        while (GetForegroundWindow() != w) {
            if (GetTickCount() - start > 20000) return false;
            SetForegroundWindow(w);
            Sleep(20);
        }
        return true;
    }
};

TEST_F(Placing, MovesTheEditorAndRestoresAMaximisedOne) {
    TitleEditor e;
    ASSERT_TRUE(e.Start(std::string("/class=") + kClass));
    ASSERT_TRUE(Foreground(e.Main()));
    PlaceEditorWindow(true);
    EXPECT_TRUE(WaitForRect(e.Main(), FreeRect())) << Shown(WindowRect(e.Main()));

    ShowWindow(e.Main(), SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(e.Main()));
    ASSERT_TRUE(Foreground(e.Main()));
    PlaceEditorWindow(true);
    EXPECT_TRUE(WaitForRect(e.Main(), FreeRect())) << Shown(WindowRect(e.Main()));
    EXPECT_FALSE(IsZoomed(e.Main()));
}

TEST_F(Placing, LeavesOtherWindowsAlone) {
    struct Case {
        const char* params;
        const char* windowClass;
        int show;
    };
    const Case cases[] = {
        {"/class=PzOtherT", kClass, SW_SHOW},              // not the editor's class
        {"/dialog", "#32770", SW_SHOW},                    // a dialog box, even of the editor's class
        {"/class=PzLaunchEditorT", kClass, SW_MINIMIZE},   // minimised
    };
    for (const Case& c : cases) {
        EditorWindowClass = c.windowClass;
        TitleEditor e;
        ASSERT_TRUE(e.Start(c.params)) << c.params;
        ASSERT_TRUE(Foreground(e.Main()));
        if (c.show != SW_SHOW) ShowWindow(e.Main(), c.show);
        const RECT before = WindowRect(e.Main());
        PlaceEditorWindow(true);
        // The call moves synchronously or not at all: nothing to wait for.
        EXPECT_TRUE(SameRect(WindowRect(e.Main()), before)) << c.params << " " << Shown(WindowRect(e.Main()));
    }
}

TEST_F(Placing, BrowserSizes) {
    TitleEditor b;
    ASSERT_TRUE(b.Start("/class=PzBrowserT"));
    b.SetTitle("ホーム - Microsoft Internet Explorer");
    ASSERT_TRUE(Foreground(b.Main()));
    const RECT before = WindowRect(b.Main());
    ResizeBrowserWindow(640, 480, true);
    EXPECT_TRUE(WaitForRect(b.Main(), {before.left, before.top, before.left + 648, before.top + 460}))
        << Shown(WindowRect(b.Main()));

    ShowWindow(b.Main(), SW_MAXIMIZE);
    ASSERT_TRUE(Foreground(b.Main()));
    b.SetTitle("Page - Netscape");
    ResizeBrowserWindow(800, 600, true);
    EXPECT_FALSE(IsZoomed(b.Main()));
    const RECT r = WindowRect(b.Main());
    EXPECT_EQ(r.right - r.left, 808);
    EXPECT_EQ(r.bottom - r.top, 580);

    b.SetTitle("a.html - メモ帳");
    const RECT kept = WindowRect(b.Main());
    ResizeBrowserWindow(640, 480, true);
    EXPECT_TRUE(SameRect(WindowRect(b.Main()), kept));
}

}  // namespace
