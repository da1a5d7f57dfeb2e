#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTest.h"
#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "tests/driver/Driver.h"

namespace {

std::vector<std::string> events;

}  // namespace

// A form with a menu bar and a pop-up menu built from tables.
class TMenuForm : public TForm {
public:
    explicit TMenuForm(TComponent* owner);
    void Record(TObject* sender) { events.push_back("click " + static_cast<TComponent*>(sender)->Name()); }
    void Opened(TObject* sender) { events.push_back("open " + static_cast<TComponent*>(sender)->Name()); }
    void PopupMenu1Popup(TObject* sender) { events.push_back("popup " + static_cast<TComponent*>(sender)->Name()); }
    void Sub1Click(TObject* sender) {
        Opened(sender);
        // The opening handler sets the states its children show.
        Sub1A->SetChecked(!Sub1A->Checked());
    }

    TMainMenu* MainMenu1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* Exit1 = nullptr;
    TMenuItem* Cmd1 = nullptr;
    TMenuItem* Hidden1 = nullptr;
    TMenuItem* Cmd2 = nullptr;
    TMenuItem* Sub1 = nullptr;
    TMenuItem* Sub1A = nullptr;
    TMenuItem* E1 = nullptr;

    static const TMenuRow<TMenuForm> kBar[];
    static const TMenuRow<TMenuForm> kPopup[];
};

const TMenuRow<TMenuForm> TMenuForm::kBar[] = {
    {nullptr, "File1", "ファイル(&F)", &TMenuForm::Opened, &TMenuForm::File1},
    {"File1", "Exit1", "閉じる(&C)", &TMenuForm::Record, &TMenuForm::Exit1},
    {nullptr, "Help1", "ヘルプ(&H)", &TMenuForm::Opened},
    {"Help1", "About1", "バージョン情報(&A)...", &TMenuForm::Record},
};

const TMenuRow<TMenuForm> TMenuForm::kPopup[] = {
    {nullptr, "Cmd1", "タグ＆テキスト(&A)", &TMenuForm::Record, &TMenuForm::Cmd1},
    {nullptr, "Hidden1", "隠れた項目", &TMenuForm::Record, &TMenuForm::Hidden1, -1, miHidden},
    {nullptr, "N1", "-"},
    {nullptr, "Cmd2", "表示(&B)", &TMenuForm::Record, &TMenuForm::Cmd2, -1, miDefault},
    {nullptr, "Sub1", "基本フォルダ(&E)", &TMenuForm::Sub1Click, &TMenuForm::Sub1},
    {"Sub1", "Sub1A", "相対パス入力(&P)", &TMenuForm::Record, &TMenuForm::Sub1A},
    {nullptr, "E1", "登録タグ(&U)", nullptr, &TMenuForm::E1},
    {"E1", "", ""},  // the placeholder the builders replace
};

TMenuForm::TMenuForm(TComponent* owner) : TForm(owner) {
    MainMenu1 = Create<TMainMenu>(this);
    MainMenu1->SetName("MainMenu1");
    MainMenu1->BindField(MainMenu1);
    BuildMenu(this, MainMenu1, kBar);
    SetMenu(MainMenu1);
    PopupMenu1 = Create<TPopupMenu>(this);
    PopupMenu1->SetName("PopupMenu1");
    PopupMenu1->OnPopup = Bind(this, &TMenuForm::PopupMenu1Popup);
    BuildMenu(this, PopupMenu1, kPopup);
}

