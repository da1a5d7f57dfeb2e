// The tray icon end to end: PlZorve.exe with the TrayIcon option beside Wine's
// notepad, driven as a user would: real clicks on the icon in Wine's
// notification area, its menu, the wrap-mode buttons and menu items, the
// title bar's close button, Alt+F4 and Escape, also with a shell that refuses
// the icon; the tool buttons, the pictures on the screen (tray icon and
// title-bar icon), notepad's text, the boxes and the settings file are read back.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/tray/TrayWindows.h"

namespace {

using namespace pzdriver;

// Wine's own notification-area window is a window the user's editor is never in:
// on the list of windows the program passes over, as a user would put it there.
constexpr char kBaseSettings[] =
    "[ThroughWindow]\r\n"
    "ItemCount=1\r\n"
    "ItemName0=Wine System Tray\r\n"
    "ClassName0=__winex11_standalone_tray\r\n"
    "[TPlZorveMain]\r\n"
    "WindowMax=0\r\n"
    "WindowLeft=40\r\n"
    "WindowTop=60\r\n"
    "[Option]\r\n"
    "SplashWindow=0\r\n"
    "CursorBak=1\r\n"
    "KeyUpPaste=1\r\n"
    "HasamiSelStr=0\r\n"
    "HasamiTime=100\r\n"
    "InsTextLower=0\r\n"
    "NoSelStr_TagPaste=0\r\n"
    "Appbar=0\r\n"
    "TrayIcon=1\r\n";

std::string ReadIni(const std::string& path, const char* section, const char* key) {
    char buf[256] = {};
    GetPrivateProfileStringA(section, key, "<none>", buf, sizeof buf, path.c_str());
    return buf;
}

// ---- the two mode pictures, as the program's resources hold them

struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;  // top-down
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Image `index` of the strip MYAPPICONS of the executable (16 x 16, magenta transparent).
Picture ModePicture(const std::string& exe, int index) {
    HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    Picture strip;
    if (!module) return strip;
    if (auto bitmap = static_cast<HBITMAP>(LoadImageA(module, "MYAPPICONS", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
        BITMAP info{};
        GetObjectA(bitmap, sizeof info, &info);
        strip = Picture{info.bmWidth, info.bmHeight, BitmapPixels(bitmap, info.bmWidth, info.bmHeight)};
        DeleteObject(bitmap);
    }
    FreeLibrary(module);
    Picture one;
    if (strip.width < 16 * (index + 1)) return one;
    one.width = one.height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) one.pixels.push_back(strip.At(16 * index + x, y));
    return one;
}

// The screen inside r; of no size when the capture failed.
Picture Screen(const RECT& r) {
    Picture p{r.right - r.left, r.bottom - r.top, CaptureScreen(r)};
    if (p.pixels.empty()) p.width = p.height = 0;
    return p;
}

bool Near(COLORREF a, COLORREF b) {
    auto d = [](int x, int y) { return std::abs(x - y) <= 24; };
    return d(GetRValue(a), GetRValue(b)) && d(GetGValue(a), GetGValue(b)) && d(GetBValue(a), GetBValue(b));
}

// The share of the picture's opaque pixels found at the best place inside the area.
double BestMatch(const Picture& area, const Picture& picture) {
    const COLORREF key = RGB(255, 0, 255);
    double best = 0;
    for (int oy = 0; oy + picture.height <= area.height; ++oy)
        for (int ox = 0; ox + picture.width <= area.width; ++ox) {
            int opaque = 0, same = 0;
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x) {
                    const COLORREF c = picture.At(x, y);
                    if (c == key) continue;
                    ++opaque;
                    same += Near(c, area.At(ox + x, oy + y));
                }
            if (opaque) best = std::max(best, static_cast<double>(same) / opaque);
        }
    return best;
}

// ---- one program start with notepad beside it

class TrayProgram : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(GetACP(), 932u) << "the bench must run in the Japanese locale"; }

    void TearDown() override {
        probe.reset();
        copy.reset();
        pad.reset();
    }

    // Starts notepad, then the program with these settings; `visible` says whether
    // its main window is to show.
    void Start(const std::string& options, bool visible) {
        Launch(options);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(WaitUntil([&] { return (icon = NewTrayIconWindow(iconsBefore)) != nullptr; }, 30000))
            << "the program put no icon into the tray";
        FindMainWindow(visible);
    }

    // Notepad, the program's copy with these settings, and the program started.
    void Launch(const std::string& options) {
        pad = std::make_unique<Notepad>();
        PlaceWindow(pad->Window(), 0, 420, 900, 300);
        iconsBefore = TrayIconWindows();
        copy = std::make_unique<ProgramCopy>(PlZorveFiles());
        copy->WriteFile("PlZorve.INI", std::string(kBaseSettings) + options);
        program = &copy->Start();
        pictures[0] = ModePicture(copy->Path("PlZorve.exe"), 0);
        pictures[1] = ModePicture(copy->Path("PlZorve.exe"), 1);
        ASSERT_EQ(pictures[1].width, 16) << "no mode pictures in the program's resources";
    }

    void FindMainWindow(bool visible) {
        probe.reset();
        ASSERT_TRUE(WaitUntil([&] { return (main = FindWindowOf(program->Id(), "TPlZorveMain", false)) != nullptr; }));
        probe = std::make_unique<Probe>(main);
        if (visible) {
            ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, 20000)) << "no main window showed";
            // The window has its final size once its first page shows.
            ASSERT_TRUE(WaitUntil([&] { return LeftToolBar() != nullptr; }, 20000));
        }
    }

    // The program's error box with the text, answered with OK as a user would;
    // false when none came within `ms`.
    bool AnswerBox(const std::string& text, DWORD ms = 30000) {
        HWND box = nullptr;
        if (!WaitUntil([&] { return (box = FindDialogOf(program->Id(), "Pellam Zorve")) != nullptr; }, ms, 20))
            return false;
        EXPECT_EQ(MessageBoxText(box), text);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return WaitUntil([&] { return !IsWindow(box); }, 10000);
    }
    bool NoBox() const { return FindDialogOf(program->Id()) == nullptr; }

    bool MainVisible() const { return IsWindowVisible(main) != FALSE; }
    bool Running() const { return program->Running(); }

    POINT IconCentre() const {
        RECT r{};
        GetWindowRect(icon, &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // A press on the icon within the double-click time of the last one would be a
    // double click, which the program leaves alone.
    //
    // Wine's tray window takes the activation when it is clicked, and that can reach
    // the X server after the program has brought itself forward for the click, which
    // then leaves nobody in front. A user's hand is on the tray already: a click on
    // its empty part first gives it the activation, so the click on the icon changes
    // nothing there.
    void ClickIcon(TMouseButton button) {
        HWND tray = GetAncestor(icon, GA_ROOT);
        // Icons left by programs ended by force widen Wine's tray, which is a plain
        // window here: another window can lie over the icon, and a user would
        // bring the tray forward first.
        if (WindowFromPoint(IconCentre()) != icon) {
            Activate(tray);
            EXPECT_TRUE(WaitUntil([&] { return WindowFromPoint(IconCentre()) == icon; }, 5000, 10))
                << "the icon is covered by " << ClassOf(GetAncestor(WindowFromPoint(IconCentre()), GA_ROOT));
        }
        RECT r{};
        GetWindowRect(tray, &r);
        const POINT empty{r.right - 3, r.bottom - 3};
        if (GetForegroundWindow() != tray && WindowFromPoint(empty) == tray) {
            ClickScreen(empty);
            WaitUntil([&] { return GetForegroundWindow() == tray; }, 5000, 10);
        }
        WaitUntil([&] { return GetTickCount() - lastIconClick > GetDoubleClickTime() + 50; }, 5000, 10);
        ClickScreen(IconCentre(), button == mbRight);
        lastIconClick = GetTickCount();
    }

    // The tray menu, opened by a real right click on the icon; 0 when none opened.
    HWND OpenTrayMenu() {
        ClickIcon(mbRight);
        HWND menu = nullptr;
        WaitUntil([&] { return (menu = OpenPopupMenuOf(probe->ThreadId())) != nullptr; }, 10000);
        ParkPointer();
        return menu;
    }

    MenuEntry EntriesOf(HWND popup) {
        return probe->Menu(reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0)));
    }

    void ChooseFromTrayMenu(const std::string& caption) {
        HWND menu = OpenTrayMenu();
        ASSERT_NE(menu, nullptr) << "a right click on the icon opened no menu";
        Choose(menu, caption);
    }

    void Choose(HWND menu, const std::string& caption) {
        try {
            ChooseFromPopupMenu(*probe, menu, {caption});
        } catch (const std::exception& e) {
            HWND fg = GetForegroundWindow();
            ADD_FAILURE() << e.what() << "; in front: " << ClassOf(fg) << " of the program's thread: "
                          << (GetWindowThreadProcessId(fg, nullptr) == probe->ThreadId());
            PressKey(VK_ESCAPE);
        }
    }

    void LeftClickIcon() { ClickIcon(mbLeft); }

    // The bar of the left panel that holds the two wrap-mode buttons.
    HWND LeftToolBar() {
        if (!probe) return nullptr;
        for (HWND bar : ChildrenOf(main, "ToolbarWindow32"))
            if (IsWindowVisible(bar) && FindToolButton(probe->ToolButtons(bar), "挟み込みモード")) return bar;
        return nullptr;
    }

    // Which of the two mode pictures shows in the screen area, or -1.
    int PictureIn(const RECT& area) const {
        const Picture shot = Screen(area);
        const double m0 = BestMatch(shot, pictures[0]), m1 = BestMatch(shot, pictures[1]);
        if (m0 >= 0.9 && m0 > m1) return 0;
        if (m1 >= 0.9 && m1 > m0) return 1;
        return -1;
    }
    int TrayPicture() const {
        RECT r{};
        GetWindowRect(icon, &r);
        return PictureIn(r);
    }
    // The title bar's icon: the application's icon on the main window.
    int TitleBarPicture() const {
        RECT r{};
        GetWindowRect(main, &r);
        r.right = r.left + 48;
        r.bottom = r.top + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME) + 4;
        return PictureIn(r);
    }

    // Both buttons, the tray icon and (while the window shows) its title bar show the mode.
    void ExpectMode(bool on, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(WaitUntil([&] { return TrayPicture() == (on ? 1 : 0); }, 5000))
            << "tray icon shows " << TrayPicture();
        if (MainVisible()) ExpectWindowMode(on, when);
    }

    // The window's title bar on the screen and both buttons show the mode.
    void ExpectWindowMode(bool on, const char* when) {
        SCOPED_TRACE(when);
        const int picture = on ? 1 : 0;
        EXPECT_TRUE(WaitUntil([&] { return TitleBarPicture() == picture; }, 5000))
            << "title bar shows " << TitleBarPicture();
        HWND bar = LeftToolBar();
        ASSERT_NE(bar, nullptr);
        const auto buttons = probe->ToolButtons(bar);
        const ToolButtonInfo* onButton = FindToolButton(buttons, "挟み込みモード");
        const ToolButtonInfo* offButton = FindToolButton(buttons, "ノーマルモード");
        ASSERT_TRUE(onButton && offButton);
        EXPECT_EQ((onButton->state & TBSTATE_CHECKED) != 0, on);
        EXPECT_EQ((offButton->state & TBSTATE_CHECKED) != 0, !on);
    }

    // A real click on the wrap-mode tool button.
    void ClickWrapModeButton() {
        HWND bar = LeftToolBar();
        ASSERT_NE(bar, nullptr);
        const ToolButtonInfo* on = FindToolButton(probe->ToolButtons(bar), "挟み込みモード");
        ASSERT_NE(on, nullptr);
        ClickToolButtonWithMouse(bar, *on);
    }

    // A real click on the menu bar's first item (the File menu).
    void ClickMenuBar() {
        RECT r{};
        GetWindowRect(main, &r);
        const int x = r.left + GetSystemMetrics(SM_CXFRAME) + 12;
        for (int y = r.top; y < r.top + 80; ++y)
            if (SendMessageA(main, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTMENU) {
                ClickScreen({x, y + GetSystemMetrics(SM_CYMENU) / 2 - 1});
                return;
            }
        ADD_FAILURE() << "no menu bar";
    }

    // A real click on the title bar's close button.
    void ClickCloseButton() {
        RECT r{};
        GetWindowRect(main, &r);
        const int y = r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        for (int x = r.right - 1; x > r.right - 80; --x)
            if (SendMessageA(main, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
                ClickScreen({x, y});
                return;
            }
        ADD_FAILURE() << "no close button on the title bar";
    }

    // The tag menu's item that inserts `identifier`'s template.
    UINT TagCommand(const std::vector<std::string>& path) {
        UINT id = 0;
        WaitUntil(
            [&] {
                const MenuEntry bar = probe->MenuBar(main);
                const MenuEntry* item = FindMenuItem(bar, path);
                id = item ? item->id : 0;
                return id != 0;
            },
            10000, 50);
        return id;
    }

    // Wraps notepad's selected "xyz" with the bold tag through the Tag menu.
    void WrapWithBold(const char* when) {
        SCOPED_TRACE(when);
        const std::string tmpl = ReadTemplate(copy->Path("Html.dat"), "Moji_B");
        const UINT id = TagCommand({"タグ(&T)", "文字(&M)", "太文字 <&B>"});
        ASSERT_NE(id, 0u);
        pad->SetText("xyz");
        pad->Select(0, 3);
        pad->Activate();
        ChooseMenuCommand(main, id);
        const std::string want = ExpectedWrap(tmpl, "xyz");
        EXPECT_TRUE(pad->WaitFor(want, {CharCount(want), CharCount(want)}, 5000)) << "notepad holds " << pad->Text();
    }

    std::unique_ptr<Notepad> pad;
    std::unique_ptr<ProgramCopy> copy;
    Process* program = nullptr;
    std::unique_ptr<Probe> probe;
    std::vector<HWND> iconsBefore;
    HWND icon = nullptr;
    HWND main = nullptr;
    Picture pictures[2];
    DWORD lastIconClick = GetTickCount();
};

TEST_F(TrayProgram, TrayIconMenuWrapModeAndClosingToTheTray) {
    Start("HasamiMode=0\r\nPasteHasamiOff=1\r\nEscClose=1\r\nStartNoForm=0\r\n", true);
    ASSERT_FALSE(HasFatalFailure());
    ExpectMode(false, "at start");

    // The tray menu while the window shows: its first item greyed; its wrap-mode item switches on.
    {
        HWND menu = OpenTrayMenu();
        ASSERT_NE(menu, nullptr) << "a right click on the icon opened no menu";
        const MenuEntry* open = FindMenuItem(EntriesOf(menu), {"メインウィンドウ表示(&W)..."});
        ASSERT_NE(open, nullptr);
        EXPECT_TRUE(open->Disabled());
        Choose(menu, "挟み込みモード(&H)");
    }
    ExpectMode(true, "after the tray menu's wrap-mode item");

    // A tag command now wraps the selection, and with PasteHasamiOff the mode goes off.
    WrapWithBold("tray menu");
    ExpectMode(false, "after the wrap paste");

    // The wrap-mode tool button, clicked with the mouse.
    ClickWrapModeButton();
    ExpectMode(true, "after the wrap-mode button");
    WrapWithBold("tool button");
    ExpectMode(false, "after the second wrap paste");

    // The File menu's item: a click on the menu bar's first item opens the menu, H chooses it.
    ClickMenuBar();
    ASSERT_TRUE(WaitUntil([&] { return OpenPopupMenuOf(probe->ThreadId()) != nullptr; }, 5000))
        << "no File menu; in front: " << ClassOf(GetForegroundWindow());
    ParkPointer();
    PressKey('H');
    ASSERT_TRUE(WaitUntil([&] { return OpenPopupMenuOf(probe->ThreadId()) == nullptr; }, 5000));
    ExpectMode(true, "after the File menu's item");
    // The tray menu's item twice: back to where it was.
    ChooseFromTrayMenu("挟み込みモード(&H)");
    ExpectMode(false, "after the tray menu's item once");
    ChooseFromTrayMenu("挟み込みモード(&H)");
    ExpectMode(true, "after the tray menu's item twice");

    // Closing hides the window to the tray; a left click on the icon brings it back.
    ClickCloseButton();
    ASSERT_TRUE(WaitUntil([&] { return !MainVisible(); }, 5000)) << "the close button did not hide the window";
    EXPECT_TRUE(Running());
    LeftClickIcon();
    ASSERT_TRUE(WaitUntil([&] { return MainVisible(); }, 5000)) << "a left click on the icon did not show the window";

    Activate(main);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 5000));
    {
        // Held until the program's thread reads it down, as Alt under a user's hand is.
        HeldKey alt(VK_MENU, *probe);
        PressKey(VK_F4);
    }
    ASSERT_TRUE(WaitUntil([&] { return !MainVisible(); }, 5000)) << "Alt+F4 did not hide the window";
    EXPECT_TRUE(Running());
    LeftClickIcon();
    ASSERT_TRUE(WaitUntil([&] { return MainVisible(); }, 5000));

    // Escape with EscClose hides it too, and notepad is in front.
    Activate(main);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 5000));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !MainVisible(); }, 5000)) << "Escape did not hide the window";
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == pad->Window(); }, 5000))
        << "in front: " << ClassOf(GetForegroundWindow());
    EXPECT_TRUE(Running());

    // With the window hidden the menu offers to show it; a click outside closes the menu.
    {
        HWND menu = OpenTrayMenu();
        ASSERT_NE(menu, nullptr);
        const MenuEntry* open = FindMenuItem(EntriesOf(menu), {"メインウィンドウ表示(&W)..."});
        ASSERT_NE(open, nullptr);
        EXPECT_FALSE(open->Disabled());
        RECT r{};
        GetWindowRect(pad->Edit(), &r);
        ClickScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        const bool closed = WaitUntil([&] { return OpenPopupMenuOf(probe->ThreadId()) == nullptr; }, 5000);
        if (!closed) PressKey(VK_ESCAPE);
        EXPECT_TRUE(closed) << "a click outside left the tray menu open";
    }
    EXPECT_FALSE(MainVisible());
    ChooseFromTrayMenu("メインウィンドウ表示(&W)...");
    EXPECT_TRUE(WaitUntil([&] { return MainVisible(); }, 5000)) << "the menu's first item did not show the window";

    // The exit item ends the program, which keeps the mode in its settings.
    ChooseFromTrayMenu("Pellam Zorve の終了(&X)");
    EXPECT_TRUE(program->WaitForExit(15000)) << "the exit item did not end the program";
    EXPECT_EQ(ReadIni(copy->Path("PlZorve.INI"), "Option", "HasamiMode"), "1");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(icon) || !IsWindowVisible(icon); }, 5000)) << "the icon stayed";
}

