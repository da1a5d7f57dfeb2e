// The tray-icon component under Wine: every record the shell gets (watched on
// its way to the real shell), the refusals, the callback routing and its guard
// against nested messages, and the icon in Wine's real notification area.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "components/TaskTray.h"
#include "tests/classlib/GuiTest.h"
#include "tests/driver/Driver.h"
#include "tests/tray/TrayWindows.h"

namespace {

// Each call is kept as a copy taken at the moment it is made, so a test can still read an earlier
// record, such as the delete and the add that an id change sends one after the other.
struct ShellCall {
    DWORD message;
    NOTIFYICONDATAA data;
};

// The log and the switch are globals because the shell hook is a plain function pointer and
// carries no test object.
std::vector<ShellCall> calls;
bool refuse = false;

// Sees every record, then hands it to the real shell (unless the test plays a refusing shell).
BOOL WINAPI WatchShell(DWORD message, PNOTIFYICONDATAA data) {
    // Logged before the refusal is decided, so a refused call counts too: a refused add followed
    // by an accepted one reads as two NIM_ADD.
    calls.push_back({message, *data});
    // Deletes pass even while refusing, so an icon that was really added can still leave the tray
    // when a test ends with the switch on.
    if (refuse && message != NIM_DELETE) return FALSE;
    return Shell_NotifyIconA(message, data);
}

std::vector<DWORD> Messages() {
    std::vector<DWORD> m;
    for (const ShellCall& c : calls) m.push_back(c.message);
    return m;
}

class TTrayForm : public TForm {
public:
    using TForm::TForm;
};

class TaskTray : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        calls.clear();
        refuse = false;
        ShellNotifyIconProc = WatchShell;
        app->CreateForm(form);
        form->SetBounds(50, 200, 300, 200);
        // LoadIconA gives a shared system icon that nobody may destroy; the copy is one this
        // process owns.
        icon.SetHandle(CopyIcon(LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION))));
        ASSERT_FALSE(icon.Empty());
    }
    void TearDown() override {
        GuiTest::TearDown();  // the form and its tray components go with the application
        ShellNotifyIconProc = Shell_NotifyIconA;
        // Checked after every test: the id list and the notify window are shared by all tray
        // components. An entry left behind would shift the ids of the next test, and several tests
        // count on the first component getting id 1.
        EXPECT_EQ(TrayIconIDList.Count(), 0);
        EXPECT_EQ(TrayNotifyWindow, nullptr);
    }

    // Setting the tip and the icon sends nothing yet, because the component is not registered.
    // Tests can therefore start with an empty log and call SetRegistered themselves.
    TTaskTray* NewTray(const std::string& tip = "Pellam Zorve") {
        auto* tray = Create<TTaskTray>(form);
        tray->SetTipString(tip);
        tray->SetIcon(&icon);
        return tray;
    }

    TTrayForm* form = nullptr;
    TIcon icon;
};

// The exception type has to be named by the caller. Another type is not caught here and fails the
// test, and the fallback text makes a missing exception differ from the expected messages.
template <class E>
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    }
    return "<no exception>";
}

// ---- the record

