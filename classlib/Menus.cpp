#include "Menus.h"

#include <algorithm>
#include <set>

#include "Application.h"
#include "Controls.h"
#include "Forms.h"

namespace {

constexpr UINT CM_FLUSHMENUS = WM_APP + 0x3F01;
constexpr UINT kFirstCommand = 100;  // below: the dialog ids (IDOK, IDCANCEL ...)
constexpr UINT kLastCommand = 0xFFFF;

struct Registry {
    std::map<UINT, TMenuItem*> commands;
    std::map<HMENU, TMenuItem*> handles;
    std::set<TMenuItem*> dirty;
    UINT nextCommand = kFirstCommand;
    bool flushPosted = false;
    HWND window = nullptr;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

UINT AllocateCommand(TMenuItem* item) {
    Registry& r = Reg();
    // Round robin, so that a freed id is not handed out again at once: a command
    // already posted for a freed item then finds nobody instead of a newcomer.
    for (UINT tries = 0; tries <= kLastCommand - kFirstCommand; ++tries) {
        UINT id = r.nextCommand;
        r.nextCommand = id == kLastCommand ? kFirstCommand : id + 1;
        if (!r.commands.count(id)) {
            r.commands[id] = item;
            return id;
        }
    }
    throw EInvalidOperation("メニュー項目が多すぎます");
}

void PostFlush() {
    Registry& r = Reg();
    if (r.flushPosted) return;
    r.flushPosted = PostMessageA(PopupListWindow(), CM_FLUSHMENUS, 0, 0) != FALSE;
}

void RemoveAllEntries(HMENU menu) {
    while (GetMenuItemCount(menu) > 0) RemoveMenu(menu, 0, MF_BYPOSITION);
}

LRESULT PopupListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            if (lParam == 0 && HIWORD(wParam) == 0) {
                if (TMenuItem* item = FindMenuItemByCommand(LOWORD(wParam))) item->Click();
                return 0;
            }
            break;
        case WM_INITMENUPOPUP:
            if (!HIWORD(lParam)) MenuOpening(reinterpret_cast<HMENU>(wParam));
            return 0;
        case WM_MEASUREITEM:
            if (MeasureMenuPicture(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
            break;
        case WM_DRAWITEM:
            if (DrawMenuPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
            break;
        case CM_FLUSHMENUS:
            Reg().flushPosted = false;
            FlushMenus();
            return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

HWND PopupListWindow() {
    Registry& r = Reg();
    if (!r.window || !IsWindow(r.window)) r.window = AllocateHWnd(PopupListProc);
    return r.window;
}

TMenuItem* FindMenuItemByCommand(UINT command) {
    auto& commands = Reg().commands;
    auto it = commands.find(command);
    return it == commands.end() ? nullptr : it->second;
}

void MenuOpening(HMENU menu) {
    auto& handles = Reg().handles;
    auto it = handles.find(menu);
    if (it == handles.end()) return;
    TMenuItem* item = it->second;
    // A pop-up menu's root had its OnPopup before the menu was shown.
    if (!item->menu_) {
        try {
            item->Click();
        } catch (...) {
            item->Flush();
            throw;
        }
    }
    item->Flush();
}

void FlushMenuHandle(HMENU menu) {
    auto& handles = Reg().handles;
    if (auto it = handles.find(menu); it != handles.end()) it->second->Flush();
}

void FlushMenus() {
    auto& dirty = Reg().dirty;
    while (!dirty.empty()) (*dirty.begin())->Flush();
}

namespace {

// The picture list of the menu that holds the item with this command.
TCustomImageList* PicturesOf(UINT command, TMenuItem*& item) {
    item = FindMenuItemByCommand(command);
    TMenu* menu = item ? item->GetParentMenu() : nullptr;
    return menu ? menu->Images() : nullptr;
}

}  // namespace

bool MeasureMenuPicture(MEASUREITEMSTRUCT& m) {
    if (m.CtlType != ODT_MENU) return false;
    TMenuItem* item = nullptr;
    TCustomImageList* images = PicturesOf(m.itemID, item);
    if (!images) return false;
    m.itemWidth = images->Width();
    m.itemHeight = images->Height();
    return true;
}

bool DrawMenuPicture(const DRAWITEMSTRUCT& d) {
    if (d.CtlType != ODT_MENU) return false;
    TMenuItem* item = nullptr;
    TCustomImageList* images = PicturesOf(d.itemID, item);
    if (!images) return false;
    // The menu has painted the item's background (highlighted or not) already.
    const int x = d.rcItem.left + (d.rcItem.right - d.rcItem.left - images->Width()) / 2;
    const int y = d.rcItem.top + (d.rcItem.bottom - d.rcItem.top - images->Height()) / 2;
    images->Draw(d.hDC, x, y, item->ImageIndex());
    return true;
}

// ---------------------------------------------------------------- TMenuItem

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(AllocateCommand(this)) {}

TMenuItem::~TMenuItem() {
    if (parent_) parent_->Remove(this);
    for (TMenuItem* c : items_) c->parent_ = nullptr;
    Registry& r = Reg();
    r.commands.erase(command_);
    r.dirty.erase(this);
    if (handle_) {
        r.handles.erase(handle_);
        RemoveAllEntries(handle_);  // never let DestroyMenu take a child's submenu with it
        DestroyMenu(handle_);
    }
}

void TMenuItem::BeforeDestruction() {
    BeginDestroy();
    Clear();
    if (parent_) parent_->Remove(this);
}

void TMenuItem::Click() {
    HideTooltips();
    if (OnClick) OnClick(this);
}

void TMenuItem::Changed() {
    if (parent_) parent_->StructureChanged();
}

void TMenuItem::StructureChanged() {
    dirty_ = true;
    Reg().dirty.insert(this);
    PostFlush();
}

void TMenuItem::MarkAllDirty() {
    StructureChanged();
    for (TMenuItem* c : items_)
        if (!c->items_.empty()) c->MarkAllDirty();
}

void TMenuItem::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Changed();
}

void TMenuItem::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Changed();
}

void TMenuItem::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed();
}

void TMenuItem::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Changed();
}

void TMenuItem::SetDefault(bool isDefault) {
    if (isDefault == default_) return;
    default_ = isDefault;
    Changed();
}

void TMenuItem::SetImageIndex(int index) {
    if (index == imageIndex_) return;
    imageIndex_ = index;
    Changed();
}

int TMenuItem::MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item || item == this) throw EInvalidOperation("メニュー項目を追加できません");
    if (item->parent_) throw EInvalidOperation("メニュー項目は既に別のメニューにあります: " + item->Name());
    if (index < 0 || index > Count()) throw EInvalidOperation("メニュー項目の位置が範囲外です");
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    StructureChanged();
    if (items_.size() == 1) Changed();  // now a submenu in the parent's menu
}

