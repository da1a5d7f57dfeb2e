#include "Controls.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <windowsx.h>

#include "Application.h"
#include "Forms.h"
#include "Menus.h"

namespace {

// The object behind each of our windows. Held here rather than in a window
// property: under Wine every property read is a trip to the server, and the
// look-up runs for every message.
class ControlRegistry {
public:
    void Set(HWND h, TWinControl* c) {
        const std::lock_guard lock(mutex_);
        map_[h] = c;
    }
    void Remove(HWND h) {
        const std::lock_guard lock(mutex_);
        map_.erase(h);
    }
    TWinControl* Find(HWND h) {
        const std::lock_guard lock(mutex_);
        const auto it = map_.find(h);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::mutex mutex_;
    std::unordered_map<HWND, TWinControl*> map_;
};

ControlRegistry& Registry() {
    static ControlRegistry registry;
    return registry;
}
// The object whose window CreateWindowExA is making: messages arrive before
// CreateWindowExA returns (WM_GETMINMAXINFO even before WM_NCCREATE).
thread_local TWinControl* creatingControl = nullptr;
UINT nextChildId = 1000;

TShiftState MouseShiftState(WPARAM keys) {
    TShiftState s = 0;
    if (keys & MK_SHIFT) s |= ssShift;
    if (keys & MK_CONTROL) s |= ssCtrl;
    if (keys & MK_LBUTTON) s |= ssLeft;
    if (keys & MK_RBUTTON) s |= ssRight;
    if (keys & MK_MBUTTON) s |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    return s;
}

bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MBUTTONDBLCLK; }

void RegisterOwnClass(const TCreateParams& p) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExA(inst, p.WinClassName.c_str(), &existing)) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = p.WindowClassStyle;
    wc.lpfnWndProc = ControlWndProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = p.WinClassName.c_str();
    if (!RegisterClassExA(&wc)) throw Exception("ウィンドウクラスを登録できません: " + p.WinClassName);
}

}  // namespace

TShiftState KeyboardShiftState() {
    TShiftState s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    return s;
}

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {
    font_.OnChange = [this] {
        parentFont_ = false;
        FontChanged();
    };
}

TControl::~TControl() {
    if (parent_) parent_->RemoveControl(this);
}

void TControl::BeforeDestruction() {
    BeginDestroy();
    if (TForm* form = ParentForm(); form && form != this) form->RemoveHint(this);
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        parent_->RemoveControl(this);
        parent_ = nullptr;
    }
    if (parent) {
        parent_ = parent;
        parent->InsertControl(this);
    }
}

TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    ApplyBounds();
    if (align_ != alNone) RequestAlign();
}

void TControl::ApplyBounds() {
    if (parent_ && parent_->HandleAllocated()) {
        InvalidateRect(parent_->HandleIfAllocated(), nullptr, TRUE);
        if (TForm* form = ParentForm(); form && !hint_.empty()) form->UpdateHint(this);
    }
}

void TControl::RequestAlign() {
    if (parent_) parent_->Realign();
}

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    RequestAlign();
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Invalidate();
    if (parent_ && parent_->HandleAllocated()) InvalidateRect(parent_->HandleIfAllocated(), nullptr, TRUE);
    if (align_ != alNone) RequestAlign();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Invalidate();
}

void TControl::SetCaption(const std::string& caption) {
    caption_ = caption;
    Invalidate();
}

void TControl::SetParentFont(bool parentFont) {
    if (parentFont == parentFont_) return;
    parentFont_ = parentFont;
    FontChanged();
}

HFONT TControl::FontHandle() const {
    if (parentFont_ && parent_) return parent_->FontHandle();
    return font_.Handle();
}

void TControl::FontChanged() { Invalidate(); }

void TControl::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Invalidate();
}

void TControl::SetHint(const std::string& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    if (TForm* form = ParentForm(); form && form != this) form->UpdateHint(this);
}

