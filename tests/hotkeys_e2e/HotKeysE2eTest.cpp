// The global hot keys as a user uses them: PlZorve.exe runs beside Wine's
// notepad with a chord for every hot key in its settings; the chords are typed
// with keybd_event, the hot-key menus are read where they open and chosen from
// with the keyboard and the mouse, and notepad's text, focus and caret are
// read back. One chord is held by the test process itself before the program
// starts, so its registration must fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/driver/SessionSuite.h"

namespace {

using namespace pzdriver;

// The chords of the settings file, by hot-key id (index + 1): Ctrl+Alt+ a letter.
struct HotKeySetting {
    const char* key;
    const char* chord;
};
constexpr HotKeySetting kHotKeys[] = {
    {"PMHotKey", "Ctrl+Alt+A"},           {"ActiveHotKey", "Ctrl+Alt+B"},      {"ColorHotKey", "Ctrl+Alt+C"},
    {"W640HotKey", "Ctrl+Alt+D"},         {"W800HotKey", "Ctrl+Alt+E"},        {"W1024HotKey", "Ctrl+Alt+F"},
    {"PMHotKey_S", "Ctrl+Alt+G"},         {"FileHotKey", "Ctrl+Alt+H"},        {"UrlHotKey", "Ctrl+Alt+I"},
    {"TextHotKey", "Ctrl+Alt+J"},         {"HasamiHotKey", "Ctrl+Alt+K"},      {"EditorNewHotKey", "Ctrl+Alt+L"},
    {"EditorOpenHotKey", "Ctrl+Alt+M"},   {"EditorWinMaxHotKey", "Ctrl+Alt+N"}, {"SetBaseDirHotKey", "Ctrl+Alt+O"},
    {"DelBaseDirHotKey", "Ctrl+Alt+P"},   {"OpenBaseDirHotKey", "Ctrl+Alt+Q"}, {"PMHotKey_Tool", "Ctrl+Alt+R"},
    {"PMHotKey_Mode", "Ctrl+Alt+S"},      {"PMHotKey_S_Mode", "Ctrl+Alt+T"},   {"PMHotKey_OuterTools", "Ctrl+Alt+U"},
    {"OpenIEHotKey", "Ctrl+Alt+V"},       {"OpenNNHotKey", "Ctrl+Alt+W"},
};
constexpr int kIds = 23;
static_assert(std::size(kHotKeys) == kIds);

const char* Key(int id) { return kHotKeys[id - 1].key; }
std::string Chord(int id) { return kHotKeys[id - 1].chord; }
BYTE Letter(int id) { return static_cast<BYTE>(Chord(id).back()); }
int IdOf(const std::string& key) {
    for (int id = 1; id <= kIds; ++id)
        if (key == Key(id)) return id;
    return 0;
}

enum HotKey {
    AllTags = 1,
    MainWindow = 2,
    FrequentTags = 7,
    Colour = 3,
    Hasami = 11,
    Tools = 18,
    FrequentTagsToggled = 19,
    AllTagsToggled = 20,
};
constexpr int kHeldElsewhere = 23;  // the test holds its chord

// What the settings name besides the chords: the program's copy is the base
// folder, and it holds the two browsers (copies of the fake one) and the pages.
struct Places {
    std::string base;  // without its trailing "\"
    std::string tool;  // the fake tool
};

constexpr char kUserTag[] = "<em>%SELSTR%</em>";
constexpr char kToolQuit[] = "PzHotKeysFakeToolQuit";

std::string Settings(const Places& at) {
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    std::string s =
        "[TPlZorveMain]\r\nWindowMax=0\r\nWindowLeft=0\r\nWindowTop=0\r\nWindowWidth=900\r\n"
        "[Option]\r\n"
        "SplashWindow=0\r\nCursorBak=1\r\nHasamiMode=0\r\nPasteHasamiOff=0\r\nKeyUpPaste=1\r\n"
        "HasamiSelStr=0\r\nHasamiTime=100\r\nInsTextLower=0\r\nNoSelStr_TagPaste=0\r\nTrayIcon=0\r\n"
        "Appbar=0\r\nMouseMove=0\r\nImageSize=0\r\nSoutaiPathIns=1\r\nKihonDirOpenStyle=0\r\n"
        // all tags at the caret, frequent tags at the client corner, tools at a
        // placement no dialog offers, which means the pointer; external tools
        // at the pointer by default
        "PMIti_A=0\r\nPMIti_S=1\r\nPMIti_Tool=7\r\n"
        "EditorFile=" + std::string(windows) + "\\notepad.exe\r\nEditorWindowClass=Notepad\r\nEditorWindowMax=0\r\n"
        "Public_Dir=" + at.base + "\r\nIeFile=" + at.base + "\\iexplore.exe\r\nNnFile=" + at.base +
        "\\netscape.exe\r\n";
    for (int id = 1; id <= kIds; ++id) s += std::string(Key(id)) + "=" + Chord(id) + "\r\n";
    s += "[System]\r\nHtmlOpenDir=" + at.base + "\r\nFileNameInsDir=" + at.base + "\r\nUrlInsDir=" + at.base +
         "\r\nTextInsDir=" + at.base + "\r\n";
    s += std::string("[UserTag]\r\nItemCount=1\r\nTitle0=強調\r\nTag0=") + kUserTag + "\r\n";
    s += "[Tools]\r\nItemCount=2\r\nTitle0=ツール一\r\nFile0=" + at.tool + "\r\nParam0=first\r\nTmpDir0=\r\n"
         "Title1=ツール二\r\nFile1=" + at.tool + "\r\nParam1=second\r\nTmpDir1=\r\n";
    return s;
}

struct CaretInfo {
    HWND focus = nullptr;
    HWND caretWindow = nullptr;
    POINT screen{};  // the caret's top-left on the screen
};

CaretInfo CaretOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    CaretInfo c;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return c;
    c.focus = info.hwndFocus;
    c.caretWindow = info.hwndCaret;
    c.screen = {info.rcCaret.left, info.rcCaret.top};
    if (info.hwndCaret) ClientToScreen(info.hwndCaret, &c.screen);
    return c;
}

