#include "ui/KeySetForm.h"

#include <span>

#include "engine/DeliveryRules.h"
#include "engine/SettingsFile.h"
#include "ui/ControlPlacement.h"
#include "ui/ItemDialogParts.h"

TKeySetForm* KeySetForm = nullptr;

namespace {

struct ChordRow {
    TComboBox* TKeySetForm::*list;
    const char* name;
    const char* label;
    std::span<const KeyChord> (*chords)();
    int* setting;
};

const ChordRow kChordRows[] = {
    {&TKeySetForm::SendKey_Cut, "SendKey_Cut", "切り取り:", CutChords, &SendKey_Cut},
    {&TKeySetForm::SendKey_Copy, "SendKey_Copy", "コピー:", CopyChords, &SendKey_Copy},
    {&TKeySetForm::SendKey_Paste, "SendKey_Paste", "貼り付け:", PasteChords, &SendKey_Paste},
};

}  // namespace

TKeySetForm::TKeySetForm(TComponent* owner) : TForm(owner) {
    SetName("KeySetForm");
    SetUpItemDialog(*this, "仮想キーの設定", 361, 153);
    OnShow = Bind(this, &TKeySetForm::FormShow);

    GroupBox1 = PlaceControl<TGroupBox>(*this, this, "GroupBox1", 8, 4, 345, 108);
    GroupBox1->SetCaption("仮想キー");
    int top = 22;
    for (const ChordRow& row : kChordRows) {
        PlaceLabel(*this, GroupBox1, row.label, 16, top + 4);
        TComboBox* list = PlaceControl<TComboBox>(*this, GroupBox1, row.name, 96, top, 233, 20);
        std::vector<std::string> items;
        for (const KeyChord& chord : row.chords()) items.push_back(chord.Name);
        list->SetItems(std::move(items));
        this->*row.list = list;
        top += 28;
    }

    WinDefButton = PlaceButton(*this, this, "WinDefButton", "Windows標準", 8, 120, 100, 25);
    WinDefButton->OnClick = Bind(this, &TKeySetForm::WinDefButtonClick);
    Button_OK = PlaceButton(*this, this, "Button_OK", "OK", 198, 120, 75, 25);
    Button_OK->SetDefault(true);
    Button_OK->OnClick = Bind(this, &TKeySetForm::Button_OKClick);
    Button_Cancel = PlaceButton(*this, this, "Button_Cancel", "キャンセル", 278, 120, 75, 25);
    Button_Cancel->SetCancel(true);
    Button_Cancel->OnClick = Bind(this, &TKeySetForm::Button_CancelClick);
}

TKeySetForm::~TKeySetForm() {
    if (KeySetForm == this) KeySetForm = nullptr;
}

void TKeySetForm::FormShow(TObject*) {
    for (const ChordRow& row : kChordRows) (this->*row.list)->SetItemIndex(*row.setting);
    SendKey_Cut->SetFocus();
}

void TKeySetForm::WinDefButtonClick(TObject*) {
    for (const ChordRow& row : kChordRows) (this->*row.list)->SetItemIndex(0);
}

void TKeySetForm::Button_OKClick(TObject*) {
    for (const ChordRow& row : kChordRows) *row.setting = (this->*row.list)->ItemIndex();
    Close();
}

void TKeySetForm::Button_CancelClick(TObject*) { Close(); }
