#include "classlib/ComCtrls.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

void InitClasses() {
    static const bool initialised = [] {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_UPDOWN_CLASS | ICC_HOTKEY_CLASS | ICC_LISTVIEW_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)initialised;
}

// A whole decimal number with optional sign and blanks around it; false for anything else.
bool ParseNumber(const std::string& text, long& value) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    if (!*begin) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(begin, &end, 10);
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end) return false;
    if (errno == ERANGE) value = value < 0 ? LONG_MIN : LONG_MAX;  // still a number: the nearest bound
    return true;
}

// Keys whose names the hot-key control takes from the extended part of the keyboard.
bool IsExtendedKey(unsigned vk) {
    return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE || vk == VK_DIVIDE ||
           vk == VK_NUMLOCK;
}

}  // namespace

// -------------------------------------------------------------------- TUpDown

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 15, 20); }

void TUpDown::CreateParams(TCreateParams& p) {
    InitClasses();
    TWinControl::CreateParams(p);
    p.SystemClass = UPDOWN_CLASSA;
    p.Style |= UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
}

void TUpDown::CreateWindowHandle(const TCreateParams& p) {
    TWinControl::CreateWindowHandle(p);
    HWND h = HandleIfAllocated();
    SendMessageA(h, UDM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
    UDACCEL accel{0, static_cast<UINT>(increment_)};
    SendMessageA(h, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    if (associate_) SendMessageA(h, UDM_SETBUDDY, reinterpret_cast<WPARAM>(associate_->Handle()), 0);
    SetPosition(position_);
}

void TUpDown::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == associate_) associate_ = nullptr;
}

void TUpDown::SetAssociate(TEdit* edit) {
    if (associate_) associate_->RemoveFreeNotification(this);
    associate_ = edit;
    if (edit) edit->FreeNotification(this);
    if (HWND h = HandleIfAllocated()) {
        SendMessageA(h, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit ? edit->Handle() : nullptr), 0);
        if (edit) SetPosition(position_);
    }
}

int TUpDown::Clamp(long value) const {
    long v = std::clamp<long>(value, min_, max_);
    return static_cast<int>(std::clamp<long>(v, SHRT_MIN, SHRT_MAX));  // the control's 16-bit position
}

void TUpDown::SetMin(int value) {
    min_ = value;
    if (HWND h = HandleIfAllocated()) SendMessageA(h, UDM_SETRANGE32, static_cast<WPARAM>(min_), max_);
}

void TUpDown::SetMax(int value) {
    max_ = value;
    if (HWND h = HandleIfAllocated()) SendMessageA(h, UDM_SETRANGE32, static_cast<WPARAM>(min_), max_);
}

void TUpDown::SetIncrement(int value) {
    increment_ = value;
    if (HWND h = HandleIfAllocated()) {
        UDACCEL accel{0, static_cast<UINT>(increment_)};
        SendMessageA(h, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    }
}

int TUpDown::Position() {
    if (associate_ && associate_->HandleAllocated()) {
        long typed = 0;
        if (ParseNumber(associate_->Text(), typed)) position_ = Clamp(typed);
    } else if (HWND h = HandleIfAllocated()) {
        position_ = Clamp(static_cast<long>(SendMessageA(h, UDM_GETPOS32, 0, 0)));
    }
    return position_;
}

void TUpDown::SetPosition(int value) {
    position_ = Clamp(value);
    if (HWND h = HandleIfAllocated()) SendMessageA(h, UDM_SETPOS32, 0, position_);
    if (associate_) associate_->SetText(std::to_string(position_));
}

// -------------------------------------------------------------------- THotKey

THotKey::THotKey(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 19);
    SetTabStop(true);
    SetColor(clWindow);
}

void THotKey::CreateParams(TCreateParams& p) {
    InitClasses();
    TWinControl::CreateParams(p);
    p.SystemClass = HOTKEY_CLASSA;
    p.ExStyle |= WS_EX_CLIENTEDGE;
}

void THotKey::CreateWindowHandle(const TCreateParams& p) {
    TWinControl::CreateWindowHandle(p);
    SetRules(invalid_, substitute_);
    SetHotKey(hotKey_);
}

