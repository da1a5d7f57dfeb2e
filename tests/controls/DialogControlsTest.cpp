// The dialog controls on a real form under Wine: what each control shows and
// reports, the events a user's action fires, and the modal loop's ways out.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "Fixture.h"
#include "classlib/ComCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace {

// Form carrying the controls under test. Its handlers append a short text to log, so a test can
// compare which events fired, how often and in what order.
class TDialogTestForm : public TForm {
public:
    explicit TDialogTestForm(TComponent* owner) : TForm(owner) {
        SetBorderStyle(bsDialog);
        SetCaption("dialog controls");
        SetClientWidth(420);
        SetClientHeight(300);
        Group = Make<TGroupBox>(this, 8, 8, 200, 140);
        Group->SetCaption("グループ");
        Edit = Make<TEdit>(Group, 8, 20, 100, 20);
        Number = Make<TEdit>(Group, 8, 48, 60, 20);
        UpDown = Make<TUpDown>(Group, 70, 48, 15, 20);
        UpDown->SetMin(1);
        UpDown->SetMax(10000);
        UpDown->SetIncrement(10);
        // Ties the number edit to the up-down: the position appears there as text, and digits
        // typed there become the position, held within 1 to 10000.
        UpDown->SetAssociate(Number);
        UpDown->SetPosition(100);
        Check = Make<TCheckBox>(Group, 8, 76, 150, 17);
        Check->SetCaption("チェック");
        // The handler asks the box for its state, so the entry shows the value after the change:
        // ticking an empty box logs "click 1".
        Check->OnClick = [this](TObject*) { log.push_back(std::string("click ") + (Check->Checked() ? "1" : "0")); };
        Combo = Make<TComboBox>(Group, 8, 100, 150, 20);
        Combo->SetItems({"切り取り", "コピー"});
        Combo->OnChange = [this](TObject*) { log.push_back("change " + std::to_string(Combo->ItemIndex())); };
        Hot = Make<THotKey>(this, 220, 16, 150, 20);
        List = Make<TListView>(this, 220, 48, 190, 120);
        List->SetRowSelect(true);
        List->SetHideSelection(false);
        List->SetColumnClick(false);
        List->AddColumn("タイトル", 90);
        List->AddColumn("タグ", 90);
        List->OnDblClick = [this](TObject*) { log.push_back("dblclick"); };
        Ok = Make<TButton>(this, 250, 264, 75, 25);
        Ok->SetCaption("OK");
        Ok->SetDefault(true);
        // The modal result is what ends ShowModal when the button is clicked. This button also
        // logs "ok"; the Cancel button has no handler, so a cancelled dialog logs "close" alone.
        Ok->SetModalResult(mrOk);
        Ok->OnClick = [this](TObject*) { log.push_back("ok"); };
        CancelBt = Make<TButton>(this, 335, 264, 75, 25);
        CancelBt->SetCaption("キャンセル");
        CancelBt->SetCancel(true);
        CancelBt->SetModalResult(mrCancel);
        OnClose = [this](TObject*, TCloseAction&) { log.push_back("close"); };
    }

    // Creates a control owned by the form whatever its parent is. The parent is the window it sits
    // in, and the bounds count from that parent's corner, so the edit at 8, 20 lies inside the
    // group box.
    template <class T>
    T* Make(TWinControl* parent, int l, int t, int w, int h) {
        T* c = Create<T>(this);
        c->SetParent(parent);
        c->SetBounds(l, t, w, h);
        return c;
    }

    // Event texts in the order they fired.
    std::vector<std::string> log;
    TGroupBox* Group = nullptr;
    TEdit* Edit = nullptr;
    TEdit* Number = nullptr;
    TUpDown* UpDown = nullptr;
    TCheckBox* Check = nullptr;
    TComboBox* Combo = nullptr;
    THotKey* Hot = nullptr;
    TListView* List = nullptr;
    TButton* Ok = nullptr;
    TButton* CancelBt = nullptr;
};

