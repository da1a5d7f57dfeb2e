#include "ui/ItemDialogParts.h"

#include <vector>

#include "engine/OptionListRules.h"

void SetUpItemDialog(TForm& form, const char* caption, int clientWidth, int clientHeight) {
    form.SetBorderStyle(bsDialog);
    form.SetCaption(caption);
    form.Font().SetName("ＭＳ Ｐゴシック");
    form.Font().SetHeight(-12);
    form.Font().SetCharset(SHIFTJIS_CHARSET);
    form.SetClientWidth(clientWidth);
    form.SetClientHeight(clientHeight);
}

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

void InsertIntoEdit(TEdit& edit, const std::string& text) {
    edit.SetSelText(text);
    edit.SetFocus();
}

bool FieldsStorable(TForm& form, std::initializer_list<ItemField> fields) {
    for (const ItemField& field : fields) {
        const ValueFault fault = CheckStorableValue(field.Edit->Text());
        if (fault == ValueFault::None) continue;
        MessageBoxA(form.Handle(), ValueFaultMessage(field.Name, fault).c_str(), form.Caption().c_str(),
                    MB_OK | MB_ICONWARNING);
        field.Edit->SetFocus();
        return false;
    }
    return true;
}
