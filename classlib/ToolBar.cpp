#include "classlib/ToolBar.h"

#include "classlib/Application.h"

#include <windowsx.h>

#include <algorithm>

#include "classlib/ImgList.h"
#include "classlib/Menus.h"

// ---------------------------------------------------------------- TToolButton

TToolButton::TToolButton(TComponent* owner) : TComponent(owner) {}

void TToolButton::BeforeDestruction() {
    TComponent::BeforeDestruction();
    SetParent(nullptr);
}

void TToolButton::SetParent(TToolBar* bar) {
    if (bar == bar_) return;
    if (bar_) bar_->RemoveButton(this);
    bar_ = bar;
    if (bar_) bar_->InsertButton(this);
}

int TToolButton::Index() const {
    if (!bar_) return -1;
    auto it = std::find(bar_->buttons_.begin(), bar_->buttons_.end(), this);
    return it == bar_->buttons_.end() ? -1 : static_cast<int>(it - bar_->buttons_.begin());
}

void TToolButton::SetStyle(TToolButtonStyle style) {
    if (style == style_) return;
    style_ = style;
    if (bar_) bar_->RebuildButtons();
}

void TToolButton::SetGrouped(bool grouped) {
    if (grouped == grouped_) return;
    grouped_ = grouped;
    if (bar_) bar_->RebuildButtons();
}

void TToolButton::SetImageIndex(int index) {
    if (index == imageIndex_) return;
    imageIndex_ = index;
    if (bar_) bar_->RebuildButtons();
}

void TToolButton::SetWidth(int width) {
    if (width == width_) return;
    width_ = width;
    if (bar_ && style_ == tbsSeparator) bar_->RebuildButtons();
}

void TToolButton::SetDown(bool down) {
    if (down == down_) return;
    if (down && bar_ && style_ == tbsCheck && grouped_) bar_->GroupDown(this);
    down_ = down;
    if (bar_) bar_->UpdateButtonState(this);
}

void TToolButton::SetDropdownMenu(TPopupMenu* menu) {
    if (menu == dropdownMenu_) return;
    if (dropdownMenu_) dropdownMenu_->RemoveFreeNotification(this);
    dropdownMenu_ = menu;
    if (menu) menu->FreeNotification(this);
}

void TToolButton::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == dropdownMenu_) dropdownMenu_ = nullptr;
}

void TToolButton::Click() {
    HideTooltips();
    if (OnClick) OnClick(this);
}

RECT TToolButton::BoundsRect() const {
    RECT r{};
    if (bar_ && bar_->HandleAllocated())
        SendMessageA(bar_->HandleIfAllocated(), TB_GETITEMRECT, Index(), reinterpret_cast<LPARAM>(&r));
    return r;
}

// ------------------------------------------------------------------- TToolBar

namespace {

// Command ids are positions + 1, so 0 never names a button.
UINT_PTR CommandId(int index) { return static_cast<UINT_PTR>(index) + 1; }

}  // namespace

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 29);
}

void TToolBar::BeforeDestruction() {
    for (TToolButton* b : buttons_) b->bar_ = nullptr;
    buttons_.clear();
    TWinControl::BeforeDestruction();
}

void TToolBar::CreateParams(TCreateParams& p) {
    static const bool initialised = [] {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_BAR_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)initialised;
    TWinControl::CreateParams(p);
    p.SystemClass = TOOLBARCLASSNAMEA;
    // The library places the bar; the control must not move or size itself.
    p.Style |= CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER | TBSTYLE_TOOLTIPS;
    if (flat_) p.Style |= TBSTYLE_FLAT;
}

void TToolBar::CreateWindowHandle(const TCreateParams& p) {
    TWinControl::CreateWindowHandle(p);
    HWND h = HandleIfAllocated();
    SendMessageA(h, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(h, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    // The tooltip gets its style when the control makes it (NM_TOOLTIPSCREATED):
    // asking for it here would make every bar's tooltip window at start.
    RebuildButtons();
}

void TToolBar::SetImages(TImageList* images) {
    if (images == images_) return;
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images_) images_->FreeNotification(this);
    RebuildButtons();
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == images_) {
        images_ = nullptr;
        RebuildButtons();
    }
}

void TToolBar::SetFlat(bool flat) {
    if (flat == flat_) return;
    flat_ = flat;
    ApplyStyle();
}

void TToolBar::ApplyStyle() {
    HWND h = HandleIfAllocated();
    if (!h) return;
    LONG_PTR style = GetWindowLongPtrA(h, GWL_STYLE);
    style = flat_ ? (style | TBSTYLE_FLAT) : (style & ~static_cast<LONG_PTR>(TBSTYLE_FLAT));
    SetWindowLongPtrA(h, GWL_STYLE, style);
    InvalidateRect(h, nullptr, TRUE);
}