std::string Shown(const POINT& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

struct Session {
    std::unique_ptr<ProgramCopy> copy;
    std::unique_ptr<Notepad> pad;
    HWND main = nullptr;
    DWORD thread = 0;
    DWORD pid = 0;
    std::unique_ptr<Probe> probe;
    std::unique_ptr<Probe> padProbe;  // asks notepad's thread how it reads the keys
    std::string htmlDat;
    std::string sub;         // the base folder's one subfolder, with the pages
    std::string browserLog;  // what the fake browsers the program starts write
    std::string toolLog;     // what the fake tool writes
    HANDLE toolQuit = nullptr;
    bool heldByUs = false;
    std::vector<std::string> failureBoxes;  // texts, in the order they came
    ~Session() {
        probe.reset();
        padProbe.reset();
        if (toolQuit) SetEvent(toolQuit);
        copy.reset();
        pad.reset();
        if (toolQuit) CloseHandle(toolQuit);
        if (heldByUs) UnregisterHotKey(nullptr, 1);
        DeleteFileA(browserLog.c_str());
        DeleteFileA(toolLog.c_str());
    }
};

class HotKeys : public SessionSuite<Session> {
protected:
    // Ctrl+Alt and the letter, as a hand types the chord; held until the
    // program and notepad read them down (typed right after notepad came
    // forward, its late focus events would let them go up).
    static void TypeHotKey(int id) {
        TypeChord({VK_CONTROL, VK_MENU}, Letter(id), {s_->probe.get(), s_->padProbe.get()});
    }

    static void SetUpTestSuite() {
        ASSERT_EQ(GetACP(), 932u) << "the bench must run in the Japanese locale";
        s_ = std::make_unique<Session>();
        s_->heldByUs = RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, Letter(kHeldElsewhere)) != FALSE;
        ASSERT_TRUE(s_->heldByUs) << "the test could not take " << Chord(kHeldElsewhere) << " itself";
        s_->copy = std::make_unique<ProgramCopy>(PlZorveFiles());
        Places at;
        at.base = s_->copy->Folder();
        at.base.pop_back();
        at.tool = OwnFolder() + "preview\\FakeTool.exe";
        for (const char* browser : {"iexplore.exe", "netscape.exe"})
            ASSERT_TRUE(CopyFileA((OwnFolder() + "preview\\FakeBrowser.exe").c_str(), s_->copy->Path(browser).c_str(), FALSE))
                << browser;
        s_->sub = s_->copy->Path("sub");
        ASSERT_TRUE(CreateDirectoryA(s_->sub.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
        s_->copy->WriteFile("sub\\page.html", "<html></html>\r\n");
        // The program and what it starts inherit these.
        s_->browserLog = OwnFolder() + "hotkeys-e2e-browser.log";
        s_->toolLog = OwnFolder() + "hotkeys-e2e-tool.log";
        DeleteFileA(s_->browserLog.c_str());
        DeleteFileA(s_->toolLog.c_str());
        SetEnvironmentVariableA("PZ_FAKE_BROWSER_LOG", s_->browserLog.c_str());
        SetEnvironmentVariableA("PZ_FAKE_BROWSER_NODDE", "1");
        SetEnvironmentVariableA("PZ_FAKE_TOOL_LOG", s_->toolLog.c_str());
        SetEnvironmentVariableA("PZ_FAKE_TOOL_QUIT", kToolQuit);
        s_->toolQuit = CreateEventA(nullptr, TRUE, FALSE, kToolQuit);
        s_->copy->WriteFile("PlZorve.INI", Settings(at));
        s_->htmlDat = s_->copy->Path("Html.dat");
        // Notepad edits a page of the base folder's subfolder: its title names it.
        s_->pad = std::make_unique<Notepad>(s_->sub + "\\page.html");
        Process& program = s_->copy->Start();
        // The registration box comes while the window is being created; answer
        // each one as a user would, until the window shows.
        const DWORD pid = program.Id();
        s_->pid = pid;
        WaitUntil(
            [&] {
                if (HWND box = FindWindowOf(pid, "#32770"); box && TextOf(box) == "ホットキーの登録 - Pellam Zorve") {
                    s_->failureBoxes.push_back(MessageBoxText(box));
                    PostMessageA(box, WM_COMMAND, IDOK, 0);
                    WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000);
                }
                return FindWindowOf(pid, "TPlZorveMain") != nullptr;
            },
            30000, 20);
        s_->main = FindWindowOf(pid, "TPlZorveMain");
        ASSERT_NE(s_->main, nullptr) << "PlZorve.exe showed no main window";
        s_->thread = GetWindowThreadProcessId(s_->main, nullptr);
        s_->probe = std::make_unique<Probe>(s_->main);
        s_->padProbe = std::make_unique<Probe>(s_->pad->Window());
        ASSERT_NE(HasamiBar(), nullptr) << "no wrap-mode buttons";
        RECT r{};
        GetWindowRect(s_->main, &r);
        PlaceWindow(s_->pad->Window(), 40, r.bottom + 20, 700, 400);
        if (HWND box = FindWindowOf(pid, "#32770")) s_->failureBoxes.push_back("late: " + MessageBoxText(box));
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionSuite::SetUp());
        ParkPointer();
    }

    static std::string Template(const std::string& id) { return ReadTemplate(s_->htmlDat, id); }
    static HWND PopupMenu() { return OpenPopupMenuOf(s_->thread); }
    static HWND WaitForPopupMenu() {
        HWND menu = nullptr;
        WaitUntil([&] { return (menu = PopupMenu()) != nullptr; }, 5000);
        return menu;
    }

    // The tool bar with the two wrap-mode buttons.
    static HWND HasamiBar() {
        for (HWND bar : ChildrenOf(s_->main, "ToolbarWindow32")) {
            const auto buttons = s_->probe->ToolButtons(bar);
            if (FindToolButton(buttons, "挟み込みモード")) return bar;
        }
        return nullptr;
    }
    // Which of the two buttons is down: 1 wrap mode, 0 normal, -1 neither or both.
    static int HasamiShown() {
        const auto buttons = s_->probe->ToolButtons(HasamiBar());
        const ToolButtonInfo* on = FindToolButton(buttons, "挟み込みモード");
        const ToolButtonInfo* off = FindToolButton(buttons, "ノーマルモード");
        if (!on || !off) return -1;
        const bool onDown = on->state & TBSTATE_CHECKED, offDown = off->state & TBSTATE_CHECKED;
        return onDown == offDown ? -1 : onDown ? 1 : 0;
    }

    // Notepad in front with `text` and the caret at `caret`.
    static void EditorWith(const std::string& text, int from, int to) {
        Pad().SetText(text);
        Pad().Select(from, to);
        Pad().Activate();
        ASSERT_TRUE(WaitUntil([] {
            return GetForegroundWindow() == Pad().Window() && CaretOf(Pad().Window()).focus == Pad().Edit();
        })) << "notepad did not come forward";
        // Under load notepad and the program handle the focus change late, and
        // would take the foreground back from the program's menu: let both
        // catch up first.
        for (HWND w : {Pad().Window(), Pad().Edit(), s_->main}) {
            DWORD_PTR result = 0;
            ASSERT_TRUE(SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result)) << ClassOf(w) << " does not answer";
        }
    }

    // Where a hot-key menu opens: PMIti_A, PMIti_S and PMIti_Tool (and
    // PMIti_OuterTools by default) of the settings.
    enum class Where { Caret, ClientCorner, Pointer };
    struct OpenedMenu {
        HWND window = nullptr;
        POINT want{};  // where it should open
        POINT at{};    // where it opened
        std::string first;  // its first item's caption: which menu it is
        int mode = -1;      // the wrap mode the buttons show while it is open
    };
    // Types the chord with notepad in front; for the pointer placement the
    // pointer rests on notepad first.
    static OpenedMenu OpenByHotKey(int id, Where where) {
        OpenedMenu m;
        POINT pointer{};
        if (where == Where::Pointer) {
            RECT pad{};
            GetWindowRect(Pad().Window(), &pad);
            pointer = {pad.left + 200, pad.top + 120};
            SetCursorPos(pointer.x, pointer.y);
            WaitUntil([&] {
                POINT p{};
                GetCursorPos(&p);
                return p.x == pointer.x && p.y == pointer.y;
            });
        }
        POINT corner{};
        ClientToScreen(Pad().Window(), &corner);
        m.want = where == Where::Caret ? CaretOf(Pad().Window()).screen : where == Where::ClientCorner ? corner : pointer;
        TypeHotKey(id);
        m.window = WaitForPopupMenu();
        if (!m.window) return m;
        RECT r{};
        GetWindowRect(m.window, &r);
        m.at = {r.left, r.top};
        const MenuEntry entries = s_->probe->Menu(reinterpret_cast<HMENU>(SendMessageA(m.window, MN_GETHMENU, 0, 0)));
        if (!entries.items.empty()) m.first = entries.items.front().caption;
        m.mode = HasamiShown();
        return m;
    }

    // The base-folder panel: the shown panel that holds no window of its own
    // (its labels are painted on it), on the screen.
    static RECT BaseFolderPanel() {
        for (HWND p : ChildrenOf(s_->main, "TPanel")) {
            RECT r{};
            GetWindowRect(p, &r);
            if (IsWindowVisible(p) && !GetWindow(p, GW_CHILD) && r.right - r.left > 1) return r;
        }
        return {};
    }
    // The two wrap-mode buttons, on the screen.
    static RECT HasamiButtons() {
        HWND bar = HasamiBar();
        const auto buttons = s_->probe->ToolButtons(bar);
        const ToolButtonInfo* on = FindToolButton(buttons, "挟み込みモード");
        const ToolButtonInfo* off = FindToolButton(buttons, "ノーマルモード");
        if (!on || !off) return {};
        POINT a{std::min(on->rect.left, off->rect.left), std::min(on->rect.top, off->rect.top)};
        POINT b{std::max(on->rect.right, off->rect.right), std::max(on->rect.bottom, off->rect.bottom)};
        ClientToScreen(bar, &a);
        ClientToScreen(bar, &b);
        return {a.x, a.y, b.x, b.y};
    }

    // The line of the fake browsers' log that tells a start of `exe`, or "".
    static std::string BrowserStart(const std::string& exe) {
        const std::string log = ReadSharedFile(s_->browserLog);
        for (size_t i = 0, j; i < log.size(); i = j + 1) {
            j = log.find('\n', i);
            if (j == std::string::npos) j = log.size();
            const std::string line = log.substr(i, j - i);
            if (line.rfind("start ", 0) == 0 && line.find(exe) != std::string::npos) return line;
        }
        return "";
    }

    // The chord the test holds from the start goes to the program: the options
    // dialog registers every chord again when it closes.
    static void ReleaseHeldChord() {
        if (!s_->heldByUs) return;
        UnregisterHotKey(nullptr, 1);
        s_->heldByUs = false;
        const MenuEntry bar = s_->probe->MenuBar(s_->main);
        const MenuEntry* options = FindMenuItem(bar, {"ツール(&L)", "オプション(&S)..."});
        ASSERT_NE(options, nullptr);
        ChooseMenuCommand(s_->main, options->id);
        HWND dialog = WaitForWindowOf(s_->pid, "TPlzOptionForm");
        ASSERT_NE(dialog, nullptr) << "no options dialog";
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
        ASSERT_TRUE(WaitUntil([] {
            const bool free = RegisterHotKey(nullptr, 2, MOD_CONTROL | MOD_ALT, Letter(kHeldElsewhere)) != FALSE;
            if (free) UnregisterHotKey(nullptr, 2);
            return !free;
        })) << Chord(kHeldElsewhere) << " is not registered again";
    }

    // After a row that failed half-way: no menu or dialog of the program left open.
    static void CloseLeftovers() {
        if (PopupMenu()) PressKey(VK_ESCAPE, 3);
        WaitUntil([] { return PopupMenu() == nullptr; }, 3000);
        for (int i = 0; i < 3; ++i)
            if (HWND d = FindDialogOf(s_->pid)) {
                PressDialogButton(d, IDCANCEL);
                WaitUntil([&] { return !IsWindow(d) || !IsWindowVisible(d); }, 5000);
            }
        ParkPointer();
    }
};

