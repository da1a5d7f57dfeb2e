#include "ui/Unit3.h"

TColorForm* ColorForm = nullptr;

TColorForm::TColorForm(TComponent* owner) : TForm(owner) {
    SetName("ColorForm");
    SetBorderStyle(bsNone);
    SetCaption("ColorForm");
    OnCreate = Bind(this, &TColorForm::FormCreate);
}

TColorForm::~TColorForm() {
    if (ColorForm == this) ColorForm = nullptr;
}

void TColorForm::FormCreate(TObject*) { SetBounds(0, 0, 0, 0); }
