// What the options dialog's item dialogs share: their font and frame, the
// insertion into a field and the check of what their fields hold. Their
// controls are placed with ui/ControlPlacement.h.
#pragma once

#include <string>

#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

// Fixed dialog border, "ＭＳ Ｐゴシック" 12 pixels high in the Shift-JIS
// character set, the client area given.
void SetUpItemDialog(TForm& form, const char* caption, int clientWidth, int clientHeight);

// Replaces the selection of edit (or inserts at its caret) and gives it the focus.
void InsertIntoEdit(TEdit& edit, const std::string& text);

// The item dialogs' mend: a field the settings file cannot hold is refused
// with a message owned by the dialog, and gets the focus. False then.
struct ItemField {
    const char* Name;
    TEdit* Edit;
};
bool FieldsStorable(TForm& form, std::initializer_list<ItemField> fields);