TEST_F(HotKeys, AChordHeldByAnotherProgramGivesTheFailureBoxOnceAndTheOthersAreRegistered) {
    EXPECT_EQ(s_->failureBoxes, (std::vector<std::string>{"ホットキー「" + Chord(kHeldElsewhere) + "」の登録に失敗しました。"}));
    // Every other chord is held now: by the program, the only one that asked for them.
    for (int id = 1; id < kHeldElsewhere; ++id) {
        SCOPED_TRACE(Key(id));
        SetLastError(0);
        const bool free = RegisterHotKey(nullptr, 100 + id, MOD_CONTROL | MOD_ALT, Letter(id)) != FALSE;
        if (free) UnregisterHotKey(nullptr, 100 + id);
        EXPECT_FALSE(free) << Chord(id) << " is not registered";
        EXPECT_EQ(GetLastError(), 1409u);
    }
}

// Each pop-up opens where its placement says, an item chosen from it goes in
// at the caret, and notepad has the focus and the caret back.
TEST_F(HotKeys, PopUpMenusOpenAtTheirPlacementAndTheChosenTagGoesInAtTheCaret) {
    struct Case {
        const char* what;
        int id;
        std::vector<std::string> path;  // empty: the first item, by a real click
        const char* identifier;
    };
    const Case cases[] = {
        {"all tags at the caret, chosen with the keyboard", AllTags, {"文字(&M)", "太文字 <&B>"}, "Moji_B"},
        {"frequent tags at the client corner, chosen with the mouse", FrequentTags, {}, "P_Br"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "0123456789";
        EditorWith(text, 4, 4);
        const CaretInfo before = CaretOf(Pad().Window());
        ASSERT_EQ(before.caretWindow, Pad().Edit());
        POINT corner{};
        ClientToScreen(Pad().Window(), &corner);
        const POINT want = c.id == AllTags ? before.screen : corner;
        TypeHotKey(c.id);
        HWND menu = WaitForPopupMenu();
        ASSERT_NE(menu, nullptr) << "no menu opened";
        RECT r{};
        GetWindowRect(menu, &r);
        EXPECT_EQ(r.left, want.x) << "menu at " << Shown({r.left, r.top}) << ", expected " << Shown(want);
        EXPECT_EQ(r.top, want.y) << "menu at " << Shown({r.left, r.top}) << ", expected " << Shown(want);
        try {
            if (c.path.empty()) {
                ClickClient(menu, {30, 8});
                ParkPointer();
                ASSERT_TRUE(WaitUntil([] { return PopupMenu() == nullptr; }, 5000)) << "the click chose nothing";
            } else {
                ChooseFromPopupMenu(*s_->probe, menu, c.path);
            }
        } catch (const std::exception& e) {
            const HWND f = GetForegroundWindow();
            PressKey(VK_ESCAPE, 3);
            FAIL() << e.what() << " (foreground: " << ClassOf(f) << ", the program's: "
                   << (GetWindowThreadProcessId(f, nullptr) == s_->thread) << ")";
        }
        const Insertion ins = ExpectedInsertion(Template(c.identifier));
        const std::string want_text = text.substr(0, 4) + ins.text + text.substr(4);
        const int caret = 4 + ins.caret;
        EXPECT_TRUE(Pad().WaitFor(want_text, {caret, caret}, 5000)) << "notepad holds \"" << Pad().Text() << "\"";
        EXPECT_EQ(GetForegroundWindow(), Pad().Window());
        EXPECT_EQ(CaretOf(Pad().Window()).focus, Pad().Edit());
    }
}

TEST_F(HotKeys, AMenuOfAnUnknownPlacementOpensAtThePointerAndEscapeGivesNotepadItsFocusAndCaretBack) {
    EditorWith("abcdef", 3, 3);
    const CaretInfo before = CaretOf(Pad().Window());
    RECT pad{};
    GetWindowRect(Pad().Window(), &pad);
    const POINT pointer{pad.left + 200, pad.top + 120};
    SetCursorPos(pointer.x, pointer.y);
    ASSERT_TRUE(WaitUntil([&] {
        POINT p{};
        GetCursorPos(&p);
        return p.x == pointer.x && p.y == pointer.y;
    }));
    TypeHotKey(Tools);
    HWND menu = WaitForPopupMenu();
    ASSERT_NE(menu, nullptr);
    RECT r{};
    GetWindowRect(menu, &r);
    EXPECT_EQ(r.left, pointer.x);
    EXPECT_EQ(r.top, pointer.y);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return PopupMenu() == nullptr; }, 5000));
    CaretInfo now;
    EXPECT_TRUE(WaitUntil([&] {
        now = CaretOf(Pad().Window());
        return GetForegroundWindow() == Pad().Window() && now.focus == Pad().Edit() && now.screen.x == before.screen.x &&
               now.screen.y == before.screen.y;
    })) << "focus or caret not back in notepad: foreground " << ClassOf(GetForegroundWindow()) << ", focus "
        << (now.focus ? ClassOf(now.focus) : "none") << ", caret at " << now.screen.x << "," << now.screen.y
        << " (before " << before.screen.x << "," << before.screen.y << ")";
    EXPECT_EQ(Pad().Text(), "abcdef");
    EXPECT_EQ(Pad().Selection(), (std::pair<int, int>{3, 3}));
}

