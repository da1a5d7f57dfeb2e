// Labels: one line of text painted by the parent. "&" is shown as it is (the
// program's labels show folder paths, never access keys). The height follows
// the font; without alignment the width follows the text too.
//
//   TLabel* l = Create<TLabel>(form);
//   l->SetParent(panel); l->SetAlign(alBottom); l->SetAlignment(taRightJustify);
//   l->SetCaption("[相対パス入力OFF]"); l->Font().SetColor(clRed);
//   l->OnDblClick = Bind(this, &TMyForm::O2Click);
#pragma once

#include <windows.h>

#include "classlib/Controls.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    void SetCaption(const std::string& caption) override;
    void SetParent(TWinControl* parent) override;
    void Paint(HDC dc) override;

protected:
    void FontChanged() override;

private:
    void AdjustBounds();
    // The font's colour, or the parent's with ParentFont.
    TColor TextColor();

    TAlignment alignment_ = taLeftJustify;
};
