// Tag removal from the selection of an editor in another process: the test
// editor, which logs the keys and clipboard messages it gets, and Wine's
// notepad, with the removal finished by real timers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Editors.h"
#include "Host.h"
#include "TAWKStr.h"
#include "classlib/Clipbrd.h"
#include "classlib/Timer.h"
#include "engine/HtmlFunc.h"
#include "engine/TagDelFunc.h"
#include "engine/TagInsertion.h"
#include "engine/TargetWindow.h"

namespace {

// The main window's part: the component, two TTimers calling the steps, and a
// log of what the removal asked of it ("t2on", "t2off", "pt2on", "pt2off").
class TestHost : public RemovalHost, public HostLog {
public:
    TestHost() {
        for (TTimer* t : {&timer2_, &pasteTimer2_}) t->SetEnabled(false);
        timer2_.SetInterval(1);
        timer2_.SetOnTimer([this](TObject*) { Guarded(RemovalWaitStep); });
        pasteTimer2_.SetInterval(HasamiTime);
        pasteTimer2_.SetOnTimer([this](TObject*) { Guarded(RemovalPasteStep); });
    }
    rx::TAWKStr& RemovalAWKStr() override { return awk_; }
    void SetTimer2Enabled(bool enabled) override {
        Events.push_back(enabled ? "t2on" : "t2off");
        // Before the timer runs, so that messages pumped there cannot fire it.
        if (enabled && OnTimer2Enabled) OnTimer2Enabled();
        timer2_.SetEnabled(enabled);
    }
    void SetPasteTimer2Enabled(bool enabled) override {
        Events.push_back(enabled ? "pt2on" : "pt2off");
        pasteTimer2_.SetEnabled(enabled);
    }
    bool Idle() const { return !timer2_.Enabled() && !pasteTimer2_.Enabled(); }

    std::function<void()> OnTimer2Enabled;

private:
    rx::TAWKStr awk_;
    TTimer timer2_{nullptr};
    TTimer pasteTimer2_{nullptr};
};

class TagRemoval : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), 932u) << "the tests need the Japanese code page";
        StartFromTestSettings();
        host = std::make_unique<TestHost>();
        SetRemovalHost(host.get());
        ASSERT_NO_FATAL_FAILURE(StartTargetEditor(editor, "removal-editor-A"));
    }
    void TearDown() override {
        EXPECT_EQ(host->Errors, std::vector<std::string>{});
        SetRemovalHost(nullptr);
        host.reset();
        InsertionBeep = DefaultBeep;
    }

    // Selects [from, to) of text in the editor, removes by mode and waits until
    // both timers are off again and done() holds.
    bool Remove(EditorProcess& in, const std::string& text, int from, int to, int mode,
                const std::function<bool()>& done, bool activate = true) {
        in.SetText(text);
        in.Select(from, to);
        in.ClearLog();
        host->Events.clear();
        Beeps = 0;
        StartTagRemoval(mode, activate);
        return PumpUntil([&] { return host->Idle() && done(); }, 5000);
    }

    std::unique_ptr<TestHost> host;
    EditorProcess editor;
};