void TMenuItem::Delete(int index) {
    if (index < 0 || index >= Count()) throw EInvalidOperation("メニュー項目の位置が範囲外です");
    TMenuItem* item = items_[index];
    RemoveNativeEntry(item);
    items_.erase(items_.begin() + index);
    item->parent_ = nullptr;
    StructureChanged();
    if (items_.empty()) Changed();  // no longer a submenu
}

void TMenuItem::Remove(TMenuItem* item) {
    int index = IndexOf(item);
    if (index >= 0) Delete(index);
}

void TMenuItem::Clear() {
    while (!items_.empty()) {
        TMenuItem* last = items_.back();
        if (last->Owner())
            last->Free();  // takes itself out
        else
            Delete(Count() - 1);
    }
}

// Takes a child's entry out of the native menu at once, so the native menu
// never refers to a submenu that is about to be destroyed. A child has one
// entry at most; the search starts at the end, where a menu freed from its
// last item on finds it at once.
void TMenuItem::RemoveNativeEntry(TMenuItem* child) {
    if (!handle_) return;
    for (int i = GetMenuItemCount(handle_) - 1; i >= 0; --i) {
        HMENU sub = GetSubMenu(handle_, i);
        if ((child->handle_ && sub == child->handle_) || (!sub && GetMenuItemID(handle_, i) == child->command_)) {
            RemoveMenu(handle_, i, MF_BYPOSITION);
            return;
        }
    }
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* i = this;
    while (i->parent_) i = i->parent_;
    return i->menu_;
}

void TMenuItem::EnsureHandle() {
    if (handle_) return;
    handle_ = (menu_ && menu_->IsMenuBar()) ? CreateMenu() : CreatePopupMenu();
    if (!handle_) throw Exception("メニューを作成できません");
    Reg().handles[handle_] = this;
    dirty_ = true;
    Reg().dirty.insert(this);
}

HMENU TMenuItem::Handle() {
    if (!menu_ && items_.empty()) return nullptr;
    EnsureHandle();
    Flush();
    return handle_;
}

void TMenuItem::Flush() {
    if (!handle_ && (menu_ || !items_.empty())) EnsureHandle();
    if (!dirty_) return;
    dirty_ = false;
    Reg().dirty.erase(this);
    if (handle_) Rebuild();
    if (menu_) menu_->RootFlushed();
}