TEST_F(TaskTray, RecordHoldsFlagsAndTheTipCutAt63BytesWithoutHalfACharacter) {
    // The 61 and 62 byte cases need this to be two bytes in the execution character set. With
    // three bytes, as in UTF-8, 61 + 3 = 64 would no longer fit and the expected texts would be
    // wrong.
    const std::string kanji = "日";  // two bytes
    struct Case {
        std::string tip;
        UINT flags;
        std::string shown;
    };
    // The limit is 63 bytes plus the terminating zero. 62 + 2 = 64 is too long, so the whole
    // character goes and 62 bytes stay; 61 + 2 = 63 fits exactly and only the "b" is lost. An
    // empty tip also drops NIF_TIP from the flags.
    const Case cases[] = {
        {"Pellam Zorve", NIF_MESSAGE | NIF_ICON | NIF_TIP, "Pellam Zorve"},
        {"", NIF_MESSAGE | NIF_ICON, ""},
        {std::string(70, 'a'), NIF_MESSAGE | NIF_ICON | NIF_TIP, std::string(63, 'a')},
        // A two-byte character across the 63rd byte goes whole.
        {std::string(62, 'a') + kanji + "b", NIF_MESSAGE | NIF_ICON | NIF_TIP, std::string(62, 'a')},
        {std::string(61, 'a') + kanji + "b", NIF_MESSAGE | NIF_ICON | NIF_TIP, std::string(61, 'a') + kanji},
        {"日本語のヒント", NIF_MESSAGE | NIF_ICON | NIF_TIP, "日本語のヒント"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip.size());
        // Freeing the component of the previous case sends a delete, which must not count for this
        // one.
        calls.clear();
        TTaskTray* tray = NewTray(c.tip);
        tray->SetRegistered(true);
        ASSERT_EQ(Messages(), std::vector<DWORD>{NIM_ADD});
        const NOTIFYICONDATAA& d = calls.back().data;
        // The size of the oldest form of the structure in a 32-bit build: six fields of 4 bytes
        // and a tip of 64, so 24 + 64 = 88.
        EXPECT_EQ(d.cbSize, 88u);
        EXPECT_EQ(d.hWnd, TrayNotifyWindow->Handle());
        EXPECT_EQ(d.uID, static_cast<UINT>(tray->IconID()));
        EXPECT_EQ(d.uFlags, c.flags);
        EXPECT_EQ(d.uCallbackMessage, 1126u);
        EXPECT_EQ(d.hIcon, tray->Icon().Handle());
        EXPECT_EQ(std::string(d.szTip), c.shown);
        // Nothing written past the 88 bytes of the record.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&d);
        // The declared structure is longer than the record, and the log copied all of it. Byte 88
        // comes right after the 64-byte tip, so the 70-character case would show here if the tip
        // were written uncut.
        for (std::size_t i = 88; i < sizeof d; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
        tray->Free();
    }
}

TEST_F(TaskTray, ChangesOfAShownIconAreModifies) {
    TTaskTray* tray = NewTray();
    tray->SetRegistered(true);
    tray->SetTipString("");
    EXPECT_EQ(calls.back().data.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON));
    tray->SetTipString("");  // the same text: nothing
    TIcon other;
    other.SetHandle(CopyIcon(LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_QUESTION))));
    tray->SetIcon(&other);  // the copy refreshes, then the writer once more
    // The component keeps a copy of its own, so the writer's icon can go away while the tray still
    // shows its picture.
    EXPECT_NE(tray->Icon().Handle(), other.Handle());
    EXPECT_EQ(calls.back().data.hIcon, tray->Icon().Handle());
    // One add, one modify for the emptied tip and two for the new icon; the repeated empty tip
    // adds none.
    EXPECT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_MODIFY, NIM_MODIFY, NIM_MODIFY}));
    tray->SetIcon(&tray->Icon());  // its own icon given back: nothing
    EXPECT_EQ(calls.size(), 4u);
}

// ---- Registered and IconID

TEST_F(TaskTray, RegisteredTwiceAddsOnceAndANeverShownIconSendsNothing) {
    TTaskTray* tray = NewTray();
    TTaskTray* never = NewTray();
    // Registered is already off, so there is no icon to delete and the shell hears nothing.
    never->SetRegistered(false);
    EXPECT_TRUE(calls.empty());
    tray->SetRegistered(true);
    tray->SetRegistered(true);
    EXPECT_EQ(Messages(), std::vector<DWORD>{NIM_ADD});
    EXPECT_TRUE(tray->Registered() && tray->IconAdded());
    tray->SetRegistered(false);
    EXPECT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_DELETE}));
    EXPECT_FALSE(tray->Registered() || tray->IconAdded());
    // No icon: the icon leaves the tray and Registered goes off.
    tray->SetRegistered(true);
    tray->SetIcon(nullptr);
    EXPECT_EQ(Messages().back(), static_cast<DWORD>(NIM_DELETE));
    EXPECT_FALSE(tray->Registered());
    EXPECT_TRUE(tray->Icon().Empty());
}

