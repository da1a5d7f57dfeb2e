// Menus: a logical tree of items (owned by the form, like every component)
// mirrored to native menus, which are rebuilt whenever the tree changes.
//
// - MenuIndex counts every item of the parent, hidden ones and separators too;
//   hidden items are simply left out of the native menu.
// - An item with children is a submenu; opening it fires its OnClick, which may
//   set the states of the children before they are shown.
// - Checked, Enabled, Visible and Default are program state: they are never
//   read back from the native menu.
// - TPopupMenu::Popup fires OnPopup, runs the native menu (windows of class
//   "#32768") and returns when it has closed; the chosen item's OnClick comes
//   afterwards from a posted WM_COMMAND, with the next message processing.
// - A caption "-" is a separator; "&" marks the access key (a full-width "＆"
//   is an ordinary character).
//
// Menus from a static table (parents before children):
//   static const TMenuRow<TMain> kRows[] = {
//       {nullptr, "File1", "ファイル(&F)", &TMain::File1Click, &TMain::File1},
//       {"File1", "Exit1", "閉じる(&C)", &TMain::Exit1Click, &TMain::Exit1},
//   };
//   BuildMenu(this, MainMenu1, kRows);
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "classlib/Classes.h"
#include "classlib/Graphics.h"
#include "classlib/ShortCut.h"

class TMenu;
class TForm;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    void BeforeDestruction() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool IsLine() const { return caption_ == "-"; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);

    TNotifyEvent OnClick;
    virtual void Click();

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(index); }
    TMenuItem* Parent() const { return parent_; }
    int MenuIndex() const;
    int IndexOf(const TMenuItem* item) const;
    // The item must not sit in another menu yet.
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    // Takes the item out of this menu; it stays with its owner.
    void Delete(int index);
    void Remove(TMenuItem* item);
    // Frees every child item.
    void Clear();

    TMenu* GetParentMenu() const;
    // The native (sub)menu, brought up to date; nullptr for an item without children.
    HMENU Handle();
    UINT Command() const { return command_; }

private:
    friend class TMenu;
    friend void FlushMenus();
    friend void MenuOpening(HMENU menu);
    friend void FlushMenuHandle(HMENU menu);
    void Changed();           // a property shown in the parent's native menu changed
    void StructureChanged();  // this item's list of children changed
    void MarkAllDirty();
    void EnsureHandle();
    void Flush();
    void Rebuild();
    void RemoveNativeEntry(TMenuItem* child);

    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    bool default_ = false;
    int imageIndex_ = -1;
    UINT command_;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    TMenu* menu_ = nullptr;  // set on a menu's root item only
    HMENU handle_ = nullptr;
    bool dirty_ = true;
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner, bool menuBar);
    ~TMenu() override;
    void BeforeDestruction() override;

    TMenuItem* Items() const { return items_.get(); }
    TCustomImageList* Images() const { return images_; }
    // Switches the pictures beside the captions on (a list) or off (nullptr).
    void SetImages(TCustomImageList* images);
    HMENU Handle() { return items_->Handle(); }
    bool IsMenuBar() const { return menuBar_; }

protected:
    void Notification(TComponent* component, TOperation operation) override;
    virtual void RootFlushed() {}

private:
    friend class TMenuItem;
    bool menuBar_;
    Owned<TMenuItem> items_;
    TCustomImageList* images_ = nullptr;
};

class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* owner) : TMenu(owner, true) {}
    // The form that shows this menu bar (set by TForm::SetMenu).
    void SetWindow(TForm* form) { form_ = form; }
    TForm* Window() const { return form_; }

protected:
    void RootFlushed() override;

private:
    TForm* form_ = nullptr;
};

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* owner) : TMenu(owner, false) {}
    TNotifyEvent OnPopup;
    // OnPopup, then the menu at the screen point; returns when it has closed.
    void Popup(int x, int y);
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* component) { popupComponent_ = component; }

private:
    TComponent* popupComponent_ = nullptr;
};

// Used by the windows that own native menus (forms and the pop-up window).
TMenuItem* FindMenuItemByCommand(UINT command);
// WM_INITMENUPOPUP: the item whose submenu opens gets its OnClick, then the
// submenu is brought up to date.
void MenuOpening(HMENU menu);
// WM_INITMENU: the menu bar is brought up to date before it opens.
void FlushMenuHandle(HMENU menu);
// Brings every changed native menu up to date now (otherwise done with the
// next message processing, or when a menu opens).
void FlushMenus();
// WM_MEASUREITEM and WM_DRAWITEM of the windows that own menus: the size and
// the drawing of a menu item's picture. False when the message is not about one.
bool MeasureMenuPicture(MEASUREITEMSTRUCT& m);
bool DrawMenuPicture(const DRAWITEMSTRUCT& d);
// The hidden window that owns the pop-up menus and receives their commands.
HWND PopupListWindow();

// ------------------------------------------------------------ menu tables

enum TMenuRowFlag : unsigned { miHidden = 1, miDisabled = 2, miChecked = 4, miDefault = 8 };

template <class Form>
struct TMenuRow {
    const char* parent;   // name of the parent item; nullptr: the menu's top level
    const char* name;     // component name; "" for an unnamed item
    const char* caption;  // "-" for a separator
    void (Form::*onClick)(TObject*) = nullptr;
    TMenuItem* Form::*field = nullptr;  // the form's member that points at the item
    int imageIndex = -1;
    unsigned flags = 0;
};

// Creates the rows' items (owner: the form) in table order under `menu`.
template <class Form>
void BuildMenu(Form* form, TMenu* menu, std::span<const TMenuRow<Form>> rows) {
    std::map<std::string, TMenuItem*> byName;
    for (const auto& row : rows) {
        TMenuItem* parent = menu->Items();
        if (row.parent) {
            auto it = byName.find(row.parent);
            if (it == byName.end()) throw EInvalidOperation(std::string("メニューの親がありません: ") + row.parent);
            parent = it->second;
        }
        TMenuItem* item = Create<TMenuItem>(form);
        item->SetName(row.name);
        item->SetCaption(row.caption);
        item->SetImageIndex(row.imageIndex);
        item->SetVisible(!(row.flags & miHidden));
        item->SetEnabled(!(row.flags & miDisabled));
        item->SetChecked(row.flags & miChecked);
        item->SetDefault(row.flags & miDefault);
        if (row.onClick) item->OnClick = Bind(form, row.onClick);
        if (row.field) {
            form->*row.field = item;
            item->BindField(form->*row.field);
        }
        parent->Add(item);
        if (*row.name) byName[row.name] = item;
    }
}

template <class Form, std::size_t N>
void BuildMenu(Form* form, TMenu* menu, const TMenuRow<Form> (&rows)[N]) {
    BuildMenu(form, menu, std::span<const TMenuRow<Form>>(rows, N));
}