// Pictures are drawn by the menu's owner (HBMMENU_CALLBACK), on the item's
// own background, highlighted or not: a bitmap's alpha channel is lost where
// menus copy bitmaps as they are (Wine's), which leaves black squares. In a
// pop-up menu with any picture, every item gets one (empty where it has
// none): the captions then start in one column, and the menu is measured
// wide enough for each of them.
void TMenuItem::Rebuild() {
    RemoveAllEntries(handle_);
    TMenu* menu = GetParentMenu();
    TCustomImageList* images = menu ? menu->Images() : nullptr;
    auto pictured = [images](const TMenuItem* c) {
        return images && c->imageIndex_ >= 0 && c->imageIndex_ < images->Count();
    };
    const bool menuBar = menu_ && menu_->IsMenuBar();
    const bool pictureColumn = !menuBar && std::any_of(items_.begin(), items_.end(), [&](const TMenuItem* c) {
        return c->visible_ && !c->IsLine() && pictured(c);
    });
    UINT position = 0;
    for (TMenuItem* c : items_) {
        if (!c->visible_) continue;
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
        mii.wID = c->command_;
        std::string text = c->caption_;
        if (c->IsLine()) {
            mii.fType = MFT_SEPARATOR;
        } else {
            mii.fType = MFT_STRING;
            mii.fMask |= MIIM_STRING;
            mii.dwTypeData = text.data();
            mii.fState =
                (c->checked_ ? MFS_CHECKED : 0) | (c->enabled_ ? 0 : MFS_GRAYED) | (c->default_ ? MFS_DEFAULT : 0);
            if (!c->items_.empty()) {
                c->EnsureHandle();
                mii.fMask |= MIIM_SUBMENU;
                mii.hSubMenu = c->handle_;
            }
            if (pictureColumn || pictured(c)) {
                mii.fMask |= MIIM_BITMAP;
                mii.hbmpItem = HBMMENU_CALLBACK;
            }
        }
        InsertMenuItemA(handle_, position++, TRUE, &mii);
    }
}

// -------------------------------------------------------------------- TMenu

TMenu::TMenu(TComponent* owner, bool menuBar) : TComponent(owner), menuBar_(menuBar), items_(MakeOwned<TMenuItem>()) {
    items_->menu_ = this;
}

TMenu::~TMenu() = default;

void TMenu::BeforeDestruction() {
    BeginDestroy();  // the form lets go of its menu bar first
    items_->Clear();
}

void TMenu::SetImages(TCustomImageList* images) {
    if (images == images_) return;
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images_) images_->FreeNotification(this);
    items_->MarkAllDirty();
}

void TMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == images_) {
        images_ = nullptr;
        items_->MarkAllDirty();
    }
}

void TMainMenu::RootFlushed() {
    if (form_ && form_->HandleAllocated()) DrawMenuBar(form_->HandleIfAllocated());
}

namespace {

// The window that tracks a pop-up menu must be the foreground window, or a
// click outside the menu goes to the other program and the menu stays open
// (a tray icon's menu, a menu over another program's window). A form of ours
// in front keeps its activation; otherwise the hidden pop-up window comes forward.
HWND PopupOwner() {
    HWND foreground = GetForegroundWindow();
    if (foreground && GetWindowThreadProcessId(foreground, nullptr) == GetCurrentThreadId() &&
        dynamic_cast<TForm*>(TWinControl::FromHandle(foreground)))
        return foreground;
    HWND owner = PopupListWindow();
    SetForegroundWindow(owner);
    return owner;
}

// Under Wine an activation reaches our thread twice: at once as messages, and
// some milliseconds later as the X server's focus events. A late focus-out of
// the window that by then is in front again (we took the activation back from
// another program, or passed it on from the application window) makes Wine
// cancel that window's mode: taken in inside the menu's loop, it closes the
// menu at once. So the focus events are taken in before the menu opens, until
// none has come for a while (bounded), without dispatching the queued input:
// the click that opens a drop-down is still being handled. Should one of them
// take the foreground from the owner, the owner gets it back.
constexpr DWORD kFocusQuietMs = 60;
constexpr DWORD kFocusSettleMs = 500;

void TakeInFocusEvents(HWND owner) {
    const bool wasInFront = GetForegroundWindow() == owner;
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        // Sent messages are handled; what is queued stays for the menu.
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        const bool lost = wasInFront && GetForegroundWindow() != owner;
        if (lost) SetForegroundWindow(owner);
        if (GetTickCount() - start >= kFocusSettleMs) return;
        // Wine takes in focus, map and configure events where it waits for posted messages.
        const DWORD woke = MsgWaitForMultipleObjectsEx(0, nullptr, kFocusQuietMs, QS_POSTMESSAGE | QS_SENDMESSAGE, 0);
        if (woke == WAIT_TIMEOUT && !lost) return;
    }
}

}  // namespace

void TPopupMenu::Popup(int x, int y) {
    HideTooltips();
    if (OnPopup) OnPopup(this);
    HMENU menu = Handle();
    HWND owner = PopupOwner();
    TakeInFocusEvents(owner);
    SuspendTooltips();
    struct Resume {
        ~Resume() { ResumeTooltips(); }
    } resume;
    UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y, 0, owner, nullptr));
    // The system's advice after a menu of a window brought forward for it: let
    // the owner see one more message before the next menu.
    PostMessageA(owner, WM_NULL, 0, 0);
    // The chosen command is posted, so it runs after this call has returned.
    if (command) PostMessageA(PopupListWindow(), WM_COMMAND, command, 0);
}