// The shell knows an icon by its window and id, so a new id cannot be sent as a modify. The delete
// has to go first and still carry the old id, here 1, before the add with 5.
TEST_F(TaskTray, ChangingTheIdOfAShownIconDeletesTheOldAndAddsTheNew) {
    TTaskTray* tray = NewTray();
    ASSERT_EQ(tray->IconID(), 1);
    tray->SetRegistered(true);
    tray->SetIconID(5);
    ASSERT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_DELETE, NIM_ADD}));
    EXPECT_EQ(calls[1].data.uID, 1u);
    EXPECT_EQ(calls[2].data.uID, 5u);
    EXPECT_TRUE(tray->Registered() && tray->IconAdded());
    ASSERT_EQ(TrayIconIDList.Count(), 1);
    // The list maps the id, as text, to its component, so the entry must follow the change.
    EXPECT_EQ(TrayIconIDList.Strings(0), "5");
    EXPECT_EQ(TrayIconIDList.Objects(0), tray);
}

TEST_F(TaskTray, NewComponentsTakeTheLastIdPlusOne) {
    TTaskTray* a = NewTray();
    TTaskTray* b = NewTray();
    EXPECT_EQ(a->IconID(), 1);
    EXPECT_EQ(b->IconID(), 2);
    b->SetIconID(7);
    // Counted on from the 7 just given to b, not from the number of components, which would give
    // 3.
    EXPECT_EQ(NewTray()->IconID(), 8);
    EXPECT_TRUE(calls.empty());  // none of them shown
    // Destroying one takes its own entry out, even after the other took its old id.
    a->SetIconID(3);
    TTaskTray* d = NewTray();
    // 9 follows the 8 of the third component, although a was changed to 3 in between.
    ASSERT_EQ(d->IconID(), 9);
    b->Free();
    // The entries left are 3, 8 and 9.
    ASSERT_EQ(TrayIconIDList.Count(), 3);
    EXPECT_EQ(TrayIconIDList.IndexOf("7"), -1);
}

TEST_F(TaskTray, RefusalsRaiseTheirMessages) {
    TTaskTray* tray = NewTray();
    TTaskTray* other = NewTray();
    EXPECT_EQ(MessageOf<EInvalidOperation>([&] { tray->SetIconID(0); }), "0以下は指定できません");
    // Ids must be unique because a tray message names its icon by id alone.
    EXPECT_EQ(MessageOf<EInvalidOperation>([&] { tray->SetIconID(other->IconID()); }), "同じアイコン識別子が有ります");
    EXPECT_EQ(tray->IconID(), 1);
    // Made without NewTray, which would give it an icon.
    TTaskTray* blank = Create<TTaskTray>(form);
    EXPECT_EQ(MessageOf<EInvalidOperation>([&] { blank->SetRegistered(true); }), "アイコンが指定されていません");
    // A missing icon is refused before Registered changes, unlike a refusal by the shell, which
    // leaves it on.
    EXPECT_FALSE(blank->Registered());
    EXPECT_TRUE(calls.empty());
}

// Registered holds what was asked for and IconAdded what the shell accepted; after a refusal the
// two differ.
TEST_F(TaskTray, ARefusedAddLeavesItRegisteredButNotShownAndTheNextRefreshTriesAgain) {
    TTaskTray* tray = NewTray();
    refuse = true;
    EXPECT_EQ(MessageOf<EInvalidOperation>([&] { tray->SetRegistered(true); }), "タスクトレイに登録できません");
    EXPECT_TRUE(tray->Registered());
    EXPECT_FALSE(tray->IconAdded());
    refuse = false;
    // Any refresh of a registered component whose icon is not in the tray sends an add instead of
    // a modify, so a changed tip is enough to try again.
    tray->SetTipString("again");
    EXPECT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_ADD}));
    EXPECT_TRUE(tray->IconAdded());
    // A refused modify says the same and keeps the icon as added.
    refuse = true;
    EXPECT_EQ(MessageOf<EInvalidOperation>([&] { tray->SetTipString("x"); }), "タスクトレイに登録できません");
    EXPECT_TRUE(tray->IconAdded());
}

// ---- the callback