TEST_F(TrayProgram, StartNoFormStartsHiddenInTheTray) {
    Start("HasamiMode=1\r\nPasteHasamiOff=0\r\nEscClose=0\r\nStartNoForm=1\r\n", false);
    ASSERT_FALSE(HasFatalFailure());
    ExpectMode(true, "hidden start");
    // The program answers from its message loop, which would have shown the window first.
    EXPECT_FALSE(probe->MenuBar(main).items.empty());
    EXPECT_FALSE(MainVisible());
    LeftClickIcon();
    ASSERT_TRUE(WaitUntil([&] { return MainVisible(); }, 10000)) << "a left click on the icon did not show the window";
    ASSERT_TRUE(WaitUntil([&] { return LeftToolBar() != nullptr; }, 10000));
    ExpectMode(true, "shown from the tray");
    // Without EscClose, Escape leaves the window and brings the editor forward.
    Activate(main);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 5000));
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == pad->Window(); }, 5000))
        << "in front: " << ClassOf(GetForegroundWindow());
    EXPECT_TRUE(MainVisible());
    ChooseFromTrayMenu("Pellam Zorve の終了(&X)");
    EXPECT_TRUE(program->WaitForExit(15000));
}

// A shell that refuses the icon at start (a log-on start before the notification
// area exists): the start tells it once and goes on, and since no icon can bring
// the window back, the window shows and closing it ends the program, as without
// the option; Escape only hands the keyboard to the editor.
TEST_F(TrayProgram, ARefusedIconAtStartLeavesTheWindowWithTheUser) {
    RefusingShell shell;
    Launch("HasamiMode=0\r\nPasteHasamiOff=0\r\nEscClose=1\r\nStartNoForm=1\r\n");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(AnswerBox("タスクトレイに登録できません")) << "the refusal was not told";
    EXPECT_GE(shell.Refused(NIM_ADD), 1);
    FindMainWindow(true);
    ASSERT_FALSE(HasFatalFailure()) << "the hidden start left no way to the window";
    ExpectWindowMode(false, "on the screen after the start");
    EXPECT_EQ(NewTrayIconWindow(iconsBefore), nullptr);

    Activate(main);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 5000));
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == pad->Window(); }, 5000))
        << "in front: " << ClassOf(GetForegroundWindow());
    EXPECT_TRUE(MainVisible()) << "Escape hid the window with no icon to bring it back";
    ExpectWindowMode(false, "after Escape");

    ClickCloseButton();
    ASSERT_TRUE(program->WaitForExit(15000)) << "the close button left the program running "
                                             << (MainVisible() ? "with its window" : "hidden");

    // A second start is a new run, which tells the refusal again; Alt+F4 ends it too.
    program = &copy->Start();
    ASSERT_TRUE(AnswerBox("タスクトレイに登録できません")) << "the second start showed nothing";
    FindMainWindow(true);
    ASSERT_FALSE(HasFatalFailure());
    Activate(main);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 5000));
    {
        // Held until the program's thread reads it down, as Alt under a user's hand is.
        HeldKey alt(VK_MENU, *probe);
        PressKey(VK_F4);
    }
    EXPECT_TRUE(program->WaitForExit(15000)) << "Alt+F4 left the program running "
                                             << (MainVisible() ? "with its window" : "hidden");
}

