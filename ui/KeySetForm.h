// The key-setting dialog: which chords the simulated cut, copy and paste press.
// Its OK stores the choice in the settings at once.
#pragma once

#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

class TKeySetForm : public TForm {
public:
    explicit TKeySetForm(TComponent* owner);
    ~TKeySetForm() override;

    TGroupBox* GroupBox1 = nullptr;
    // Each named after the setting it edits; the item index is the value.
    TComboBox* SendKey_Cut = nullptr;
    TComboBox* SendKey_Copy = nullptr;
    TComboBox* SendKey_Paste = nullptr;
    TButton* WinDefButton = nullptr;
    TButton* Button_OK = nullptr;
    TButton* Button_Cancel = nullptr;

    void FormShow(TObject* Sender);
    void WinDefButtonClick(TObject* Sender);
    void Button_OKClick(TObject* Sender);
    void Button_CancelClick(TObject* Sender);
};

extern TKeySetForm* KeySetForm;
