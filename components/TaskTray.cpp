#include "components/TaskTray.h"

#include <cstring>

#include "classlib/Application.h"
#include "classlib/Forms.h"

TShellNotifyIconProc ShellNotifyIconProc = Shell_NotifyIconA;
TStringList TrayIconIDList;
TNotifyWindow* TrayNotifyWindow = nullptr;
bool TrayEventBusy = false;

namespace {

const char kRefusedText[] = "タスクトレイに登録できません";

}  // namespace

std::string TrayTipText(const std::string& tip) {
    std::size_t end = 0;
    while (end < tip.size()) {
        const std::size_t step = IsDBCSLeadByte(static_cast<BYTE>(tip[end])) && end + 1 < tip.size() ? 2 : 1;
        if (end + step > kTrayTipBytes) break;
        end += step;
    }
    return tip.substr(0, end);
}

// ------------------------------------------------------------- TNotifyWindow

TNotifyWindow::TNotifyWindow(TComponent* owner) : TWinControl(owner) {}

void TNotifyWindow::WndProc(TMessage& m) {
    if (m.Msg == WM_TASKTRAY) {
        WMTaskTray(m);
        return;
    }
    TWinControl::WndProc(m);
}

void TNotifyWindow::WMTaskTray(TMessage& m) {
    POINT p{};
    GetCursorPos(&p);
    const int index = TrayIconIDList.IndexOf(IntToStr(static_cast<long long>(m.WParam)));
    if (index < 0) return;
    auto* tray = static_cast<TTaskTray*>(TrayIconIDList.Objects(index));
    if (TrayEventBusy) return;
    struct Busy {
        Busy() { TrayEventBusy = true; }
        ~Busy() { TrayEventBusy = false; }
    } busy;
    switch (m.LParam) {
        case WM_MOUSEMOVE:
            tray->MouseMove(p.x, p.y);
            break;
        case WM_LBUTTONDOWN:
            tray->MouseDown(mbLeft, ssLeft, p.x, p.y);
            break;
        case WM_LBUTTONUP:
            tray->MouseUp(mbLeft, ssLeft, p.x, p.y);
            break;
        case WM_LBUTTONDBLCLK:
            tray->DblClick(mbLeft);
            break;
        case WM_RBUTTONDOWN:
            tray->MouseDown(mbRight, ssRight, p.x, p.y);
            break;
        case WM_RBUTTONUP:
            tray->MouseUp(mbRight, ssRight, p.x, p.y);
            break;
        case WM_RBUTTONDBLCLK:
            tray->DblClick(mbRight);
            break;
        case WM_MBUTTONDOWN:
            tray->MouseDown(mbMiddle, ssMiddle, p.x, p.y);
            break;
        case WM_MBUTTONUP:
            tray->MouseUp(mbMiddle, ssMiddle, p.x, p.y);
            break;
        default:
            break;
    }
}

// ----------------------------------------------------------------- TTaskTray

TTaskTray::TTaskTray(TComponent* owner)
    : TComponent(owner), icon_(std::make_unique<TIcon>()), notifyData_(std::make_unique<NOTIFYICONDATAA>()) {
    const int count = TrayIconIDList.Count();
    id_ = count == 0 ? 1 : StrToIntDef(TrayIconIDList.Strings(count - 1), 0) + 1;
    TrayIconIDList.Add(IntToStr(id_), this);
    icon_->OnChange = [this] { IconChanged(); };
}

TTaskTray::~TTaskTray() {
    // No exception may leave here: the shell's answer to a delete is not looked at anyway.
    try {
        DeleteTrayIcon();
    } catch (...) {
    }
    // Its own entry, also when another component shares its id.
    if (const int index = RegistryIndex(); index >= 0) TrayIconIDList.Delete(index);
    icon_->OnChange = nullptr;
}

int TTaskTray::RegistryIndex() const {
    for (int i = 0; i < TrayIconIDList.Count(); ++i)
        if (TrayIconIDList.Objects(i) == this) return i;
    return -1;
}

void TTaskTray::Loaded() {
    UpdateTrayIcon();
    TComponent::Loaded();
}

void TTaskTray::IconChanged() { UpdateTrayIcon(); }