// A shell that no longer takes changes of the icon (rebuilt without it): the
// wrap paste that switches the mode off still wraps the selection, the window
// shows each mode, and the refusal is told once, not at every toggle.
TEST_F(TrayProgram, ARefusedIconChangeLetsTheWrapPasteGoOn) {
    Start("HasamiMode=0\r\nPasteHasamiOff=1\r\nEscClose=0\r\nStartNoForm=0\r\n", true);
    ASSERT_FALSE(HasFatalFailure());
    ExpectMode(false, "at start");
    RefusingShell shell;

    ClickWrapModeButton();
    ASSERT_TRUE(AnswerBox("タスクトレイに登録できません")) << "the refusal was not told";
    EXPECT_GE(shell.Refused(NIM_MODIFY), 1);
    ExpectWindowMode(true, "after the wrap-mode button");

    WrapWithBold("with the icon change refused");
    ExpectWindowMode(false, "after the wrap paste");
    EXPECT_TRUE(NoBox());

    // The icon itself is still in the tray, and its menu works.
    ChooseFromTrayMenu("挟み込みモード(&H)");
    ExpectWindowMode(true, "after the tray menu's item");
    EXPECT_GE(shell.Refused(NIM_MODIFY), 3);
    EXPECT_TRUE(NoBox());
    WrapWithBold("once more");
    ExpectWindowMode(false, "after the second wrap paste");
    EXPECT_TRUE(NoBox());

    ChooseFromTrayMenu("Pellam Zorve の終了(&X)");
    EXPECT_TRUE(program->WaitForExit(15000)) << "the exit item did not end the program";
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(icon) || !IsWindowVisible(icon); }, 5000)) << "the icon stayed";
}

