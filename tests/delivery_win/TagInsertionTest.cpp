// Tag insertion into the test editor of another process and into Wine's
// notepad, from "Html.dat" and the user tags, with the modifiers synthesised
// and the wrap paste finished by real timers.
#include <optional>

#include "Fixture.h"

namespace {

// In code page 932 the second byte of "表" is 0x5C, the backslash, so Moji_J shows whether reading,
// lower-casing and pasting keep two-byte characters whole. Etc_Br has no placeholder, which the
// wrap tests need.
const char* const Templates =
    "Moji_B=AB%SELSTR%CD\r\n"
    "Moji_J=<b title=\"表\">%SELSTR%</b>表\r\n"
    "Moji_U=<B>%SELSTR%</B>\r\n"
    "Etc_Br=<br>\r\n";

class Insertion : public Delivery {
protected:
    // The base class deletes "Html.dat" in its own SetUp, so the templates have to be written
    // after it.
    void SetUp() override {
        Delivery::SetUp();
        WriteHtmlDat(Templates);
    }
    // InsertHtmlTag with Ctrl and Shift held as asked during the call only.
    static void InsertWith(bool ctrl, bool shift, const std::function<void()>& insert) {
        // The keys come up when these objects go out of scope, Shift before Ctrl. A wrap paste
        // goes on from timers after this function has returned, so its later steps run with the
        // modifiers already released.
        std::optional<HeldKey> c, s;
        if (ctrl) c.emplace(VK_CONTROL);
        if (shift) s.emplace(VK_SHIFT);
        insert();
    }
};

TEST_F(Insertion, ModifiersChooseThePasteFinishedInTheCall) {
    struct Row {
        const char* id;
        bool ctrl, shift, hasami, cursorBak, lower;
        const char* text;         // editor text afterwards
        const char* beforeCaret;
    };
    // With CursorBak the caret goes back to where the placeholder stood: "ABCD" is pasted and the
    // caret ends after "AB". Moji_J needs this counted in characters, as its closing part "</b>表"
    // ends in a two-byte one.
    const Row rows[] = {
        {"Moji_B", false, false, false, true, false, "ABCD", "AB"},
        {"Moji_B", false, false, false, false, false, "ABCD", "ABCD"},
        // Ctrl and Ctrl+Shift ignore wrap mode and press no Left.
        {"Moji_B", true, false, true, true, false, "AB", "AB"},
        {"Moji_B", true, true, true, true, false, "CD", "CD"},
        {"Moji_J", false, false, false, true, false, "<b title=\"表\"></b>表", "<b title=\"表\">"},
        {"Moji_J", true, false, false, true, false, "<b title=\"表\">", "<b title=\"表\">"},
        {"Moji_J", true, true, false, true, false, "</b>表", "</b>表"},
        {"Moji_U", false, false, false, true, true, "<b></b>", "<b>"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.id) + " ctrl " + std::to_string(r.ctrl) + " shift " + std::to_string(r.shift));
        HasamiMode = r.hasami;
        // Left on for every row as a probe: a command that strayed into the wrap paste would
        // switch HasamiMode off and log "ui", and both are checked below.
        PasteHasamiOff = true;
        CursorBak = r.cursorBak;
        InsTextLower = r.lower;
        editor.SetText("");
        host->Events.clear();
        InsertWith(r.ctrl, r.shift, [&] { InsertHtmlTag(r.id); });
        // The keys are handled by another process after the call has returned, and the text can be
        // there before the caret has moved. Both are therefore awaited together.
        EXPECT_TRUE(PumpUntil([&] { return editor.Text() == r.text && editor.BeforeCaret() == r.beforeCaret; }))
            << editor.Text() << " | " << editor.BeforeCaret();
        EXPECT_EQ(Clipboard().AsText(), r.text);  // the clipboard keeps the last text pasted
        EXPECT_EQ(HasamiMode, r.hasami);
        EXPECT_EQ(host->Joined(), "");  // no timer, no wrap-mode change
        EXPECT_EQ(Beeps, 0);
    }
}