void TControl::SetShowHint(bool show) {
    if (show == showHint_) return;
    showHint_ = show;
    if (TForm* form = ParentForm(); form && form != this) form->UpdateHint(this);
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = menu;
    if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

POINT TControl::ClientToScreen(POINT p) const {
    if (IsWindowed()) {
        HWND h = static_cast<const TWinControl*>(this)->HandleIfAllocated();
        if (h) ::ClientToScreen(h, &p);
        return p;
    }
    POINT q{p.x + left_, p.y + top_};
    return parent_ ? parent_->ClientToScreen(q) : q;
}

void TControl::Invalidate() {
    if (parent_ && parent_->HandleAllocated()) {
        RECT r = BoundsRect();
        InvalidateRect(parent_->HandleIfAllocated(), &r, TRUE);
    }
}

bool TControl::ShowContextMenu(POINT screen) {
    if (!popupMenu_) return false;
    popupMenu_->SetPopupComponent(this);
    popupMenu_->Popup(screen.x, screen.y);
    return true;
}

void TControl::MouseMessage(UINT msg, WPARAM wParam, POINT p) {
    TShiftState shift = MouseShiftState(wParam);
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            TMouseButton b = msg == WM_LBUTTONDOWN ? mbLeft : msg == WM_RBUTTONDOWN ? mbRight : mbMiddle;
            if (b == mbLeft) clicked_ = true;
            if (OnMouseDown) OnMouseDown(this, b, shift, p.x, p.y);
            break;
        }
        case WM_LBUTTONDBLCLK:
            clicked_ = false;
            DblClick();
            if (OnMouseDown) OnMouseDown(this, mbLeft, shift | ssDouble, p.x, p.y);
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            TMouseButton b = msg == WM_LBUTTONUP ? mbLeft : msg == WM_RBUTTONUP ? mbRight : mbMiddle;
            bool click = b == mbLeft && clicked_ && p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_;
            if (b == mbLeft) clicked_ = false;
            if (OnMouseUp) OnMouseUp(this, b, shift, p.x, p.y);
            if (click) Click();
            break;
        }
        case WM_MOUSEMOVE:
            if (OnMouseMove) OnMouseMove(this, shift, p.x, p.y);
            break;
    }
}

// ------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // Only when destroyed without BeforeDestruction: the window must not keep
    // pointing at a dead object.
    if (handle_) {
        Registry().Remove(handle_);
        if (defWndProc_) SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(defWndProc_));
        DestroyWindow(handle_);
    }
    if (brush_) DeleteObject(brush_);
}

void TWinControl::BeforeDestruction() {
    BeginDestroy();
    if (TForm* form = ParentForm(); form && form != this) form->RemoveHint(this);
    for (TControl* c : controls_) c->parent_ = nullptr;  // their windows go with ours
    controls_.clear();
    DestroyHandle();
    SetParent(nullptr);
}

TWinControl* TWinControl::FromHandle(HWND hwnd) {
    return hwnd ? Registry().Find(hwnd) : nullptr;
}

HWND TWinControl::Handle() {
    if (!handle_) {
        if (Parent()) Parent()->HandleNeeded();  // creates its children, this one too
        if (!handle_) CreateWnd();
    }
    return handle_;
}

void TWinControl::CreateParams(TCreateParams& p) {
    p.Caption = Caption();
    p.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (Visible()) p.Style |= WS_VISIBLE;
    if (tabStop_) p.Style |= WS_TABSTOP;
    if (!Enabled()) p.Style |= WS_DISABLED;
    p.X = left_;
    p.Y = top_;
    p.Width = width_;
    p.Height = height_;
    p.WndParent = Parent() ? Parent()->Handle() : nullptr;
    p.WinClassName = ClassName();
    p.Menu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nextChildId++));
}

