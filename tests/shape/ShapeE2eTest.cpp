// The main window's shape as the desktop sees it: PlZorve.exe started from a
// copy with settings of the test's own, its live window measured and driven
// from this process: the fixed height and minimum width, the maximised strip,
// the two topmost items, the application bar at the top edge, and the edge
// activation by real pointer moves over a window of this process in front.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"

namespace {

using namespace pzdriver;

constexpr UINT WM_APPBARNOTIFY = WM_USER + 110;

// The heights the program computes from the same system metrics.
int FormHeight() {
    return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) + 2 * GetSystemMetrics(SM_CYFRAME) + 54;
}
int AppBarHeight() { return GetSystemMetrics(SM_CYMENU) + 2 * GetSystemMetrics(SM_CYEDGE) + 55; }
int AppBarHeightNoMenu() { return 2 * GetSystemMetrics(SM_CYBORDER) + 54; }
constexpr int kMinFormWidth = 617;

int WidthOf(const RECT& r) { return r.right - r.left; }
int HeightOf(const RECT& r) { return r.bottom - r.top; }

bool IsTopmost(HWND h) { return (GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

std::string ReadIni(const std::string& path, const char* section, const char* key) {
    char buf[256] = {};
    GetPrivateProfileStringA(section, key, "<none>", buf, sizeof buf, path.c_str());
    return buf;
}

// ---- one program start

class Program {
public:
    explicit Program(const std::string& ini, const std::string& hookLibraryFolder = {}) {
        copy_ = std::make_unique<ProgramCopy>(PlZorveFiles(hookLibraryFolder.empty()));
        if (!hookLibraryFolder.empty())
            CopyFileA((hookLibraryFolder + "Plzhovlet.dll").c_str(), copy_->Path("Plzhovlet.dll").c_str(), FALSE);
        copy_->WriteFile("PlZorve.INI", ini);
        process_ = &copy_->Start();
    }

    const Process& Proc() const { return *process_; }
    std::string IniPath() const { return copy_->Path("PlZorve.INI"); }

    // The main window once it shows with its first page.
    HWND WaitForMain() {
        main_ = WaitForWindowOf(process_->Id(), "TPlZorveMain", 30000);
        if (!main_) return nullptr;
        WaitForFirstPage(main_, 20000);
        return main_;
    }
    HWND Main() const { return main_; }
    DWORD Thread() const { return GetWindowThreadProcessId(main_, nullptr); }

    // Closes the main window as its close box does; true when the program ended.
    bool Close() {
        PostMessageA(main_, WM_CLOSE, 0, 0);
        return process_->WaitForExit(30000);
    }

private:
    std::unique_ptr<ProgramCopy> copy_;
    Process* process_ = nullptr;
    HWND main_ = nullptr;
};

// The direct child of `parent` of the class with this width.
HWND ChildOfWidth(HWND parent, const char* className, int width) {
    for (HWND h : ChildrenOf(parent, className))
        if (GetParent(h) == parent && WidthOf(WindowRect(h)) == width) return h;
    return nullptr;
}

// ---- the fixed height, the minimum width and the maximised strip

struct ShapeCase {
    const char* name;
    const char* ini;
    bool startsMaximised;
    int height;  // 0: FormHeight from the metrics
};

class Shape : public ::testing::TestWithParam<ShapeCase> {};

// A maximised window: the whole width of the work area at its top, the fixed height high.
void ExpectStrip(HWND main, int height) {
    ASSERT_TRUE(IsZoomed(main));
    const RECT r = WindowRect(main), work = WorkArea();
    SCOPED_TRACE("maximised " + Shown(r) + " in the work area " + Shown(work));
    EXPECT_EQ(HeightOf(r), height);
    // The frame hangs over the edges of the work area, the same on both sides.
    EXPECT_LE(r.left, work.left);
    EXPECT_EQ(work.left - r.left, r.right - work.right);
    EXPECT_LE(r.top, work.top);
    EXPECT_EQ(work.top - r.top, work.left - r.left);
}

TEST_P(Shape, HeightIsFixedWidthHasItsMinimumAndTheMaximisedWindowIsAStripAtTheTop) {
    const ShapeCase& c = GetParam();
    const int height = c.height ? c.height : FormHeight();
    Program program(c.ini);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(GetWindowLongA(main, GWL_STYLE) & WS_CAPTION, 0);
    EXPECT_FALSE(IsTopmost(main));
    if (c.startsMaximised) {
        ExpectStrip(main, height);
        // While maximised the system menu's move does nothing: it would start the move loop.
        DWORD_PTR result = 1;
        ASSERT_TRUE(SendMessageTimeoutA(main, WM_SYSCOMMAND, SC_MOVE, 0, SMTO_NORMAL, 10000, &result))
            << "the move command started moving the maximised window";
        EXPECT_EQ(result, 0u);
        SendMessageA(main, WM_SYSCOMMAND, SC_RESTORE, 0);
        ASSERT_FALSE(IsZoomed(main));
    }
    EXPECT_EQ(HeightOf(WindowRect(main)), height) << Shown(WindowRect(main));

    // Sized from outside as a drag of the frame would: the height stays, the width keeps its minimum.
    struct Size {
        int width, height, wantWidth;
    };
    for (const Size& s : {Size{300, 600, kMinFormWidth}, Size{800, 20, 800}, Size{kMinFormWidth, height, kMinFormWidth}}) {
        SetWindowPos(main, nullptr, 30, 40, s.width, s.height, SWP_NOZORDER | SWP_NOACTIVATE);
        const RECT r = WindowRect(main);
        EXPECT_EQ(WidthOf(r), s.wantWidth) << "asked " << s.width << "x" << s.height;
        EXPECT_EQ(HeightOf(r), height) << "asked " << s.width << "x" << s.height;
    }

    SendMessageA(main, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ExpectStrip(main, height);
    EXPECT_TRUE(program.Close());
    // The maximised state is what the next start restores.
    EXPECT_EQ(ReadIni(program.IniPath(), "TPlZorveMain", "WindowMax"), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Starts, Shape,
    ::testing::Values(
        // A first start has no placement: the maximised strip, not a full-screen window.
        ShapeCase{"FirstStart", "[Option]\r\nSplashWindow=0\r\n", true, 0},
        ShapeCase{"Restored",
                  "[TPlZorveMain]\r\nWindowMax=0\r\nWindowLeft=20\r\nWindowTop=30\r\nWindowWidth=700\r\n"
                  "[Option]\r\nSplashWindow=0\r\n",
                  false, 0},
        // The Window section's height replaces the one from the metrics.
        ShapeCase{"SavedHeight",
                  "[TPlZorveMain]\r\nWindowMax=0\r\nWindowWidth=700\r\n[Window]\r\nFormHeight=150\r\n"
                  "[Option]\r\nSplashWindow=0\r\n",
                  false, 150}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- topmost from either menu

// The pop-up menu window of the thread once it opens and holds its menu.
HWND WaitForMenu(DWORD thread) {
    HWND popup = nullptr;
    WaitUntil([&] {
        popup = OpenPopupMenuOf(thread);
        return popup && SendMessageA(popup, MN_GETHMENU, 0, 0) != 0;
    }, 5000, 10);
    return popup;
}

HWND WaitForMenuClosed(DWORD thread) {
    WaitUntil([&] { return OpenPopupMenuOf(thread) == nullptr; }, 5000, 10);
    return OpenPopupMenuOf(thread);
}

// The item of the open pop-up menu by its caption.
MenuEntry ItemOf(Probe& probe, HWND popup, const std::string& caption) {
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
    if (!menu) return {};
    const MenuEntry all = probe.Menu(menu);
    const MenuEntry* item = FindMenuItem(all, {caption});
    return item ? *item : MenuEntry{};
}

bool Checked(const MenuEntry& e) { return (e.state & MFS_CHECKED) != 0; }

class OnTop : public ::testing::Test {
protected:
    // The Window menu opened with its access key; the on-top item as it shows then.
    MenuEntry OpenWindowMenu() {
        popup = nullptr;
        Activate(program->Main());
        WaitUntil([&] { return GetForegroundWindow() == program->Main(); }, 5000);
        // Alt held until the program reads it down: taking in the focus events
        // of its activation, it would let the synthesised Alt go up.
        TypeChord({VK_MENU}, 'W', {probe.get()});
        popup = WaitForMenu(program->Thread());
        return popup ? ItemOf(*probe, popup, "常に最前面表示(&T)") : MenuEntry{};
    }
    // PopupMenu3, opened by a real right click on the button panel beside the pages.
    MenuEntry OpenPanelMenu(MenuEntry* hasami) {
        popup = nullptr;
        HWND panel = ChildOfWidth(program->Main(), "TPanel", 131);
        if (!panel) {
            ADD_FAILURE() << "no button panel";
            return {};
        }
        // The tool bars fill the panel: a point of a bar that no button covers,
        // whose right click goes on to the panel.
        POINT p{-1, -1};
        for (HWND bar : ChildrenOf(panel, "ToolbarWindow32")) {
            const auto buttons = probe->ToolButtons(bar);
            RECT r{};
            GetClientRect(bar, &r);
            for (LONG y = r.bottom - 2; y > 0 && p.x < 0; --y)
                for (LONG x = r.right - 2; x > 0 && p.x < 0; --x) {
                    bool onButton = false;
                    for (const ToolButtonInfo& b : buttons) onButton = onButton || PtInRect(&b.rect, POINT{x, y});
                    if (!onButton) {
                        p = POINT{x, y};
                        ClientToScreen(bar, &p);
                    }
                }
            if (p.x >= 0) break;
        }
        if (p.x < 0) {
            ADD_FAILURE() << "no free point on the panel";
            return {};
        }
        SetCursorPos(p.x, p.y);
        const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        INPUT in[3] = {};
        for (INPUT& i : in) {
            i.type = INPUT_MOUSE;
            i.mi.dx = MulDiv(p.x, 65535, w - 1);
            i.mi.dy = MulDiv(p.y, 65535, h - 1);
            i.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        }
        in[1].mi.dwFlags |= MOUSEEVENTF_RIGHTDOWN;
        in[2].mi.dwFlags |= MOUSEEVENTF_RIGHTUP;
        SendInput(3, in, sizeof(INPUT));
        popup = WaitForMenu(program->Thread());
        ParkPointer();
        if (!popup) return {};
        if (hasami) *hasami = ItemOf(*probe, popup, "挟み込みモード(&H)");
        return ItemOf(*probe, popup, "常に最前面表示(&T)");
    }
    // Chooses the on-top item of the open menu with its access key.
    void ChooseOnTop() {
        PressKey('T');
        EXPECT_EQ(WaitForMenuClosed(program->Thread()), nullptr) << "the menu stayed open";
    }
    void CloseMenu() {
        PressKey(VK_ESCAPE, 2);
        WaitForMenuClosed(program->Thread());
    }

    std::unique_ptr<Program> program;
    std::unique_ptr<Probe> probe;
    HWND popup = nullptr;
};

TEST_F(OnTop, WindowOnTopKeepsTheWindowAboveAndEitherItemSwitchesIt) {
    program = std::make_unique<Program>(
        "[TPlZorveMain]\r\nWindowMax=0\r\nWindowLeft=0\r\nWindowTop=0\r\n"
        "[Option]\r\nSplashWindow=0\r\nWindowOnTop=1\r\nHasamiMode=0\r\n");
    HWND main = program->WaitForMain();
    ASSERT_NE(main, nullptr);
    probe = std::make_unique<Probe>(main);
    EXPECT_TRUE(IsTopmost(main));

    MenuEntry item = OpenWindowMenu();
    ASSERT_NE(popup, nullptr) << "the Window menu did not open";
    ASSERT_FALSE(item.caption.empty()) << "the menu that opened has no on-top item";
    EXPECT_FALSE(item.Disabled());
    EXPECT_TRUE(Checked(item));
    ChooseOnTop();
    EXPECT_TRUE(WaitUntil([&] { return !IsTopmost(main); }, 5000)) << "the Window menu's item left it topmost";

    MenuEntry hasami;
    item = OpenPanelMenu(&hasami);
    ASSERT_NE(popup, nullptr) << "the panel's menu did not open";
    ASSERT_FALSE(item.caption.empty()) << "the menu that opened has no on-top item";
    EXPECT_FALSE(item.Disabled());
    EXPECT_FALSE(Checked(item)) << "the panel's item does not show the switch of the other";
    EXPECT_FALSE(Checked(hasami));
    ChooseOnTop();
    EXPECT_TRUE(WaitUntil([&] { return IsTopmost(main); }, 5000)) << "the panel's item did not make it topmost";

    item = OpenWindowMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Checked(item)) << "the Window menu does not show the panel item's switch";
    CloseMenu();
    item = OpenPanelMenu(nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Checked(item));
    CloseMenu();

    probe.reset();
    ASSERT_TRUE(program->Close());
    EXPECT_EQ(ReadIni(program->IniPath(), "Option", "WindowOnTop"), "1");
}

// ---- the application bar

// A bar of this process at the top edge, registered with the shell as the program's is.
class TestBar {
public:
    explicit TestBar(int height) {
        window_ = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "test bar", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        data_.cbSize = sizeof data_;
        data_.hWnd = window_;
        data_.uCallbackMessage = WM_APPBARNOTIFY;
        data_.uEdge = ABE_TOP;
        registered_ = SHAppBarMessage(ABM_NEW, &data_) != 0;
        rect_ = Query(height);
        data_.rc = rect_;
        SHAppBarMessage(ABM_SETPOS, &data_);
    }
    ~TestBar() {
        if (registered_) SHAppBarMessage(ABM_REMOVE, &data_);
        DestroyWindow(window_);
    }
    bool Registered() const { return registered_; }
    const RECT& Rect() const { return rect_; }
    // What the shell grants a bar of this height at the top edge now.
    RECT Query(int height) {
        data_.rc = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), height};
        SHAppBarMessage(ABM_QUERYPOS, &data_);
        return data_.rc;
    }

private:
    HWND window_ = nullptr;
    APPBARDATA data_{};
    bool registered_ = false;
    RECT rect_{};
};

struct AppBarCase {
    const char* name;
    const char* noMenuBar;
    bool menuBar;
};

class AppBar : public ::testing::TestWithParam<AppBarCase> {};

TEST_P(AppBar, DocksBelowTheBarsBeforeItFollowsTheShellAndLeavesThePlacementAlone) {
    const AppBarCase& c = GetParam();
    const int height = c.menuBar ? AppBarHeight() : AppBarHeightNoMenu();
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // A bar already at the top edge: the shell puts the program's bar below it.
    TestBar first(30);
    ASSERT_TRUE(first.Registered());
    ASSERT_EQ(first.Rect().top, 0);
    ASSERT_EQ(first.Rect().bottom, 30);

    const std::string placement =
        "[TPlZorveMain]\r\nWindowMax=0\r\nWindowLeft=40\r\nWindowTop=50\r\nWindowWidth=700\r\n";
    Program program(placement + "[Option]\r\nSplashWindow=1\r\nAppbar=1\r\nWindowOnTop=0\r\n" + c.noMenuBar);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    const RECT docked{0, 30, screenWidth, 30 + height};
    ASSERT_TRUE(WaitUntil([&] {
        const RECT now = WindowRect(main);
        return EqualRect(&docked, &now) != FALSE;
    }, 10000))
        << "docked at " << Shown(WindowRect(main)) << ", expected " << Shown(docked);

    // No caption, a thin frame, no task-bar button, above the others.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(main, GWL_STYLE)) & ~(WS_VISIBLE | WS_CLIPSIBLINGS),
              static_cast<DWORD>(WS_POPUP | WS_CLIPCHILDREN | WS_DLGFRAME));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(main, GWL_EXSTYLE)) & ~WS_EX_WINDOWEDGE,
              static_cast<DWORD>(WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    HWND app = GetWindow(main, GW_OWNER);
    ASSERT_EQ(ClassOf(app), "TApplication");
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(app, GWL_EXSTYLE)) & ~WS_EX_WINDOWEDGE, static_cast<DWORD>(WS_EX_TOOLWINDOW));
    EXPECT_EQ(FindWindowOf(program.Proc().Id(), "TSplashForm", false), nullptr) << "a splash window for a bar";
    EXPECT_EQ(GetMenu(main) != nullptr, c.menuBar);
    // Without the menu bar the narrow strip on the left offers the tags.
    HWND strip = ChildOfWidth(main, "TPanel", 33);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(IsWindowVisible(strip) != FALSE, !c.menuBar);

    // The shell's notices move the bar back to its place; other notices are left alone.
    struct Notice {
        WPARAM code;
        bool follows;
    };
    for (const Notice& n : {Notice{ABN_POSCHANGED, true}, Notice{ABN_STATECHANGE, true}, Notice{ABN_FULLSCREENAPP, false},
                            Notice{ABN_WINDOWARRANGE, false}}) {
        SetWindowPos(main, nullptr, 100, 300, 700, height, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_EQ(WindowRect(main).top, 300);
        SendMessageA(main, WM_APPBARNOTIFY, n.code, 0);
        const RECT now = WindowRect(main);
        EXPECT_EQ(EqualRect(&now, &docked) != FALSE, n.follows) << "notice " << n.code << ": " << Shown(now);
    }

    // A bar asking now is put below both. (The shell tells the other bars of its
    // coming and going: it comes after the notices above for that reason.)
    {
        TestBar second(20);
        ASSERT_TRUE(second.Registered());
        EXPECT_EQ(second.Rect().top, 30 + height) << "the program's bar holds no place at the top edge";
    }

    ASSERT_TRUE(program.Close());
    // The bar is gone from the shell: a new one takes the place right below the first.
    {
        TestBar after(20);
        ASSERT_TRUE(after.Registered());
        EXPECT_EQ(after.Rect().top, 30) << "the program's bar was not removed";
    }
    // The placement stays as it was; the options are saved.
    EXPECT_EQ(ReadIni(program.IniPath(), "TPlZorveMain", "WindowLeft"), "40");
    EXPECT_EQ(ReadIni(program.IniPath(), "TPlZorveMain", "WindowTop"), "50");
    EXPECT_EQ(ReadIni(program.IniPath(), "TPlZorveMain", "WindowWidth"), "700");
    EXPECT_EQ(ReadIni(program.IniPath(), "TPlZorveMain", "WindowMax"), "0");
    EXPECT_EQ(ReadIni(program.IniPath(), "Option", "Appbar"), "1");
}

INSTANTIATE_TEST_SUITE_P(MenuBar, AppBar,
                         ::testing::Values(AppBarCase{"WithMenuBar", "NoMenuBar=0\r\n", true},
                                           AppBarCase{"WithoutMenuBar", "NoMenuBar=1\r\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- edge activation

// A window of this process across the top of the screen, in front of the
// program's. The hook library's procedure runs in this thread before a mouse
// message reaches the window and waits (briefly) for the program's handling;
// bringing the program forward then needs this thread to answer, so every wait
// here keeps its messages going. A busy program handles the notice later and
// reads the pointer where it is by then.
class FrontWindow {
public:
    FrontWindow() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ShapeTestFront";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClassA(&wc);
        window_ = CreateWindowExA(0, "ShapeTestFront", "front", WS_POPUP | WS_VISIBLE, 0, 0,
                                  GetSystemMetrics(SM_CXSCREEN), 300, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~FrontWindow() { DestroyWindow(window_); }
    HWND Window() const { return window_; }

    // Brings it in front of every window that is not topmost and waits until the
    // program's thread has taken in that it is no longer active, has settled
    // (its window events and every notice of the pointer's moves so far
    // handled) and `behind` holds.
    // Wine hands the foreground over only sometimes at the first request (while
    // a program it has just brought forward holds it): asked again meanwhile.
    bool ToFront(Probe& program, const std::function<bool()>& behind) {
        const DWORD self = GetCurrentThreadId();
        const DWORD programThread = program.ThreadId();
        const DWORD until = GetTickCount() + 10000;
        while (GetTickCount() < until) {
            const bool attached = AttachThreadInput(self, programThread, TRUE) != FALSE;
            BringWindowToTop(window_);
            SetForegroundWindow(window_);
            if (attached) AttachThreadInput(self, programThread, FALSE);
            const bool done = WaitUntil([&] {
                Pump();
                GUITHREADINFO gui{};
                gui.cbSize = sizeof gui;
                return GetGUIThreadInfo(programThread, &gui) && gui.hwndActive == nullptr && program.Settle() &&
                       behind();
            }, 500);
            if (done) return true;
        }
        return false;
    }
    // Moves the pointer to the point and waits until this window has seen it there.
    bool MoveTo(int x, int y) {
        SetCursorPos(x, y);
        const DWORD until = GetTickCount() + 10000;
        while (GetTickCount() < until) {
            if (last_.x == x && last_.y == y) return true;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            Pump();
        }
        return false;
    }
    void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

private:
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_MOUSEMOVE) last_ = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        return DefWindowProcA(h, msg, wParam, lParam);
    }
    static inline POINT last_{-1, -1};
    HWND window_ = nullptr;
};

// `upper` is above `lower` in the Z order.
bool Above(HWND upper, HWND lower) {
    for (HWND at = GetTopWindow(nullptr); at; at = GetWindow(at, GW_HWNDNEXT)) {
        if (at == upper) return true;
        if (at == lower) return false;
    }
    return false;
}

TEST(EdgeActivation, TheMaximisedWindowComesForwardWhenThePointerTouchesTheTopEdgeInsideTheMargins) {
    Program program(
        "[TPlZorveMain]\r\nWindowMax=1\r\n"
        "[Option]\r\nSplashWindow=0\r\nAutoActive_OnTop=1\r\nAutoActive_Margin=100\r\nWindowOnTop=0\r\n");
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(IsZoomed(main));
    // The events its showing brought are taken in before a window covers it:
    // taken in later, they move its window back above ours.
    Probe probe(main);
    ASSERT_TRUE(probe.Settle()) << "the program did not settle after its start";
    FrontWindow front;
    ASSERT_NE(front.Window(), nullptr);
    const int right = GetSystemMetrics(SM_CXSCREEN);
    // Brought forward: the program holds the foreground, or at least its window is above ours.
    auto Forward = [&] {
        DWORD pid = 0;
        GetWindowThreadProcessId(GetForegroundWindow(), &pid);
        return pid == program.Proc().Id() || Above(main, front.Window());
    };

    struct Case {
        int x, y;
        bool forward;
    };
    const Case cases[] = {
        {101, 0, true},          {100, 0, false},     {right - 101, 0, true}, {right - 100, 0, false},
        {right / 2, 1, true},    {right / 2, 2, false}, {0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pointer at " + std::to_string(c.x) + "," + std::to_string(c.y));
        // Off the edge first (below the program's strip): a pointer resting there would
        // bring the program forward again at the next event.
        ASSERT_TRUE(front.MoveTo(right / 2, 150));
        ASSERT_TRUE(front.ToFront(probe, [&] { return !Forward(); })) << "the program stayed in front";
        ASSERT_TRUE(front.MoveTo(c.x, c.y)) << "the pointer never reached the window in front";
        // What the program starts shows within a moment.
        if (c.forward) {
            EXPECT_TRUE(WaitUntil([&] {
                front.Pump();
                return Forward();
            }, 5000)) << "the program stayed behind";
        }
        // It has handled the move, and taken in what coming forward brought it
        // while it is still in front under the pointer.
        ASSERT_TRUE(probe.Settle()) << "the program did not settle after the move";
        if (!c.forward) {
            EXPECT_FALSE(Forward()) << "the program came forward";
        }
    }

    // Not maximised: nothing.
    SendMessageA(main, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_FALSE(IsZoomed(main));
    SetWindowPos(main, nullptr, 0, 400, 700, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    // It was restored in front under the pointer: that crossing is taken in now.
    ASSERT_TRUE(probe.Settle()) << "the program did not settle after the restore";
    ASSERT_TRUE(front.MoveTo(right / 2, 150));
    ASSERT_TRUE(front.ToFront(probe, [&] { return !Forward(); }));
    SetWindowPos(main, front.Window(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(front.MoveTo(right / 2, 0));
    ASSERT_TRUE(probe.Settle()) << "the program did not settle after the move";
    EXPECT_FALSE(Forward()) << "a restored window came forward";

    ParkPointer();
    front.Pump();
    EXPECT_TRUE(program.Close());
}

// ---- a hook library that refuses the hook

TEST(RefusedHook, IsReportedOnceAndTheProgramRunsOnWithoutIt) {
    Program program("[TPlZorveMain]\r\nWindowMax=0\r\n[Option]\r\nSplashWindow=0\r\nAutoActive_OnTop=1\r\n",
                    PZ_REFUSING_HOOKLIB_DIR);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindWindowOf(program.Proc().Id(), "#32770")) != nullptr; }, 30000))
        << "no box came up";
    EXPECT_EQ(TextOf(box), "Pellam Zorve");
    std::string text;
    for (HWND label : ChildrenOf(box, "Static"))
        if (!TextOf(label).empty()) text = TextOf(label);
    EXPECT_EQ(text.substr(0, text.find('\r')), "マウスフックを設定できませんでした。");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(FindWindowOf(program.Proc().Id(), "#32770"), nullptr) << "a second box";
    EXPECT_TRUE(program.Close());
    DWORD code = 1;
    GetExitCodeProcess(program.Proc().Handle(), &code);
    EXPECT_EQ(code, 0u);
}

}  // namespace
