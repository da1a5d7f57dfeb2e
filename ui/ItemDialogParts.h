// What the options dialog's item dialogs share: their font and frame, and one
// call that puts a control on its parent.
#pragma once

#include <string>

#include "classlib/Forms.h"
#include "classlib/Labels.h"
#include "classlib/StdCtrls.h"

// Fixed dialog border, "ＭＳ Ｐゴシック" 12 pixels high in the Shift-JIS
// character set, the client area given.
void SetUpItemDialog(TForm& form, const char* caption, int clientWidth, int clientHeight);

template <class T>
T* PlaceControl(TForm& form, TWinControl* parent, const char* name, int left, int top, int width, int height) {
    T* c = Create<T>(&form);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

TLabel* PlaceLabel(TForm& form, TWinControl* parent, const char* caption, int left, int top);
TButton* PlaceButton(TForm& form, TWinControl* parent, const char* name, const char* caption, int left, int top,
                     int width, int height, bool tabStop = true);

// Replaces the selection of edit (or inserts at its caret) and gives it the focus.
void InsertIntoEdit(TEdit& edit, const std::string& text);

// The item dialogs' mend: a field the settings file cannot hold is refused
// with a message owned by the dialog, and gets the focus. False then.
struct ItemField {
    const char* Name;
    TEdit* Edit;
};
bool FieldsStorable(TForm& form, std::initializer_list<ItemField> fields);
