#include "Forms.h"

#include <commctrl.h>

#include <map>
#include <vector>

#include "Application.h"
#include "Menus.h"

namespace {

struct StyleSet {
    DWORD style;
    DWORD exStyle;
};

StyleSet BorderStyles(TBorderStyle border) {
    switch (border) {
        case bsNone:
            return {WS_POPUP, 0};
        case bsSingle:
            return {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0};
        case bsDialog:
            return {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, WS_EX_DLGMODALFRAME};
        case bsSizeable:
        default:
            return {WS_OVERLAPPEDWINDOW, 0};
    }
}

// The windows a modal form disables: the program's visible, enabled top-level
// windows except the form itself and the application window (the task-bar
// button still brings the program forward).
struct DisableContext {
    HWND modal;
    HWND app;
    std::vector<HWND> disabled;
};

BOOL CALLBACK DisableProc(HWND hwnd, LPARAM lParam) {
    auto* ctx = reinterpret_cast<DisableContext*>(lParam);
    if (hwnd != ctx->modal && hwnd != ctx->app && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
        EnableWindow(hwnd, FALSE);
        ctx->disabled.push_back(hwnd);
    }
    return TRUE;
}

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    SetVisibleFlag(false);
    left_ = 0;
    top_ = 0;
    width_ = 320;
    height_ = 240;
    if (Application) Application->RegisterForm(this);
}

TForm::~TForm() = default;

void TForm::AfterConstruction() {
    for (int i = 0; i < ComponentCount(); ++i) Components(i)->Loaded();
    Loaded();
    if (OnCreate) {
        try {
            OnCreate(this);
        } catch (...) {
            HandleCallbackException(this);
        }
    }
}

void TForm::BeforeDestruction() {
    BeginDestroy();
    if (OnDestroy) {
        try {
            OnDestroy(this);
        } catch (...) {
            HandleCallbackException(this);
        }
    }
    // The window and its children go first, in one call: the components then
    // leave without updating windows that are about to go (a tool bar would
    // lay out its buttons again for each button it loses, a page control its
    // tabs for each page).
    DestroyHandle();
    tooltip_ = nullptr;  // an owned window: gone with the form's window
    DestroyComponents();
    TWinControl::BeforeDestruction();
    if (Application) Application->UnregisterForm(this);
}

void TForm::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    StyleSet s = BorderStyles(borderStyle_);
    p.Style = s.style | WS_CLIPCHILDREN;
    p.ExStyle = s.exStyle | WS_EX_CONTROLPARENT | (formStyle_ == fsStayOnTop ? WS_EX_TOPMOST : 0);
    p.WndParent = Application ? Application->Handle() : nullptr;
    p.Menu = nullptr;
    p.WinClassName = ClassName();
    if (clientWidth_ >= 0 || clientHeight_ >= 0) {
        RECT r{0, 0, clientWidth_ >= 0 ? clientWidth_ : 0, clientHeight_ >= 0 ? clientHeight_ : 0};
        AdjustWindowRectEx(&r, p.Style, menu_ != nullptr, p.ExStyle);
        if (clientWidth_ >= 0) p.Width = width_ = r.right - r.left;
        if (clientHeight_ >= 0) p.Height = height_ = r.bottom - r.top;
    }
    if (position_ == poScreenCenter) {
        p.X = left_ = (GetSystemMetrics(SM_CXSCREEN) - p.Width) / 2;
        p.Y = top_ = (GetSystemMetrics(SM_CYSCREEN) - p.Height) / 2;
    }
}

void TForm::CreateWindowHandle(const TCreateParams&) {
    if (menu_) {
        menu_->SetWindow(this);
        ::SetMenu(HandleIfAllocated(), menu_->Handle());
    }
    ApplyClientSize();
    ApplicationIconChanged();
}

