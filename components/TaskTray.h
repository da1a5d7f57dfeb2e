// TTaskTray: one icon with a tooltip in the notification area, its mouse
// activity reported as component events. TNotifyWindow, a zero-size child of
// the first shown tray component's owner, receives the shell's callbacks for
// every tray component of the process and hands each to the component of its
// icon id.
//
//   TaskTray1 = Create<TTaskTray>(form);     // the owner must be a window control
//   TaskTray1->SetTipString("Pellam Zorve");
//   TaskTray1->SetIcon(&icon);               // copied
//   TaskTray1->OnMouseDown = ...;
//   TaskTray1->SetRegistered(true);          // shows it
//
// Refusals are EInvalidOperation with the messages the user sees.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>

#include "classlib/Controls.h"
#include "classlib/Graphics.h"
#include "classlib/Menus.h"

// The shell's callback message of every tray icon.
constexpr UINT WM_TASKTRAY = WM_USER + 102;

// The record's size of the first shell version: the tip holds 63 bytes.
constexpr DWORD kTrayRecordSize = 88;
constexpr std::size_t kTrayTipBytes = 63;

using TButtonDblClick = std::function<void(TObject* Seft, TMouseButton Button)>;

// The one call into the shell, replaceable so that tests can watch every
// record the shell gets (they pass it on to the real function).
using TShellNotifyIconProc = BOOL(WINAPI*)(DWORD message, PNOTIFYICONDATAA data);
extern TShellNotifyIconProc ShellNotifyIconProc;

class TTaskTray;

class TNotifyWindow : public TWinControl {
public:
    explicit TNotifyWindow(TComponent* owner);

protected:
    void WndProc(TMessage& message) override;

private:
    void WMTaskTray(TMessage& message);
};

// Live components: the decimal IconID with the component as object, in the
// order the components were created.
extern TStringList TrayIconIDList;
// Made when the first icon is shown; cleared when its owner destroys it.
extern TNotifyWindow* TrayNotifyWindow;
// On while one callback message is being handled: nested ones are dropped.
extern bool TrayEventBusy;

class TTaskTray : public TComponent {
public:
    explicit TTaskTray(TComponent* owner);
    ~TTaskTray() override;
    void Loaded() override;

    TPopupMenu* PopupMenuL() const { return popupMenuL_; }
    void SetPopupMenuL(TPopupMenu* menu);
    TPopupMenu* PopupMenuR() const { return popupMenuR_; }
    void SetPopupMenuR(TPopupMenu* menu);
    const std::string& TipString() const { return tip_; }
    void SetTipString(const std::string& tip);
    // The component's own copy.
    const TIcon& Icon() const { return *icon_; }
    // Copies the image of `icon`; nullptr empties the icon and removes it from the tray.
    void SetIcon(const TIcon* icon);
    int IconID() const { return id_; }
    void SetIconID(int id);
    bool Registered() const { return registered_; }
    void SetRegistered(bool registered);

    TButtonDblClick OnDblClick;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

    // The shell holds the icon now.
    bool IconAdded() const { return iconAdded_; }
    // The record as the last call passed it.
    const NOTIFYICONDATAA& NotifyData() const { return *notifyData_; }

    virtual void DeleteTrayIcon();
    virtual void UpdateTrayIcon();
    virtual void DblClick(TMouseButton button);
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void IconChanged();
    int RegistryIndex() const;

    std::string tip_;
    std::unique_ptr<TIcon> icon_;
    int id_ = 1;
    TPopupMenu* popupMenuL_ = nullptr;
    TPopupMenu* popupMenuR_ = nullptr;
    std::unique_ptr<NOTIFYICONDATAA> notifyData_;
    bool registered_ = false;
    bool iconAdded_ = false;
};

// The tip as the record holds it: at most 63 bytes, never half a two-byte character.
std::string TrayTipText(const std::string& tip);