void THotKey::SetRules(WORD invalidCombinations, WORD substituteModifiers) {
    invalid_ = invalidCombinations;
    substitute_ = substituteModifiers;
    if (HWND h = HandleIfAllocated()) SendMessageA(h, HKM_SETRULES, invalid_, MAKELPARAM(substitute_, 0));
}

TShortCut THotKey::HotKey() const {
    HWND h = HandleIfAllocated();
    if (!h) return hotKey_;
    const auto native = static_cast<WORD>(SendMessageA(h, HKM_GETHOTKEY, 0, 0));
    const BYTE vk = LOBYTE(native), mods = HIBYTE(native);
    if (vk == 0) return 0;
    TShortCut modifiers = 0;
    if (mods & HOTKEYF_SHIFT) modifiers |= scShift;
    if (mods & HOTKEYF_CONTROL) modifiers |= scCtrl;
    if (mods & HOTKEYF_ALT) modifiers |= scAlt;
    return ShortCut(vk, modifiers);
}

void THotKey::SetHotKey(TShortCut shortCut) {
    hotKey_ = shortCut;
    HWND h = HandleIfAllocated();
    if (!h) return;
    const unsigned vk = shortCut & 0xFF;
    BYTE mods = 0;
    if (vk) {
        if (shortCut & scShift) mods |= HOTKEYF_SHIFT;
        if (shortCut & scCtrl) mods |= HOTKEYF_CONTROL;
        if (shortCut & scAlt) mods |= HOTKEYF_ALT;
        if (IsExtendedKey(vk)) mods |= HOTKEYF_EXT;
    }
    SendMessageA(h, HKM_SETHOTKEY, MAKEWORD(vk, mods), 0);
}

void THotKey::WndProc(TMessage& m) {
    if (m.Msg == CN_COMMAND && HIWORD(m.WParam) == EN_CHANGE) {
        if (OnChange) OnChange(this);
        return;
    }
    TWinControl::WndProc(m);
}

// ------------------------------------------------------------------ TListItem

int TListItem::Index() const { return owner_->Items().IndexOf(this); }

void TListItem::SetCaption(const std::string& caption) {
    caption_ = caption;
    owner_->NativeText(Index(), 0, caption_);
}

std::string TListItem::SubItem(int index) const {
    return index >= 0 && index < SubItemCount() ? subItems_[static_cast<std::size_t>(index)] : std::string();
}

void TListItem::SetSubItem(int index, const std::string& text) {
    if (index < 0) return;
    if (index >= SubItemCount()) subItems_.resize(static_cast<std::size_t>(index) + 1);
    subItems_[static_cast<std::size_t>(index)] = text;
    owner_->NativeText(Index(), index + 1, text);
}

// ----------------------------------------------------------------- TListItems

int TListItems::IndexOf(const TListItem* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<int>(i);
    return -1;
}

TListItem* TListItems::Insert(int index) {
    if (index < 0 || index > Count()) index = Count();
    auto it = items_.insert(items_.begin() + index, std::make_unique<TListItem>(owner_));
    owner_->NativeInsert(index);
    return it->get();
}

void TListItems::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    if (HWND h = owner_->HandleIfAllocated()) SendMessageA(h, LVM_DELETEITEM, static_cast<WPARAM>(index), 0);
}

void TListItems::Clear() {
    items_.clear();
    if (HWND h = owner_->HandleIfAllocated()) SendMessageA(h, LVM_DELETEALLITEMS, 0, 0);
}

// ------------------------------------------------------------------ TListView

TListView::TListView(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 250, 150);
    SetTabStop(true);
    SetColor(clWindow);
}

DWORD TListView::ListStyle() const {
    return (hideSelection_ ? 0 : LVS_SHOWSELALWAYS) | (showHeaders_ ? 0 : LVS_NOCOLUMNHEADER) |
           (columnClick_ ? 0 : LVS_NOSORTHEADER);
}