// Without "Html.dat" or without the key nothing may reach the editor: an empty
// paste would replace the user's selection.
TEST_F(Insertion, AMissingTemplateBeepsAndSendsNothing) {
    struct Row {
        const char* id;
        bool ctrl, shift, hasami;
    };
    const Row rows[] = {
        {"Moji_Missing", false, false, false}, {"Moji_Missing", true, false, false},
        {"Moji_Missing", true, true, false},   {"Moji_Missing", false, true, false},
        {"Moji_Missing", false, false, true},
    };
    // The pass with the file has to come first, because RemoveFiles is not undone within the test.
    for (const bool withFile : {true, false}) {
        if (!withFile) RemoveFiles();
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(withFile ? "Html.dat without the key" : "no Html.dat") + ", ctrl " +
                         std::to_string(r.ctrl) + " shift " + std::to_string(r.shift) + " hasami " +
                         std::to_string(r.hasami));
            HasamiMode = r.hasami;
            editor.SetText("keep this");
            // With "keep" selected, a stray cut or an empty paste would show as lost text; with
            // just a caret it would go unnoticed.
            editor.Select(0, 4);
            host->Events.clear();
            Beeps = 0;
            // Known text on the clipboard shows that the failed command did not put its own there.
            Clipboard().SetAsText("held");
            std::string keys;
            {
                // The modifiers go down before KeysSentBy clears the log and come up after it has
                // returned, so their own events are not part of keys.
                std::optional<HeldKey> c, s;
                if (r.ctrl) c.emplace(VK_CONTROL);
                if (r.shift) s.emplace(VK_SHIFT);
                keys = KeysSentBy(editor, [&] { InsertHtmlTag(r.id); });
            }
            EXPECT_EQ(Beeps, 1);
            EXPECT_EQ(keys, "");
            EXPECT_EQ(editor.Text(), "keep this");
            EXPECT_EQ(Clipboard().AsText(), "held");
            EXPECT_EQ(host->Joined(), "");
            EXPECT_EQ(HasamiMode, r.hasami);
        }
    }
}

