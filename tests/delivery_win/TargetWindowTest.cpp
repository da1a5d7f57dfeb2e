// The target search over real top-level windows, and cut, copy and paste as
// they arrive in the test editor of another process.
#include "Fixture.h"

namespace {

// A top-level window of this process with a class name of the test's choice.
// Hiding or destroying a shown window costs Wine two seconds without a window
// manager, so a used window is only minimised and disabled, which takes it out
// of every later search, and goes with the process.
class OwnWindow {
public:
    OwnWindow(const char* className, DWORD style, DWORD exStyle = 0) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = className;
        RegisterClassA(&wc);  // fails harmlessly when already registered
        hwnd_ = CreateWindowExA(exStyle, className, className, style, 500, 300, 200, 150, nullptr, nullptr,
                                wc.hInstance, nullptr);
        if (hwnd_) SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;
    ~OwnWindow() {
        if (!hwnd_) return;
        ShowWindow(hwnd_, SW_SHOWMINNOACTIVE);
        EnableWindow(hwnd_, FALSE);
    }
    HWND Handle() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

using TargetSearch = Delivery;

TEST_F(TargetSearch, SkipsExcludedUnusableAndListedWindowsAbove) {
    // Window classes are registered without regard to case, but the list is
    // compared exactly: "pzother" does not skip "PzOther".
    WriteSettings("[ThroughWindow]\r\nItemCount=3\r\nItemName0=Hidemaru\r\nClassName0=PzThrough\r\n"
                  "ClassName2=pzother\r\n");
    ThroughWindowList.Add("stale");
    LoadThroughWindowList();
    ASSERT_EQ(ThroughWindowList.Count(), 3);
    EXPECT_EQ(ThroughWindowList.Strings(0), "PzThrough");
    EXPECT_EQ(ThroughWindowList.Strings(1), "");  // missing key

    // A maximised editor counts like any other.
    ShowWindow(editor.Main(), SW_MAXIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return IsZoomed(editor.Main()) != FALSE; }));

    const DWORD shown = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    struct Row {
        const char* className;
        DWORD style, exStyle;
        bool minimise;
        bool chosen;  // the window itself rather than the editor below it
    };
    std::vector<Row> rows;
    for (const char* c : ExcludedWindowClasses()) rows.push_back({c, shown, 0, false, false});
    rows.insert(rows.end(), {
                                {"PzOther", WS_OVERLAPPEDWINDOW, 0, false, false},              // hidden
                                {"PzOther", shown | WS_DISABLED, 0, false, false},
                                {"PzOther", shown, 0, true, false},                            // minimised
                                {"PzThrough", shown, 0, false, false},
                                {"PzOther", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, false, true},
                                {"PzOther", shown, 0, false, true},
                                {"tooltips_class32", WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST, false, true},
                            });
    for (const Row& r : rows) {
        EditorProcess other;
        ASSERT_TRUE(other.StartWindow(r.className, r.style, r.exStyle)) << r.className;
        const HWND w = other.Main();
        SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (r.minimise) {
            ShowWindow(w, SW_MINIMIZE);
            ASSERT_TRUE(PumpUntil([&] { return IsIconic(w) && IsWindowVisible(w); }));
        }
        EXPECT_EQ(FindTargetWindow(), r.chosen ? w : editor.Main())
            << r.className << " style " << std::hex << r.style;
    }

    // The same usable windows of the program's own process never count: a
    // tooltip or a message box of ours is not the editor.
    for (const Row& r : rows) {
        if (!r.chosen) continue;
        OwnWindow w(r.className, r.style, r.exStyle);
        ASSERT_NE(w.Handle(), nullptr) << r.className;
        EXPECT_EQ(FindTargetWindow(), editor.Main()) << "own " << r.className;
    }
}