// Ids 19 and 20 run their menu's command in wrap mode and switch it back.
TEST_F(HotKeys, TheToggledPopUpsWrapTheSelectionAndPutTheModeBack) {
    for (int id : {FrequentTagsToggled, AllTagsToggled}) {
        SCOPED_TRACE(Key(id));
        ASSERT_EQ(HasamiShown(), 0);
        EditorWith("ab日本cd", 2, 4);
        TypeHotKey(id);
        HWND menu = WaitForPopupMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(HasamiShown(), 1) << "wrap mode not on while the menu is open";
        try {
            ChooseFromPopupMenu(*s_->probe, menu, {"文字(&M)", "太文字 <&B>"});
        } catch (const std::exception& e) {
            PressKey(VK_ESCAPE, 3);
            FAIL() << e.what();
        }
        const std::string wrapped = ExpectedWrap(Template("Moji_B"), "日本");
        const std::string want = "ab" + wrapped + "cd";
        const int caret = CharCount("ab" + wrapped);
        EXPECT_TRUE(Pad().WaitFor(want, {caret, caret}, 5000)) << "notepad holds \"" << Pad().Text() << "\"";
        EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 0; })) << "wrap mode stayed on";
    }
    // Closed without a choice: the mode as it was, nothing inserted.
    EditorWith("xy", 1, 1);
    TypeHotKey(FrequentTagsToggled);
    ASSERT_NE(WaitForPopupMenu(), nullptr);
    EXPECT_EQ(HasamiShown(), 1);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return PopupMenu() == nullptr; }, 5000));
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 0; })) << "wrap mode stayed on";
    EXPECT_EQ(Pad().Text(), "xy");
}

