/*
 * Exercises forms, controls and the application object against real windows, checking both the
 * objects' own properties and what the Win32 API reports about their handles. Tests create the
 * main form through the application, which also fills the global MainTestForm, and add dialogs,
 * buttons or menus owned by a form or the application. Calls that block, such as a modal form, a
 * message box or a menu, are answered by actions scheduled on `later` beforehand, which run inside
 * the nested loop. Handlers append to the shared `events` list where a test needs their order.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTest.h"
#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/Timer.h"

namespace {
// Outlives the single test, so SetUp clears it; otherwise the exact comparisons would see entries
// of an earlier test.
std::vector<std::string> events;
}

// A push button the way a control plugs in: a system class, subclassed, with
// its click coming back from the parent as CN_COMMAND.
class TTestButton : public TWinControl {
public:
    explicit TTestButton(TComponent* owner) : TWinControl(owner) {
        SetTabStop(true);
        SetBounds(10, 10, 80, 24);
    }
    TModalResult ModalResult = mrNone;
    // The base call runs OnClick first, so a ModalResult set on the button has the last word over
    // one the handler gave the form. With mrNone the handler's value stands, which is how the
    // dialog's OK button can return -1.
    void Click() override {
        TWinControl::Click();
        if (ModalResult != mrNone)
            if (TForm* f = ParentForm()) f->SetModalResult(ModalResult);
    }

protected:
    // The base fills the parameters first; the class name and style bits are then laid over its
    // values.
    void CreateParams(TCreateParams& p) override {
        TWinControl::CreateParams(p);
        p.SystemClass = "BUTTON";
        p.Style |= BS_PUSHBUTTON;
    }
    // Handles the click notification completely and returns; everything else, including other
    // notifications of the button, goes on to the base.
    void WndProc(TMessage& m) override {
        if (m.Msg == CN_COMMAND && HIWORD(m.WParam) == BN_CLICKED) {
            Click();
            return;
        }
        TWinControl::WndProc(m);
    }
};

// A painted control without a window of its own.
class TTestShape : public TControl {
public:
    using TControl::TControl;
};

// A main form that records its events and lets a test choose how it answers a close request,
// through closeAction.
class TMainTestForm : public TForm {
public:
    explicit TMainTestForm(TComponent* owner);
    void FormCreate(TObject*);
    void FormClose(TObject*, TCloseAction& action) {
        events.push_back("close main");
        action = closeAction;
    }
    TCloseAction closeAction = caHide;
    bool terminateInCreate = false;
    bool globalSetInCreate = false;
    std::vector<UINT> userMessages;

protected:
    // Answers one private message itself with result 7 and does not pass it on, so a sender that
    // gets 7 knows that the message reached this override.
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_USER + 100) {
            userMessages.push_back(m.Msg);
            m.Result = 7;
            return;
        }
        TForm::WndProc(m);
    }
};

TMainTestForm* MainTestForm = nullptr;
// A global and not a member, because a test must set it before the form exists: OnCreate already
// runs inside CreateForm.
bool terminateNextCreate = false;

TMainTestForm::TMainTestForm(TComponent* owner) : TForm(owner) {
    SetCaption("Main");
    // The handlers are bound in the constructor so that OnCreate is in place when CreateForm fires
    // it.
    OnCreate = Bind(this, &TMainTestForm::FormCreate);
    OnClose = Bind(this, &TMainTestForm::FormClose);
    SetBounds(50, 50, 300, 200);
}

void TMainTestForm::FormCreate(TObject*) {
    // True only if CreateForm stored the pointer in the global before it fired the event.
    globalSetInCreate = MainTestForm == this;
    events.push_back("create main");
    if (terminateNextCreate) Application->Terminate();
}

// A modal dialog with two ways out. OK goes through its OnClick handler, which records -1 in
// `result` and in the modal result; Cancel has no handler and relies on its ModalResult. A
// `result` still at 0 therefore shows that OK was not pressed, and `closes` tells how often
// OnClose ran.
class TDialogForm : public TForm {
public:
    explicit TDialogForm(TComponent* owner) : TForm(owner) {
        SetBorderStyle(bsDialog);
        SetPosition(poScreenCenter);
        SetClientWidth(200);
        SetClientHeight(100);
        OK = Create<TTestButton>(this);
        OK->SetName("OK");
        OK->SetCaption("OK");
        OK->SetParent(this);
        OK->OnClick = [this](TObject*) {
            result = -1;  // the program's own integer result
            SetModalResult(-1);
        };
        Cancel = Create<TTestButton>(this);
        Cancel->SetName("Cancel");
        Cancel->SetCaption("キャンセル");
        Cancel->SetBounds(100, 10, 80, 24);
        Cancel->SetParent(this);
        Cancel->ModalResult = mrCancel;
        SetDefaultButton(OK);
        SetCancelButton(Cancel);
        OnClose = [this](TObject*, TCloseAction&) { ++closes; };
    }
    TTestButton* OK;
    TTestButton* Cancel;
    int result = 0;
    int closes = 0;
};

namespace {

class Forms : public GuiTest {
protected:
    // The globals outlive each fixture, so they are put back to their starting values before every
    // test.
    void SetUp() override {
        GuiTest::SetUp();
        events.clear();
        MainTestForm = nullptr;
        terminateNextCreate = false;
    }
    void TearDown() override {
        // The base destroys the application and with it the forms it owns; the global is cleared
        // afterwards so that it does not keep pointing at a destroyed form.
        GuiTest::TearDown();
        MainTestForm = nullptr;
    }
    // Waits for a box of the application's title, returns its text and presses OK.
    void AnswerBoxLater(std::string* text) {
        // Must be armed before the code that raises the box, since that code blocks until the box
        // is closed. Returning false polls again after 30 ms, true ends the polling. The caller's
        // string must live until then.
        later->Every(30, [text] {
            HWND box = FindMessageBox(Application->Title());
            if (!box) return false;
            *text = MessageBoxText(box);
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            return true;
        });
    }
};

TEST_F(Forms, WindowClassIsTheClassNameAndTheOwnerTheApplicationWindow) {
    app->CreateForm(MainTestForm);
    HWND h = MainTestForm->Handle();
    EXPECT_EQ(ClassOf(h), "TMainTestForm");
    EXPECT_EQ(ClassOf(app->Handle()), "TApplication");
    // For a top-level window GW_OWNER gives the owner, not a parent; here it is the application's
    // own window.
    EXPECT_EQ(GetWindow(h, GW_OWNER), app->Handle());
    EXPECT_EQ(app->MainForm(), MainTestForm);
}

TEST_F(Forms, GlobalIsSetBeforeOnCreateAndComponentsExistBeforeIt) {
    app->CreateForm(MainTestForm);
    EXPECT_TRUE(MainTestForm->globalSetInCreate);
    EXPECT_EQ(events, std::vector<std::string>{"create main"});
}

// The application window is visible as long as at least one form is. With two forms shown, hiding
// one changes nothing; hiding or destroying the last one hides it.
TEST_F(Forms, ApplicationWindowIsShownWhileAFormIsVisible) {
    app->CreateForm(MainTestForm);
    TDialogForm* other = Create<TDialogForm>(app.get());
    HWND a = app->Handle();
    EXPECT_FALSE(IsWindowVisible(a));
    MainTestForm->Show();
    EXPECT_TRUE(IsWindowVisible(a));
    other->Show();
    MainTestForm->Hide();
    EXPECT_TRUE(IsWindowVisible(a));  // one form still shows
    other->Hide();
    EXPECT_FALSE(IsWindowVisible(a));
    MainTestForm->Show();
    EXPECT_TRUE(IsWindowVisible(a));
    other->Free();
    MainTestForm->Free();  // destroying the last visible form hides it too
    EXPECT_FALSE(IsWindowVisible(a));
}

TEST_F(Forms, TerminateInsideOnCreateEndsTheLoopAtOnce) {
    terminateNextCreate = true;
    app->CreateForm(MainTestForm);
    // This entry proves that CreateForm returns normally although OnCreate asked for termination;
    // the request takes effect in Run.
    events.push_back("after create");
    app->Run();  // returns without showing the main form
    EXPECT_FALSE(MainTestForm->Visible());
    const std::vector<std::string> expected = {"create main", "after create"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(app->Terminated());
}

TEST_F(Forms, RunShowsTheMainFormUnlessToldNot) {
    app->CreateForm(MainTestForm);
    app->ShowMainForm = false;
    // Starts as true so that only the scheduled action, running inside Run, can make the final
    // check pass.
    bool shownDuringRun = true;
    later->After(50, [&] {
        shownDuringRun = MainTestForm->Visible();
        Application->Terminate();
    });
    app->Run();
    EXPECT_FALSE(shownDuringRun);
}

TEST_F(Forms, MainFormCloseTerminatesUnlessTheActionIsNone) {
    app->CreateForm(MainTestForm);
    MainTestForm->Show();
    // caNone refuses the close: the event is logged, but the form stays visible and the
    // application is not terminated. The second close, with caHide, terminates it, hence two
    // "close main" entries.
    MainTestForm->closeAction = caNone;
    MainTestForm->Close();
    EXPECT_FALSE(app->Terminated());
    EXPECT_TRUE(MainTestForm->Visible());
    // The title bar's close button comes as WM_CLOSE.
    MainTestForm->closeAction = caHide;
    SendMessageA(MainTestForm->Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(app->Terminated());
    const std::vector<std::string> expected = {"create main", "close main", "close main"};
    EXPECT_EQ(events, expected);
}

TEST_F(Forms, DefaultExceptionDisplayShowsTheMessageAndTheRunGoesOn) {
    app->CreateForm(MainTestForm);
    app->SetTitle("Pellam Zorve");
    MainTestForm->Show();
    std::string text;
    AnswerBoxLater(&text);
    auto* timer = Create<TTimer>(MainTestForm);
    int ticks = 0;
    timer->SetInterval(20);
    // Only the first tick throws. Later ticks keep counting, so reaching 3 shows that neither the
    // timer nor the loop was ended by the exception.
    timer->SetOnTimer([&ticks](TObject*) {
        if (++ticks == 1) throw EInvalidOperation("タスクトレイに登録できません");
    });
    later->Every(20, [&] {
        if (ticks < 3) return false;
        Application->Terminate();
        return true;
    });
    app->Run();
    EXPECT_EQ(text, "タスクトレイに登録できません");
    EXPECT_GE(ticks, 3);  // the timer went on after the failing tick
}

TEST_F(Forms, ExceptionFromAWindowMessageIsShownToo) {
    app->CreateForm(MainTestForm);
    std::string text;
    AnswerBoxLater(&text);
    auto* button = Create<TTestButton>(MainTestForm);
    button->SetParent(MainTestForm);
    // In Shift_JIS the second byte of 表 is 0x5C, the code of a backslash, so this text also shows
    // whether a message passes through unchanged when it holds such a character.
    button->OnClick = [](TObject*) { throw Exception("ファイル C:\\表.txt は開けません"); };
    MainTestForm->Show();
    // The box opens inside this call, which returns only after it has been answered;
    // AnswerBoxLater therefore had to come first.
    SendMessageA(button->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(text, "ファイル C:\\表.txt は開けません");
}

TEST_F(Forms, ShowModalReturnsTheProgramsResultAndDisablesTheOthers) {
    app->CreateForm(MainTestForm);
    MainTestForm->Show();
    auto* dialog = Create<TDialogForm>(MainTestForm);
    bool mainDisabled = false;
    // ShowModal blocks, so the state during the modal loop is sampled from a timer. The main
    // window must be disabled while the dialog runs and enabled again once it has returned.
    later->After(50, [&] {
        mainDisabled = !IsWindowEnabled(MainTestForm->Handle());
        SendMessageA(dialog->OK->Handle(), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(dialog->ShowModal(), -1);
    EXPECT_EQ(dialog->result, -1);
    EXPECT_TRUE(mainDisabled);
    EXPECT_TRUE(IsWindowEnabled(MainTestForm->Handle()));
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(dialog->closes, 1);
}

// Each way gets a fresh dialog and must end the same: mrCancel returned, OnClose run once, and
// `result` still 0 because OK's handler did not run.
TEST_F(Forms, EveryWayOfClosingAModalFormRunsOnCloseOnce) {
    app->CreateForm(MainTestForm);
    MainTestForm->Show();
    struct Way {
        const char* name;
        std::function<void(TDialogForm*)> close;
    };
    const Way ways[] = {
        {"title bar", [](TDialogForm* d) { PostMessageA(d->Handle(), WM_CLOSE, 0, 0); }},
        {"Alt+F4", [](TDialogForm* d) { PostMessageA(d->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Close", [](TDialogForm* d) { d->Close(); }},
        {"Esc",
         [](TDialogForm* d) {
             // Posted, so that the key passes through the modal loop, which can treat it as a
             // dialog key; a sent message would go straight to the window procedure. The focus is
             // read when the action runs, with the dialog already showing.
             PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
             (void)d;
         }},
        {"cancel button", [](TDialogForm* d) { SendMessageA(d->Cancel->Handle(), BM_CLICK, 0, 0); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        auto* dialog = Create<TDialogForm>(MainTestForm);
        // Holding `way` by reference works because ShowModal returns only after the action has
        // closed the dialog, still within this iteration.
        later->After(50, [&way, dialog] { way.close(dialog); });
        EXPECT_EQ(dialog->ShowModal(), mrCancel);
        EXPECT_EQ(dialog->closes, 1);
        EXPECT_EQ(dialog->result, 0);
        dialog->Free();
    }
}

TEST_F(Forms, EnterPressesTheDefaultButton) {
    app->CreateForm(MainTestForm);
    MainTestForm->Show();
    auto* dialog = Create<TDialogForm>(MainTestForm);
    // Puts the focus on Cancel when the dialog opens. Enter then gives mrCancel although OK is the
    // default button. The same dialog is shown again below without an active control, and there
    // Enter gives OK's -1.
    dialog->SetActiveControl(dialog->Cancel);
    later->After(50, [dialog] {
        // Enter on the focused cancel button clicks that button...
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    dialog->SetActiveControl(nullptr);
    later->After(50, [dialog] {
        // ...and with the focus on the form itself, Enter is the default button's.
        SetFocus(dialog->Handle());
        PostMessageA(dialog->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(dialog->ShowModal(), -1);
}

TEST_F(Forms, ModalOnCloseCanKeepTheFormOpen) {
    app->CreateForm(MainTestForm);
    MainTestForm->Show();
    auto* dialog = Create<TDialogForm>(MainTestForm);
    int refusals = 1;
    // Replaces the handler set in the dialog's constructor, so it has to count `closes` itself. On
    // the first call refusals is 1, which is above 0, and the close is refused; on the second it
    // is 0 and the close goes through.
    dialog->OnClose = [&](TObject*, TCloseAction& action) {
        ++dialog->closes;
        if (refusals-- > 0) action = caNone;
    };
    // Keeps calling Close every 50 ms until the second attempt has been counted, which is the one
    // that ends ShowModal.
    later->Every(50, [dialog] {
        dialog->Close();
        return dialog->closes >= 2;
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(dialog->closes, 2);
}

TEST_F(Forms, ReleaseDestroysTheFormAfterTheCurrentMessage) {
    app->CreateForm(MainTestForm);
    auto* dialog = Create<TDialogForm>(MainTestForm);
    TDialogForm* field = dialog;
    // Ties the variable to the form's lifetime: it becomes null when the form is destroyed. After
    // Release only `field` may be looked at, because `dialog` is left pointing at the old object.
    dialog->BindField(field);
    dialog->Release();
    // Release only requests the destruction. The form is still there until messages are processed,
    // so a handler may release its own form.
    EXPECT_NE(field, nullptr);
    Pump(50);
    EXPECT_EQ(field, nullptr);
}

// The way back from a window to its object: every message takes it, so it must
// never lead to an object that has gone or to one that is not ours.
TEST_F(Forms, AWindowLeadsBackToItsControlOnlyWhileBothLive) {
    app->CreateForm(MainTestForm);
    auto* dialog = Create<TDialogForm>(MainTestForm);
    auto* button = Create<TTestButton>(dialog);
    button->SetParent(dialog);
    const HWND form = dialog->Handle();
    const HWND subclassed = button->Handle();
    EXPECT_EQ(TWinControl::FromHandle(form), dialog);
    EXPECT_EQ(TWinControl::FromHandle(subclassed), button);
    // The application's window and the desktop are windows without a TWinControl behind them, so
    // the lookup gives null and not some unrelated object.
    EXPECT_EQ(TWinControl::FromHandle(app->Handle()), nullptr);
    EXPECT_EQ(TWinControl::FromHandle(GetDesktopWindow()), nullptr);

    // From here on only the saved handle values are used: the button object is gone, and its
    // window must be gone with it.
    button->Free();
    EXPECT_FALSE(IsWindow(subclassed));
    EXPECT_EQ(TWinControl::FromHandle(subclassed), nullptr);

    // A window destroyed under its object lets go of it, and the object knows.
    DestroyWindow(form);
    // The dialog object itself is still alive here; it has only lost its window, and
    // HandleAllocated says so without making a new one.
    EXPECT_EQ(TWinControl::FromHandle(form), nullptr);
    EXPECT_FALSE(dialog->HandleAllocated());
}

TEST_F(Forms, MessageHandlersByNumber) {
    app->CreateForm(MainTestForm);
    EXPECT_EQ(SendMessageA(MainTestForm->Handle(), WM_USER + 100, 0, 0), 7);
    EXPECT_EQ(MainTestForm->userMessages.size(), 1u);
}

TEST_F(Forms, CreationParametersFromTheProperties) {
    app->CreateForm(MainTestForm);
    auto* dialog = Create<TDialogForm>(MainTestForm);
    // Set before the first call of Handle(), which creates the window, so the style goes into the
    // creation parameters.
    dialog->SetFormStyle(fsStayOnTop);
    HWND h = dialog->Handle();
    RECT client;
    GetClientRect(h, &client);
    // A client rectangle starts at 0,0, so right and bottom are its width and height: the 200 by
    // 100 asked for, without frame and title bar.
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);
    EXPECT_TRUE(GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongA(h, GWL_STYLE) & WS_THICKFRAME);
    RECT r;
    GetWindowRect(h, &r);
    // Halving whole pixels may round differently for the window and the screen, hence the
    // tolerance of one pixel.
    EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    // Set after the window exists.
    dialog->SetFormStyle(fsNormal);
    EXPECT_FALSE(GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(Forms, WindowStateBeforeAndAfterShowing) {
    app->CreateForm(MainTestForm);
    // The form is not shown yet: the property keeps the state, and Show applies it. IsZoomed then
    // asks the system, not the property.
    MainTestForm->SetWindowState(wsMaximized);
    EXPECT_EQ(MainTestForm->WindowState(), wsMaximized);
    MainTestForm->Show();
    EXPECT_TRUE(IsZoomed(MainTestForm->Handle()));
    MainTestForm->SetWindowState(wsNormal);
    EXPECT_FALSE(IsZoomed(MainTestForm->Handle()));
    EXPECT_EQ(MainTestForm->WindowState(), wsNormal);
}

TEST_F(Forms, FontIsInheritedByChildren) {
    app->CreateForm(MainTestForm);
    auto* button = Create<TTestButton>(MainTestForm);
    button->SetParent(MainTestForm);
    HWND b = button->Handle();
    // Comparing handles shows that the child uses the very font of the form and not an equal copy.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(b, WM_GETFONT, 0, 0)), MainTestForm->Font().Handle());
    LOGFONTA lf{};
    GetObjectA(MainTestForm->Font().Handle(), sizeof(lf), &lf);
    EXPECT_STREQ(lf.lfFaceName, "ＭＳ Ｐゴシック");
    EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
    // A negative height asks for the character height, without internal leading. The new size can
    // mean a new font handle, so the child must have been sent it again.
    MainTestForm->Font().SetHeight(-16);  // the child follows
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(b, WM_GETFONT, 0, 0)), MainTestForm->Font().Handle());
    // Changing the child's own font clears ParentFont, so the button stops following the form.
    button->Font().SetHeight(-10);  // its own font from now on
    EXPECT_FALSE(button->ParentFont());
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(b, WM_GETFONT, 0, 0)), button->Font().Handle());
}

TEST_F(Forms, AlignedChildrenShareTheClientArea) {
    app->CreateForm(MainTestForm);
    MainTestForm->SetClientWidth(300);
    MainTestForm->SetClientHeight(200);
    // The children are made in an order that differs from the layout order: bottom comes last and
    // still takes its strip before left and client are placed.
    auto make = [](TAlign align, int size) {
        auto* c = Create<TTestButton>(MainTestForm);
        c->SetBounds(0, 0, size, size);
        c->SetAlign(align);
        c->SetParent(MainTestForm);
        return c;
    };
    auto* top = make(alTop, 30);
    auto* left = make(alLeft, 40);
    auto* client = make(alClient, 5);
    auto* bottom = make(alBottom, 20);
    MainTestForm->Handle();
    auto rect = [](TControl* c) { return std::vector<int>{c->Left(), c->Top(), c->Width(), c->Height()}; };
    // In the 300 by 200 area top takes 30 rows and bottom 20, starting at 200 - 20 = 180. Left
    // gets the 150 rows between them at width 40, and client the remaining 300 - 40 = 260 columns.
    EXPECT_EQ(rect(top), (std::vector<int>{0, 0, 300, 30}));
    EXPECT_EQ(rect(bottom), (std::vector<int>{0, 180, 300, 20}));
    EXPECT_EQ(rect(left), (std::vector<int>{0, 30, 40, 150}));
    EXPECT_EQ(rect(client), (std::vector<int>{40, 30, 260, 150}));
    top->SetVisible(false);
    // A hidden control gives up its strip, so left now starts at 0 and is 200 - 20 = 180 high.
    EXPECT_EQ(rect(left), (std::vector<int>{0, 0, 40, 180}));
}

TEST_F(Forms, HintsAreTooltipsThatShowTheAmpersand) {
    app->CreateForm(MainTestForm);
    auto* button = Create<TTestButton>(MainTestForm);
    button->SetParent(MainTestForm);
    button->SetHint("Cut&Paste");
    MainTestForm->Handle();  // the tool is added when the windows are made
    HWND tip = MainTestForm->TooltipHandle();
    ASSERT_NE(tip, nullptr);
    // Without TTS_NOPREFIX the tooltip would treat the ampersand as a prefix character and drop it
    // from the text.
    EXPECT_TRUE(GetWindowLongA(tip, GWL_STYLE) & TTS_NOPREFIX);
    TOOLINFOA ti{};
    // The size up to the version 2 fields, which older versions of the common controls accept too;
    // they reject a structure size they do not know.
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = MainTestForm->Handle();
    // A tool is found by the pair of hwnd and uId, so both must match the values it was registered
    // with: the form's window and the button's handle.
    ti.uId = reinterpret_cast<UINT_PTR>(button->Handle());
    char text[80] = {};
    ti.lpszText = text;
    SendMessageA(tip, TTM_GETTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(text, "Cut&Paste");
    button->SetHint("基本フォルダ");  // changed at run time
    // Emptied so that the text left from the first query cannot satisfy the next check.
    text[0] = 0;
    SendMessageA(tip, TTM_GETTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(text, "基本フォルダ");
    // An empty hint removes the tool altogether, so the count drops to 0.
    button->SetHint("");
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
}

TEST_F(Forms, ContextMenuOfAControl) {
    app->CreateForm(MainTestForm);
    auto* menu = Create<TPopupMenu>(MainTestForm);
    menu->SetName("PopupMenu3");
    auto* item = Create<TMenuItem>(MainTestForm);
    item->SetCaption("閉じる(&C)");
    menu->Items()->Add(item);
    menu->OnPopup = [](TObject* s) { events.push_back("popup " + static_cast<TComponent*>(s)->Name()); };
    auto* shape = Create<TTestShape>(MainTestForm);
    shape->SetName("Panel3");
    shape->SetBounds(0, 0, 100, 100);
    shape->SetParent(MainTestForm);
    shape->SetPopupMenu(menu);
    MainTestForm->Show();
    // Needed because the WM_CONTEXTMENU sent below returns only when the menu has closed; this
    // action waits for the menu and dismisses it with Esc.
    later->Every(30, [] {
        if (!OpenMenuWindow()) return false;
        MenuKey(VK_ESCAPE);
        return true;
    });
    // The shape has no window, so the message goes to the form, which must find the control under
    // the point. Client point 10,10 lies inside the shape's 100 by 100 area; the message carries
    // screen coordinates, hence the conversion.
    POINT p{10, 10};
    ClientToScreen(MainTestForm->Handle(), &p);
    SendMessageA(MainTestForm->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(MainTestForm->Handle()),
                 MAKELPARAM(p.x, p.y));
    EXPECT_EQ(events.back(), "popup PopupMenu3");
    EXPECT_EQ(menu->PopupComponent(), shape);
    // The shape holds a pointer to the menu; freeing the menu must reset it to null, or the next
    // right click would use a destroyed object.
    menu->Free();  // the control is told
    EXPECT_EQ(shape->PopupMenu(), nullptr);
}

TEST_F(Forms, MinimizeAndRestoreActOnTheApplicationWindow) {
    app->CreateForm(MainTestForm);
    MainTestForm->Show();
    app->Minimize();
    EXPECT_TRUE(IsIconic(app->Handle()));
    // Minimizing acts on the application window only; the form's Visible property stays true.
    EXPECT_TRUE(MainTestForm->Visible());
    app->Restore();
    EXPECT_FALSE(IsIconic(app->Handle()));
    // The main form's minimise button minimises the application.
    SendMessageA(MainTestForm->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(app->Handle()));
    app->Restore();
}

TEST_F(Forms, ActiveFollowsActivation) {
    app->CreateForm(MainTestForm);
    MainTestForm->Show();
    // Sent by hand, so the check does not depend on which program really has the foreground.
    SendMessageA(app->Handle(), WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(app->Active());
    SendMessageA(app->Handle(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(app->Active());
}

TEST_F(Forms, BringingTheApplicationWindowForwardFocusesTheForm) {
    app->CreateForm(MainTestForm);
    MainTestForm->Show();
    SetFocus(app->Handle());
    EXPECT_EQ(GetActiveWindow(), MainTestForm->Handle());
}

TEST_F(Forms, HelpEventCanStopTheHelpViewer) {
    app->CreateForm(MainTestForm);
    app->HelpFile = "C:\\nowhere\\PlZorve.hlp";
    std::vector<std::pair<WORD, ULONG_PTR>> requests;
    // The handler sees the command and its data before a viewer is started. Setting callHelp to
    // false suppresses the viewer, while the return value true makes the calls report success.
    app->OnHelp = [&](WORD command, ULONG_PTR data, bool& callHelp) {
        requests.push_back({command, data});
        callHelp = false;  // no viewer in this test
        return true;
    };
    EXPECT_TRUE(app->HelpContext(5));
    EXPECT_TRUE(app->HelpCommand(HELP_FINDER, 0));
    const std::vector<std::pair<WORD, ULONG_PTR>> expected = {{HELP_CONTEXT, 5}, {HELP_FINDER, 0}};
    EXPECT_EQ(requests, expected);
}

TEST_F(Forms, FormKeyDownSeesOnlyKeysDeliveredToTheFormItself) {
    app->CreateForm(MainTestForm);
    std::vector<WORD> keys;
    MainTestForm->OnKeyDown = [&keys](TObject*, WORD& key, TShiftState) { keys.push_back(key); };
    auto* button = Create<TTestButton>(MainTestForm);
    button->SetParent(MainTestForm);
    MainTestForm->Show();
    // Sent straight to each window, past the message loop, so the receiving window alone decides.
    // Only Esc reaches the form's handler; F5 stays with the button.
    SendMessageA(MainTestForm->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageA(button->Handle(), WM_KEYDOWN, VK_F5, 0);  // a control's key stays with the control
    EXPECT_EQ(keys, std::vector<WORD>{VK_ESCAPE});
}

TEST_F(Forms, UtilityWindowsAreHiddenAndFallThroughToTheDefault) {
    std::vector<UINT> seen;
    HWND w = nullptr;
    w = AllocateHWnd([&](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        if (msg == WM_USER + 102) {
            seen.push_back(msg);
            // Destroys the window while its callback is still running, so the callback returns at
            // once without using the handle again.
            DeallocateHWnd(h);  // freeing itself from inside its own message is allowed
            return 0;
        }
        return DefWindowProcA(h, msg, wp, lp);
    });
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_EQ(GetParent(w), nullptr);
    char text[16] = "x";
    // The callback passes WM_GETTEXT on; a result of 0 means that no characters were copied, as
    // the window has no title.
    EXPECT_EQ(SendMessageA(w, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text)), 0);  // DefWindowProcA
    PostMessageA(w, WM_USER + 102, 0, 0);
    Pump(50);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(Forms, FormsAreDestroyedLastCreatedFirstWithTheApplication) {
    app->CreateForm(MainTestForm);
    auto* second = Create<TDialogForm>(app.get());
    MainTestForm->OnDestroy = [](TObject*) { events.push_back("destroy main"); };
    second->OnDestroy = [](TObject*) { events.push_back("destroy second"); };
    // Destroys the application before TearDown does, so the order can be checked here. Both forms
    // belong to it, and the later one goes first.
    app.reset();
    const std::vector<std::string> expected = {"create main", "destroy second", "destroy main"};
    EXPECT_EQ(events, expected);
}

}  // namespace