void TWinControl::CreateWnd() {
    TCreateParams p;
    CreateParams(p);
    if (p.WndParent == nullptr && (p.Style & WS_CHILD))
        throw EInvalidOperation("コントロールに親ウィンドウがありません: " + Name());
    HINSTANCE inst = GetModuleHandleA(nullptr);
    HMENU menuOrId = p.Menu;
    if (p.SystemClass) {
        ownClass_ = false;
        HWND h = CreateWindowExA(p.ExStyle, p.SystemClass, p.Caption.c_str(), p.Style, p.X, p.Y, p.Width, p.Height,
                                 p.WndParent, menuOrId, inst, nullptr);
        if (!h) throw Exception("ウィンドウを作成できません: " + Name());
        handle_ = h;
        Registry().Set(h, this);
        defWndProc_ =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlWndProc)));
    } else {
        ownClass_ = true;
        RegisterOwnClass(p);
        creatingControl = this;
        HWND h = CreateWindowExA(p.ExStyle, p.WinClassName.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y, p.Width,
                                 p.Height, p.WndParent, menuOrId, inst, nullptr);
        creatingControl = nullptr;
        if (!h) throw Exception("ウィンドウを作成できません: " + Name());
        handle_ = h;
    }
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
    CreateWindowHandle(p);
    CreateChildHandles();
    Realign();
    if (TForm* form = ParentForm(); form && form != this && !Hint().empty()) form->UpdateHint(this);
}

void TWinControl::CreateWindowHandle(const TCreateParams&) {}

void TWinControl::CreateChildHandles() {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        TControl* c = controls_[i];
        if (c->IsWindowed()) {
            auto* w = static_cast<TWinControl*>(c);
            if (!w->handle_) w->CreateWnd();
        } else if (!c->Hint().empty()) {
            if (TForm* form = ParentForm()) form->UpdateHint(c);
        }
    }
}

void TWinControl::DestroyHandle() {
    if (handle_) DestroyWindow(handle_);  // WM_NCDESTROY clears handle_
    handle_ = nullptr;
}

LRESULT TWinControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
    if (handle_) {
        if (control->IsWindowed()) {
            auto* w = static_cast<TWinControl*>(control);
            if (w->handle_)
                ::SetParent(w->handle_, handle_);
            else
                w->CreateWnd();
        } else {
            control->Invalidate();
        }
    }
    if (control->Align() != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    if (handle_ && !control->IsWindowed()) InvalidateRect(handle_, nullptr, TRUE);
    if (control->Align() != alNone) Realign();
}

RECT TWinControl::ClientRect() {
    RECT r{0, 0, width_, height_};
    if (handle_) GetClientRect(handle_, &r);
    return r;
}

int TWinControl::ClientWidth() {
    RECT r = ClientRect();
    return r.right - r.left;
}

int TWinControl::ClientHeight() {
    RECT r = ClientRect();
    return r.bottom - r.top;
}

void TWinControl::Realign() {
    if (!handle_ || Destroying()) return;
    RECT area = ClientRect();
    // Top first, then bottom, left, right; the client control takes the rest.
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : controls_) {
            if (c->Align() != pass || !c->Visible()) continue;
            int l = area.left, t = area.top, w = area.right - area.left, h = area.bottom - area.top;
            switch (pass) {
                case alTop:
                    h = c->Height();
                    area.top += h;
                    break;
                case alBottom:
                    h = c->Height();
                    t = area.bottom - h;
                    area.bottom -= h;
                    break;
                case alLeft:
                    w = c->Width();
                    area.left += w;
                    break;
                case alRight:
                    w = c->Width();
                    l = area.right - w;
                    area.right -= w;
                    break;
                default:
                    break;
            }
            c->left_ = l;
            c->top_ = t;
            c->width_ = std::max(w, 0);
            c->height_ = std::max(h, 0);
            if (c->IsWindowed()) {
                auto* wc = static_cast<TWinControl*>(c);
                if (wc->handle_)
                    SetWindowPos(wc->handle_, nullptr, c->left_, c->top_, c->width_, c->height_,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
            } else {
                c->ApplyBounds();
            }
        }
    }
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (handle_) SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (Align() != alNone) RequestAlign();
}

