#include "ui/DialogHostForm.h"

TColorForm* ColorForm = nullptr;

namespace {

struct OpenDialogRow {
    TOpenDialog* TColorForm::*field;
    const char* name;
    const char* title;
    const char* filter;
    unsigned options;
};

constexpr OpenDialogRow kOpenDialogs[] = {
    {&TColorForm::OpenDialog1, "OpenDialog1", "",
     "すべてのファイル (*.*)|*.*|HTMLファイル (*.html,*.htm)|*.html;*.htm|テキストファイル (*.txt)|*.txt|"
     "イメージファイル (*.gif,*.jpg,*.jpeg,:.png)|*.gif;*.jpg;*.jpeg;*.png|GIFファイル (*.gif)|*.gif|"
     "JPEGファイル (*.jpg,*.jpeg)|*.jpg;*.jpeg|PNGファイル (*.png)|*.png",
     ofHideReadOnly | ofFileMustExist | ofNoDereferenceLinks | ofEnableSizing},
    {&TColorForm::OpenDialog2, "OpenDialog2", "URL入力 (Shift=リンク)", "インターネット ショートカット (*.url)|*.url",
     ofHideReadOnly | ofFileMustExist | ofNoDereferenceLinks | ofEnableSizing},
    {&TColorForm::OpenDialog3, "OpenDialog3", "テキスト差込入力",
     "テキスト及びHTMLファイル (*.txt,*.html,*.htm)|*.txt;*.html;*.htm|すべてのファイル (*.*)|*.*",
     ofHideReadOnly | ofFileMustExist | ofEnableSizing},
};

}  // namespace

TColorForm::TColorForm(TComponent* owner) : TForm(owner) {
    SetName("ColorForm");
    SetBorderStyle(bsNone);
    SetCaption("ColorForm");
    OnCreate = Bind(this, &TColorForm::FormCreate);
    ColorDialog1 = Create<TColorDialog>(this);
    ColorDialog1->SetName("ColorDialog1");
    ColorDialog1->BindField(ColorDialog1);
    for (const OpenDialogRow& row : kOpenDialogs) {
        TOpenDialog*& field = this->*row.field;
        field = Create<TOpenDialog>(this);
        field->SetName(row.name);
        field->BindField(field);
        field->Title = row.title;
        field->Filter = row.filter;
        field->Options = row.options;
        field->OnShow = Bind(this, &TColorForm::OpenDialog1Show);
    }
    // As its form resource sets it: through the writers, so the shared title
    // and status-line switch take these values.
    BrowseFolderDlg1 = Create<TBrowseFolderDlg>(this);
    BrowseFolderDlg1->SetName("BrowseFolderDlg1");
    BrowseFolderDlg1->BindField(BrowseFolderDlg1);
    BrowseFolderDlg1->SetCaption("フォルダの参照");
    BrowseFolderDlg1->TextLine1 = "相対パスの基本フォルダ:";
    BrowseFolderDlg1->TextLine2 = "(編集中のファイルがあるフォルダを指定して下さい)";
    BrowseFolderDlg1->SetShowSelectDir(true);
}

TColorForm::~TColorForm() {
    if (ColorForm == this) ColorForm = nullptr;
}

void TColorForm::FormCreate(TObject*) { SetBounds(0, 0, 0, 0); }

void TColorForm::OpenDialog1Show(TObject* Sender) {
    if (auto* dialog = dynamic_cast<TOpenDialog*>(Sender)) FocusFileListOf(*dialog);
}

// Moved inside the dialog itself, not typed as Shift+Tab into whatever window
// is active: the dialog is not active yet when it appears, and typed keys could
// reach the user's editor.
void FocusFileListOf(TOpenDialog& dialog) {
    if (HWND h = dialog.Handle()) PostMessageA(h, WM_NEXTDLGCTL, 1, FALSE);
}
