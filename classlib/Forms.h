// Forms: top-level windows owned by the application window. The window class
// is the form's C++ class name ("TPlZorveMain"). A form class creates its
// components in its constructor (owner: the form); Loaded runs for each of them
// and then OnCreate, once the whole object exists.
//
//   class TMyForm : public TForm {
//   public:
//     explicit TMyForm(TComponent* owner) : TForm(owner) {
//       OnCreate = Bind(this, &TMyForm::FormCreate);
//       ...components...
//     }
//   protected:
//     void CreateParams(TCreateParams& p) override { TForm::CreateParams(p); ... }
//     void WndProc(TMessage& m) override {        // message handlers by number
//       if (m.Msg == WM_ENDSESSION) { ...; return; }
//       TForm::WndProc(m);                        // inherited
//     }
//   };
#pragma once

#include <windows.h>

#include <map>

#include "classlib/Controls.h"

class TMainMenu;

enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum TPosition { poDesigned, poScreenCenter };
enum TFormStyle { fsNormal, fsStayOnTop };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = IDOK;
constexpr TModalResult mrCancel = IDCANCEL;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    // Sizes the window so that its client area gets these dimensions.
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    void SetVisible(bool visible) override;
    void Show();  // visible and brought to the front
    void Close();
    // Runs a nested loop with the other windows of the program disabled until
    // ModalResult is set (Close sets mrCancel); OnClose runs once at the end.
    TModalResult ShowModal();
    bool Modal() const { return modal_; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    // Destroys the form once the message being handled is done.
    void Release();

    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    // Enter clicks the default button, Esc the cancel button.
    void SetDefaultButton(TControl* button) { defaultButton_ = button; }
    void SetCancelButton(TControl* button) { cancelButton_ = button; }
    TControl* DefaultButton() const { return defaultButton_; }
    TControl* CancelButton() const { return cancelButton_; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;

    // Tooltips of the form's controls (one tooltip window per form; "&" shows as is).
    void UpdateHint(TControl* control);
    void RemoveHint(TControl* control);
    HWND TooltipHandle() const { return tooltip_; }

    // Called by the message loop for a key press in this form's windows.
    bool DialogKey(const MSG& msg);
    void ApplicationIconChanged();

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowHandle(const TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual void DoClose(TCloseAction& action);

private:
    void CloseModal();
    bool RestoreFocus();
    void ApplyClientSize();

    TBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    TFormStyle formStyle_ = fsNormal;
    TWindowState windowState_ = wsNormal;
    TMainMenu* menu_ = nullptr;
    int clientWidth_ = -1, clientHeight_ = -1;
    bool modal_ = false;
    TModalResult modalResult_ = mrNone;
    TWinControl* activeControl_ = nullptr;
    HWND savedFocus_ = nullptr;
    TControl* defaultButton_ = nullptr;
    TControl* cancelButton_ = nullptr;
    HWND tooltip_ = nullptr;
    std::map<TControl*, std::pair<HWND, UINT_PTR>> hintTools_;  // tool of each control
};
