// The tool dialog: one external tool's name, executable, parameters and work
// folder, edited for the options dialog's list of tools.
#pragma once

#include "classlib/Dialogs.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"
#include "components/BrowseFolderDlg.h"

class TToolForm : public TForm {
public:
    explicit TToolForm(TComponent* owner);
    ~TToolForm() override;

    TGroupBox* GroupBox1 = nullptr;
    TEdit* Tool_Name = nullptr;  // "-" a separator
    TEdit* Tool_File = nullptr;
    TEdit* Tool_Prm = nullptr;
    TEdit* Tool_TmpDir = nullptr;
    TButton* Button1 = nullptr;  // "..." executable
    TButton* Button2 = nullptr;  // "%f"
    TButton* Button3 = nullptr;  // "%d"
    TButton* Button4 = nullptr;  // "..." work folder
    TButton* Button_OK = nullptr;
    TButton* Button_Cancel = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TBrowseFolderDlg* BrowseFolderDlg1 = nullptr;

    void FormShow(TObject* Sender);
    void Tool_NameChange(TObject* Sender);
    void Button_OKClick(TObject* Sender);
    void Button_CancelClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
};

extern TToolForm* ToolForm;
// 0 when the dialog is shown, -1 after its OK.
extern int ToolEditResult;
