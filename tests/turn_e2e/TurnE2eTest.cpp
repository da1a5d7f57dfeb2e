// Commands that come while another is under way, and hot-key pop-up commands
// with a second editor open, as a user meets them: PlZorve.exe beside two Wine
// notepads, commands given by real clicks on the program's buttons and
// drop-downs and by hot-key chords, and the notepads' texts and the clipboard
// read back. One program start serves all cases.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/driver/SessionSuite.h"

namespace {

using namespace pzdriver;

// A removal or a wrap paste pastes back this long after its cut: time enough
// for a second command to come first, on a loaded bench too.
constexpr DWORD kHasamiTime = 3000;
// A command that waits its turn lands within this.
constexpr DWORD kLandsMs = 4 * kHasamiTime;

// Hot keys used here, each Ctrl+Alt+ its letter.
struct HotKey {
    const char* key;
    BYTE letter;
};
constexpr HotKey kAllTags{"PMHotKey", 'A'};
constexpr HotKey kFrequentTags{"PMHotKey_S", 'G'};
constexpr HotKey kTools{"PMHotKey_Tool", 'R'};
constexpr HotKey kHasami{"HasamiHotKey", 'K'};
// The same menus with wrap mode switched for the one command.
constexpr HotKey kAllTagsToggled{"PMHotKey_S_Mode", 'D'};
constexpr HotKey kFrequentTagsToggled{"PMHotKey_Mode", 'H'};

std::string Settings() {
    std::string s =
        "[TPlZorveMain]\r\nWindowMax=0\r\nWindowLeft=0\r\nWindowTop=0\r\n"
        "[Option]\r\n"
        "SplashWindow=0\r\nCursorBak=1\r\nHasamiMode=0\r\nPasteHasamiOff=1\r\nKeyUpPaste=1\r\n"
        "HasamiSelStr=0\r\nInsTextLower=0\r\nNoSelStr_TagPaste=0\r\nTrayIcon=0\r\nAppbar=0\r\n"
        "MouseMove=0\r\nPMIti_A=0\r\nPMIti_S=0\r\nPMIti_Tool=0\r\n";
    s += "HasamiTime=" + std::to_string(kHasamiTime) + "\r\n";
    for (const HotKey& h : {kAllTags, kFrequentTags, kTools, kHasami, kAllTagsToggled, kFrequentTagsToggled})
        s += std::string(h.key) + "=Ctrl+Alt+" + static_cast<char>(h.letter) + "\r\n";
    return s;
}

// Pages of the main window's tab control.
constexpr int kTextPage = 1;
constexpr int kToolsPage = 8;

// The editor's text around the caret, and the caret (in characters).
struct EditorState {
    std::string text;
    int caret = 0;
};

struct Session : EditorSession {
    std::unique_ptr<Notepad> other;   // the second editor
    std::unique_ptr<Probe> padProbe;    // asks notepad's thread how it reads the keys
    std::unique_ptr<Probe> otherProbe;  // the same for the second editor
    std::string htmlDat;
};

class CommandsInTurn : public SessionSuite<Session> {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(GetACP(), 932u) << "the bench must run in the Japanese locale";
        s_ = std::make_unique<Session>();
        s_->htmlDat = s_->copy->Path("Html.dat");
        s_->other = std::make_unique<Notepad>();
        s_->padProbe = std::make_unique<Probe>(s_->pad->Window());
        s_->otherProbe = std::make_unique<Probe>(s_->other->Window());
        s_->Start(Settings());
        // Below the program's window too, overlapping the first editor.
        RECT r{};
        GetWindowRect(s_->main, &r);
        PlaceWindow(s_->other->Window(), 60, r.bottom + 40, 900, 300);
    }

