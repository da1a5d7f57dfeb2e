// The one way the dialogs put a control on a parent: created with the form as
// owner, named and placed; a label; a button with its caption. A control can
// be kept in a field of the form, which is set at once and cleared when the
// control is freed.
#pragma once

#include "classlib/Forms.h"
#include "classlib/Labels.h"
#include "classlib/StdCtrls.h"

namespace placement {

template <class T>
T* Place(TForm& form, T** field, TWinControl* parent, const char* name, int left, int top, int width, int height) {
    T* c = Create<T>(&form);
    if (field) *field = c;
    c->SetName(name);
    if (field) c->BindField(*field);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

}  // namespace placement

template <class T>
T* PlaceControl(TForm& form, TWinControl* parent, const char* name, int left, int top, int width, int height) {
    return placement::Place<T>(form, nullptr, parent, name, left, top, width, height);
}

template <class T>
T* PlaceControl(TForm& form, T*& field, TWinControl* parent, const char* name, int left, int top, int width,
                int height) {
    return placement::Place<T>(form, &field, parent, name, left, top, width, height);
}

TLabel* PlaceLabel(TForm& form, TWinControl* parent, const char* caption, int left, int top);

TButton* PlaceButton(TForm& form, TWinControl* parent, const char* name, const char* caption, int left, int top,
                     int width, int height, bool tabStop = true);

// Kept in field; a click runs the form's handler.
template <class F>
TButton* PlaceButton(F& form, TButton*& field, TWinControl* parent, const char* name, const char* caption, int left,
                     int top, int width, int height, void (F::*click)(TObject*)) {
    PlaceControl(form, field, parent, name, left, top, width, height);
    field->SetCaption(caption);
    field->OnClick = Bind(&form, click);
    return field;
}