void TToolBar::SetIndent(int indent) {
    if (indent == indent_) return;
    indent_ = indent;
    RebuildButtons();
}

void TToolBar::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    AdjustSize();
}

void TToolBar::SetButtonWidth(int width) {
    if (width == buttonWidth_) return;
    buttonWidth_ = width;
    RebuildButtons();
}

void TToolBar::InsertButton(TToolButton* button) {
    buttons_.push_back(button);
    RebuildButtons();
}

void TToolBar::RemoveButton(TToolButton* button) {
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), button), buttons_.end());
    if (!Destroying()) RebuildButtons();
}

void TToolBar::RebuildButtons() {
    HWND h = HandleIfAllocated();
    if (!h || Destroying()) return;
    SendMessageA(h, WM_SETREDRAW, FALSE, 0);
    while (SendMessageA(h, TB_BUTTONCOUNT, 0, 0) > 0) SendMessageA(h, TB_DELETEBUTTON, 0, 0);
    SendMessageA(h, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_ ? images_->Handle() : nullptr));
    if (images_)
        SendMessageA(h, TB_SETBITMAPSIZE, 0, MAKELPARAM(images_->Width(), images_->Height()));
    SendMessageA(h, TB_SETBUTTONSIZE, 0, MAKELPARAM(buttonWidth_, kButtonHeight));
    SendMessageA(h, TB_SETINDENT, indent_, 0);

    std::vector<TBBUTTON> native(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const TToolButton* b = buttons_[i];
        TBBUTTON& t = native[i];
        t.idCommand = static_cast<int>(CommandId(static_cast<int>(i)));
        t.iString = -1;
        t.fsState = TBSTATE_ENABLED;
        switch (b->style_) {
        case tbsSeparator:
            t.fsStyle = BTNS_SEP;
            t.iBitmap = b->width_;
            t.fsState = 0;
            break;
        case tbsCheck:
            t.fsStyle = BTNS_CHECK | (b->grouped_ ? BTNS_GROUP : 0);
            break;
        case tbsDropDown:
            t.fsStyle = BTNS_DROPDOWN;
            break;
        case tbsButton:
            t.fsStyle = BTNS_BUTTON;
            break;
        }
        if (b->style_ != tbsSeparator) {
            t.iBitmap = b->imageIndex_ >= 0 ? b->imageIndex_ : I_IMAGENONE;
            if (b->down_) t.fsState |= b->style_ == tbsCheck ? TBSTATE_CHECKED : TBSTATE_PRESSED;
        }
    }
    if (!native.empty()) SendMessageA(h, TB_ADDBUTTONSA, native.size(), reinterpret_cast<LPARAM>(native.data()));
    SendMessageA(h, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(h, nullptr, TRUE);
    AdjustSize();
}

void TToolBar::UpdateButtonState(TToolButton* b) {
    HWND h = HandleIfAllocated();
    if (!h || Destroying()) return;
    const WPARAM id = CommandId(b->Index());
    if (b->style_ == tbsCheck)
        SendMessageA(h, TB_CHECKBUTTON, id, MAKELPARAM(b->down_, 0));
    else if (b->style_ != tbsSeparator)
        SendMessageA(h, TB_PRESSBUTTON, id, MAKELPARAM(b->down_, 0));
}

// The grouped check buttons next to `button` (no separator between them) go up.
void TToolBar::GroupDown(TToolButton* button) {
    const int at = button->Index();
    auto inGroup = [](const TToolButton* b) { return b->style_ == tbsCheck && b->grouped_; };
    for (int step : {-1, 1}) {
        for (int i = at + step; i >= 0 && i < ButtonCount() && inGroup(buttons_[i]); i += step) {
            TToolButton* other = buttons_[i];
            if (other->down_) {
                other->down_ = false;
                UpdateButtonState(other);
            }
        }
    }
}

void TToolBar::AdjustSize() {
    HWND h = HandleIfAllocated();
    if (!h || !autoSize_ || Align() == alLeft || Align() == alRight || Align() == alClient) return;
    int bottom = kButtonHeight;
    int top = 0;
    bool first = true;
    for (int i = 0; i < ButtonCount(); ++i) {
        RECT r{};
        if (!SendMessageA(h, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r))) continue;
        if (first) top = r.top;
        first = false;
        bottom = std::max<int>(bottom, r.bottom);
    }
    const int height = bottom + top;
    if (height != Height()) SetHeight(height);
}

TToolButton* TToolBar::ButtonById(UINT_PTR id) const {
    if (id == 0 || id > buttons_.size()) return nullptr;
    return buttons_[id - 1];
}