    static void TearDownTestSuite() {
        if (s_) {
            s_->otherProbe.reset();
            s_->other.reset();
        }
        s_.reset();
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionSuite::SetUp());
        ParkPointer();
    }

    static Notepad& Other() { return *s_->other; }
    static std::string Template(const std::string& id) { return ReadTemplate(s_->htmlDat, id); }

    // Notepad in front with the text and the selection.
    static void EditorWith(Notepad& pad, const std::string& text, int from, int to) {
        pad.SetText(text);
        pad.Select(from, to);
        pad.Activate();
        ASSERT_TRUE(pad.WaitSettled()) << "notepad did not come forward";
    }

    // The tool bar of the page, shown.
    static HWND ShowPage(int page) {
        HWND tabs = Tabs();
        if (!tabs || !SelectTab(*s_->probe, tabs, page)) return nullptr;
        HWND shown = nullptr;
        WaitUntil([&] {
            for (HWND bar : ChildrenOf(tabs, "ToolbarWindow32"))
                if (IsWindowVisible(bar)) shown = bar;
            return shown != nullptr;
        }, 3000);
        return shown;
    }

    // The main window's bar that holds the button with the hint, and the button.
    static bool FindButton(HWND bar, const std::string& hint, ToolButtonInfo& button) {
        const auto buttons = s_->probe->ToolButtons(bar);
        const ToolButtonInfo* found = FindToolButton(buttons, hint);
        if (found) button = *found;
        return found != nullptr;
    }

    // A real click on the button with the hint on the page.
    static void ClickOnPage(int page, const std::string& hint) {
        HWND bar = ShowPage(page);
        ASSERT_NE(bar, nullptr) << "page " << page << " did not show";
        ToolButtonInfo button;
        ASSERT_TRUE(FindButton(bar, hint, button)) << "no button " << hint;
        ClickToolButtonWithMouse(bar, button);
    }

    static void ClickTag(const std::string& hint) { ClickOnPage(kTextPage, hint); }

    // Wrap mode on by its button beside the pages.
    static void WrapModeOn() {
        for (HWND bar : ChildrenOf(s_->main, "ToolbarWindow32")) {
            ToolButtonInfo button;
            if (!FindButton(bar, "挟み込みモード", button)) continue;
            ClickToolButtonWithMouse(bar, button);
            ASSERT_TRUE(WaitUntil([&] {
                return FindButton(bar, "挟み込みモード", button) && (button.state & TBSTATE_CHECKED) != 0;
            })) << "wrap mode did not come on";
            return;
        }
        FAIL() << "no wrap-mode button";
    }

    // Which of the two wrap-mode buttons is down: 1 wrap mode, 0 normal, -1 neither or both.
    static int WrapModeShown() {
        for (HWND bar : ChildrenOf(s_->main, "ToolbarWindow32")) {
            ToolButtonInfo on, off;
            if (!FindButton(bar, "挟み込みモード", on) || !FindButton(bar, "ノーマルモード", off)) continue;
            const bool onDown = on.state & TBSTATE_CHECKED, offDown = off.state & TBSTATE_CHECKED;
            return onDown == offDown ? -1 : onDown ? 1 : 0;
        }
        return -1;
    }

    // "すべてのタグを削除" from the drop-down of the removal button on the tools page.
    static void RemoveAllTags() {
        HWND bar = ShowPage(kToolsPage);
        ASSERT_NE(bar, nullptr) << "the tools page did not show";
        ToolButtonInfo button;
        ASSERT_TRUE(FindButton(bar, "タグの削除", button));
        HWND popup = OpenDropDown(bar, button);
        ASSERT_NE(popup, nullptr) << "the removal button opened no menu";
        ChooseOrEscape(popup, {"すべてのタグを削除(&A)"});
    }

    static void ChooseOrEscape(HWND popup, const std::vector<std::string>& path) {
        try {
            ChooseFromPopupMenu(*s_->probe, popup, path);
        } catch (const std::exception& e) {
            PressKey(VK_ESCAPE, 3);
            FAIL() << e.what() << " (foreground: " << ClassOf(GetForegroundWindow()) << ")";
        }
    }

    // The colour dialog that a command opened, answered with OK.
    static void AcceptColourDialog() {
        HWND dialog = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            dialog = FindDialogOf(s_->pid);
            return dialog && GetDlgItem(dialog, 706) != nullptr;  // its red field
        })) << "no colour dialog";
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "the colour dialog stayed";
    }

    // The pop-up menu the hot key opened over the second editor, the item chosen.
    // The editor has just come forward: its late focus events must not take
    // the modifiers from the chord.
    static void ChooseFromHotKeyMenu(const HotKey& h, const std::vector<std::string>& path) {
        TypeChord({VK_CONTROL, VK_MENU}, h.letter, {s_->probe.get(), s_->otherProbe.get()});
        HWND menu = nullptr;
        const DWORD thread = GetWindowThreadProcessId(s_->main, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return (menu = OpenPopupMenuOf(thread)) != nullptr; }, 5000))
            << "the hot key opened no menu";
        ChooseOrEscape(menu, path);
    }

    // The editor reads `want`, the caret at its place.
    static void ExpectEditor(Notepad& pad, const EditorState& want, const char* what) {
        if (pad.WaitFor(want.text, {want.caret, want.caret}, kLandsMs)) return;
        pad.WaitQuiet();
        const auto sel = pad.Selection();
        ADD_FAILURE() << what << " holds \"" << pad.Text() << "\" with the selection " << sel.first << "-"
                      << sel.second << "; expected \"" << want.text << "\" with the caret at " << want.caret
                      << " (foreground: " << ClassOf(GetForegroundWindow()) << "; the notepads hold \"" << Pad().Text()
                      << "\" and \"" << Other().Text() << "\")";
    }

    // A tag from the Tag menu as the last command; once it is in, every
    // command before it has ended. It comes as the message a click on the
    // item sends, which the program's raising the editor for a command still
    // under way cannot cancel, as it can a click on a button.
    static EditorState LastTag(const EditorState& now) {
        const UINT id = WaitForMenuCommand(*s_->probe, s_->main, {"タグ(&T)", "文字(&M)", "取消線 <&S>"});
        EXPECT_NE(id, 0u) << "no Tag menu item for <S>";
        if (id) ChooseMenuCommand(s_->main, id);
        const Insertion ins = ExpectedInsertion(Template("Moji_S"));
        return {now.text.substr(0, now.caret) + ins.text + now.text.substr(now.caret), now.caret + ins.caret};
    }
};