void TForm::ApplicationIconChanged() {
    HWND h = HandleIfAllocated();
    if (!h || !Application) return;
    HICON icon = Application->Icon().Handle();
    SendMessageA(h, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(h, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void TForm::ApplyClientSize() {
    HWND h = HandleIfAllocated();
    if (!h || (clientWidth_ < 0 && clientHeight_ < 0)) return;
    // Measured on the real window: a menu bar may take more than one line.
    RECT client, window;
    GetClientRect(h, &client);
    GetWindowRect(h, &window);
    int w = window.right - window.left, hgt = window.bottom - window.top;
    if (clientWidth_ >= 0) w += clientWidth_ - (client.right - client.left);
    if (clientHeight_ >= 0) hgt += clientHeight_ - (client.bottom - client.top);
    SetWindowPos(h, nullptr, 0, 0, w, hgt, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetClientWidth(int width) {
    clientWidth_ = width;
    if (HandleAllocated()) {
        ApplyClientSize();
        return;
    }
    StyleSet s = BorderStyles(borderStyle_);
    RECT r{0, 0, width, 0};
    AdjustWindowRectEx(&r, s.style, menu_ != nullptr, s.exStyle);
    width_ = r.right - r.left;
}

void TForm::SetClientHeight(int height) {
    clientHeight_ = height;
    if (HandleAllocated()) {
        ApplyClientSize();
        return;
    }
    StyleSet s = BorderStyles(borderStyle_);
    RECT r{0, 0, 0, height};
    AdjustWindowRectEx(&r, s.style, menu_ != nullptr, s.exStyle);
    height_ = r.bottom - r.top;
}

void TForm::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    if (HWND h = HandleIfAllocated()) {
        StyleSet s = BorderStyles(style);
        LONG_PTR keep = GetWindowLongPtrA(h, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED | WS_MAXIMIZE | WS_MINIMIZE);
        SetWindowLongPtrA(h, GWL_STYLE, s.style | WS_CLIPCHILDREN | keep);
        SetWindowPos(h, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void TForm::SetFormStyle(TFormStyle style) {
    formStyle_ = style;
    if (HWND h = HandleIfAllocated())
        SetWindowPos(h, style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TWindowState TForm::WindowState() const {
    HWND h = HandleIfAllocated();
    if (!h) return windowState_;
    if (IsIconic(h)) return wsMinimized;
    if (IsZoomed(h)) return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    windowState_ = state;
    HWND h = HandleIfAllocated();
    if (!h || !Visible()) return;
    ShowWindow(h, state == wsMaximized ? SW_MAXIMIZE : state == wsMinimized ? SW_MINIMIZE : SW_RESTORE);
}

void TForm::SetMenu(TMainMenu* menu) {
    if (menu == menu_) return;
    if (menu_) {
        menu_->RemoveFreeNotification(this);
        menu_->SetWindow(nullptr);
    }
    menu_ = menu;
    if (menu_) menu_->FreeNotification(this);
    if (HWND h = HandleIfAllocated()) {
        if (menu_) menu_->SetWindow(this);
        ::SetMenu(h, menu_ ? menu_->Handle() : nullptr);
        DrawMenuBar(h);
    }
}

void TForm::SetActiveControl(TWinControl* control) {
    if (activeControl_) activeControl_->RemoveFreeNotification(this);
    activeControl_ = control;
    if (control) {
        control->FreeNotification(this);
        if (HWND h = HandleIfAllocated(); h && GetActiveWindow() == h) control->SetFocus();
    }
}

void TForm::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == menu_) {
        menu_ = nullptr;
        if (HWND h = HandleIfAllocated()) {
            ::SetMenu(h, nullptr);
            DrawMenuBar(h);
        }
    }
    if (component == activeControl_) activeControl_ = nullptr;
    if (component == defaultButton_) defaultButton_ = nullptr;
    if (component == cancelButton_) cancelButton_ = nullptr;
}

void TForm::SetVisible(bool visible) {
    if (visible == Visible()) return;
    HWND h = Handle();
    if (visible) {
        if (OnShow) OnShow(this);
        SetVisibleFlag(true);
        if (Application) Application->UpdateVisible();
        ShowWindow(h, windowState_ == wsMaximized   ? SW_SHOWMAXIMIZED
                      : windowState_ == wsMinimized ? SW_SHOWMINIMIZED
                                                    : SW_SHOWNORMAL);
    } else {
        if (OnHide) OnHide(this);
        SetVisibleFlag(false);
        ShowWindow(h, SW_HIDE);
        if (Application) Application->UpdateVisible();
    }
}

void TForm::Show() {
    SetVisible(true);
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TForm::Close() {
    if (modal_) {
        modalResult_ = mrCancel;  // the modal loop runs OnClose
        return;
    }
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
        case caHide:
            Hide();
            break;
        case caMinimize:
            SetWindowState(wsMinimized);
            break;
        case caFree:
            Release();
            break;
        default:
            break;
    }
}

void TForm::CloseModal() {
    TCloseAction action = caHide;
    try {
        DoClose(action);
    } catch (...) {
        HandleCallbackException(this);
    }
    if (action == caNone)
        modalResult_ = mrNone;
    else if (action == caFree)
        Release();
}

TModalResult TForm::ShowModal() {
    if (modal_ || Visible()) throw EInvalidOperation("表示中のウィンドウはモーダルにできません");
    if (!Application) throw EInvalidOperation("アプリケーションオブジェクトがありません");
    if (HWND capture = GetCapture()) SendMessageA(capture, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    HWND previous = GetActiveWindow();
    DisableContext ctx{Handle(), Application->Handle(), {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableProc, reinterpret_cast<LPARAM>(&ctx));
    modal_ = true;
    modalResult_ = mrNone;
    auto restore = [&] {
        for (HWND w : ctx.disabled)
            if (IsWindow(w)) EnableWindow(w, TRUE);
        ctx.disabled.clear();
    };
    try {
        Show();
        // A result set before the loop (in OnShow) still goes through OnClose.
        do {
            Application->HandleMessage();
            if (Application->Terminated())
                modalResult_ = mrCancel;
            else if (modalResult_ != mrNone)
                CloseModal();
        } while (modalResult_ == mrNone);
    } catch (...) {
        restore();
        modal_ = false;
        throw;
    }
    TModalResult result = modalResult_;
    // Enable the others before hiding, so that activation goes back to them.
    restore();
    if (previous && IsWindow(previous) && previous != HandleIfAllocated()) SetActiveWindow(previous);
    modal_ = false;
    Hide();
    return result;
}

void TForm::Release() { PostMessageA(Handle(), CM_RELEASE, 0, 0); }

bool TForm::RestoreFocus() {
    HWND h = HandleIfAllocated();
    auto usable = [h](HWND w) { return w && IsWindow(w) && IsChild(h, w) && IsWindowVisible(w) && IsWindowEnabled(w); };
    HWND target = nullptr;
    if (usable(savedFocus_))
        target = savedFocus_;
    else if (activeControl_ && usable(activeControl_->HandleIfAllocated()))
        target = activeControl_->HandleIfAllocated();
    else if (HWND first = GetNextDlgTabItem(h, nullptr, FALSE); usable(first))
        target = first;  // the form's default focus: its first tab stop
    if (!target) return false;
    ::SetFocus(target);
    return true;
}

void TForm::UpdateHint(TControl* control) {
    HWND h = HandleIfAllocated();
    if (!h || !control) return;
    auto& tools = hintTools_;
    TOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    if (auto it = tools.find(control); it != tools.end() && tooltip_) {
        ti.hwnd = it->second.first;
        ti.uId = it->second.second;
        SendMessageA(tooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
        tools.erase(it);
    }
    if (control->Hint().empty() || !control->ShowHint() || !control->Visible()) return;
    if (control->IsWindowed()) {
        HWND ch = static_cast<TWinControl*>(control)->HandleIfAllocated();
        if (!ch) return;
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = h;
        ti.uId = reinterpret_cast<UINT_PTR>(ch);
    } else {
        HWND parent = control->Parent() ? control->Parent()->HandleIfAllocated() : nullptr;
        if (!parent) return;
        ti.uFlags = TTF_SUBCLASS;
        ti.hwnd = parent;
        ti.uId = reinterpret_cast<UINT_PTR>(control);
        ti.rect = control->BoundsRect();
    }
    if (!tooltip_) {
        tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, h, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        if (!tooltip_) return;
    }
    std::string text = control->Hint();
    ti.lpszText = text.data();
    if (SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti))) tools[control] = {ti.hwnd, ti.uId};
}

void TForm::RemoveHint(TControl* control) {
    auto it = hintTools_.find(control);
    if (it == hintTools_.end()) return;
    if (tooltip_) {
        TOOLINFOA ti{};
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        ti.hwnd = it->second.first;
        ti.uId = it->second.second;
        SendMessageA(tooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    hintTools_.erase(it);
}

bool TForm::DialogKey(const MSG& msg) {
    WPARAM vk = msg.wParam;
    if (vk != VK_TAB && vk != VK_RETURN && vk != VK_ESCAPE) return false;
    if (GetKeyState(VK_MENU) < 0) return false;
    HWND h = HandleIfAllocated();
    HWND focus = msg.hwnd;
    LRESULT code = SendMessageA(focus, WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(&msg));
    if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
    auto press = [this](TControl* c) {
        try {
            c->Click();
        } catch (...) {
            HandleCallbackException(this);
        }
        return true;
    };
    auto usable = [](TControl* c) { return c && c->Visible() && c->Enabled(); };
    switch (vk) {
        case VK_TAB: {
            if (GetKeyState(VK_CONTROL) < 0 || (code & DLGC_WANTTAB)) return false;
            HWND next = GetNextDlgTabItem(h, focus, GetKeyState(VK_SHIFT) < 0);
            if (!next || next == focus) return false;
            ::SetFocus(next);
            return true;
        }
        case VK_RETURN:
            if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
                TWinControl* button = FromHandle(focus);
                return button ? press(button) : false;
            }
            return usable(defaultButton_) ? press(defaultButton_) : false;
        case VK_ESCAPE:
            return usable(cancelButton_) ? press(cancelButton_) : false;
    }
    return false;
}

void TForm::WndProc(TMessage& m) {
    HWND h = HandleIfAllocated();
    switch (m.Msg) {
        case WM_COMMAND:
            if (m.LParam == 0 && HIWORD(m.WParam) == 0) {
                if (TMenuItem* item = FindMenuItemByCommand(LOWORD(m.WParam))) {
                    item->Click();
                    return;
                }
            }
            break;
        case WM_INITMENU:
            HideTooltips();  // the menu bar opens
            FlushMenuHandle(reinterpret_cast<HMENU>(m.WParam));
            break;
        case WM_INITMENUPOPUP:
            if (!HIWORD(m.LParam)) {
                MenuOpening(reinterpret_cast<HMENU>(m.WParam));
                return;
            }
            break;
        // The menu bar's and the window menu's loops; a pop-up menu's is
        // TPopupMenu::Popup's business.
        case WM_ENTERMENULOOP:
            if (!m.WParam) SuspendTooltips();
            break;
        case WM_EXITMENULOOP:
            if (!m.WParam) ResumeTooltips();
            break;
        case WM_MEASUREITEM:
            if (MeasureMenuPicture(*reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam))) {
                m.Result = TRUE;
                return;
            }
            break;
        case WM_DRAWITEM:
            if (DrawMenuPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam))) {
                m.Result = TRUE;
                return;
            }
            break;
        case WM_CLOSE:
            Close();
            return;
        case WM_SYSCOMMAND:
            // The main form minimises the whole application (its task-bar button).
            if ((m.WParam & 0xFFF0) == SC_MINIMIZE && Application && Application->MainForm() == this) {
                Application->Minimize();
                return;
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(m.WParam) == WA_INACTIVE) {
                HWND f = GetFocus();
                if (f && IsChild(h, f)) savedFocus_ = f;
            } else if (!HIWORD(m.WParam) && RestoreFocus()) {
                return;
            }
            break;
        case WM_DESTROY:
            if (menu_) ::SetMenu(h, nullptr);  // the menu is ours to destroy, not the window's
            break;
        case CM_RELEASE:
            if (Owner()) Free();
            return;
    }
    TWinControl::WndProc(m);
}