TEST_F(TaskTray, ShellMessagesBecomeEventsAtTheCursor) {
    TTaskTray* tray = NewTray();
    tray->SetRegistered(true);
    std::vector<std::string> seen;
    auto button = [](TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; };
    tray->OnMouseDown = [&](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        EXPECT_EQ(s, tray);
        seen.push_back(std::string("down ") + button(b) + " " + std::to_string(sh) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    };
    tray->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState sh, int, int) {
        seen.push_back(std::string("up ") + button(b) + " " + std::to_string(sh));
    };
    tray->OnMouseMove = [&](TObject*, TShiftState sh, int x, int y) {
        seen.push_back("move " + std::to_string(sh) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    tray->OnDblClick = [&](TObject* seft, TMouseButton b) {
        EXPECT_EQ(seft, tray);
        seen.push_back(std::string("dbl ") + button(b));
    };
    // The events take their position from the cursor, so it must have arrived before the first
    // message is sent.
    SetCursorPos(123, 234);
    ASSERT_TRUE(PumpUntil([] {
        POINT p;
        GetCursorPos(&p);
        return p.x == 123 && p.y == 234;
    }));
    // From WM_MOUSEMOVE to WM_MBUTTONDBLCLK, ten messages for nine events: the double click of the
    // middle button raises none.
    for (UINT m = 0x200; m <= 0x209; ++m) ShellSays(tray, m);
    const std::vector<std::string> expected = {
        "move 0 123,234", "down L 8 123,234", "up L 8", "dbl L", "down R 16 123,234",
        "up R 16",        "dbl R",            "down M 32 123,234", "up M 32",
    };
    EXPECT_EQ(seen, expected);
    // An id nobody holds is ignored.
    seen.clear();
    // The first parameter is the icon id, the second the mouse message.
    SendMessageA(TrayNotifyWindow->Handle(), WM_TASKTRAY, 99, WM_LBUTTONDOWN);
    EXPECT_TRUE(seen.empty());
}

TEST_F(TaskTray, APressBringsTheOwnerForwardThenPopsTheMenuAfterTheHandler) {
    form->Show();
    TTaskTray* tray = NewTray();
    tray->SetRegistered(true);
    TPopupMenu* menu = Create<TPopupMenu>(form);
    TMenuItem* item = Create<TMenuItem>(form);
    item->SetCaption("項目");
    menu->Items()->Add(item);
    std::vector<std::string> order;
    menu->OnPopup = [&](TObject*) { order.push_back("popup"); };
    tray->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { order.push_back("handler"); };
    tray->SetPopupMenuR(menu);
    // An open menu runs its own message loop and ShellSays does not return until it closes. The
    // job that presses Escape must therefore be set up before the press, and it keeps returning
    // false until the menu window is there.
    later->Every(30, [] {
        if (!OpenMenuWindow()) return false;
        MenuKey(VK_ESCAPE);
        return true;
    });
    SetForegroundWindow(GetDesktopWindow());
    ShellSays(tray, WM_RBUTTONDOWN);
    EXPECT_EQ(order, (std::vector<std::string>{"handler", "popup"}));
    // The left button has no menu here.
    order.clear();
    ShellSays(tray, WM_LBUTTONDOWN);
    EXPECT_EQ(order, (std::vector<std::string>{"handler"}));
}

TEST_F(TaskTray, ADestroyedRightMenuIsForgottenAndAPressStillBringsTheOwnerForward) {
    form->Show();
    TTaskTray* tray = NewTray();
    tray->SetRegistered(true);
    TPopupMenu* menu = Create<TPopupMenu>(form);
    bool popped = false;
    menu->OnPopup = [&](TObject*) { popped = true; };
    tray->SetPopupMenuR(menu);
    // Freeing the menu has to clear both references, not just the first one found.
    tray->SetPopupMenuL(menu);  // one menu for both buttons
    menu->Free();
    EXPECT_EQ(tray->PopupMenuR(), nullptr);
    EXPECT_EQ(tray->PopupMenuL(), nullptr);
    // Another window is put in front first; otherwise the form could already be in the foreground
    // and the check below would prove nothing.
    pzdriver::OtherThreadWindowInFront other;
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other.Window(); }, 5000));
    ShellSays(tray, WM_RBUTTONDOWN);
    EXPECT_FALSE(popped);
    EXPECT_EQ(GetForegroundWindow(), form->Handle());
    ShellSays(tray, WM_LBUTTONDOWN);
    EXPECT_FALSE(popped);
}

