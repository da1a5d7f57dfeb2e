/*
 * Drives the form's tool bars with mouse messages and direct calls, then compares three views of
 * the result: the event log, the state the native toolbar control reports, and the pixels on
 * screen. The fixture's helpers turn a TToolButton into what the Win32 messages need, namely the
 * bar's window, a point to click and a command id. Tests that open a menu arrange its closing keys
 * first, because a popup menu runs its own message loop until it is closed.
 */
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "Fixture.h"
#include "TestForm.h"

namespace {

bool Contains(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// Adds to the shared form the means to ask the native control directly, so that a test can tell
// whether the button object and the control on screen agree.
class ToolBars : public FormTest {
protected:
    static HWND Bar(TToolButton* b) { return b->Parent()->Handle(); }
    // A point near the left edge at half height, in the bar's coordinates. For a button from 1 to
    // 24 it gives x = 7, well away from the arrow part of a drop-down button.
    static POINT Body(TToolButton* b) {
        RECT r = b->BoundsRect();
        return POINT{r.left + 6, (r.top + r.bottom) / 2};
    }
    // Four pixels in from the right edge, which is inside the arrow of a tbsDropDown button.
    static POINT Arrow(TToolButton* b) {
        RECT r = b->BoundsRect();
        return POINT{r.right - 4, (r.top + r.bottom) / 2};
    }
    // Checked is the lasting state of a tbsCheck button; pressed, below, is the state of a button
    // being held down. The control keeps the two apart.
    static bool NativeChecked(TToolButton* b) {
        return SendMessageA(Bar(b), TB_ISBUTTONCHECKED, NativeId(b), 0) != 0;
    }
    static bool NativePressed(TToolButton* b) {
        return SendMessageA(Bar(b), TB_ISBUTTONPRESSED, NativeId(b), 0) != 0;
    }
    // The state messages take a command id, not a position. This looks up the id by the button's
    // index, so nothing here depends on how ids are given out.
    static int NativeId(TToolButton* b) {
        TBBUTTON t{};
        SendMessageA(Bar(b), TB_GETBUTTON, b->Index(), reinterpret_cast<LPARAM>(&t));
        return t.idCommand;
    }
    // The button's look, as read from the screen.
    Pixels Look(TToolButton* b) {
        // Lets waiting paint messages run first; otherwise the picture could still show the state
        // before the last change.
        Pump(30);
        return Pixels(Bar(b));
    }
};

TEST_F(ToolBars, GroupedCheckButtonsUpdateDownBeforeTheClick) {
    // Starts from a known state, since an earlier test may have left either button down. SetDown
    // adds nothing to the log.
    form->TB_Hasami_Off->SetDown(true);
    Click(Bar(form->TB_Hasami_On), Body(form->TB_Hasami_On));
    Click(Bar(form->TB_Hasami_On), Body(form->TB_Hasami_On));  // a down button stays down
    Click(Bar(form->TB_Hasami_Off), Body(form->TB_Hasami_Off));
    const std::vector<std::string> expected = {
        "click TB_Hasami_On on=1 off=0",
        "click TB_Hasami_On on=1 off=0",
        "click TB_Hasami_Off on=0 off=1",
    };
    EXPECT_EQ(form->log, expected);
    EXPECT_TRUE(NativeChecked(form->TB_Hasami_Off));
    EXPECT_FALSE(NativeChecked(form->TB_Hasami_On));
}

TEST_F(ToolBars, DownSetByCodeKeepsOneOfTheGroupDown) {
    // As the wrap-mode switch does it: one down, then the other up.
    for (bool on : {true, false, true}) {
        TToolButton* down = on ? form->TB_Hasami_On : form->TB_Hasami_Off;
        TToolButton* up = on ? form->TB_Hasami_Off : form->TB_Hasami_On;
        down->SetDown(true);
        up->SetDown(false);
        EXPECT_TRUE(down->Down());
        EXPECT_FALSE(up->Down());
        EXPECT_TRUE(NativeChecked(down));
        EXPECT_FALSE(NativeChecked(up));
    }
    // Putting the other one down takes the first up by itself.
    form->TB_Hasami_Off->SetDown(true);
    EXPECT_FALSE(form->TB_Hasami_On->Down());
    EXPECT_FALSE(NativeChecked(form->TB_Hasami_On));
    EXPECT_TRUE(form->log.empty());  // code fires no click
}

TEST_F(ToolBars, DropDownArrowDropsTheMenuAndTheBodyClicks) {
    bool shown = false;
    // Escape closes the menu without choosing an item, so the popup entry is the whole log. A
    // click entry for the button would make the comparison fail.
    CloseNextMenu({VK_ESCAPE}, &shown);
    Click(Bar(form->TB_Kihon_Body), Arrow(form->TB_Kihon_Body));
    EXPECT_TRUE(shown);
    EXPECT_EQ(form->log, std::vector<std::string>{"popup PopupMenu_Kihon_Body"});

    form->log.clear();
    Click(Bar(form->TB_Kihon_Body), Body(form->TB_Kihon_Body));
    Pump(50);
    EXPECT_EQ(form->log, std::vector<std::string>{"click TB_Kihon_Body"});
}

TEST_F(ToolBars, PressOnAPlainButtonWithAMenuDropsItAndNeverClicks) {
    bool shown = false;
    // Down highlights the first item and Return chooses it, which is PopupMenu_BWSIZE_0, the
    // 640x480 entry.
    CloseNextMenu({VK_DOWN, VK_RETURN}, &shown);  // choose the first size
    Click(Bar(form->ToolButton44), Body(form->ToolButton44));
    EXPECT_TRUE(shown);
    // The chosen item's click can arrive after the menu has closed, so wait for the second entry.
    // The further Pump gives an unwanted third one time to show up before the exact comparison.
    ASSERT_TRUE(PumpUntil([&] { return form->log.size() >= 2; }));
    Pump(50);
    const std::vector<std::string> expected = {"popup PopupMenu_BWSIZE", "click PopupMenu_BWSIZE_0"};
    EXPECT_EQ(form->log, expected);
    EXPECT_FALSE(NativePressed(form->ToolButton44));  // back up once the menu closed

    // A quick second press arrives as a double click: the menu again, no click.
    form->log.clear();
    CloseNextMenu();
    const POINT p = Body(form->ToolButton44);
    SendMessageA(Bar(form->ToolButton44), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(Bar(form->ToolButton44), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    Pump(50);
    // Looks for single entries instead of comparing the whole log, so whether closing the menu
    // also chose an item makes no difference.
    EXPECT_FALSE(Contains(form->log, "click ToolButton44"));
    EXPECT_TRUE(Contains(form->log, "popup PopupMenu_BWSIZE"));
}

TEST_F(ToolBars, RightClickOpensTheButtonsMenu) {
    struct Case {
        TToolButton* button;
        const char* popup;
    };
    // Covers both styles that carry a menu, tbsDropDown and plain tbsButton. The right click is
    // aimed at the body, where a left click on the first would not open a menu.
    for (const Case& c : {Case{form->TB_Kihon_Body, "popup PopupMenu_Kihon_Body"},
                          Case{form->ToolButton44, "popup PopupMenu_BWSIZE"}}) {
        SCOPED_TRACE(c.button->Name());
        // Without this the second case would still hold the first case's popup entry and the exact
        // comparison would fail.
        form->log.clear();
        bool shown = false;
        CloseNextMenu({VK_ESCAPE}, &shown);
        RightClick(Bar(c.button), Body(c.button));
        Pump(50);
        EXPECT_TRUE(shown);
        EXPECT_EQ(form->log, std::vector<std::string>{c.popup});
    }
}

TEST_F(ToolBars, RightClickOnAButtonWithoutMenuOpensTheContainersMenu) {
    bool shown = false;
    CloseNextMenu({VK_ESCAPE}, &shown);
    RightClick(Bar(form->ToolButton43), Body(form->ToolButton43));
    Pump(50);
    EXPECT_TRUE(shown);
    // Neither the button nor ToolBar11 has a menu, so the one that opens is Panel3's.
    EXPECT_EQ(form->log, std::vector<std::string>{"popup PopupMenu3"});
}

TEST_F(ToolBars, DownOnAPlainButtonIsDrawnPressedUntilReset) {
    TToolButton* b = form->ToolButton43;
    // Look captures the whole bar; limiting the comparison to this rectangle keeps changes
    // elsewhere on the bar out of the result.
    const RECT area = b->BoundsRect();
    const Pixels up = Look(b);
    b->SetDown(true);
    const Pixels pressed = Look(b);
    EXPECT_TRUE(NativePressed(b));
    EXPECT_FALSE(pressed.SameAs(up, area));

    // The mouse passing over it and leaving does not let it up.
    HWND bar = Bar(b);
    SendMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM(Body(b).x, Body(b).y));
    // The point (500, 500) lies outside the bar, which sits in a panel 131 wide. The leave message
    // then ends the hover, so the look can be compared with the one taken before the mouse came.
    SendMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM(500, 500));
    SendMessageA(bar, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(NativePressed(b));
    EXPECT_TRUE(Look(b).SameAs(pressed, area));

    b->SetDown(false);
    EXPECT_FALSE(NativePressed(b));
    EXPECT_TRUE(Look(b).SameAs(up, area));
}

TEST_F(ToolBars, DownSetInsideTheClickIsDrawnWhileTheCommandRuns) {
    TToolButton* b = form->ToolButton34;
    const RECT area = b->BoundsRect();
    // After a click the mouse is still over the button: compare with that look.
    SendMessageA(Bar(b), WM_MOUSEMOVE, 0, MAKELPARAM(Body(b).x, Body(b).y));
    const Pixels up = Look(b);
    bool drawnPressed = false;
    // Takes the place of Record, so this click writes nothing to the log. The picture has to be
    // taken inside the handler, because the button is let up again before it returns.
    b->OnClick = [&](TObject* sender) {
        auto* button = static_cast<TToolButton*>(sender);
        button->SetDown(true);
        Application->ProcessMessages();
        drawnPressed = !Look(button).SameAs(up, area);  // the "dialog" runs here
        button->SetDown(false);
    };
    Click(Bar(b), Body(b));
    EXPECT_TRUE(drawnPressed);
    EXPECT_FALSE(NativePressed(b));
}

TEST_F(ToolBars, HintsAreTheButtonsTextsWithAmpersandsAsTheyAre) {
    HWND bar = Bar(form->TB_Moji_Kigou_Amp);
    HWND tip = reinterpret_cast<HWND>(SendMessageA(bar, TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tip, nullptr);
    // Without this style a tooltip treats an ampersand as a prefix mark and drops it from the
    // text.
    EXPECT_TRUE(GetWindowLongA(tip, GWL_STYLE) & TTS_NOPREFIX);

    struct Case {
        TToolButton* button;
        std::string hint;
    };
    for (const Case& c : {Case{form->TB_Moji_Kigou_Amp, "& (&amp;)"},
                          Case{form->TB_Kihon_Doc, "ドキュメント構造 <HTML>..</HTML>"}}) {
        SCOPED_TRACE(c.hint);
        NMTTDISPINFOA a{};
        // Asks the bar for the text the way its tooltip does, with the button's command id as
        // idFrom. The ANSI and the wide request are separate notifications, so both are tried.
        a.hdr = NMHDR{tip, static_cast<UINT_PTR>(NativeId(c.button)), TTN_GETDISPINFOA};
        SendMessageA(bar, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&a));
        ASSERT_NE(a.lpszText, nullptr);
        EXPECT_EQ(std::string(a.lpszText), c.hint);

        NMTTDISPINFOW w{};
        w.hdr = NMHDR{tip, static_cast<UINT_PTR>(NativeId(c.button)), TTN_GETDISPINFOW};
        SendMessageA(bar, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&w));
        ASSERT_NE(w.lpszText, nullptr);
        char back[256] = {};
        // Code page 932 is Japanese Shift-JIS. The wide text is converted back to it so that it
        // can be compared byte for byte with the narrow hint; the length of -1 includes the
        // terminating null.
        WideCharToMultiByte(932, 0, w.lpszText, -1, back, sizeof(back), nullptr, nullptr);
        EXPECT_EQ(std::string(back), c.hint);
    }
}

// A tooltip still up when a menu opens or a command runs is a topmost window
// above the user's editor.
TEST_F(ToolBars, TooltipsGoDownBeforeAMenuItemOrAButtonCommand) {
    HWND tip = reinterpret_cast<HWND>(SendMessageA(Bar(form->TB_Kihon_Doc), TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tip, nullptr);
    auto* item = Create<TMenuItem>(form);
    bool tipUpInCommand = true;
    const TNotifyEvent saved = form->TB_Kihon_Doc->OnClick;
    // The item and the button share one handler, which notes whether the tip is still visible at
    // the moment the command runs, not just afterwards.
    item->OnClick = form->TB_Kihon_Doc->OnClick = [&](TObject*) { tipUpInCommand = IsWindowVisible(tip); };
    for (std::function<void()> command : {std::function<void()>([&] { item->Click(); }),
                                          std::function<void()>([&] { form->TB_Kihon_Doc->Click(); })}) {
        // Set to true before each command, so a handler that never runs also fails the check.
        tipUpInCommand = true;
        ShowWindow(tip, SW_SHOWNOACTIVATE);
        ASSERT_TRUE(IsWindowVisible(tip));
        command();
        EXPECT_FALSE(tipUpInCommand);
        EXPECT_FALSE(IsWindowVisible(tip));
    }
    // The form outlives this test, so the button gets its logging handler back.
    form->TB_Kihon_Doc->OnClick = saved;

    // Shown again because the commands above have hidden it; this part checks the opening of a
    // menu.
    ShowWindow(tip, SW_SHOWNOACTIVATE);
    bool seen = false;
    CloseNextMenu({VK_ESCAPE}, &seen);
    form->PopupMenu3->Popup(100, 100);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(ToolBars, SeparatorsButtonWidthAndAutoSize) {
    HWND bar = form->ToolBar11->Handle();
    RECT sep{}, button{};
    SendMessageA(bar, TB_GETITEMRECT, form->ToolButton45->Index(), reinterpret_cast<LPARAM>(&sep));
    SendMessageA(bar, TB_GETITEMRECT, form->ToolButton43->Index(), reinterpret_cast<LPARAM>(&button));
    // With the indent of 1 and a width of 23, ToolButton43 spans 1 to 24, and the 8 pixel
    // separator stands between it and ToolButton34.
    EXPECT_EQ(sep.right - sep.left, 8);
    EXPECT_EQ(button.right - button.left, 23);
    EXPECT_EQ(button.left, 1);  // the indent

    // The auto-sized bar is as high as its buttons; the next one sits under it.
    EXPECT_EQ(form->ToolBar11->Height(), button.bottom + button.top);
    // Both bars are aligned to the top of Panel3 in the order they were made. Panel3's border
    // width of 3 does not enter the expected Top.
    EXPECT_EQ(form->ToolBar12->Top(), form->ToolBar11->Height());
    EXPECT_EQ(form->ToolBar12->Height(), 26);

    // The rectangle is read again from the native control, which shows that the new width reached
    // it and was not just stored in the object.
    form->ToolBar11->SetButtonWidth(28);
    SendMessageA(bar, TB_GETITEMRECT, form->ToolButton43->Index(), reinterpret_cast<LPARAM>(&button));
    EXPECT_EQ(button.right - button.left, 28);
}

}  // namespace