namespace {

// A two-picture image list for the menus that records what it draws.
class TTestImages : public TCustomImageList {
public:
    using TCustomImageList::TCustomImageList;
    int Count() const override { return 2; }
    int Width() const override { return 16; }
    int Height() const override { return 15; }
    void Draw(HDC, int x, int y, int index) const override {
        drawn.push_back(std::to_string(index) + " at " + std::to_string(x) + "," + std::to_string(y));
    }
    mutable std::vector<std::string> drawn;
};

std::string NativeText(HMENU menu, int position) {
    char text[256] = {};
    GetMenuStringA(menu, position, text, sizeof(text), MF_BYPOSITION);
    return text;
}

MENUITEMINFOA NativeInfo(HMENU menu, int position) {
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_BITMAP;
    GetMenuItemInfoA(menu, position, TRUE, &mii);
    return mii;
}

class Menus : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        events.clear();
        // Off the menus: the menu loop follows the pointer.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        app->CreateForm(form);
        form->SetBounds(100, 100, 400, 200);
        form->Show();
    }
    // Opens the pop-up menu and lets `keys` run in its loop (one key per tick).
    void PopupWithKeys(std::vector<WPARAM> keys) {
        auto pending = std::make_shared<std::vector<WPARAM>>(std::move(keys));
        later->Every(30, [pending] {
            if (!OpenMenuWindow()) return false;
            if (pending->empty()) return true;
            MenuKey(pending->front());
            pending->erase(pending->begin());
            return false;
        });
        SetForegroundWindow(form->Handle());
        form->PopupMenu1->Popup(150, 150);
        events.push_back("returned");
    }
    TMenuForm* form = nullptr;
};

TEST_F(Menus, ChosenCommandArrivesAfterPopupHasReturned) {
    PopupWithKeys({VK_DOWN, VK_RETURN});
    ASSERT_TRUE(PumpUntil([] { return events.size() >= 3; }));
    const std::vector<std::string> expected = {"popup PopupMenu1", "returned", "click Cmd1"};
    EXPECT_EQ(events, expected);
}

TEST_F(Menus, EscapeClosesWithoutCommand) {
    PopupWithKeys({VK_ESCAPE});
    Pump(200);
    const std::vector<std::string> expected = {"popup PopupMenu1", "returned"};
    EXPECT_EQ(events, expected);
}

TEST_F(Menus, OpeningASubmenuFiresItsItemsOnClickFirst) {
    // Down x3 skips the hidden item and the separator: Cmd1, Cmd2, Sub1.
    PopupWithKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
    ASSERT_TRUE(PumpUntil([] { return events.size() >= 4; }));
    const std::vector<std::string> expected = {"popup PopupMenu1", "open Sub1", "returned", "click Sub1A"};
    EXPECT_EQ(events, expected);
    // The check mark the opening handler set is the one shown natively.
    EXPECT_TRUE(form->Sub1A->Checked());
    EXPECT_TRUE(NativeInfo(form->Sub1->Handle(), 0).fState & MFS_CHECKED);
}

TEST_F(Menus, MenuBarTopLevelItemOpeningFiresOnClick) {
    auto ticks = std::make_shared<int>(0);
    later->Every(30, [ticks] {
        if (!OpenMenuWindow() && ++*ticks < 100) return false;
        EndMenu();  // leaves the menu bar's loop too
        return true;
    });
    HWND h = form->Handle();
    SetForegroundWindow(h);
    // Alt+F opens the File menu from the bar.
    PostMessageA(h, WM_SYSCOMMAND, SC_KEYMENU, 'f');
    ASSERT_TRUE(PumpUntil([] { return !events.empty(); }));
    EXPECT_EQ(events.front(), "open File1");
}

TEST_F(Menus, MenuIndexCountsHiddenItemsAndSeparators) {
    TPopupMenu* pm = form->PopupMenu1;
    EXPECT_EQ(form->Hidden1->MenuIndex(), 1);
    EXPECT_EQ(form->Cmd2->MenuIndex(), 3);
    EXPECT_EQ(form->E1->MenuIndex(), 5);
    HMENU h = pm->Handle();
    // Natively the hidden item is left out; the separator stays.
    ASSERT_EQ(GetMenuItemCount(h), 5);
    EXPECT_EQ(NativeText(h, 0), "タグ＆テキスト(&A)");
    EXPECT_TRUE(NativeInfo(h, 1).fType & MFT_SEPARATOR);
    EXPECT_TRUE(NativeInfo(h, 2).fState & MFS_DEFAULT);
    EXPECT_NE(NativeInfo(h, 3).hSubMenu, nullptr);
    // Showing the hidden item and hiding E1 and the separator before it.
    form->Hidden1->SetVisible(true);
    pm->Items()->Items(2)->SetVisible(false);
    form->E1->SetVisible(false);
    ASSERT_EQ(GetMenuItemCount(pm->Handle()), 4);
    EXPECT_EQ(NativeText(h, 1), "隠れた項目");
    EXPECT_EQ(form->E1->MenuIndex(), 5);
}