TEST_F(Insertion, WrapPasteTakesTheSelectionThroughTheClipboard) {
    struct Row {
        const char* id;
        bool shift, hasami, pasteHasamiOff, noSelStrTagPaste;
        int hasamiSelStr;
        const char* text;  // in the editor before, selection [selStart, selEnd)
        int selStart, selEnd;
        const char* wantText;
        const char* wantBeforeCaret;
        int wantBeeps;
        const char* chord;  // keys the wrap sent before the paste
    };
    // First row traced: "xyz" at 2 to 5 is cut, the tag becomes "ABxyzCD" and lands between "12"
    // and "34", with the caret left behind it although CursorBak is on. The bare tag pasted for
    // want of a selection does move the caret back, to "12AB". In the third row the selection
    // itself contains the placeholder, which must come through unreplaced.
    const Row rows[] = {
        {"Moji_B", true, false, false, false, 0, "12xyz34", 2, 5, "12ABxyzCD34", "12ABxyzCD", 0,
         "d11.1d d58.00 u58.00 u11.1d"},
        {"Moji_J", false, true, false, false, 1, "前表示後", 1, 3, "前<b title=\"表\">表示</b>表後",
         "前<b title=\"表\">表示</b>表", 0, "d11.1d d43.00 u43.00 u11.1d"},
        {"Moji_B", false, true, true, false, 0, "[%SELSTR%]", 0, 10, "AB[%SELSTR%]CD", "AB[%SELSTR%]CD", 0, "d58.00"},
        // Nothing selected: the empty text stays on the clipboard.
        {"Moji_B", true, false, false, false, 0, "12", 2, 2, "12", "12", 1, "d58.00"},
        {"Moji_B", false, true, true, false, 1, "12", 2, 2, "12", "12", 1, "d43.00"},
        {"Moji_B", true, false, false, true, 0, "12", 2, 2, "12ABCD", "12AB", 0, "d58.00"},
        // HasamiSelStr 2 takes nothing.
        {"Moji_B", true, false, false, false, 2, "12xyz34", 2, 5, "12xyz34", "12", 1, ""},
        {"Moji_B", true, false, false, true, 2, "12xyz34", 2, 5, "12ABCD34", "12AB", 0, ""},
        // No placeholder: no selection is taken.
        {"Etc_Br", true, false, true, false, 0, "12xyz34", 2, 5, "12xyz34", "12", 1, ""},
        {"Etc_Br", false, true, false, true, 0, "12xyz34", 2, 5, "12<br>34", "12<br>", 0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.id) + " sel '" + r.text + "' HasamiSelStr " + std::to_string(r.hasamiSelStr) +
                     " NoSelStr " + std::to_string(r.noSelStrTagPaste));
        HasamiMode = r.hasami;
        PasteHasamiOff = r.pasteHasamiOff;
        NoSelStr_TagPaste = r.noSelStrTagPaste;
        HasamiSelStr = r.hasamiSelStr;
        editor.SetText(r.text);
        editor.Select(r.selStart, r.selEnd);
        editor.ClearLog();
        host->Events.clear();
        Beeps = 0;
        InsertWith(false, r.shift, [&] { InsertHtmlTag(r.id); });
        // Waiting for the host to be idle matters in rows whose text does not change: their
        // expected text is there from the start, and the next row must not begin while a timer is
        // still running.
        EXPECT_TRUE(WaitForWrap([&] {
            return Beeps == r.wantBeeps && editor.Text() == r.wantText && editor.BeforeCaret() == r.wantBeforeCaret;
        })) << editor.Text() << " | " << editor.BeforeCaret() << " | beeps " << Beeps;
        const std::string keys = KeysOnly(editor.Log());
        EXPECT_NE(keys.find(r.chord), std::string::npos) << keys;
        // Searching for an empty chord succeeds in any log, so these rows need a check of their
        // own that no X was pressed.
        if (!*r.chord) {
            EXPECT_EQ(keys.find("d58.00"), std::string::npos) << keys;
        }
        // With PasteHasamiOff wrap mode goes off, also after a failed wrap.
        EXPECT_EQ(HasamiMode, r.hasami && !r.pasteHasamiOff);
        // The notice to the host comes before the timers start and depends on PasteHasamiOff
        // alone: the first Etc_Br row expects it although wrap mode was off already.
        EXPECT_EQ(host->Events.size() > 0 && host->Events[0] == "ui", r.pasteHasamiOff);
        // A beep after a chord was sent means the editor had nothing selected to put on the
        // clipboard. What remains there is the empty text, which still counts as text in the check
        // below.
        if (r.wantBeeps && *r.chord) {
            EXPECT_EQ(Clipboard().AsText(), "");
        }
        EXPECT_EQ(Clipboard().HasText(), true);
    }
}

TEST_F(Insertion, EachTimerStepRunsOnceInOrder) {
    // The selection is "<>", so "a<>b" becomes "aAB<>CDb". Each timer may be switched on and off
    // just once, the paste timer after Timer1 has stopped; a repeated step would add entries to
    // the log.
    editor.SetText("a<>b");
    editor.Select(1, 3);
    HasamiMode = true;
    InsertHtmlTag("Moji_B");
    ASSERT_TRUE(WaitForWrap([&] { return editor.Text() == "aAB<>CDb"; })) << editor.Text();
    EXPECT_EQ(host->Joined(), "t1on t1off pton ptoff ");
    EXPECT_EQ(editor.BeforeCaret(), "aAB<>CD");
    EXPECT_EQ(SelText, "<>");
    EXPECT_EQ(TagText, "AB<>CD");
}

