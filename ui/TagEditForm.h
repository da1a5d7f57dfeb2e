// The user-tag dialog: one user tag's title and template, edited for the
// options dialog's list of user tags.
#pragma once

#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

class TTagEditForm : public TForm {
public:
    explicit TTagEditForm(TComponent* owner);
    ~TTagEditForm() override;

    TEdit* Edit1 = nullptr;  // title; "-" a separator
    TEdit* Edit2 = nullptr;  // template
    TButton* Button1 = nullptr;  // OK
    TButton* Button2 = nullptr;  // Cancel
    TButton* Button3 = nullptr;  // "%CR%"
    TButton* Button4 = nullptr;  // "%TAB%"
    TButton* Button5 = nullptr;  // "%SELSTR%"

    void FormShow(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);
};

extern TTagEditForm* TagEditForm;
// 0 when the dialog is shown, -1 after its OK.
extern int TagEditResult;
