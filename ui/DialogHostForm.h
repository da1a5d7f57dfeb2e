// The dialog-host form: invisible for the whole run, it holds the colour and
// file-open dialogs of the dialog commands and the base-folder picker.
#pragma once

#include "classlib/Dialogs.h"
#include "classlib/Forms.h"
#include "components/BrowseFolderDlg.h"

class TColorForm : public TForm {
public:
    explicit TColorForm(TComponent* owner);
    ~TColorForm() override;

    TColorDialog* ColorDialog1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;  // file name
    TOpenDialog* OpenDialog2 = nullptr;  // Internet shortcut
    TOpenDialog* OpenDialog3 = nullptr;  // text file

    // OnShow of all three file-open dialogs.
    void OpenDialog1Show(TObject* Sender);

    // The base folder's picker (main window and options dialog).
    TBrowseFolderDlg* BrowseFolderDlg1 = nullptr;

private:
    void FormCreate(TObject* Sender);
};

extern TColorForm* ColorForm;

// What every file-open dialog of the program does when it appears: its keyboard
// focus goes one control back from the file-name box, to the file list.
void FocusFileListOf(TOpenDialog& dialog);