void TWinControl::SetVisible(bool visible) {
    if (visible == Visible()) return;
    TControl::SetVisible(visible);
    if (handle_) ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::SetEnabled(bool enabled) {
    if (enabled == Enabled()) return;
    TControl::SetEnabled(enabled);
    if (handle_) EnableWindow(handle_, enabled);
}

void TWinControl::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    if (handle_) SetWindowTextA(handle_, caption.c_str());
}

void TWinControl::SetTabStop(bool tabStop) {
    tabStop_ = tabStop;
    if (handle_) {
        LONG_PTR style = GetWindowLongPtrA(handle_, GWL_STYLE);
        style = tabStop ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
        SetWindowLongPtrA(handle_, GWL_STYLE, style);
    }
}

void TWinControl::SetFocus() { ::SetFocus(Handle()); }

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

void TWinControl::Invalidate() {
    if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::Update() {
    if (handle_) UpdateWindow(handle_);
}

void TWinControl::FontChanged() {
    if (handle_) SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
    for (TControl* c : controls_)
        if (c->ParentFont()) c->FontChanged();
}

void TWinControl::DoKeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::PaintWindow(HDC) {}

void TWinControl::PaintControls(HDC dc) {
    for (TControl* c : controls_) {
        if (c->IsWindowed() || !c->Visible()) continue;
        int saved = SaveDC(dc);
        IntersectClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
        SetViewportOrgEx(dc, c->Left(), c->Top(), nullptr);
        c->Paint(dc);
        RestoreDC(dc, saved);
    }
}

TControl* TWinControl::ControlAtPos(POINT p) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (c->IsWindowed() || !c->Visible()) continue;
        RECT r = c->BoundsRect();
        if (PtInRect(&r, p)) return c;
    }
    return nullptr;
}

void TWinControl::EraseBackground(TMessage& m) {
    TColor color = Color();
    if (!brush_ || brushColor_ != color) {
        if (brush_) DeleteObject(brush_);
        brush_ = CreateSolidBrush(ColorToRGB(color));
        brushColor_ = color;
    }
    RECT r;
    GetClientRect(handle_, &r);
    FillRect(reinterpret_cast<HDC>(m.WParam), &r, brush_);
    m.Result = 1;
}

void TWinControl::HandleMouse(TMessage& m) {
    POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    if (ownClass_ && m.Msg != WM_MOUSEWHEEL) {
        if (TControl* c = ControlAtPos(p); c && c->Enabled()) {
            c->MouseMessage(m.Msg, m.WParam, POINT{p.x - c->Left(), p.y - c->Top()});
            DefaultHandler(m);  // keeps WM_CONTEXTMENU after a right click
            return;
        }
        if (m.Msg == WM_LBUTTONDOWN) SetCapture(handle_);
        if (m.Msg == WM_LBUTTONUP && GetCapture() == handle_) ReleaseCapture();
        MouseMessage(m.Msg, m.WParam, p);
    } else if (m.Msg != WM_LBUTTONUP && m.Msg != WM_LBUTTONDBLCLK) {
        // A system class reports its clicks through notifications: only the events here.
        MouseMessage(m.Msg, m.WParam, p);
        clicked_ = false;
    } else if (m.Msg == WM_LBUTTONUP && OnMouseUp) {
        OnMouseUp(this, mbLeft, 0, p.x, p.y);
    }
    DefaultHandler(m);
}