TEST_F(Insertion, ACommandDuringAWrapPasteRunsAfterIt) {
    // The second command comes between the cut and the paste, when the clipboard holds
    // the selection: run at once it would paste its own text there and lose "xyz".
    editor.SetText("12xyz34");
    editor.Select(2, 5);
    // Runs inside the engine's own call that enables the paste timer, at the moment the first
    // command is half done. Shift is up by then and wrap mode is off, so the second command is a
    // normal paste that starts no timer and does not trigger this hook again.
    host->OnPasteTimerEnabled = [] { InsertHtmlTag("Etc_Br"); };
    InsertWith(false, true, [] { InsertHtmlTag("Moji_B"); });
    EXPECT_TRUE(WaitForWrap([&] { return editor.Text() == "12ABxyzCD<br>34"; })) << editor.Text();
    EXPECT_EQ(editor.BeforeCaret(), "12ABxyzCD<br>");
    EXPECT_EQ(Beeps, 0);
}

// A window of ours that holds the clipboard open, as a slow editor would.
class ClipboardHolder {
public:
    // The window is message-only, so it is not shown and takes no focus from the editor. It exists
    // to give the open clipboard an owner that GetOpenClipboardWindow can report.
    ClipboardHolder() {
        hwnd_ = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    }
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;
    ~ClipboardHolder() {
        Close();
        DestroyWindow(hwnd_);
    }
    // The result is kept so that Close, which the destructor calls too, closes the clipboard only
    // if this object opened it.
    void Open() { open_ = OpenClipboard(hwnd_) != FALSE; }
    void Close() {
        if (open_) CloseClipboard();
        open_ = false;
    }
    HWND Handle() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
    bool open_ = false;
};

// A timer callback has no parameter for context, so it reaches the test's objects through these
// two pointers. They refer to objects of one running test and must be set before its timer starts.
ClipboardHolder* Holder;
TestHost* HolderHost;

void CALLBACK CloseHeldClipboard(HWND, UINT, UINT_PTR id, DWORD) {
    // A timer set by SetTimer repeats until it is killed. This one has no window, so the id passed
    // in is what identifies it.
    KillTimer(nullptr, id);
    Holder->Close();
    HolderHost->Events.push_back("closed");
}

TEST_F(Insertion, PasteWaitsWhileAnotherWindowHoldsTheClipboardOpen) {
    ClipboardHolder holder;
    Holder = &holder;
    HolderHost = host.get();
    HasamiSelStr = 2;  // the clipboard keeps the empty text
    NoSelStr_TagPaste = true;
    // The clipboard is taken as soon as Timer1 is on, before its first step can run, and given
    // back after 300 ms. The wait must therefore end after "closed" in the log, and the paste
    // timer may start only then.
    host->OnTimer1Enabled = [&] {
        holder.Open();
        SetTimer(nullptr, 0, 300, CloseHeldClipboard);
    };
    editor.SetText("");
    InsertWith(false, true, [] { InsertHtmlTag("Moji_B"); });
    ASSERT_TRUE(WaitForWrap([&] { return editor.Text() == "ABCD"; })) << editor.Text();
    EXPECT_EQ(host->Joined(), "t1on t1off closed pton ptoff ");
}

