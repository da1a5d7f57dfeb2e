// The menus the main window builds from the settings file: the user tags of
// section UserTag and the external tools of section Tools, four menus each.
// An item's position is its key: the entry number is its index in its menu
// minus the menu's first built index.
#include "classlib/IniFiles.h"
#include "engine/TagInsertion.h"
#include "engine/ToolsFunc.h"
#include "engine/Winplace.h"
#include "ui/MainForm.h"

enum class WhenEmpty {
    Unregistered,  // one disabled "(未登録)" item
    Hidden,        // the submenu and the separator before it hidden
};

struct ListMenu {
    TMenuItem* (*menu)(TPlZorveMain&);  // nullptr when its menu bar is gone
    int first;                          // the first built index
    void (TPlZorveMain::*click)(TObject*);
    WhenEmpty whenEmpty;
    const ListSection* section;
};

namespace {

TMenuItem* MenuBarItem(TMenuItem* item, const TPlZorveMain& m) { return m.MainMenu1 ? item : nullptr; }

const ListMenu kUserTagMain{[](TPlZorveMain& m) { return MenuBarItem(m.N126, m); }, 2,
                            &TPlZorveMain::UserTagMainClick, WhenEmpty::Unregistered, &UserTagSection};
const ListMenu kUserTagPopup{[](TPlZorveMain& m) { return m.E1; }, 0, &TPlZorveMain::UserTagPopClick,
                             WhenEmpty::Hidden, &UserTagSection};
const ListMenu kUserTagShortPopup{[](TPlZorveMain& m) { return m.E3; }, 0, &TPlZorveMain::UserTagPopClick,
                                  WhenEmpty::Hidden, &UserTagSection};
const ListMenu kUserTagTool{[](TPlZorveMain& m) { return m.PopupMenu_UserTag->Items(); }, 2,
                            &TPlZorveMain::UserTagToolClick, WhenEmpty::Unregistered, &UserTagSection};

const ListMenu kToolsMain{[](TPlZorveMain& m) { return MenuBarItem(m.P4, m); }, 2, &TPlZorveMain::ToolsMainClick,
                          WhenEmpty::Unregistered, &ToolsSection};
const ListMenu kToolsTool{[](TPlZorveMain& m) { return m.PopupMenu_Tools->Items(); }, 2,
                          &TPlZorveMain::ToolsPopMenuClick, WhenEmpty::Unregistered, &ToolsSection};
const ListMenu kToolsTray{[](TPlZorveMain& m) { return m.P5; }, 0, &TPlZorveMain::ToolsTaskMenuClick,
                          WhenEmpty::Unregistered, &ToolsSection};
const ListMenu kToolsHotKey{[](TPlZorveMain& m) { return m.PopupMenu7->Items(); }, 0,
                            &TPlZorveMain::ToolsTaskMenuClick, WhenEmpty::Unregistered, &ToolsSection};

// The entry number of a built item.
int EntryOf(TObject* sender, int first) {
    auto* item = dynamic_cast<TMenuItem*>(sender);
    return item ? item->MenuIndex() - first : -1;
}

}  // namespace

void TPlZorveMain::BuildListMenu(const ListMenu& row) {
    TMenuItem* menu = row.menu(*this);
    if (!menu) return;
    while (menu->Count() > row.first) menu->Items(menu->Count() - 1)->Free();
    const IniProfile ini;
    const int count = ReadListCount(ini, *row.section);
    if (row.whenEmpty == WhenEmpty::Hidden) {
        TMenuItem* parent = menu->Parent();
        const int at = menu->MenuIndex();
        menu->SetVisible(count > 0);
        if (parent && at > 0) parent->Items(at - 1)->SetVisible(count > 0);
    } else if (count == 0) {
        auto* item = Create<TMenuItem>(this);
        item->SetCaption("(未登録)");
        item->SetEnabled(false);
        menu->Add(item);
    }
    for (int n = 0; n < count; ++n) {
        auto* item = Create<TMenuItem>(this);
        item->SetCaption(ini.ReadString(row.section->Name, ListKey("Title", n), ""));
        item->OnClick = Bind(this, row.click);
        menu->Add(item);
    }
}

void TPlZorveMain::LoadUserTagMainMenu() { BuildListMenu(kUserTagMain); }
void TPlZorveMain::LoadUserTagPopupMenu() { BuildListMenu(kUserTagPopup); }
void TPlZorveMain::LoadUserTagShortPopupMenu() { BuildListMenu(kUserTagShortPopup); }
void TPlZorveMain::LoadUserTagToolMenu() { BuildListMenu(kUserTagTool); }

void TPlZorveMain::LoadToolsMainMenu() { BuildListMenu(kToolsMain); }
void TPlZorveMain::LoadToolsToolMenu() { BuildListMenu(kToolsTool); }
void TPlZorveMain::LoadToolsTrayMenu() { BuildListMenu(kToolsTray); }
void TPlZorveMain::LoadToolsHotKeyMenu() { BuildListMenu(kToolsHotKey); }

void TPlZorveMain::LoadSettingsMenus() {
    LoadUserTagMainMenu();
    LoadUserTagPopupMenu();
    LoadUserTagShortPopupMenu();
    LoadUserTagToolMenu();
    LoadToolsMainMenu();
    LoadToolsToolMenu();
    LoadToolsTrayMenu();
    LoadToolsHotKeyMenu();
}

void TPlZorveMain::UserTagMainClick(TObject* Sender) { InsertUserTag(EntryOf(Sender, kUserTagMain.first)); }
void TPlZorveMain::UserTagToolClick(TObject* Sender) { InsertUserTag(EntryOf(Sender, kUserTagTool.first)); }
void TPlZorveMain::UserTagPopClick(TObject* Sender) { InsertUserTagFromPopup(EntryOf(Sender, kUserTagPopup.first)); }

void TPlZorveMain::ToolsMainClick(TObject* Sender) { RunExternalTool(EntryOf(Sender, kToolsMain.first)); }
void TPlZorveMain::ToolsPopMenuClick(TObject* Sender) { RunExternalTool(EntryOf(Sender, kToolsTool.first)); }
void TPlZorveMain::ToolsTaskMenuClick(TObject* Sender) { RunExternalTool(EntryOf(Sender, kToolsTray.first)); }

// The buttons that only carry drop-down menus do nothing on a click.
void TPlZorveMain::ToolButton38Click(TObject*) {}
void TPlZorveMain::ToolButton44Click(TObject*) {}
void TPlZorveMain::ToolButton47Click(TObject*) {}
