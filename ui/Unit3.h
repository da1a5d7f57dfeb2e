// The dialog-host form: invisible for the whole run; it will hold the colour,
// file-open and folder dialogs of the dialog commands.
#pragma once

#include "classlib/Forms.h"
#include "components/BrowseFolderDlg.h"

class TColorForm : public TForm {
public:
    explicit TColorForm(TComponent* owner);
    ~TColorForm() override;

    // The base folder's picker (main window and options dialog).
    TBrowseFolderDlg* BrowseFolderDlg1 = nullptr;

private:
    void FormCreate(TObject* Sender);
};

extern TColorForm* ColorForm;
