#include "ui/TagEditForm.h"

#include "engine/OptionListRules.h"
#include "ui/ControlPlacement.h"
#include "ui/ItemDialogParts.h"

TTagEditForm* TagEditForm = nullptr;
int TagEditResult = 0;

TTagEditForm::TTagEditForm(TComponent* owner) : TForm(owner) {
    SetName("TagEditForm");
    SetUpItemDialog(*this, "タグの編集", 409, 137);
    OnShow = Bind(this, &TTagEditForm::FormShow);

    PlaceLabel(*this, this, "タイトル(「-」で区切り線):", 8, 8);
    Edit1 = PlaceControl<TEdit>(*this, this, "Edit1", 8, 24, 393, 20);
    PlaceLabel(*this, this, "タグ(改行 = %CR%, TAB = %TAB%, 選択文字列 = %SELSTR%):", 8, 52);
    Edit2 = PlaceControl<TEdit>(*this, this, "Edit2", 8, 68, 393, 20);
    Edit1->OnChange = Bind(this, &TTagEditForm::Edit1Change);
    Edit2->OnChange = Bind(this, &TTagEditForm::Edit1Change);

    Button3 = PlaceButton(*this, this, "Button3", "%CR%", 8, 96, 64, 22, false);
    Button4 = PlaceButton(*this, this, "Button4", "%TAB%", 76, 96, 64, 22, false);
    Button5 = PlaceButton(*this, this, "Button5", "%SELSTR%", 144, 96, 72, 22, false);
    Button3->OnClick = Bind(this, &TTagEditForm::Button3Click);
    Button4->OnClick = Bind(this, &TTagEditForm::Button4Click);
    Button5->OnClick = Bind(this, &TTagEditForm::Button5Click);

    Button1 = PlaceButton(*this, this, "Button1", "OK", 246, 106, 75, 25);
    Button1->SetDefault(true);
    Button1->OnClick = Bind(this, &TTagEditForm::Button1Click);
    Button2 = PlaceButton(*this, this, "Button2", "キャンセル", 326, 106, 75, 25);
    Button2->SetCancel(true);
    Button2->OnClick = Bind(this, &TTagEditForm::Button2Click);
}

TTagEditForm::~TTagEditForm() {
    if (TagEditForm == this) TagEditForm = nullptr;
}

void TTagEditForm::FormShow(TObject*) {
    TagEditResult = 0;
    Edit1->SetFocus();
    Edit1Change(this);
}

void TTagEditForm::Edit1Change(TObject*) {
    const std::string title = Edit1->Text();
    Button1->SetEnabled((!title.empty() && !Edit2->Text().empty()) || IsSeparatorTitle(title));
}

void TTagEditForm::Button1Click(TObject*) {
    // A separator keeps no template, so only its title must be storable.
    if (IsSeparatorTitle(Edit1->Text()) ? !FieldsStorable(*this, {{"タイトル", Edit1}})
                                        : !FieldsStorable(*this, {{"タイトル", Edit1}, {"タグ", Edit2}}))
        return;
    TagEditResult = -1;
    Close();
}

void TTagEditForm::Button2Click(TObject*) { Close(); }
void TTagEditForm::Button3Click(TObject*) { InsertIntoEdit(*Edit2, "%CR%"); }
void TTagEditForm::Button4Click(TObject*) { InsertIntoEdit(*Edit2, "%TAB%"); }
void TTagEditForm::Button5Click(TObject*) { InsertIntoEdit(*Edit2, "%SELSTR%"); }