void TListView::CreateParams(TCreateParams& p) {
    InitClasses();
    TWinControl::CreateParams(p);
    p.SystemClass = WC_LISTVIEWA;
    p.Style |= LVS_REPORT | LVS_SINGLESEL | ListStyle();
    p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TListView::CreateWindowHandle(const TCreateParams& p) {
    TWinControl::CreateWindowHandle(p);
    HWND h = HandleIfAllocated();
    ApplyExStyle();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        LVCOLUMNA col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.pszText = columns_[i].Caption.data();
        col.cx = columns_[i].Width;
        SendMessageA(h, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&col));
    }
    for (int i = 0; i < items_.Count(); ++i) NativeInsert(i);
    if (pendingSelected_ >= 0 && pendingSelected_ < items_.Count()) SetState(pendingSelected_, LVIS_SELECTED, LVIS_SELECTED);
    if (pendingFocused_ >= 0 && pendingFocused_ < items_.Count()) SetState(pendingFocused_, LVIS_FOCUSED, LVIS_FOCUSED);
}

void TListView::ApplyStyle() {
    HWND h = HandleIfAllocated();
    if (!h) return;
    const DWORD mask = LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER;
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE));
    SetWindowLongPtrA(h, GWL_STYLE, (style & ~mask) | ListStyle());
    InvalidateRect(h, nullptr, TRUE);
}

void TListView::ApplyExStyle() {
    if (HWND h = HandleIfAllocated())
        SendMessageA(h, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, rowSelect_ ? LVS_EX_FULLROWSELECT : 0);
}

int TListView::AddColumn(const std::string& caption, int width) {
    columns_.push_back({caption, width});
    const int index = static_cast<int>(columns_.size()) - 1;
    if (HWND h = HandleIfAllocated()) {
        LVCOLUMNA col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.pszText = columns_.back().Caption.data();
        col.cx = width;
        SendMessageA(h, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&col));
    }
    return index;
}

void TListView::NativeInsert(int index) {
    HWND h = HandleIfAllocated();
    if (!h) return;
    TListItem* item = items_.Item(index);
    LVITEMA lvi{};
    lvi.mask = LVIF_TEXT;
    lvi.iItem = index;
    lvi.pszText = item->caption_.data();
    SendMessageA(h, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lvi));
    for (int i = 0; i < item->SubItemCount(); ++i) NativeText(index, i + 1, item->subItems_[static_cast<std::size_t>(i)]);
}

void TListView::NativeText(int index, int column, const std::string& text) {
    HWND h = HandleIfAllocated();
    if (!h || index < 0) return;
    std::string copy = text;
    LVITEMA lvi{};
    lvi.iSubItem = column;
    lvi.pszText = copy.data();
    SendMessageA(h, LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&lvi));
}

int TListView::StateIndex(UINT state) const {
    HWND h = HandleIfAllocated();
    return h ? static_cast<int>(SendMessageA(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), state)) : -1;
}

void TListView::SetState(int index, UINT state, UINT mask) {
    LVITEMA lvi{};
    lvi.stateMask = mask;
    lvi.state = state;
    SendMessageA(HandleIfAllocated(), LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&lvi));
}

TListItem* TListView::Selected() const {
    const int i = HandleIfAllocated() ? StateIndex(LVNI_SELECTED) : pendingSelected_;
    return i >= 0 && i < items_.Count() ? items_.Item(i) : nullptr;
}

void TListView::SetSelected(TListItem* item) {
    const int i = item ? items_.IndexOf(item) : -1;
    if (!HandleIfAllocated()) {
        pendingSelected_ = i;
        return;
    }
    SetState(-1, 0, LVIS_SELECTED);
    if (i >= 0) SetState(i, LVIS_SELECTED, LVIS_SELECTED);
}

TListItem* TListView::ItemFocused() const {
    const int i = HandleIfAllocated() ? StateIndex(LVNI_FOCUSED) : pendingFocused_;
    return i >= 0 && i < items_.Count() ? items_.Item(i) : nullptr;
}

void TListView::SetItemFocused(TListItem* item) {
    const int i = item ? items_.IndexOf(item) : -1;
    if (!HandleIfAllocated()) {
        pendingFocused_ = i;
        return;
    }
    if (i >= 0)
        SetState(i, LVIS_FOCUSED, LVIS_FOCUSED);
    else
        SetState(-1, 0, LVIS_FOCUSED);
}

void TListView::WndProc(TMessage& m) {
    if (m.Msg == CN_NOTIFY && reinterpret_cast<NMHDR*>(m.LParam)->code == static_cast<UINT>(NM_DBLCLK)) {
        DblClick();
        m.Result = 0;
        return;
    }
    TWinControl::WndProc(m);
}