TEST_F(HotKeys, TheWrapModeKeySwitchesTheModeAndTheButtonsFollow) {
    EditorWith("", 0, 0);
    ASSERT_EQ(HasamiShown(), 0);
    TypeHotKey(Hasami);
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 1; }));
    TypeHotKey(Hasami);
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 0; }));
    // The editor keeps the foreground.
    EXPECT_EQ(GetForegroundWindow(), Pad().Window());
}

TEST_F(HotKeys, TheMainWindowKeyBringsTheWindowForward) {
    EditorWith("", 0, 0);
    TypeHotKey(MainWindow);
    EXPECT_TRUE(WaitUntil([] {
        const HWND f = GetForegroundWindow();
        return f == s_->main;
    })) << "foreground: " << ClassOf(GetForegroundWindow());
    // Already in front: nothing changes.
    TypeHotKey(MainWindow);
    TypeHotKey(Hasami);  // a later key is handled after it
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 1; }));
    EXPECT_EQ(GetForegroundWindow(), s_->main);
    TypeHotKey(Hasami);
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 0; }));
}

TEST_F(HotKeys, TheMainWindowKeyOnlyRestoresAMinimisedProgram) {
    const HWND application = GetWindow(s_->main, GW_OWNER);
    ASSERT_EQ(ClassOf(application), "TApplication");
    // The window's minimise box minimises the application.
    PostMessageA(s_->main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(application) != FALSE; })) << "the program did not minimise";
    EditorWith("", 0, 0);
    TypeHotKey(MainWindow);
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(application); })) << "not restored";
    EXPECT_TRUE(IsWindowVisible(s_->main));
}

// The About box keeps every hot key from acting; afterwards they act again.
TEST_F(HotKeys, WhileTheAboutBoxIsOpenHotKeysDoNothing) {
    const MenuEntry bar = s_->probe->MenuBar(s_->main);
    const MenuEntry* about = FindMenuItem(bar, {"ヘルプ(&H)", "バージョン情報(&A)..."});
    ASSERT_NE(about, nullptr);
    EditorWith("", 0, 0);
    ASSERT_EQ(HasamiShown(), 0);
    ChooseMenuCommand(s_->main, about->id);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        box = FindWindowOf(s_->pid, "#32770");
        return box && TextOf(box) == "バージョン情報 - Pellam Zorve";
    })) << "no About box";
    TypeHotKey(AllTags);
    TypeHotKey(Hasami);
    // Posted after the two hot keys, so the box handles them first.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    EXPECT_EQ(PopupMenu(), nullptr) << "a menu opened while the box was open";
    EXPECT_EQ(HasamiShown(), 0) << "the mode switched while the box was open";
    TypeHotKey(Hasami);
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 1; })) << "hot keys dead after the box";
    TypeHotKey(Hasami);
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 0; }));
}

// The colour key opens the colour dialog over notepad; while it is open the
// other hot keys do nothing.
TEST_F(HotKeys, TheColourKeyOpensItsDialogAndOtherKeysWaitForIt) {
    EditorWith("xy", 1, 1);
    ASSERT_EQ(HasamiShown(), 0);
    TypeHotKey(Colour);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        dialog = FindWindowOf(s_->pid, "#32770");
        return dialog && GetDlgItem(dialog, 706) != nullptr;  // the red field of the colour dialog
    })) << "no colour dialog";
    TypeHotKey(AllTags);
    TypeHotKey(Hasami);
    // Posted after the two hot keys, so the dialog handles them first.
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    EXPECT_EQ(PopupMenu(), nullptr) << "a menu opened over the dialog";
    EXPECT_EQ(HasamiShown(), 0) << "the mode switched under the dialog";
    EXPECT_EQ(Pad().Text(), "xy");
    TypeHotKey(Hasami);
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 1; })) << "hot keys dead after the dialog";
    TypeHotKey(Hasami);
    EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 0; }));
}