bool TWinControl::ReflectToChild(TMessage& m) {
    HWND child = nullptr;
    switch (m.Msg) {
        case WM_COMMAND:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX:
            child = reinterpret_cast<HWND>(m.LParam);
            break;
        case WM_NOTIFY:
            child = reinterpret_cast<NMHDR*>(m.LParam)->hwndFrom;
            break;
        case WM_DRAWITEM: {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
            if (dis->CtlType != ODT_MENU) child = dis->hwndItem;
            break;
        }
    }
    TWinControl* target = FromHandle(child);
    if (!target || target == this) return false;
    m.Result = target->Perform(CN_BASE + m.Msg, m.WParam, m.LParam);
    return true;
}

void TWinControl::DefaultHandler(TMessage& m) {
    if (m.Msg >= CN_BASE && m.Msg < CN_BASE + 0x400) {
        // Nobody handled a reflected notification: what the parent would have done.
        UINT original = m.Msg - CN_BASE;
        bool color = original >= WM_CTLCOLORMSGBOX && original <= WM_CTLCOLORSTATIC;
        m.Result = color && Parent() ? DefWindowProcA(Parent()->HandleIfAllocated(), original, m.WParam, m.LParam) : 0;
        return;
    }
    if (defWndProc_)
        m.Result = CallWindowProcA(defWndProc_, handle_, m.Msg, m.WParam, m.LParam);
    else
        m.Result = DefWindowProcA(handle_, m.Msg, m.WParam, m.LParam);
}

void TWinControl::WndProc(TMessage& m) {
    switch (m.Msg) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_DRAWITEM:
            if (m.Msg == WM_COMMAND && m.LParam == 0) break;  // menus and accelerators: the form's business
            if (ReflectToChild(m)) return;
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX:
            if (ReflectToChild(m)) return;
            break;
        case WM_SIZE:
            DefaultHandler(m);
            Realign();
            return;
        case WM_WINDOWPOSCHANGED: {
            if (!IsIconic(handle_)) {
                RECT r;
                GetWindowRect(handle_, &r);
                if (HWND parent = GetParent(handle_); parent && (GetWindowLongPtrA(handle_, GWL_STYLE) & WS_CHILD))
                    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
                left_ = r.left;
                top_ = r.top;
                width_ = r.right - r.left;
                height_ = r.bottom - r.top;
            }
            DefaultHandler(m);
            return;
        }
        case WM_ERASEBKGND:
            if (ownClass_) {
                EraseBackground(m);
                return;
            }
            break;
        case WM_PAINT:
            if (ownClass_) {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(handle_, &ps);
                PaintWindow(dc);
                PaintControls(dc);
                EndPaint(handle_, &ps);
                return;
            }
            break;
        case WM_CONTEXTMENU: {
            POINT screen{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
            if (m.LParam == -1) {
                screen = POINT{0, 0};
                ::ClientToScreen(handle_, &screen);
            }
            POINT client = screen;
            ScreenToClient(handle_, &client);
            if (TControl* c = ControlAtPos(client); c && c->ShowContextMenu(screen)) return;
            if (ShowContextMenu(screen)) return;
            break;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            WORD key = static_cast<WORD>(m.WParam);
            DoKeyDown(key, KeyboardShiftState());
            if (key == 0) return;
            break;
        }
        default:
            if (IsMouseMessage(m.Msg)) {
                HandleMouse(m);
                return;
            }
            break;
    }
    DefaultHandler(m);
}

LRESULT CALLBACK ControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWinControl* c = TWinControl::FromHandle(hwnd);
    if (!c && creatingControl) {
        c = creatingControl;
        creatingControl = nullptr;
        c->handle_ = hwnd;
        Registry().Set(hwnd, c);
    }
    if (!c) return DefWindowProcA(hwnd, msg, wParam, lParam);
    TMessage m{msg, wParam, lParam, 0};
    try {
        c->WndProc(m);
    } catch (...) {
        HandleCallbackException(c);
    }
    // `c` may be gone now (a form freed by its own message) unless the window is ending.
    if (msg == WM_NCDESTROY) {
        Registry().Remove(hwnd);
        if (c->handle_ == hwnd) c->handle_ = nullptr;
    }
    return m.Result;
}