TEST_F(TargetSearch, ActivationRaisesTheEditorBehindOurMainWindow) {
    OwnWindow main("TPlZorveMain", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetForegroundWindow(main.Handle());
    SetFocus(main.Handle());
    Pump(50);
    ASSERT_EQ(GetForegroundWindow(), main.Handle());
    TargetFocusWnd = nullptr;

    ActivateTargetWindow();
    EXPECT_EQ(TargetFocusWnd, editor.Edit());
    EXPECT_EQ(GetForegroundWindow(), editor.Main());
    // Our thread is detached again: its own focus is not the editor's.
    EXPECT_NE(GetFocus(), editor.Edit());
}

using Chords = Delivery;

TEST_F(Chords, EveryTableEntryArrivesAsItsKeyEvents) {
    struct Row {
        char op;  // x cut, c copy, v paste
        int index;
        const char* want;  // as the test editor logs it: vk.scan
    };
    const Row rows[] = {
        {'x', 0, "d11.1d d58.00 u58.00 u11.1d "},
        {'x', 1, "d11.1d d2e.53 u2e.53 u11.1d "},
        {'x', 2, "d10.2a d2e.53 u2e.53 u10.2a "},
        {'x', 3, "d76.41 u76.41 "},
        {'x', 4, "d77.42 u77.42 "},
        {'x', 5, "d10.2a d11.1d d2e.53 u2e.53 u11.1d u10.2a "},
        {'x', 6, ""},
        {'x', -1, ""},
        {'c', 0, "d11.1d d43.00 u43.00 u11.1d "},
        {'c', 1, "d11.1d d2d.52 u2d.52 u11.1d "},
        {'c', 2, "d77.42 u77.42 "},
        {'c', 3, "d10.2a d77.42 u77.42 u10.2a "},
        {'c', 4, "d10.2a d12.38 d2e.53 u2e.53 u12.38 u10.2a "},
        {'c', 5, ""},
        {'c', -1, ""},
        {'v', 0, "d11.1d d56.00 u56.00 u11.1d "},
        {'v', 1, "d10.2a d2d.52 u2d.52 u10.2a "},
        {'v', 2, "d78.43 u78.43 "},
        {'v', 3, "d10.2a d78.43 u78.43 u10.2a "},
        {'v', 4, "d10.2a d12.38 d2d.52 u2d.52 u12.38 u10.2a "},
        {'v', 5, ""},
        {'v', -7, ""},
    };
    for (const Row& r : rows) {
        SendKey_Cut = SendKey_Copy = SendKey_Paste = r.index;
        const auto send = r.op == 'x' ? SendCut : r.op == 'c' ? SendCopy : SendPaste;
        EXPECT_EQ(KeysSentBy(editor, send), r.want) << r.op << " " << r.index;
    }
}

TEST_F(Chords, MessageModeGoesToTheRecordedControlAndTypesNothing) {
    EditorProcess front;
    ASSERT_TRUE(front.StartTestEditor("delivery-editor-B"));
    const HWND recorded = TargetFocusWnd;  // editor A, from the fixture
    ActivateTargetWindow();
    ASSERT_EQ(TargetFocusWnd, front.Edit());
    TargetFocusWnd = recorded;

    SendMessage = 1;
    KeyUpPaste = true;
    editor.ClearLog();
    front.ClearLog();
    SendCut();
    SendCopy();
    {
        // Ctrl is released by a timer: had the paste waited for it, it would
        // already be up when the paste returns.
        HeldKey ctrl(VK_CONTROL);
        ReleaseAfter(ctrl, 200);
        SendPaste();
        EXPECT_TRUE(IsCtrlDown());
        PumpUntil([] { return !IsCtrlDown(); });
    }
    PumpUntil([&] { return front.Log().find("u11") != std::string::npos; });
    EXPECT_EQ(editor.Log(), "CUT COPY PASTE ");
    EXPECT_EQ(front.Log(), "d11.1d u11.1d ");  // only our own held Ctrl

    // Any other mode sends nothing.
    SendMessage = 2;
    editor.ClearLog();
    SendCut();
    SendCopy();
    SendPaste();
    EXPECT_EQ(KeysSentBy(front, [] {}), "");
    EXPECT_EQ(editor.Log(), "");
}

TEST_F(Chords, KeyUpPasteWaitsForCtrlToBeReleased) {
    SendKey_Paste = 1;
    KeyUpPaste = true;
    const std::string keys = KeysSentBy(editor, [] {
        HeldKey ctrl(VK_CONTROL);
        ReleaseAfter(ctrl, 300);
        SendPaste();
    });
    EXPECT_EQ(keys, "d11.1d u11.1d d10.2a d2d.52 u2d.52 u10.2a ");
}

TEST_F(Chords, AtTheModifierWaitsBoundTheChordIsTypedAnyway) {
    SendKey_Paste = 1;
    KeyUpPaste = true;
    const DWORD saved = ModifierWaitLimitMs;
    ModifierWaitLimitMs = 200;
    const std::string keys = KeysSentBy(editor, [] {
        HeldKey shift(VK_SHIFT);
        EXPECT_FALSE(WaitForModifierRelease());
        SendPaste();
    });
    ModifierWaitLimitMs = saved;
    EXPECT_EQ(keys, "d10.2a d10.2a d2d.52 u2d.52 u10.2a u10.2a ");
    EXPECT_TRUE(WaitForModifierRelease());
}

}  // namespace