// Every hot key typed once with its chord from the settings file, and what the
// user sees afterwards; the effects tell the actions apart. The rows share the
// program's state: the base folder is the copy's folder until the folder key
// makes its subfolder the base, and the clearing key comes last.
TEST_F(HotKeys, EachHotKeyDoesItsOwnActionWhenItsChordIsTyped) {
    ASSERT_EQ(HasamiShown(), 0);
    const std::string base = s_->copy->Folder().substr(0, s_->copy->Folder().size() - 1);
    const DWORD pid = s_->pid;

    // A tag pop-up over "ab日本cd" with "日本" selected; its user tag, clicked,
    // replaces the selection, or wraps it in wrap mode.
    auto tagPopup = [](int id, Where where, const char* first, bool wrap) {
        EditorWith("ab日本cd", 2, 4);
        const OpenedMenu m = OpenByHotKey(id, where);
        ASSERT_NE(m.window, nullptr) << "no menu opened";
        EXPECT_EQ(m.first, first) << "another menu opened";
        EXPECT_TRUE(m.at.x == m.want.x && m.at.y == m.want.y) << "menu at " << Shown(m.at) << ", expected " << Shown(m.want);
        EXPECT_EQ(m.mode, wrap ? 1 : 0) << "the wrap mode shown while the menu is open";
        ClickFromPopupMenu(*s_->probe, m.window, {"登録タグ(&U)", "強調"});
        const std::string inserted = wrap ? ExpectedWrap(kUserTag, "日本") : ExpectedInsertion(kUserTag).text;
        const int caret = 2 + (wrap ? CharCount(inserted) : ExpectedInsertion(kUserTag).caret);
        EXPECT_TRUE(Pad().WaitFor("ab" + inserted + "cd", {caret, caret}, 5000)) << "notepad holds \"" << Pad().Text() << "\"";
        EXPECT_TRUE(WaitUntil([] { return HasamiShown() == 0; })) << "wrap mode stayed on";
    };
    // A browser window in front is given the outer size.
    auto browserSize = [](int id, int width, int height) {
        Process browser = Process::Start("\"" + OwnFolder() + "preview\\FakeBrowser.exe\" --title \"頁 - Microsoft Internet Explorer\"");
        HWND w = WaitForWindowOf(browser.Id(), "PzFakeBrowser");
        ASSERT_NE(w, nullptr);
        Activate(w);
        // In front as its own thread has taken it in: a late focus event there
        // would let the chord's modifiers go up.
        ASSERT_TRUE(WaitSettledInFront(w));
        RECT before{};
        GetWindowRect(w, &before);
        TypeHotKey(id);
        RECT r{};
        EXPECT_TRUE(WaitUntil([&] {
            GetWindowRect(w, &r);
            return r.right - r.left == width && r.bottom - r.top == height;
        })) << "the browser is " << r.right - r.left << " x " << r.bottom - r.top;
        EXPECT_TRUE(r.left == before.left && r.top == before.top) << "the browser moved";
    };
    // A file chosen in the command's dialog, and the text it types.
    auto fileDialog = [pid](int id, const std::string& title, const std::string& file, const std::string& want) {
        EditorWith("", 0, 0);
        TypeHotKey(id);
        HWND dialog = WaitForDialogOf(pid, title);
        ASSERT_NE(dialog, nullptr) << "no dialog " << title;
        ASSERT_TRUE(ChooseFileInDialog(dialog, file)) << "the dialog did not take " << file;
        const int end = CharCount(want);
        EXPECT_TRUE(Pad().WaitFor(want, {end, end}, 10000)) << "notepad holds \"" << Pad().Text() << "\"";
    };
    // A notepad the program starts, with its title.
    auto newNotepad = [](const std::set<HWND>& before, StartedByProgram& started) {
        return WaitUntil([&] {
            for (HWND w : WindowsOfClass("Notepad"))
                if (!before.count(w)) started.window = w;
            return started.window != nullptr;
        }, 30000);
    };
    auto notepads = [] {
        const std::vector<HWND> all = WindowsOfClass("Notepad");
        return std::set<HWND>(all.begin(), all.end());
    };
    // The page the edited file's title names, in the browser of `exe`.
    auto preview = [](int id, const std::string& exe) {
        EditorWith("", 0, 0);
        DeleteFileA(s_->browserLog.c_str());
        TypeHotKey(id);
        std::string start;
        EXPECT_TRUE(WaitUntil([&] { return !(start = BrowserStart(exe)).empty(); }, 30000))
            << "no " << exe << " started; the log: " << ReadSharedFile(s_->browserLog);
        EXPECT_NE(start.find(s_->sub + "\\page.html"), std::string::npos) << start;
        for (HWND w : WindowsOfClass("PzFakeBrowser")) StartedByProgram closing(w);
    };

    s_->copy->WriteFile("sub\\ファイル.txt", "x");
    s_->copy->WriteFile("sub\\site.url", "[InternetShortcut]\r\nURL=http://example.com/頁\r\n");
    s_->copy->WriteFile("sub\\差込.txt", "差し込み\r\n文");
    s_->copy->WriteFile("開く.html", "<html></html>\r\n");

    struct Row {
        const char* key;
        const char* sees;
        std::function<void()> check;  // types the chord and reads what it did
    };
    const Row rows[] = {
        {"PMHotKey", "the all-tags menu at the caret; its user tag replaces the selection",
         [&] { tagPopup(AllTags, Where::Caret, "基本(&D)", false); }},
        {"ActiveHotKey", "the main window in front",
         [] {
             EditorWith("", 0, 0);
             TypeHotKey(MainWindow);
             EXPECT_TRUE(WaitUntil([] { return GetForegroundWindow() == s_->main; })) << ClassOf(GetForegroundWindow());
         }},
        {"ColorHotKey", "the colour dialog; the colour chosen goes in as #FF0080",
         [pid] {
             EditorWith("", 0, 0);
             TypeHotKey(Colour);
             HWND dialog = nullptr;
             ASSERT_TRUE(WaitUntil([&] { return (dialog = FindDialogOf(pid)) && GetDlgItem(dialog, 706); }))
                 << "no colour dialog";
             for (auto [field, value] : {std::pair{706, "255"}, std::pair{707, "0"}, std::pair{708, "128"}})
                 SendMessageA(GetDlgItem(dialog, field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value));
             PressDialogButton(dialog, IDOK);
             EXPECT_TRUE(Pad().WaitFor("#FF0080", {7, 7}, 10000)) << Pad().Text();
         }},
        {"W640HotKey", "the browser in front 648 x 460", [&] { browserSize(4, 648, 460); }},
        {"W800HotKey", "the browser in front 808 x 580", [&] { browserSize(5, 808, 580); }},
        {"W1024HotKey", "the browser in front 1032 x 748", [&] { browserSize(6, 1032, 748); }},
        {"PMHotKey_S", "the frequent-tags menu at the client corner; its user tag replaces the selection",
         [&] { tagPopup(FrequentTags, Where::ClientCorner, "改行 <&BR>", false); }},
        {"FileHotKey", "the file-name dialog; the file goes in relative to the base folder",
         [&] {
             fileDialog(8, "ファイル名入力 (Shift=リンク)  画像 (Ctrl=縦横サイズ  Shift=リンク  Ctrl+Shift=IMGタグ)",
                        s_->sub + "\\ファイル.txt", "sub/ファイル.txt");
         }},
        {"UrlHotKey", "the shortcut dialog; the shortcut's address goes in",
         [&] { fileDialog(9, "URL入力 (Shift=リンク)", s_->sub + "\\site.url", "http://example.com/頁"); }},
        {"TextHotKey", "the text-file dialog; the file's text goes in",
         [&] { fileDialog(10, "テキスト差込入力", s_->sub + "\\差込.txt", "差し込み\r\n文"); }},
        {"HasamiHotKey", "the wrap-mode buttons show wrap mode on the screen, and normal mode again",
         [] {
             EditorWith("", 0, 0);
             const RECT area = HasamiButtons();
             ASSERT_LT(area.left, area.right);
             const std::vector<COLORREF> normal = CaptureScreen(area);
             TypeHotKey(Hasami);
             EXPECT_TRUE(WaitUntil([&] { return HasamiShown() == 1 && CaptureScreen(area) != normal; }))
                 << "wrap mode not shown";
             TypeHotKey(Hasami);
             EXPECT_TRUE(WaitUntil([&] { return HasamiShown() == 0 && CaptureScreen(area) == normal; }))
                 << "normal mode not shown again";
         }},
        {"EditorNewHotKey", "a new notepad without a file",
         [&] {
             EditorWith("", 0, 0);
             const std::set<HWND> before = notepads();
             TypeHotKey(12);
             StartedByProgram started;
             ASSERT_TRUE(newNotepad(before, started)) << "no notepad started";
             EXPECT_TRUE(WaitUntil([&] { return TextOf(started.window) == "(無題) - メモ帳"; })) << TextOf(started.window);
         }},
        {"EditorOpenHotKey", "the open dialog; a notepad with the chosen file",
         [&] {
             EditorWith("", 0, 0);
             const std::set<HWND> before = notepads();
             TypeHotKey(13);
             HWND dialog = nullptr;
             ASSERT_TRUE(WaitUntil([&] { return (dialog = FindDialogOf(pid)) && FileNameBox(dialog); }, 15000))
                 << "no open dialog";
             ASSERT_TRUE(ChooseFileInDialog(dialog, s_->copy->Path("開く.html")));
             StartedByProgram started;
             ASSERT_TRUE(newNotepad(before, started)) << "no notepad started";
             EXPECT_TRUE(WaitUntil([&] { return TextOf(started.window) == "開く.html - メモ帳"; })) << TextOf(started.window);
         }},
        {"EditorWinMaxHotKey", "notepad in the free area below the maximised main window",
         [] {
             RECT home{};
             GetWindowRect(Pad().Window(), &home);
             PostMessageA(s_->main, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
             ASSERT_TRUE(WaitUntil([] { return IsZoomed(s_->main) != FALSE; })) << "the main window did not maximise";
             EditorWith("", 0, 0);
             RECT wa{}, main{};
             SystemParametersInfoA(SPI_GETWORKAREA, 0, &wa, 0);
             GetWindowRect(s_->main, &main);
             const RECT want{wa.left, main.bottom, wa.right, wa.bottom};
             TypeHotKey(14);
             RECT r{};
             EXPECT_TRUE(WaitUntil([&] {
                 GetWindowRect(Pad().Window(), &r);
                 return EqualRect(&r, &want) != FALSE;
             })) << "notepad at " << r.left << "," << r.top << " - " << r.right << "," << r.bottom << ", want " << want.left
                 << "," << want.top << " - " << want.right << "," << want.bottom;
             PostMessageA(s_->main, WM_SYSCOMMAND, SC_RESTORE, 0);
             EXPECT_TRUE(WaitUntil([] { return !IsZoomed(s_->main); }));
             PlaceWindow(Pad().Window(), home.left, home.top, home.right - home.left, home.bottom - home.top);
         }},
        {"SetBaseDirHotKey", "the folder picker at the base folder; its subfolder chosen shows on the panel",
         [&] {
             EditorWith("", 0, 0);
             const RECT panel = BaseFolderPanel();
             ASSERT_LT(panel.left, panel.right);
             const std::vector<COLORREF> before = CaptureScreen(panel);
             TypeHotKey(15);
             HWND picker = WaitForDialogOf(pid, "フォルダの参照", 30000);
             ASSERT_NE(picker, nullptr) << "no folder picker";
             ASSERT_TRUE(WaitUntil([&] { return HasStaticText(picker, base); }, 30000)) << "not at the base folder";
             const std::vector<HWND> trees = ChildrenOf(picker, "SysTreeView32");
             ASSERT_FALSE(trees.empty());
             PostMessageA(trees[0], WM_KEYDOWN, VK_RIGHT, 0);
             PostMessageA(trees[0], WM_KEYDOWN, VK_DOWN, 0);
             ASSERT_TRUE(WaitUntil([&] { return HasStaticText(picker, s_->sub); }, 30000)) << "the subfolder";
             PressDialogButton(picker, IDOK);
             ASSERT_TRUE(WaitUntil([&] { return !IsWindow(picker); }, 30000));
             EXPECT_TRUE(WaitUntil([&] { return CaptureScreen(panel) != before; })) << "the panel shows the same";
         }},
        {"OpenBaseDirHotKey", "a folder window on the base folder",
         [] {
             EditorWith("", 0, 0);
             const std::vector<HWND> before = WindowsOfClass("ExplorerWClass");
             TypeHotKey(17);
             StartedByProgram folder;
             ASSERT_TRUE(WaitUntil([&] {
                 for (HWND w : WindowsOfClass("ExplorerWClass"))
                     if (std::find(before.begin(), before.end(), w) == before.end()) folder.window = w;
                 return folder.window != nullptr;
             }, 30000)) << "no folder window";
             EXPECT_TRUE(WaitUntil([&] { return TextOf(folder.window) == "sub"; })) << TextOf(folder.window);
         }},
        {"PMHotKey_Tool", "the tool menu at the pointer; its removal of all tags changes the selection",
         [] {
             EditorWith("ab<B>x</B>cd", 2, 10);
             const OpenedMenu m = OpenByHotKey(Tools, Where::Pointer);
             ASSERT_NE(m.window, nullptr) << "no menu opened";
             EXPECT_EQ(m.first, "一番外側のタグを削除(&W)") << "another menu opened";
             EXPECT_TRUE(m.at.x == m.want.x && m.at.y == m.want.y) << "menu at " << Shown(m.at) << ", expected " << Shown(m.want);
             ClickFromPopupMenu(*s_->probe, m.window, {"すべてのタグを削除(&A)"});
             EXPECT_TRUE(WaitUntil([] { return Pad().Text() == "abxcd"; }, 5000)) << Pad().Text();
         }},
        {"PMHotKey_Mode", "the frequent-tags menu at the client corner in wrap mode; its user tag wraps the selection",
         [&] { tagPopup(FrequentTagsToggled, Where::ClientCorner, "改行 <&BR>", true); }},
        {"PMHotKey_S_Mode", "the all-tags menu at the caret in wrap mode; its user tag wraps the selection",
         [&] { tagPopup(AllTagsToggled, Where::Caret, "基本(&D)", true); }},
        {"PMHotKey_OuterTools", "the external tools at the pointer; the second one clicked runs",
         [] {
             EditorWith("", 0, 0);
             DeleteFileA(s_->toolLog.c_str());
             const OpenedMenu m = OpenByHotKey(21, Where::Pointer);
             ASSERT_NE(m.window, nullptr) << "no menu opened";
             EXPECT_EQ(m.first, "ツール一") << "another menu opened";
             EXPECT_TRUE(m.at.x == m.want.x && m.at.y == m.want.y) << "menu at " << Shown(m.at) << ", expected " << Shown(m.want);
             ClickFromPopupMenu(*s_->probe, m.window, {"ツール二"});
             std::string log;
             EXPECT_TRUE(WaitUntil([&] { return (log = ReadSharedFile(s_->toolLog)).find("end\n") != std::string::npos; }, 30000))
                 << "the tool did not run";
             EXPECT_NE(log.find("arg=second\n"), std::string::npos) << log;
             EXPECT_EQ(log.find("arg=first\n"), std::string::npos) << log;
         }},
        {"OpenIEHotKey", "Internet Explorer started with the edited page", [&] { preview(22, "iexplore.exe"); }},
        {"OpenNNHotKey", "Netscape Navigator started with the edited page",
         [&] {
             ReleaseHeldChord();
             preview(23, "netscape.exe");
         }},
        {"DelBaseDirHotKey", "the question; the cleared base folder shows on the panel",
         [pid] {
             EditorWith("", 0, 0);
             const RECT panel = BaseFolderPanel();
             const std::vector<COLORREF> before = CaptureScreen(panel);
             TypeHotKey(16);
             HWND box = WaitForDialogOf(pid, "基本フォルダクリアの確認");
             ASSERT_NE(box, nullptr) << "no question";
             EXPECT_TRUE(HasStaticText(box, "基本フォルダをクリアします。よろしいですか？"));
             PressDialogButton(box, IDYES);
             ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
             EXPECT_TRUE(WaitUntil([&] { return CaptureScreen(panel) != before; })) << "the panel shows the same";
         }},
    };
    static_assert(std::size(rows) == kIds);
    std::set<int> fired;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " (" + Chord(IdOf(row.key)) + "): " + row.sees);
        ASSERT_TRUE(fired.insert(IdOf(row.key)).second) << "twice in the table";
        try {
            row.check();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        CloseLeftovers();
    }
    SetEvent(s_->toolQuit);
}

}  // namespace
