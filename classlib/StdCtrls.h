// Dialog controls over the standard system controls:
//   TEdit      one-line "EDIT": Text, SelStart/SelLength/SelText, ReadOnly, OnChange
//   TButton    push button: Default (Enter) and Cancel (Esc) of its form, ModalResult
//              (a click sets the form's ModalResult, then fires OnClick)
//   TCheckBox  "BUTTON" check box: Checked (setting it to a new value fires OnClick, as a click does)
//   TComboBox  drop-down list with fixed items (no typing): Items, ItemIndex (-1 none), OnChange
//              (only the user's choice fires it)
//   TGroupBox  an etched frame with its caption; a container for the controls of its group
// Labels are TLabel (classlib/Labels.h). The controls are tab stops, except the group box.
//
//   TButton* ok = Create<TButton>(form);
//   ok->SetParent(form); ok->SetBounds(180, 352, 75, 25); ok->SetCaption("OK");
//   ok->SetDefault(true); ok->OnClick = Bind(this, &TMyForm::Button_OKClick);
//   TComboBox* c = Create<TComboBox>(form);
//   c->SetParent(group); c->SetItems({"切り取り", "コピー"}); c->SetItemIndex(0);
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/Forms.h"

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    ~TEdit() override;

    std::string Text() const;  // what the window shows now
    void SetText(const std::string& text) { SetCaption(text); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // Positions as the edit control counts them.
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int start);
    void SetSelLength(int length);
    std::string SelText() const;
    // Replaces the selection, or inserts at the caret when nothing is selected.
    void SetSelText(const std::string& text);

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;

private:
    bool readOnly_ = false;
    HBRUSH brush_ = nullptr;
    TColor brushColor_ = clNone;
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);

    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel);
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    void SetParent(TWinControl* parent) override;
    void Click() override;

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;

private:
    void TellForm();

    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);

    bool Checked() const;
    void SetChecked(bool checked);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowHandle(const TCreateParams& params) override;
    void WndProc(TMessage& message) override;

private:
    bool checked_ = false;
};

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner);

    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);  // the selection goes
    int ItemIndex() const;
    // An index out of range selects nothing.
    void SetItemIndex(int index);
    // Height of the closed box is Height(); the list drops this far below it.
    int DropDownHeight() const { return dropDownHeight_; }
    void SetBounds(int left, int top, int width, int height) override;

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowHandle(const TCreateParams& params) override;
    void WndProc(TMessage& message) override;

private:
    void FillItems();

    std::vector<std::string> items_;
    int itemIndex_ = -1;
    int dropDownHeight_ = 160;
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
    void SetCaption(const std::string& caption) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void PaintWindow(HDC dc) override;
};