// The tests share one form, so a control keeps the state an earlier test left in it. Each test
// therefore sets the values it starts from.
class DialogControls : public WindowTest {
protected:
    static void SetUpTestSuite() {
        // This static method hides the base class's one and gtest calls just this, so the base
        // set-up has to be called by hand.
        WindowTest::SetUpTestSuite();
        form = Create<TDialogTestForm>(app.get());
        form->Show();
    }
    void SetUp() override { form->log.clear(); }
    // Asks the window itself and not the control object, which proves that a text really reached
    // the screen. Texts are cut at 255 bytes.
    static std::string WindowText(HWND h) {
        char text[256] = {};
        GetWindowTextA(h, text, sizeof(text));
        return text;
    }
    // Reads a cell from the native list. Column 0 is the row's caption and column 1 its sub-item
    // 0. The buffer starts zeroed, so a failed read gives an empty string.
    static std::string CellText(HWND list, int row, int column) {
        char text[128] = {};
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    static TDialogTestForm* form;
};
TDialogTestForm* DialogControls::form = nullptr;

TEST_F(DialogControls, EditShowsItsTextAndReplacesTheSelectionOrInsertsAtTheCaret) {
    TEdit* e = form->Edit;
    int changes = 0;
    e->OnChange = [&](TObject*) { ++changes; };
    e->SetText("abcdef");
    EXPECT_EQ(WindowText(e->Handle()), "abcdef");
    // Setting the text by code may fire more than one event, so just a minimum is required; the
    // typed character below must fire exactly one.
    EXPECT_GE(changes, 1);
    e->SetSelStart(2);
    e->SetSelLength(2);
    EXPECT_EQ(e->SelText(), "cd");
    e->SetSelText("%CR%");
    EXPECT_EQ(e->Text(), "ab%CR%ef");
    // Moving the start drops the selection, so the next SetSelText inserts at the caret instead of
    // replacing.
    e->SetSelStart(0);
    e->SetSelText("<");
    EXPECT_EQ(e->Text(), "<ab%CR%ef");
    // Typed characters reach the text and fire the change event.
    changes = 0;
    // size() counts bytes. It serves as a caret position here because the text is all single-byte:
    // 9 puts the caret behind the "f".
    e->SetSelStart(static_cast<int>(e->Text().size()));
    SendMessageA(e->Handle(), WM_CHAR, 'x', 0);
    EXPECT_EQ(e->Text(), "<ab%CR%efx");
    EXPECT_EQ(changes, 1);
    e->SetReadOnly(true);
    EXPECT_TRUE(GetWindowLongA(e->Handle(), GWL_STYLE) & ES_READONLY);
    e->SetReadOnly(false);
    // The handler holds a reference to the local counter and the form outlives this test. Left in
    // place, a later text change would write to a variable that is gone.
    e->OnChange = nullptr;
}

TEST_F(DialogControls, CheckBoxReportsClicksAndChangesByCode) {
    TCheckBox* c = form->Check;
    c->SetChecked(false);
    // If an earlier test left the box ticked, the line above logs a click of its own, so the log
    // is emptied after it.
    form->log.clear();
    SendMessageA(c->Handle(), BM_CLICK, 0, 0);  // what a mouse click or Space does
    EXPECT_TRUE(c->Checked());
    EXPECT_EQ(SendMessageA(c->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    c->SetChecked(true);  // no change: no event
    c->SetChecked(false);
    EXPECT_EQ(SendMessageA(c->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // A change by code fires OnClick just as a click does: BM_CLICK gives "click 1" and
    // SetChecked(false) gives "click 0".
    EXPECT_EQ(form->log, (std::vector<std::string>{"click 1", "click 0"}));
    c->SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(c->Handle()));
    c->SetEnabled(true);
    EXPECT_TRUE(IsWindowEnabled(c->Handle()));
}

TEST_F(DialogControls, DropDownListHoldsFixedItemsAndOnlyTheUsersChoiceFiresChange) {
    TComboBox* c = form->Combo;
    HWND h = c->Handle();
    EXPECT_EQ(SendMessageA(h, CB_GETCOUNT, 0, 0), 2);
    // The combo box types are values in the two low bits, not separate flags. CBS_DROPDOWNLIST is
    // 3, so both bits must be compared; testing one alone would also accept another type.
    EXPECT_TRUE((GetWindowLongA(h, GWL_STYLE) & 3) == CBS_DROPDOWNLIST);
    c->SetItemIndex(1);
    EXPECT_EQ(c->ItemIndex(), 1);
    // With two items the valid indexes are 0 and 1. The nearest values outside on either side
    // clear the selection instead of keeping item 1 or being clamped.
    for (int outside : {-1, 2}) {
        c->SetItemIndex(outside);
        EXPECT_EQ(c->ItemIndex(), -1);
        EXPECT_EQ(SendMessageA(h, CB_GETCURSEL, 0, 0), CB_ERR);
    }
    // Selecting by code stays silent here, unlike the check box.
    EXPECT_TRUE(form->log.empty());
    c->SetItemIndex(0);
    c->SetFocus();
    SendMessageA(h, WM_KEYDOWN, VK_DOWN, 0);  // the user picks the next item
    EXPECT_EQ(c->ItemIndex(), 1);
    // The handler reads ItemIndex while the event runs, so the entry also proves that the index is
    // already the new one.
    EXPECT_EQ(form->log, std::vector<std::string>{"change 1"});
}

TEST_F(DialogControls, UpDownPositionFollowsTheEditWithinItsRange) {
    TUpDown* u = form->UpDown;
    TEdit* e = form->Number;
    u->SetPosition(5000);
    EXPECT_EQ(e->Text(), "5000");  // no thousands separator
    u->SetPosition(20000);
    EXPECT_EQ(u->Position(), 10000);
    EXPECT_EQ(e->Text(), "10000");
    u->SetPosition(-3);
    EXPECT_EQ(u->Position(), 1);

    // before is the position in force when the text is typed; expected is the position read
    // afterwards.
    struct Case {
        const char* typed;
        int before;
        int expected;
    };
    // A number outside the range is clamped, even one too big for 32 bits: 99999999999 gives
    // 10000. Blanks around the digits are ignored. Text that is no plain number leaves the
    // position alone, so "1,000" keeps 300 and doesn't become 1.
    const Case cases[] = {
        {"250", 100, 250},  {" 42 ", 100, 42},   {"0", 100, 1},       {"-7", 100, 1},
        {"10001", 100, 10000}, {"99999999999", 100, 10000}, {"abc", 300, 300}, {"", 300, 300},
        {"1,000", 300, 300}, {"12a", 300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // This also rewrites the edit's text, so it has to come before the typed text is put in.
        u->SetPosition(c.before);
        e->SetText(c.typed);
        // The position must follow the text at once, without a focus change in between.
        EXPECT_EQ(u->Position(), c.expected);
    }

    // The arrow keys in the edit step by the increment and stop at the ends.
    u->SetPosition(100);
    e->SetFocus();
    SendMessageA(e->Handle(), WM_KEYDOWN, VK_UP, 0);
    SendMessageA(e->Handle(), WM_KEYUP, VK_UP, 0);
    EXPECT_EQ(u->Position(), 110);
    EXPECT_EQ(e->Text(), "110");
    // One step up would be 10005, so the position stops at 10000 instead of refusing the step and
    // staying at 9995.
    u->SetPosition(9995);
    SendMessageA(e->Handle(), WM_KEYDOWN, VK_UP, 0);
    SendMessageA(e->Handle(), WM_KEYUP, VK_UP, 0);
    EXPECT_EQ(u->Position(), 10000);
    SendMessageA(e->Handle(), WM_KEYDOWN, VK_UP, 0);
    SendMessageA(e->Handle(), WM_KEYUP, VK_UP, 0);
    EXPECT_EQ(u->Position(), 10000);  // no wrap
}

TEST_F(DialogControls, HotKeyFieldTakesAndGivesChordTexts) {
    THotKey* k = form->Hot;
    for (const char* text : {"Ctrl+Alt+H", "Shift+F5", "Ctrl+Del", "Alt+Up", "Shift+Ctrl+Alt+Z", "F12"}) {
        SCOPED_TRACE(text);
        k->SetText(text);
        EXPECT_EQ(k->Text(), text);
        // The control and the parser must agree on the value, since the text alone could match
        // while the stored chord differs.
        EXPECT_EQ(k->HotKey(), TextToShortCut(text));
        EXPECT_NE(SendMessageA(k->Handle(), HKM_GETHOTKEY, 0, 0), 0);
    }
    // The first pass replaces the F12 left by the loop above. A modifier without a key, or an
    // unknown name, must empty the field and not keep the previous chord.
    for (const char* empty : {"", "Ctrl+", "Nonsense"}) {
        SCOPED_TRACE(empty);
        k->SetText(empty);
        EXPECT_EQ(k->HotKey(), 0);
        EXPECT_EQ(k->Text(), "");
        EXPECT_EQ(SendMessageA(k->Handle(), HKM_GETHOTKEY, 0, 0), 0);
    }
    // What the control itself holds (a chord the user pressed) comes back as text.
    SendMessageA(k->Handle(), HKM_SETHOTKEY, MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_SHIFT), 0);
    // The chord was put straight into the native control, key in the low byte and modifiers in the
    // high byte. Text() therefore has to ask the control and not return a remembered string.
    EXPECT_EQ(k->Text(), "Shift+Ctrl+K");
}

TEST_F(DialogControls, ListViewRowsColumnsAndSelection) {
    TListView* l = form->List;
    HWND h = l->Handle();
    l->Items().Clear();
    EXPECT_EQ(SendMessageA(h, LVM_GETITEMCOUNT, 0, 0), 0);
    // The list's properties were set in the form's constructor; the checks below show that each
    // arrived as a window style. SetHideSelection(false), for example, becomes LVS_SHOWSELALWAYS.
    const auto style = static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
    // The view type is a value inside a mask, so it is compared as a whole rather than tested as a
    // single bit.
    EXPECT_EQ(style & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
    EXPECT_TRUE(style & LVS_SINGLESEL);
    EXPECT_TRUE(style & LVS_SHOWSELALWAYS);
    EXPECT_TRUE(style & LVS_NOSORTHEADER);
    EXPECT_FALSE(style & LVS_EDITLABELS);
    // Full-row selection is a list-view extended style, which is read by message and isn't part of
    // GWL_STYLE.
    EXPECT_TRUE(SendMessageA(h, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
    EXPECT_EQ(SendMessageA(h, LVM_GETCOLUMNWIDTH, 1, 0), 90);

    for (const char* title : {"b", "c"}) {
        TListItem* row = l->Items().Add();
        row->SetCaption(title);
        row->AddSubItem(std::string("<") + title + ">");
    }
    // Inserting at 0 pushes "b" and "c" down, so the rows read a, b, c and their Index() values
    // must move with them.
    TListItem* first = l->Items().Insert(0);
    first->SetCaption("a");
    // Sub-item 0 is set on a row that had none added, so SetSubItem must create the missing entry.
    first->SetSubItem(0, "<a>");
    ASSERT_EQ(SendMessageA(h, LVM_GETITEMCOUNT, 0, 0), 3);
    for (int i = 0; i < 3; ++i) {
        const std::string title(1, static_cast<char>('a' + i));
        EXPECT_EQ(CellText(h, i, 0), title);
        EXPECT_EQ(CellText(h, i, 1), "<" + title + ">");
        EXPECT_EQ(l->Items().Item(i)->Caption(), title);
        EXPECT_EQ(l->Items().Item(i)->Index(), i);
    }
    l->Items().Item(1)->SetSubItem(0, "<B>");
    EXPECT_EQ(CellText(h, 1, 1), "<B>");

    EXPECT_EQ(l->Selected(), nullptr);
    l->SetSelected(l->Items().Item(2));
    EXPECT_EQ(l->Selected(), l->Items().Item(2));
    l->SetSelected(l->Items().Item(0));  // one row at most
    EXPECT_EQ(SendMessageA(h, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    EXPECT_EQ(l->Selected(), l->Items().Item(0));
    l->SetItemFocused(l->Items().Item(1));
    EXPECT_EQ(l->ItemFocused(), l->Items().Item(1));
    l->SetSelected(nullptr);
    EXPECT_EQ(l->Selected(), nullptr);

    // A double click on a row fires the event.
    RECT r{};
    // LVM_GETITEMRECT reads the wanted part of the row from left before it overwrites the
    // rectangle, so this must be set before the call.
    r.left = LVIR_BOUNDS;
    SendMessageA(h, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    DoubleClick(h, Centre(r));
    EXPECT_EQ(form->log, std::vector<std::string>{"dblclick"});
    // The selection was cleared above, so the double click itself must have selected row 1.
    EXPECT_EQ(l->Selected(), l->Items().Item(1));

    l->Items().Delete(0);
    EXPECT_EQ(SendMessageA(h, LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(CellText(h, 0, 0), "b");
    l->Items().Clear();
    EXPECT_EQ(SendMessageA(h, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(DialogControls, HeadersHiddenOnRequest) {
    TListView* l = Create<TListView>(form);
    // Asked for before the list has a parent; the style must still be present once its window
    // exists.
    l->SetShowColumnHeaders(false);
    l->SetParent(form);
    l->SetBounds(8, 160, 100, 60);
    EXPECT_TRUE(GetWindowLongA(l->Handle(), GWL_STYLE) & LVS_NOCOLUMNHEADER);
    // The shared form lives on after this test, so the extra list is removed here.
    l->Free();
}

// The modal loop of a dialog with its own OK and Cancel buttons.
class ModalDialog : public WindowTest {
protected:
    static void SetUpTestSuite() { WindowTest::SetUpTestSuite(); }
    // Holds copies, because the dialog is freed before Run returns.
    struct Outcome {
        TModalResult result;
        std::vector<std::string> log;
        bool ownerWasDisabled;
    };
    // Shows a fresh dialog modally and runs `action` once it is up.
    Outcome Run(const std::function<void(TDialogTestForm&)>& action) {
        TForm* owner = Create<TForm>(app.get());
        owner->Show();
        TDialogTestForm* dialog = Create<TDialogTestForm>(app.get());
        bool ownerDisabled = false;
        // ShowModal blocks until the dialog closes, so the action must be scheduled beforehand.
        // The callback answers false until the dialog is visible, then runs the action once and
        // answers true.
        later->Every(10, [&] {
            if (!IsWindowVisible(dialog->Handle())) return false;
            // Sampled before the action, which may close the dialog and so enable the owner again.
            ownerDisabled = !IsWindowEnabled(owner->Handle());
            action(*dialog);
            return true;
        });
        TModalResult result = dialog->ShowModal();
        // The log belongs to the dialog and has to be copied before Free.
        Outcome outcome{result, dialog->log, ownerDisabled};
        EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
        dialog->Free();
        owner->Free();
        return outcome;
    }
};

TEST_F(ModalDialog, EveryWayOutEndsTheLoopOnceWithItsResult) {
    // The log is compared in full, so a second "close" or a stray "ok" fails the case just as a
    // missing entry does.
    struct Case {
        const char* name;
        std::function<void(TDialogTestForm&)> action;
        TModalResult result;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"Enter in an edit", [](TDialogTestForm& d) {
             d.Edit->SetFocus();
             // Posted, not sent: the key must pass through the modal loop, which turns Enter and
             // Esc into the default and cancel buttons. A sent message would go straight to the
             // edit.
             PostMessageA(d.Edit->Handle(), WM_KEYDOWN, VK_RETURN, 0);
         }, mrOk, {"ok", "close"}},
        {"Esc", [](TDialogTestForm& d) {
             d.Edit->SetFocus();
             PostMessageA(d.Edit->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
         }, mrCancel, {"close"}},
        {"OK button", [](TDialogTestForm& d) { PostMessageA(d.Ok->Handle(), BM_CLICK, 0, 0); }, mrOk, {"ok", "close"}},
        {"Cancel button", [](TDialogTestForm& d) { PostMessageA(d.CancelBt->Handle(), BM_CLICK, 0, 0); }, mrCancel,
         {"close"}},
        {"title-bar close", [](TDialogTestForm& d) { PostMessageA(d.Handle(), WM_CLOSE, 0, 0); }, mrCancel,
         {"close"}},
        {"Enter on the focused Cancel button", [](TDialogTestForm& d) {
             // The focused button takes Enter ahead of the default one, so the result is mrCancel
             // and no "ok" is logged.
             d.CancelBt->SetFocus();
             PostMessageA(d.CancelBt->Handle(), WM_KEYDOWN, VK_RETURN, 0);
         }, mrCancel, {"close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = Run(c.action);
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(o.log, c.log);
        EXPECT_TRUE(o.ownerWasDisabled);
    }
}

TEST_F(ModalDialog, TabMovesBetweenTheControlsOfTheGroups) {
    HWND before = nullptr, after = nullptr;
    Outcome o = Run([&](TDialogTestForm& d) {
        d.Edit->SetFocus();
        before = GetFocus();
        MSG msg{d.Edit->Handle(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
        // The key is handed to the form directly, so the focus can be read on the next line
        // without waiting for the message loop.
        d.DialogKey(msg);
        after = GetFocus();
        // Without this the modal loop would never end and Run would not return.
        PostMessageA(d.Handle(), WM_CLOSE, 0, 0);
    });
    EXPECT_NE(before, nullptr);
    // Just a move to some other control is required; which one comes next in the tab order is left
    // open.
    EXPECT_NE(after, before);
    EXPECT_NE(after, nullptr);
}

}  // namespace