TEST_F(TagRemoval, EachModeRemovesFromTheSelectionAndLeavesTheCaretAfterIt) {
    struct Row {
        int mode;
        int hasamiSelStr;  // 0 cut, 1 copy
        int sendMessage;   // 0 chords, 1 clipboard messages
        const char* text;
        int from, to;
        const char* want;
        const char* beforeCaret;
    };
    const Row rows[] = {
        {0, 0, 0, "ab<P><B>表ソ</B></P>cd", 2, 18, "ab<B>表ソ</B>cd", "ab<B>表ソ</B>"},
        {1, 1, 0, "ab<P><B>表ソ</B></P>cd", 2, 18, "ab表ソcd", "ab表ソ"},
        {2, 0, 1, "x<!--　表 -->y", 1, 11, "x表y", "x表"},
        // Over lines, TABs kept.
        {0, 0, 0, "<UL>\r\n\t<LI>a\r\n</UL>\r\nrest", 0, 19, "\r\n\t<LI>a\r\n\r\nrest", "\r\n\t<LI>a\r\n"},
        // One tag only: pasted back as it was, no beep.
        {0, 1, 1, "1<BR>2", 0, 6, "1<BR>2", "1<BR>2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string("mode ") + std::to_string(r.mode) + " on " + r.text);
        HasamiSelStr = r.hasamiSelStr;
        SendMessage = r.sendMessage;
        EXPECT_TRUE(Remove(editor, r.text, r.from, r.to, r.mode, [&] {
            return editor.Text() == r.want && editor.BeforeCaret() == r.beforeCaret;
        })) << editor.Text() << " | " << editor.BeforeCaret();
        EXPECT_EQ(host->Joined(), "t2on t2off pt2on pt2off ");
        EXPECT_EQ(TagDelMode, r.mode);
        EXPECT_EQ(Beeps, 0);
        EXPECT_EQ(Clipboard().AsText(), TagText);
    }
}

TEST_F(TagRemoval, NothingToTakeBeepsAndPastesNothing) {
    struct Row {
        int hasamiSelStr;
        int from, to;
        const char* sent;  // the chord's key in the log, or "" for none
    };
    const Row rows[] = {
        {0, 3, 3, "d58.00"},  // nothing selected: the empty text stays
        {1, 3, 3, "d43.00"},
        {2, 0, 6, ""},  // HasamiSelStr 2 takes nothing
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("HasamiSelStr " + std::to_string(r.hasamiSelStr));
        HasamiSelStr = r.hasamiSelStr;
        EXPECT_TRUE(Remove(editor, "<B>x</B>", r.from, r.to, 1, [] { return Beeps == 1; }));
        EXPECT_EQ(editor.Text(), "<B>x</B>");
        const std::string log = editor.Log();
        if (*r.sent) {
            EXPECT_NE(log.find(r.sent), std::string::npos) << log;
        }
        EXPECT_EQ(log.find("d56"), std::string::npos) << "a paste was sent: " << log;
        EXPECT_EQ(Clipboard().AsText(), "");
        EXPECT_EQ(host->Joined(), "t2on t2off pt2on pt2off ");
    }
}

TEST_F(TagRemoval, LongerThanTheLimitIsPastedBackUnchangedAfterABeep) {
    // "表" is two bytes: 4999 of them and "<B>", "</B>" make 10005 bytes.
    std::string inner;
    for (int i = 0; i < 4999; ++i) inner += "表";
    const std::string tooLong = "<B>" + inner + "</B>";
    ASSERT_GT(tooLong.size(), TagDelMaxLength);
    EXPECT_TRUE(Remove(editor, "a" + tooLong + "b", 1, 1 + 4999 + 7, 0, [&] {
        return Beeps == 1 && editor.Text() == "a" + tooLong + "b" && editor.BeforeCaret() == "a" + tooLong;
    })) << editor.BeforeCaret().size() << " bytes before the caret";
    EXPECT_EQ(TagText, tooLong);

    // Exactly at the limit it is processed.
    const std::string atLimit = "<B>" + std::string(TagDelMaxLength - 7, 'x') + "</B>";
    const std::string inside(TagDelMaxLength - 7, 'x');
    EXPECT_TRUE(Remove(editor, atLimit, 0, static_cast<int>(atLimit.size()), 0,
                       [&] { return editor.Text() == inside && editor.BeforeCaret() == inside; }))
        << editor.Text().size();
    EXPECT_EQ(Beeps, 0);
}

TEST_F(TagRemoval, NoTextOnTheClipboardIsAnsweredWithEscAndABeep) {
    HasamiSelStr = 2;
    host->OnTimer2Enabled = [] {
        // Another program takes the clipboard and leaves no text on it.
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    };
    EXPECT_TRUE(Remove(editor, "<B>x</B>", 0, 8, 1, [] { return Beeps == 1; }));
    EXPECT_TRUE(PumpUntil([&] { return editor.Log().find("d1b.00 u1b.00 ") != std::string::npos; })) << editor.Log();
    EXPECT_EQ(editor.Text(), "<B>x</B>");
    EXPECT_FALSE(Clipboard().HasText());
}

// A window of ours that holds the clipboard open, as a slow editor would.
HWND Holder = nullptr;
TestHost* HolderHost = nullptr;

void CALLBACK CloseHeldClipboard(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    CloseClipboard();
    HolderHost->Events.push_back("closed");
}

TEST_F(TagRemoval, PasteWaitsWhileAnotherWindowHoldsTheClipboardOpen) {
    Holder = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    HolderHost = host.get();
    HWND openerAtStart = nullptr;
    host->OnTimer2Enabled = [&] {
        // After the cut: the editor has put the selection on the clipboard and
        // closed it. (Polling the clipboard here would make the editor's cut fail.)
        PumpUntil([&] { return editor.Text().empty(); }, 3000);
        if (OpenClipboard(Holder)) SetTimer(nullptr, 0, 300, CloseHeldClipboard);
        openerAtStart = GetOpenClipboardWindow();
    };
    EXPECT_TRUE(Remove(editor, "<I>z</I>", 0, 8, 0, [&] { return editor.Text() == "z"; })) << editor.Text();
    EXPECT_EQ(openerAtStart, Holder);
    EXPECT_EQ(host->Joined(), "t2on t2off closed pt2on pt2off ");
    DestroyWindow(Holder);
}

TEST_F(TagRemoval, AtTheClipboardWaitsBoundThePasteStepStartsAnyway) {
    Holder = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const DWORD saved = ClipboardWaitLimitMs;
    ClipboardWaitLimitMs = 200;
    HasamiSelStr = 2;  // nothing sent: the selection stays in the editor
    host->OnTimer2Enabled = [] { OpenClipboard(Holder); };
    // Still held when the paste step reads: the class library's clipboard error ends it.
    EXPECT_TRUE(Remove(editor, "<B>x</B>", 0, 8, 1, [&] { return !host->Errors.empty(); }));
    ClipboardWaitLimitMs = saved;
    CloseClipboard();
    DestroyWindow(Holder);
    EXPECT_EQ(host->Errors, std::vector<std::string>{"クリップボードを開くことができません"});
    host->Errors.clear();
    EXPECT_EQ(host->Joined(), "t2on t2off pt2on pt2off ");
    EXPECT_EQ(editor.Text(), "<B>x</B>");
    EXPECT_EQ(Beeps, 0);
}

TEST_F(TagRemoval, WithoutActivationTheRecordedControlIsUsed) {
    EditorProcess front;
    ASSERT_TRUE(front.StartTestEditor("removal-editor-B"));
    const HWND recorded = TargetFocusWnd;  // editor A, as the hot-key pop-up would have recorded it
    ActivateTargetWindow();
    ASSERT_EQ(TargetFocusWnd, front.Edit());
    TargetFocusWnd = recorded;
    SendMessage = 1;  // the messages show where the removal went
    front.SetText("<B>front</B>");
    EXPECT_TRUE(Remove(editor, "<B>back</B>", 0, 11, 1, [&] { return editor.Text() == "back"; }, false))
        << editor.Text();
    EXPECT_EQ(front.Text(), "<B>front</B>");
    EXPECT_EQ(TargetFocusWnd, editor.Edit());

    // Activated: the window in front.
    front.Select(0, 12);
    EXPECT_TRUE(Remove(editor, "<B>back</B>", 0, 11, 1, [&] { return front.Text() == "front"; })) << front.Text();
    EXPECT_EQ(editor.Text(), "<B>back</B>");
    EXPECT_EQ(TargetFocusWnd, front.Edit());
}

TEST_F(TagRemoval, WithoutTheMainWindowNothingIsCut) {
    SetRemovalHost(nullptr);
    editor.SetText("<B>x</B>");
    editor.Select(0, 8);
    editor.ClearLog();
    StartTagRemoval(1, true);
    EXPECT_EQ(Beeps, 1);
    Pump(300);
    EXPECT_EQ(editor.Text(), "<B>x</B>");
    EXPECT_EQ(editor.Log().find("d58"), std::string::npos) << editor.Log();
    SetRemovalHost(host.get());
}

TEST_F(TagRemoval, IntoWinesNotepad) {
    EditorProcess notepad;
    ASSERT_TRUE(notepad.StartNotepad());
    ASSERT_EQ(FindTargetWindow(), notepad.Main());
    EXPECT_TRUE(Remove(notepad, "前<A HREF=\"表.html\">表示</A>後", 0, 25, 0,
                       [&] { return notepad.Text() == "前表示後"; }))
        << notepad.Text();
    EXPECT_EQ(notepad.BeforeCaret(), "前表示後");
    EXPECT_EQ(TargetFocusWnd, notepad.Edit());
}

}  // namespace
