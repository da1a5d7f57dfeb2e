#include "ui/ToolForm.h"

#include "engine/OptionListRules.h"
#include "ui/ControlPlacement.h"
#include "ui/ItemDialogParts.h"

TToolForm* ToolForm = nullptr;
int ToolEditResult = 0;

TToolForm::TToolForm(TComponent* owner) : TForm(owner) {
    SetName("ToolForm");
    SetUpItemDialog(*this, "外部ツールの編集", 401, 241);
    OnShow = Bind(this, &TToolForm::FormShow);

    GroupBox1 = PlaceControl<TGroupBox>(*this, this, "GroupBox1", 8, 4, 385, 196);
    GroupBox1->SetCaption("外部ツール");
    TGroupBox* g = GroupBox1;
    PlaceLabel(*this, g, "名前(「-」で区切り線):", 12, 18);
    Tool_Name = PlaceControl<TEdit>(*this, g, "Tool_Name", 12, 34, 361, 20);
    PlaceLabel(*this, g, "実行ファイル:", 12, 60);
    Tool_File = PlaceControl<TEdit>(*this, g, "Tool_File", 12, 76, 333, 20);
    Button1 = PlaceButton(*this, g, "Button1", "...", 349, 76, 24, 20, false);
    PlaceLabel(*this, g, "コマンドラインパラメータ(作業ファイル = %f, 基本フォルダ = %d):", 12, 102);
    Tool_Prm = PlaceControl<TEdit>(*this, g, "Tool_Prm", 12, 118, 305, 20);
    Button2 = PlaceButton(*this, g, "Button2", "%f", 321, 118, 24, 20, false);
    Button3 = PlaceButton(*this, g, "Button3", "%d", 349, 118, 24, 20, false);
    PlaceLabel(*this, g, "作業フォルダ:", 12, 144);
    Tool_TmpDir = PlaceControl<TEdit>(*this, g, "Tool_TmpDir", 12, 160, 333, 20);
    Button4 = PlaceButton(*this, g, "Button4", "...", 349, 160, 24, 20, false);
    Tool_Name->OnChange = Bind(this, &TToolForm::Tool_NameChange);
    Tool_File->OnChange = Bind(this, &TToolForm::Tool_NameChange);
    Button1->OnClick = Bind(this, &TToolForm::Button1Click);
    Button2->OnClick = Bind(this, &TToolForm::Button2Click);
    Button3->OnClick = Bind(this, &TToolForm::Button3Click);
    Button4->OnClick = Bind(this, &TToolForm::Button4Click);

    Button_OK = PlaceButton(*this, this, "Button_OK", "OK", 238, 208, 75, 25);
    Button_OK->SetDefault(true);
    Button_OK->OnClick = Bind(this, &TToolForm::Button_OKClick);
    Button_Cancel = PlaceButton(*this, this, "Button_Cancel", "キャンセル", 318, 208, 75, 25);
    Button_Cancel->SetCancel(true);
    Button_Cancel->OnClick = Bind(this, &TToolForm::Button_CancelClick);

    OpenDialog1 = Create<TOpenDialog>(this);
    OpenDialog1->SetName("OpenDialog1");
    OpenDialog1->Title = "外部ツール実行ファイル";
    OpenDialog1->Filter = "実行ファイル (*.exe)|*.exe|すべてのファイル (*.*)|*.*";
    OpenDialog1->Options = ofHideReadOnly | ofFileMustExist | ofEnableSizing;

    BrowseFolderDlg1 = Create<TBrowseFolderDlg>(this);
    BrowseFolderDlg1->SetName("BrowseFolderDlg1");
    BrowseFolderDlg1->SetCaption("フォルダの参照");
    BrowseFolderDlg1->TextLine1 = "外部ツール作業フォルダ:";
    BrowseFolderDlg1->SetShowSelectDir(true);
}

TToolForm::~TToolForm() {
    if (ToolForm == this) ToolForm = nullptr;
}

void TToolForm::FormShow(TObject*) {
    ToolEditResult = 0;
    Tool_Name->SetFocus();
    Tool_NameChange(this);
}

void TToolForm::Tool_NameChange(TObject*) {
    const std::string name = Tool_Name->Text();
    Button_OK->SetEnabled((!name.empty() && !Tool_File->Text().empty()) || IsSeparatorTitle(name));
}

void TToolForm::Button_OKClick(TObject*) {
    // A separator keeps no other field, so only its name must be storable.
    const bool ok = IsSeparatorTitle(Tool_Name->Text())
                        ? FieldsStorable(*this, {{"名前", Tool_Name}})
                        : FieldsStorable(*this, {{"名前", Tool_Name},
                                                 {"実行ファイル", Tool_File},
                                                 {"コマンドラインパラメータ", Tool_Prm},
                                                 {"作業フォルダ", Tool_TmpDir}});
    if (!ok) return;
    ToolEditResult = -1;
    Close();
}

void TToolForm::Button_CancelClick(TObject*) { Close(); }

void TToolForm::Button1Click(TObject*) {
    OpenDialog1->FileName = Tool_File->Text();
    if (OpenDialog1->Execute()) Tool_File->SetText(OpenDialog1->FileName);
}

void TToolForm::Button4Click(TObject*) {
    BrowseFolderDlg1->Directory = Tool_TmpDir->Text();
    if (BrowseFolderDlg1->Execute()) Tool_TmpDir->SetText(BrowseFolderDlg1->Directory);
}

void TToolForm::Button2Click(TObject*) { InsertIntoEdit(*Tool_Prm, "%f"); }
void TToolForm::Button3Click(TObject*) { InsertIntoEdit(*Tool_Prm, "%d"); }