TEST_F(Menus, CheckedIsProgramStateNotReadBackFromTheNativeMenu) {
    form->Cmd1->SetChecked(true);
    HMENU h = form->PopupMenu1->Handle();
    EXPECT_TRUE(NativeInfo(h, 0).fState & MFS_CHECKED);
    CheckMenuItem(h, 0, MF_BYPOSITION | MF_UNCHECKED);  // somebody else clears the native mark
    EXPECT_TRUE(form->Cmd1->Checked());
}

TEST_F(Menus, ItemsBuiltAndFreedAtRunTime) {
    TMenuItem* e1 = form->E1;
    // Builders remove from the first built index to the end and append.
    while (e1->Count() > 0) e1->Items(0)->Free();
    EXPECT_EQ(e1->Handle(), nullptr);  // no children: a plain item again
    std::vector<UINT> oldCommands;
    for (const char* title : {"見出し", "-", "リスト"}) {
        TMenuItem* item = Create<TMenuItem>(form);
        item->SetCaption(title);
        item->OnClick = [](TObject* s) {
            events.push_back("user " + std::to_string(static_cast<TMenuItem*>(s)->MenuIndex()));
        };
        e1->Add(item);
        oldCommands.push_back(item->Command());
    }
    HMENU sub = e1->Handle();
    ASSERT_EQ(GetMenuItemCount(sub), 3);
    EXPECT_TRUE(NativeInfo(sub, 1).fType & MFT_SEPARATOR);
    EXPECT_EQ(NativeInfo(form->PopupMenu1->Handle(), 4).hSubMenu, sub);
    // A command of the third item runs with its index; after freeing, a late
    // command for it finds nobody.
    PostMessageA(PopupListWindow(), WM_COMMAND, e1->Items(2)->Command(), 0);
    Pump(50);
    e1->Clear();
    PostMessageA(PopupListWindow(), WM_COMMAND, oldCommands[2], 0);
    Pump(50);
    const std::vector<std::string> expected = {"user 2"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(e1->Count(), 0);
    EXPECT_EQ(form->FindComponent("E1"), e1);
}

TEST_F(Menus, ImagesSwitchedOnAndOff) {
    auto* images = Create<TTestImages>(form);
    form->Cmd1->SetImageIndex(1);
    form->PopupMenu1->SetImages(images);
    HMENU h = form->PopupMenu1->Handle();
    // The owner draws the pictures; every item of a menu with one has a
    // picture's room, so that the captions line up and fit.
    for (int position : {0, 2, 3, 4}) EXPECT_EQ(NativeInfo(h, position).hbmpItem, HBMMENU_CALLBACK) << position;
    EXPECT_EQ(NativeInfo(h, 1).hbmpItem, nullptr);  // the separator
    EXPECT_EQ(NativeInfo(form->Sub1->Handle(), 0).hbmpItem, nullptr) << "a submenu without pictures";
    form->PopupMenu1->SetImages(nullptr);
    EXPECT_EQ(NativeInfo(form->PopupMenu1->Handle(), 0).hbmpItem, nullptr);
    EXPECT_EQ(NativeInfo(form->PopupMenu1->Handle(), 2).hbmpItem, nullptr);
    form->PopupMenu1->SetImages(images);
    images->Free();  // the menu lets go of a list that is destroyed
    EXPECT_EQ(form->PopupMenu1->Images(), nullptr);
    EXPECT_EQ(NativeInfo(form->PopupMenu1->Handle(), 0).hbmpItem, nullptr);
}

TEST_F(Menus, PicturesAreMeasuredAndDrawnFromTheMenusList) {
    auto* images = Create<TTestImages>(form);
    form->Cmd1->SetImageIndex(1);
    form->PopupMenu1->SetImages(images);
    MEASUREITEMSTRUCT m{};
    m.CtlType = ODT_MENU;
    m.itemID = form->Cmd1->Command();
    ASSERT_TRUE(MeasureMenuPicture(m));
    EXPECT_EQ(m.itemWidth, 16u);
    EXPECT_EQ(m.itemHeight, 15u);
    // In the middle of the place the menu gives it; nothing for an item without one.
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_MENU;
    d.itemID = form->Cmd1->Command();
    d.rcItem = {2, 10, 20, 27};
    ASSERT_TRUE(DrawMenuPicture(d));
    d.itemID = form->Cmd2->Command();
    ASSERT_TRUE(DrawMenuPicture(d));
    EXPECT_EQ(images->drawn, (std::vector<std::string>{"1 at 3,11", "-1 at 3,11"}));
    // Not a menu's, or a menu without pictures: the window's own business.
    d.CtlType = ODT_BUTTON;
    EXPECT_FALSE(DrawMenuPicture(d));
    m.itemID = form->Exit1->Command();
    EXPECT_FALSE(MeasureMenuPicture(m));
}

TEST_F(Menus, TheOpenPopupIsANativeMenuWindow) {
    std::string cls;
    later->Every(30, [&cls] {
        HWND w = OpenMenuWindow();
        if (!w) return false;
        cls = ClassOf(w);
        MenuKey(VK_ESCAPE);
        return true;
    });
    SetForegroundWindow(form->Handle());
    form->PopupMenu1->Popup(120, 120);
    EXPECT_EQ(cls, "#32768");
}

TEST_F(Menus, FreeingTheMainMenuRemovesTheMenuBar) {
    HWND h = form->Handle();
    ASSERT_NE(GetMenu(h), nullptr);
    TMenuItem* file = form->File1;
    ASSERT_EQ(form->MainMenu1->Items()->Items(0), file);
    form->MainMenu1->Free();
    EXPECT_EQ(form->MainMenu1, nullptr);
    EXPECT_EQ(form->Menu(), nullptr);
    EXPECT_EQ(GetMenu(h), nullptr);
    // Its items went with it, and the form's fields for them were cleared.
    EXPECT_EQ(form->FindComponent("Exit1"), nullptr);
    EXPECT_EQ(form->File1, nullptr);
}

TEST_F(Menus, MenuBarMirrorsTheTopLevelItems) {
    HMENU bar = GetMenu(form->Handle());
    FlushMenus();
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(NativeText(bar, 0), "ファイル(&F)");
    form->File1->SetCaption("ファイル＆(&F)");
    FlushMenus();
    EXPECT_EQ(NativeText(bar, 0), "ファイル＆(&F)");
}

TEST_F(Menus, AnItemSitsInOneMenuOnly) { EXPECT_THROW(form->PopupMenu1->Items()->Add(form->Exit1), EInvalidOperation); }

// A pop-up opened while another thread's window is in front (the tray menu, a
// hot-key menu over the editor) takes the foreground, so that a click outside
// it reaches its loop and closes it.
TEST_F(Menus, PopupOverAnotherWindowClosesWhenClickedOutside) {
    pzdriver::OtherThreadWindowInFront other;
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other.Window(); }, 5000));
    bool clicked = false, forced = false;
    DWORD clickedAt = 0;
    later->Every(30, [&] {
        if (!OpenMenuWindow()) return false;
        RECT r;
        GetWindowRect(other.Window(), &r);
        pzdriver::ClickScreen({r.right - 20, r.bottom - 20});
        clicked = true;
        clickedAt = GetTickCount();
        return true;
    });
    // Bounds the test when the click does not close it.
    later->Every(50, [&] {
        if (!clicked) return false;
        if (!OpenMenuWindow()) return true;
        if (GetTickCount() - clickedAt < 8000) return false;
        forced = true;
        EndMenu();
        return true;
    });
    form->PopupMenu1->Popup(150, 150);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(forced) << "the click outside did not close the menu";
    EXPECT_EQ(events, (std::vector<std::string>{"popup PopupMenu1"}));
}

// A form of ours in front stays the active window across its pop-up.
TEST_F(Menus, PopupOverOurOwnFormLeavesTheFormActive) {
    SetForegroundWindow(form->Handle());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == form->Handle(); }, 5000));
    later->Every(30, [&] {
        if (!OpenMenuWindow()) return false;
        MenuKey(VK_ESCAPE);
        return true;
    });
    form->PopupMenu1->Popup(150, 150);
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == form->Handle(); }, 5000));
    EXPECT_EQ(GetActiveWindow(), form->Handle());
}

}  // namespace
