#include "ui/Unit3.h"

TColorForm* ColorForm = nullptr;

TColorForm::TColorForm(TComponent* owner) : TForm(owner) {
    SetName("ColorForm");
    SetBorderStyle(bsNone);
    SetCaption("ColorForm");
    OnCreate = Bind(this, &TColorForm::FormCreate);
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