void TTaskTray::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    // Both, when one menu serves both buttons: a reference left behind would pop up a freed menu.
    if (component == popupMenuL_) popupMenuL_ = nullptr;
    if (component == popupMenuR_) popupMenuR_ = nullptr;
}

void TTaskTray::SetPopupMenuL(TPopupMenu* menu) {
    popupMenuL_ = menu;
    if (menu) menu->FreeNotification(this);
}

void TTaskTray::SetPopupMenuR(TPopupMenu* menu) {
    popupMenuR_ = menu;
    if (menu) menu->FreeNotification(this);
}

void TTaskTray::SetTipString(const std::string& tip) {
    if (tip == tip_) return;
    tip_ = tip;
    UpdateTrayIcon();
}

void TTaskTray::SetIcon(const TIcon* icon) {
    if (icon == icon_.get()) return;
    if (icon) {
        icon_->Assign(*icon);
        UpdateTrayIcon();
    } else {
        icon_->SetHandle(nullptr);
        DeleteTrayIcon();
    }
}

void TTaskTray::SetIconID(int id) {
    if (id < 1) throw EInvalidOperation("0以下は指定できません");
    if (id == id_) return;
    const std::string text = IntToStr(id);
    for (int i = 0; i < TrayIconIDList.Count(); ++i)
        if (TrayIconIDList.Strings(i) == text && TrayIconIDList.Objects(i) != this)
            throw EInvalidOperation("同じアイコン識別子が有ります");
    if (registered_) {
        DeleteTrayIcon();
        registered_ = true;
    }
    id_ = id;
    if (const int index = RegistryIndex(); index >= 0) TrayIconIDList.SetString(index, text);
    UpdateTrayIcon();
}

void TTaskTray::SetRegistered(bool registered) {
    if (registered == registered_) return;
    if (registered) {
        if (icon_->Empty()) throw EInvalidOperation("アイコンが指定されていません");
        registered_ = true;
        UpdateTrayIcon();
    } else {
        DeleteTrayIcon();
        registered_ = false;
    }
}

void TTaskTray::UpdateTrayIcon() {
    if (!registered_) return;
    if (!TrayNotifyWindow) {
        auto* parent = dynamic_cast<TWinControl*>(Owner());
        if (!parent) throw EInvalidOperation("タスクトレイの所有者がウィンドウではありません");
        TrayNotifyWindow = Create<TNotifyWindow>(parent);
        TrayNotifyWindow->BindField(TrayNotifyWindow);
        TrayNotifyWindow->SetParent(parent);
    }
    NOTIFYICONDATAA& d = *notifyData_;
    if (!iconAdded_) {
        d.cbSize = kTrayRecordSize;
        d.hWnd = TrayNotifyWindow->Handle();
        d.uCallbackMessage = WM_TASKTRAY;
    }
    d.uID = static_cast<UINT>(id_);
    d.uFlags = tip_.empty() ? (NIF_MESSAGE | NIF_ICON) : (NIF_MESSAGE | NIF_ICON | NIF_TIP);
    d.hIcon = icon_->Handle();
    const std::string tip = TrayTipText(tip_);
    std::memset(d.szTip, 0, kTrayTipBytes + 1);
    std::memcpy(d.szTip, tip.data(), tip.size());
    if (!ShellNotifyIconProc(iconAdded_ ? NIM_MODIFY : NIM_ADD, &d)) throw EInvalidOperation(kRefusedText);
    iconAdded_ = true;
}

void TTaskTray::DeleteTrayIcon() {
    if (iconAdded_) ShellNotifyIconProc(NIM_DELETE, notifyData_.get());
    iconAdded_ = false;
    registered_ = false;
}

void TTaskTray::DblClick(TMouseButton button) {
    if (OnDblClick) OnDblClick(this, button);
}

void TTaskTray::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (auto* form = dynamic_cast<TForm*>(Owner())) {
        SetForegroundWindow(form->Handle());
        if (Application) Application->ProcessMessages();
    }
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
    if (button == mbLeft && popupMenuL_)
        popupMenuL_->Popup(x, y);
    else if (button == mbRight && popupMenuR_)
        popupMenuR_->Popup(x, y);
}

void TTaskTray::MouseMove(int x, int y) {
    if (OnMouseMove) OnMouseMove(this, 0, x, y);
}

void TTaskTray::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}