// "ab<B>x</B>cd" with "<B>x</B>" selected; a first command cuts the selection
// and pastes it back HasamiTime later, and a second command comes before that.
// The second waits for the first: the cut text always comes back.
TEST_F(CommandsInTurn, ACommandDuringARemovalOrWrapPasteWaitsAndTheCutTextComesBack) {
    const std::string u = ExpectedInsertion(Template("Moji_U")).text;
    struct Case {
        const char* what;
        std::function<void()> first, second;
        EditorState want;
        // What the clipboard holds once the second command is in; none when
        // that is a removal, which empties it and finds nothing to cut: its
        // end is seen only when a later command lands.
        std::optional<std::string> clipboard;
    };
    const Case cases[] = {
        {"a second removal", [] { RemoveAllTags(); }, [] { RemoveAllTags(); }, {"abxcd", 3}, std::nullopt},
        {"a tag button (normal paste)", [] { RemoveAllTags(); }, [] { ClickTag("アンダーライン <U>"); },
         {"abx" + u + "cd", 3 + ExpectedInsertion(Template("Moji_U")).caret}, u},
        {"a wrap paste started first, then the removal",
         [] {
             WrapModeOn();
             ClickTag("アンダーライン <U>");
         },
         [] { RemoveAllTags(); },
         {"ab" + ExpectedWrap(Template("Moji_U"), "<B>x</B>") + "cd",
          2 + CharCount(ExpectedWrap(Template("Moji_U"), "<B>x</B>"))},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorWith(Pad(), "ab<B>x</B>cd", 2, 10);
        c.first();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Pad().WaitFor("abcd", {2, 2}, kLandsMs)) << "the first command cut nothing: \"" << Pad().Text() << "\"";
        c.second();
        ASSERT_FALSE(HasFatalFailure());
        ExpectEditor(Pad(), c.want, "notepad");
        if (c.clipboard) {
            EXPECT_EQ(ClipboardText(), *c.clipboard);
        }
        ExpectEditor(Pad(), LastTag(c.want), "notepad after a last tag");
        EXPECT_EQ(WrapModeShown(), 0);
    }
}

// A colour chosen in its dialog before a removal has pasted back goes in after it.
TEST_F(CommandsInTurn, AColourChosenDuringARemovalGoesInAfterTheCutTextIsBack) {
    EditorWith(Pad(), "ab<B>x</B>cd", 2, 10);
    RemoveAllTags();
    ASSERT_TRUE(Pad().WaitFor("abcd", {2, 2}, kLandsMs)) << "the removal cut nothing: \"" << Pad().Text() << "\"";
    ClickOnPage(kToolsPage, "カラーRGB");
    AcceptColourDialog();
    // The cut text first, then the colour; the clipboard holds the colour's text once it is in.
    WaitUntil([] {
        const std::string t = Pad().Text();
        return t.size() > 5 && t.rfind("abx", 0) == 0;
    }, kLandsMs);
    const std::string colour = ClipboardText();
    ASSERT_NE(colour.find('#'), std::string::npos) << "no colour on the clipboard: \"" << colour << "\"";
    const int caret = CharCount("abx" + colour);
    ExpectEditor(Pad(), {"abx" + colour + "cd", caret}, "notepad");
}