TEST_F(Insertion, AtTheClipboardWaitsBoundThePasteStepStartsAnyway) {
    ClipboardHolder holder;
    const DWORD saved = ClipboardWaitLimitMs;
    // A short bound lets the test run into it. The variable is global, so the old value is put
    // back below before the results are checked.
    ClipboardWaitLimitMs = 200;
    HasamiSelStr = 2;
    NoSelStr_TagPaste = true;
    // This hook stays for both halves of the test, so the second command finds the clipboard held
    // again after the Close in between.
    host->OnTimer1Enabled = [&] { holder.Open(); };
    editor.SetText("");

    // Still held when the paste step reads: the clipboard error ends the step.
    InsertWith(false, true, [] { InsertHtmlTag("Moji_B"); });
    EXPECT_TRUE(WaitForWrap([&] { return !host->Errors.empty(); }));
    EXPECT_EQ(host->Errors, std::vector<std::string>{"クリップボードを開くことができません"});
    EXPECT_EQ(host->Joined(), "t1on t1off pton ptoff ");
    holder.Close();
    // TearDown expects an empty error list, so the expected error has to be removed once it has
    // been checked.
    host->Errors.clear();
    host->Events.clear();

    // Freed in the meantime: the paste goes on.
    HWND openerAtPasteTimer = nullptr;
    host->OnPasteTimerEnabled = [&] {
        // Read before the holder lets go: it proves that the paste step was started by the bound
        // running out and not by a free clipboard.
        openerAtPasteTimer = GetOpenClipboardWindow();
        holder.Close();
    };
    InsertWith(false, true, [] { InsertHtmlTag("Moji_B"); });
    const bool done = WaitForWrap([&] { return editor.Text() == "ABCD"; });
    ClipboardWaitLimitMs = saved;
    EXPECT_TRUE(done) << editor.Text();
    EXPECT_EQ(openerAtPasteTimer, holder.Handle());
    EXPECT_EQ(host->Joined(), "t1on t1off pton ptoff ");
    EXPECT_EQ(editor.Text(), "ABCD");
}

TEST_F(Insertion, NoTextOnTheClipboardIsAnsweredWithEscAndABeep) {
    // With 2 no cut or copy is sent, so the editor cannot put text back on the clipboard after the
    // hook below has emptied it.
    HasamiSelStr = 2;
    NoSelStr_TagPaste = true;  // not even the tag is pasted
    host->OnTimer1Enabled = [] {
        // Another program takes the clipboard and leaves no text on it.
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    };
    editor.SetText("12xyz34");
    editor.Select(2, 5);
    editor.ClearLog();
    InsertWith(false, true, [] { InsertHtmlTag("Moji_B"); });
    ASSERT_TRUE(WaitForWrap([] { return Beeps == 1; }));
    // The beep is counted in this process while Esc travels to the editor's, so the key may reach
    // the log later than the beep.
    EXPECT_TRUE(PumpUntil([&] { return KeysOnly(editor.Log()).find("d1b.00 u1b.00 ") != std::string::npos; }))
        << editor.Log();
    EXPECT_EQ(editor.Text(), "12xyz34");
    EXPECT_FALSE(Clipboard().HasText());
}

TEST_F(Insertion, PopupVariantsUseTheRecordedControlWhilePopupModeIsOn) {
    WriteSettings("[UserTag]\r\nItemCount=1\r\nTitle0=見出し\r\nTag0=<h1>%SELSTR%</h1>\r\n");
    EditorProcess front;
    ASSERT_TRUE(front.StartTestEditor("delivery-editor-B"));
    // Activating the target window records editor B over this value. It is saved first and put
    // back afterwards, which gives the state the test needs: B in front, A recorded.
    const HWND recorded = TargetFocusWnd;  // editor A, as a pop-up would have recorded it
    ActivateTargetWindow();
    ASSERT_EQ(TargetFocusWnd, front.Edit());
    TargetFocusWnd = recorded;
    SendMessage = 1;  // the messages show where the paste went
    // The caret stays behind each pasted tag, so the second one follows the first: "ABCD" and then
    // "<h1></h1>".
    CursorBak = false;

    host->Popup = true;
    InsertHtmlTagFromPopup("Moji_B");
    InsertUserTagFromPopup(0);
    EXPECT_TRUE(PumpUntil([&] { return editor.Text() == "ABCD<h1></h1>"; })) << editor.Text();
    EXPECT_EQ(TargetFocusWnd, editor.Edit());

    // Pop-up closed: the target window is searched again, editor B in front.
    host->Popup = false;
    // TargetFocusWnd still points to editor A here, so text arriving in B shows that the recorded
    // control was not simply reused.
    InsertHtmlTagFromPopup("Moji_B");
    InsertUserTagFromPopup(0);
    EXPECT_TRUE(PumpUntil([&] { return front.Text() == "ABCD<h1></h1>"; })) << front.Text();
    EXPECT_EQ(TargetFocusWnd, front.Edit());
    EXPECT_EQ(editor.Text(), "ABCD<h1></h1>");
}