TToolButton* TToolBar::ButtonAt(POINT p) const {
    HWND h = HandleIfAllocated();
    if (!h) return nullptr;
    for (int i = 0; i < ButtonCount(); ++i) {
        if (buttons_[i]->style_ == tbsSeparator) continue;
        RECT r{};
        if (SendMessageA(h, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)) && PtInRect(&r, p))
            return buttons_[i];
    }
    return nullptr;
}

void TToolBar::ShowButtonMenu(TToolButton* button, POINT screen) {
    TPopupMenu* menu = button->dropdownMenu_;
    if (!menu || dropping_) return;  // one menu at a time
    struct Dropping {
        bool& flag;
        ~Dropping() { flag = false; }
    } guard{dropping_};
    dropping_ = true;
    menu->SetPopupComponent(button);
    menu->Popup(screen.x, screen.y);
}

void TToolBar::DropDownButton(TToolButton* button) {
    HWND h = Handle();
    RECT r = button->BoundsRect();
    POINT at{r.left, r.bottom};
    ::ClientToScreen(h, &at);
    // Drawn pressed while its menu is open, then as its Down says.
    SendMessageA(h, TB_PRESSBUTTON, CommandId(button->Index()), MAKELPARAM(TRUE, 0));
    UpdateWindow(h);
    struct Release {
        TToolBar* bar;
        TToolButton* button;
        ~Release() {
            if (button->bar_ == bar) bar->UpdateButtonState(button);
        }
    } release{this, button};
    ShowButtonMenu(button, at);
}

bool TToolBar::HandleTooltipText(TMessage& m) {
    auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
    if (hdr->code != TTN_GETDISPINFOA && hdr->code != TTN_GETDISPINFOW) return false;
    TToolButton* b = ButtonById(hdr->idFrom);
    tipText_ = b && ShowHint() ? b->hint_ : std::string();
    if (hdr->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(m.LParam);
        info->lpszText = tipText_.data();
        info->hinst = nullptr;
    } else {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(m.LParam);
        const int n = MultiByteToWideChar(CP_ACP, 0, tipText_.c_str(), -1, nullptr, 0);
        tipWide_.assign(std::max(n, 1), L'\0');
        if (n > 0) MultiByteToWideChar(CP_ACP, 0, tipText_.c_str(), -1, tipWide_.data(), n);
        info->lpszText = tipWide_.data();
        info->hinst = nullptr;
    }
    m.Result = 0;
    return true;
}

void TToolBar::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_NOTIFY:
        // The bar's own tooltip asks the bar for its texts.
        if (HandleTooltipText(m)) return;
        break;
    case CN_COMMAND: {
        TToolButton* b = ButtonById(LOWORD(m.WParam));
        if (!b) break;
        if (b->style_ == tbsCheck) {
            const bool down = SendMessageA(HandleIfAllocated(), TB_ISBUTTONCHECKED, LOWORD(m.WParam), 0) != 0;
            if (down && b->grouped_) GroupDown(b);
            b->down_ = down;
        }
        m.Result = 0;
        b->Click();
        return;
    }
    case CN_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
        if (hdr->code == NM_TOOLTIPSCREATED) {
            // Hints show their "&" as they are.
            HWND tip = reinterpret_cast<NMTOOLTIPSCREATED*>(m.LParam)->hwndToolTips;
            if (tip) SetWindowLongPtrA(tip, GWL_STYLE, GetWindowLongPtrA(tip, GWL_STYLE) | TTS_NOPREFIX);
            m.Result = 0;
            return;
        }
        if (hdr->code == TBN_DROPDOWN) {
            auto* tb = reinterpret_cast<NMTOOLBARA*>(m.LParam);
            if (TToolButton* b = ButtonById(tb->iItem)) {
                RECT r = b->BoundsRect();
                POINT at{r.left, r.bottom};
                ::ClientToScreen(HandleIfAllocated(), &at);
                ShowButtonMenu(b, at);
            }
            m.Result = TBDDRET_DEFAULT;
            return;
        }
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        TToolButton* b = ButtonAt(p);
        if (b && b->MenuOnPress()) {
            // The menu takes the press; the control never sees it, so no click follows.
            DropDownButton(b);
            m.Result = 0;
            return;
        }
        break;
    }
    case WM_RBUTTONUP: {
        POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        TToolButton* b = ButtonAt(p);
        if (b && b->dropdownMenu_) {
            POINT screen = p;
            ::ClientToScreen(HandleIfAllocated(), &screen);
            ShowButtonMenu(b, screen);
            m.Result = 0;
            return;
        }
        break;
    }
    default:
        break;
    }
    TWinControl::WndProc(m);
}