// With the second editor in front and the first one below it, the last one a
// main-window command typed into, each hot-key pop-up's command works on the
// editor under the pop-up.
TEST_F(CommandsInTurn, PopUpCommandsWorkOnTheEditorUnderThePopUp) {
    const Insertion b = ExpectedInsertion(Template("Moji_B"));
    const Insertion br = ExpectedInsertion(Template("P_Br"));
    const std::string wrapped = ExpectedWrap(Template("Moji_B"), "xy");
    const int afterWrap = 1 + CharCount(wrapped);
    struct Case {
        const char* what;
        HotKey hotKey;
        std::vector<std::string> path;
        bool colour;  // the item opens the colour dialog
        std::string text;
        int from, to;
        EditorState want;  // for the colour: its text at the caret
    };
    const Case cases[] = {
        {"all tags: a tag", kAllTags, {"文字(&M)", "太文字 <&B>"}, false, "xy", 1, 1,
         {"x" + b.text + "y", 1 + b.caret}},
        {"frequent tags: a tag", kFrequentTags, {"改行 <&BR>"}, false, "xy", 1, 1, {"x" + br.text + "y", 1 + br.caret}},
        {"all tags, wrap mode switched: a wrap", kAllTagsToggled, {"文字(&M)", "太文字 <&B>"}, false, "axyb", 1, 3,
         {"a" + wrapped + "b", afterWrap}},
        {"frequent tags, wrap mode switched: a wrap", kFrequentTagsToggled, {"文字(&M)", "太文字 <&B>"}, false, "axyb", 1, 3,
         {"a" + wrapped + "b", afterWrap}},
        {"tools: a removal", kTools, {"すべてのタグを削除(&A)"}, false, "ab<B>x</B>cd", 2, 10, {"abxcd", 3}},
        {"tools: a colour", kTools, {"カラーRGB(&C)..."}, true, "xy", 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A main-window command into the first editor.
        EditorWith(Pad(), "", 0, 0);
        ClickTag("太文字 <B>");
        ExpectEditor(Pad(), {b.text, b.caret}, "the first notepad");
        const std::string first = Pad().Text();
        ParkPointer();
        EditorWith(Other(), c.text, c.from, c.to);
        ChooseFromHotKeyMenu(c.hotKey, c.path);
        ASSERT_FALSE(HasFatalFailure());
        EditorState want = c.want;
        if (c.colour) {
            AcceptColourDialog();
            WaitUntil([&] { return Other().Text() != c.text; }, kLandsMs);
            const std::string colour = ClipboardText();
            want = {c.text.substr(0, c.from) + colour + c.text.substr(c.from), c.from + CharCount(colour)};
        }
        ExpectEditor(Other(), want, "the notepad under the pop-up");
        EXPECT_EQ(Pad().Text(), first) << "the other notepad changed";
        EXPECT_EQ(GetForegroundWindow(), Other().Window()) << "in front: " << ClassOf(GetForegroundWindow());
    }
}

// A hot key that comes while a paste waits for the modifiers to be released
// (a direct paste, no timer) does nothing.
TEST_F(CommandsInTurn, AHotKeyDuringAPasteUnderWayDoesNothing) {
    ASSERT_EQ(WrapModeShown(), 0);
    const std::string tmpl = Template("Moji_B");
    const std::string opening = tmpl.substr(0, tmpl.find("%SELSTR%"));
    HWND bar = ShowPage(kTextPage);
    ASSERT_NE(bar, nullptr);
    ToolButtonInfo button;
    ASSERT_TRUE(FindButton(bar, "太文字 <B>", button));
    EditorWith(Pad(), "xy", 1, 1);
    {
        const DWORD clipboard = GetClipboardSequenceNumber();
        // Ctrl held: the opening part, pasted once Ctrl is up. The button's
        // command comes as its click sends it, with notepad left in front: a
        // real click brings the program forward, and notepad's focus events,
        // once the command has given it the foreground back, would let the
        // synthesised Ctrl go up under Wine (a hand's Ctrl stays down).
        HeldKey ctrl(VK_CONTROL, {s_->probe.get(), s_->padProbe.get()});
        ClickToolButton(bar, button);
        // The part is on the clipboard: the paste waits for Ctrl now.
        ASSERT_TRUE(WaitUntil([&] { return GetClipboardSequenceNumber() != clipboard; }, kLandsMs))
            << "the click started no insertion";
        ASSERT_TRUE(ctrl.Down()) << "Wine let Ctrl go up";
        // Ctrl is still down: this is the wrap-mode key's chord.
        KeyDown(VK_MENU);
        PressKey(kHasami.letter);
        KeyUp(VK_MENU);
        // The program has handled the posted hot key once it has answered
        // twice: each answer comes when it next looks for messages.
        for (int i = 0; i < 2; ++i) {
            DWORD_PTR result = 0;
            ASSERT_TRUE(SendMessageTimeoutA(s_->main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result));
        }
        EXPECT_EQ(WrapModeShown(), 0) << "the hot key acted during the paste";
        EXPECT_EQ(Pad().Text(), "xy") << "pasted with Ctrl held";
    }
    ExpectEditor(Pad(), {"x" + opening + "y", 1 + CharCount(opening)}, "notepad");
}

}  // namespace