TEST_F(Insertion, UserTagsFollowTheirOwnLowerCaseRule) {
    WriteSettings("[UserTag]\r\nItemCount=2\r\nTitle0=見出し\r\nTag0=<H1 TITLE=\"見\">%SELSTR%</H1>\r\n"
                  "Title1=-\r\n");
    struct Row {
        int n;
        bool insTextLower, userTagNoLower;
        const char* want;
        const char* beforeCaret;
    };
    // InsTextLower lower-cases a user tag unless UserTagNoLower is set as well, and "見" has to
    // survive the change. Item 1 has a title but no tag and item 7 lies beyond ItemCount; neither
    // may insert anything.
    const Row rows[] = {
        {0, false, false, "<H1 TITLE=\"見\"></H1>", "<H1 TITLE=\"見\">"},
        {0, true, false, "<h1 title=\"見\"></h1>", "<h1 title=\"見\">"},
        {0, true, true, "<H1 TITLE=\"見\"></H1>", "<H1 TITLE=\"見\">"},
        {1, true, false, "", ""},  // no Tag1
        {7, false, false, "", ""},
    };
    for (const Row& r : rows) {
        InsTextLower = r.insTextLower;
        UserTagNoLower = r.userTagNoLower;
        editor.SetText("");
        InsertUserTag(r.n);
        EXPECT_TRUE(PumpUntil([&] { return editor.Text() == r.want && editor.BeforeCaret() == r.beforeCaret; }))
            << r.n << r.insTextLower << r.userTagNoLower << " " << editor.Text();
    }
    // A tag of "Html.dat" is lower-cased whatever UserTagNoLower says.
    InsTextLower = UserTagNoLower = true;
    editor.SetText("");
    InsertHtmlTag("Moji_U");
    EXPECT_TRUE(PumpUntil([&] { return editor.Text() == "<b></b>"; })) << editor.Text();
}

TEST_F(Insertion, IntoWinesNotepad) {
    EditorProcess notepad;
    ASSERT_TRUE(notepad.StartNotepad());
    // The search returns the top-level window, while the insertion below records the edit control
    // inside it in TargetFocusWnd.
    ASSERT_EQ(FindTargetWindow(), notepad.Main());

    InsertHtmlTag("Moji_J");
    ASSERT_TRUE(PumpUntil([&] { return notepad.Text() == "<b title=\"表\"></b>表"; })) << notepad.Text();
    EXPECT_TRUE(PumpUntil([&] { return notepad.BeforeCaret() == "<b title=\"表\">"; })) << notepad.BeforeCaret();
    EXPECT_EQ(TargetFocusWnd, notepad.Edit());

    // Wrap what is selected there, by Shift and the cut chord.
    notepad.SetText("前表示後");
    // Positions count characters, so 1 to 3 selects "表示", four bytes in code page 932.
    notepad.Select(1, 3);
    InsertWith(false, true, [] { InsertHtmlTag("Moji_B"); });
    ASSERT_TRUE(WaitForWrap([&] { return notepad.Text() == "前AB表示CD後"; })) << notepad.Text();
    EXPECT_EQ(notepad.BeforeCaret(), "前AB表示CD");

    // And through the clipboard messages.
    SendMessage = 1;
    CursorBak = false;
    notepad.SetText("x");
    notepad.Select(1, 1);
    InsertHtmlTag("Moji_B");
    EXPECT_TRUE(PumpUntil([&] { return notepad.Text() == "xABCD"; })) << notepad.Text();
    // The fixture's own editor has been running behind notepad all the time; its empty text shows
    // that none of the three insertions went there.
    EXPECT_EQ(editor.Text(), "");
}

}  // namespace