// The tray menu's external tools: the tool clicked there runs, the entry its
// place in the menu names.
TEST_F(TrayProgram, AToolClickedInTheTrayMenuRuns) {
    const std::string log = OwnFolder() + "tray-e2e-tool.log";
    DeleteFileA(log.c_str());
    SetEnvironmentVariableA("PZ_FAKE_TOOL_LOG", log.c_str());
    SetEnvironmentVariableA("PZ_FAKE_TOOL_QUIT", "PzTrayFakeToolQuit");
    HANDLE quit = CreateEventA(nullptr, TRUE, FALSE, "PzTrayFakeToolQuit");
    const std::string tool = OwnFolder() + "preview\\FakeTool.exe";
    Start("HasamiMode=0\r\nStartNoForm=0\r\n[Tools]\r\nItemCount=2\r\nTitle0=ツール一\r\nFile0=" + tool +
              "\r\nParam0=first\r\nTitle1=ツール二\r\nFile1=" + tool + "\r\nParam1=second\r\n",
          true);
    if (!HasFatalFailure()) {
        HWND menu = OpenTrayMenu();
        EXPECT_NE(menu, nullptr) << "a right click on the icon opened no menu";
        if (menu) {
            try {
                ClickFromPopupMenu(*probe, menu, {"外部ツール(&P)", "ツール二"});
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                PressKey(VK_ESCAPE, 3);
            }
            std::string written;
            EXPECT_TRUE(WaitUntil([&] { return (written = ReadSharedFile(log)).find("end\n") != std::string::npos; }, 30000))
                << "the tool did not run";
            EXPECT_NE(written.find("arg=second\n"), std::string::npos) << written;
            EXPECT_EQ(written.find("arg=first\n"), std::string::npos) << written;
        }
    }
    SetEvent(quit);
    CloseHandle(quit);
    DeleteFileA(log.c_str());
}

}  // namespace