// The guard is shared by all icons: while one press is handled, messages for the second icon are
// dropped as well, not kept for later.
TEST_F(TaskTray, TrayMessagesWhileAPressIsHandledAreDropped) {
    TTaskTray* tray = NewTray();
    TTaskTray* second = NewTray("second");
    tray->SetRegistered(true);
    second->SetRegistered(true);
    std::vector<std::string> seen;
    tray->OnMouseMove = [&](TObject*, TShiftState, int, int) { seen.push_back("move"); };
    tray->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { seen.push_back("up"); };
    second->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { seen.push_back("second up"); };
    tray->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        seen.push_back("down");
        // While the handler runs: nested, of any icon.
        ShellSays(tray, WM_LBUTTONUP);
        ShellSays(second, WM_LBUTTONUP);
    };
    // Waiting in the queue, it comes with the message processing after the foreground switch.
    PostMessageA(TrayNotifyWindow->Handle(), WM_TASKTRAY, 1, WM_MOUSEMOVE);
    ShellSays(tray, WM_LBUTTONDOWN);
    EXPECT_EQ(seen, std::vector<std::string>{"down"});
    EXPECT_FALSE(TrayEventBusy);
    // Sent again after the press, both get through, which shows the guard is released and that the
    // dropped ones were not replayed.
    ShellSays(tray, WM_LBUTTONUP);
    ShellSays(second, WM_LBUTTONUP);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "second up"}));
}

TEST_F(TaskTray, AnExceptionInAHandlerStillClearsTheGuard) {
    TTaskTray* tray = NewTray();
    tray->SetRegistered(true);
    int ups = 0;
    tray->OnMouseMove = [](TObject*, TShiftState, int, int) { throw EInvalidOperation("テスト"); };
    tray->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    // The exception ends in a message box that holds up ShellSays until it is answered, so the job
    // that presses OK has to be waiting beforehand.
    later->Every(30, [] {
        HWND box = FindMessageBox(Application->Title());
        if (!box) return false;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return true;
    });
    ShellSays(tray, WM_MOUSEMOVE);
    EXPECT_FALSE(TrayEventBusy);
    // A guard left set by the exception would swallow this message and ups would stay 0.
    ShellSays(tray, WM_LBUTTONUP);
    EXPECT_EQ(ups, 1);
}

// ---- the real notification area

TEST_F(TaskTray, TheIconShowsInWinesTrayAndARealClickOnItArrives) {
    // The icon windows already in the tray, so that the new one can be told apart from them.
    const std::vector<HWND> before = TrayIconWindows();
    TTaskTray* tray = NewTray();
    int downs = 0;
    POINT at{};
    // Starts as a button that is not clicked, so the check for the left one cannot pass by
    // default.
    TMouseButton which = mbMiddle;
    tray->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int x, int y) {
        ++downs;
        which = b;
        at = {x, y};
    };
    tray->SetRegistered(true);
    HWND mine = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (mine = NewTrayIconWindow(before)) != nullptr; }))
        << "no icon window came up in the tray";
    RECT r;
    GetWindowRect(mine, &r);
    const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    pzdriver::ClickScreen(centre);
    // A real click travels through the system's input and the tray before it reaches the
    // component, so it arrives only while messages are pumped.
    ASSERT_TRUE(PumpUntil([&] { return downs > 0; })) << "the click on the icon did not arrive";
    EXPECT_EQ(which, mbLeft);
    EXPECT_EQ(at.x, centre.x);
    EXPECT_EQ(at.y, centre.y);
    tray->SetRegistered(false);
    // The tray may destroy the icon window or merely hide it; either counts as gone.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(mine) || !IsWindowVisible(mine); })) << "the icon stayed in the tray";
}

}  // namespace
