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
