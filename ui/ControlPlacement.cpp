#include "ui/ControlPlacement.h"

TLabel* PlaceLabel(TForm& form, TWinControl* parent, const char* caption, int left, int top) {
    TLabel* label = Create<TLabel>(&form);
    label->SetParent(parent);
    label->SetBounds(left, top, 0, 0);
    label->SetCaption(caption);
    return label;
}

TButton* PlaceButton(TForm& form, TWinControl* parent, const char* name, const char* caption, int left, int top,
                     int width, int height, bool tabStop) {
    TButton* button = PlaceControl<TButton>(form, parent, name, left, top, width, height);
    button->SetCaption(caption);
    button->SetTabStop(tabStop);
    return button;
}
