#include "classlib/StdCtrls.h"

#include <algorithm>

// ---------------------------------------------------------------------- TEdit

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 20);
    SetTabStop(true);
    SetColor(clWindow);
}

TEdit::~TEdit() {
    if (brush_) DeleteObject(brush_);
}

void TEdit::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SystemClass = "EDIT";
    p.Style |= ES_AUTOHSCROLL | (readOnly_ ? ES_READONLY : 0);
    p.ExStyle |= WS_EX_CLIENTEDGE;
}

std::string TEdit::Text() const {
    HWND h = HandleIfAllocated();
    if (!h) return Caption();
    int n = GetWindowTextLengthA(h);
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    n = GetWindowTextA(h, text.data(), n + 1);
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    return text;
}

void TEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (HWND h = HandleIfAllocated()) SendMessageA(h, EM_SETREADONLY, readOnly, 0);
}

int TEdit::SelStart() const {
    HWND h = HandleIfAllocated();
    if (!h) return 0;
    DWORD start = 0, end = 0;
    SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(start);
}

int TEdit::SelLength() const {
    HWND h = HandleIfAllocated();
    if (!h) return 0;
    DWORD start = 0, end = 0;
    SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end - start);
}

void TEdit::SetSelStart(int start) { SendMessageA(Handle(), EM_SETSEL, start, start); }

void TEdit::SetSelLength(int length) {
    int start = SelStart();
    SendMessageA(Handle(), EM_SETSEL, start, start + length);
}

std::string TEdit::SelText() const {
    const std::string text = Text();
    const auto start = std::min<std::size_t>(static_cast<std::size_t>(SelStart()), text.size());
    return text.substr(start, static_cast<std::size_t>(SelLength()));
}

void TEdit::SetSelText(const std::string& text) {
    SendMessageA(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void TEdit::WndProc(TMessage& m) {
    switch (m.Msg) {
        case CN_COMMAND:
            if (HIWORD(m.WParam) == EN_CHANGE) {
                if (OnChange) OnChange(this);
                return;
            }
            break;
        case CN_CTLCOLOREDIT:
        case CN_CTLCOLORSTATIC:
            // Read-only and disabled edits keep the system's grey unless given a colour.
            if (Color() != clWindow) {
                if (!brush_ || brushColor_ != Color()) {
                    if (brush_) DeleteObject(brush_);
                    brush_ = CreateSolidBrush(ColorToRGB(Color()));
                    brushColor_ = Color();
                }
                auto dc = reinterpret_cast<HDC>(m.WParam);
                SetBkColor(dc, ColorToRGB(Color()));
                SetTextColor(dc, GetSysColor(IsWindowEnabled(HandleIfAllocated()) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
                m.Result = reinterpret_cast<LRESULT>(brush_);
                return;
            }
            break;
    }
    TWinControl::WndProc(m);
}

// -------------------------------------------------------------------- TButton

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SystemClass = "BUTTON";
    p.Style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetParent(TWinControl* parent) {
    TWinControl::SetParent(parent);
    TellForm();
}

void TButton::TellForm() {
    TForm* form = ParentForm();
    if (!form) return;
    if (default_) form->SetDefaultButton(this);
    else if (form->DefaultButton() == this) form->SetDefaultButton(nullptr);
    if (cancel_) form->SetCancelButton(this);
    else if (form->CancelButton() == this) form->SetCancelButton(nullptr);
    if (default_ || cancel_) form->FreeNotification(this);  // the form forgets a freed button
}

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    TellForm();
    if (HWND h = HandleIfAllocated()) SendMessageA(h, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::SetCancel(bool isCancel) {
    cancel_ = isCancel;
    TellForm();
}

void TButton::Click() {
    if (modalResult_ != mrNone)
        if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
    TWinControl::Click();
}

void TButton::WndProc(TMessage& m) {
    if (m.Msg == CN_COMMAND && HIWORD(m.WParam) == BN_CLICKED) {
        Click();
        return;
    }
    TWinControl::WndProc(m);
}

// ------------------------------------------------------------------ TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TCheckBox::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SystemClass = "BUTTON";
    p.Style |= BS_AUTOCHECKBOX;
}

void TCheckBox::CreateWindowHandle(const TCreateParams& p) {
    TWinControl::CreateWindowHandle(p);
    SendMessageA(HandleIfAllocated(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TCheckBox::Checked() const {
    HWND h = HandleIfAllocated();
    return h ? SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED : checked_;
}

void TCheckBox::SetChecked(bool checked) {
    if (checked == Checked()) return;
    checked_ = checked;
    if (HWND h = HandleIfAllocated()) SendMessageA(h, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    Click();
}

void TCheckBox::WndProc(TMessage& m) {
    if (m.Msg == CN_COMMAND && HIWORD(m.WParam) == BN_CLICKED) {
        checked_ = Checked();  // the control has toggled itself
        Click();
        return;
    }
    TWinControl::WndProc(m);
}

// ------------------------------------------------------------------ TComboBox

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 145, 20);
    SetTabStop(true);
    SetColor(clWindow);
}

void TComboBox::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SystemClass = "COMBOBOX";
    p.Style |= CBS_DROPDOWNLIST | WS_VSCROLL;
    p.Height = Height() + dropDownHeight_;
}

void TComboBox::CreateWindowHandle(const TCreateParams& p) {
    TWinControl::CreateWindowHandle(p);
    FillItems();
}

void TComboBox::SetBounds(int left, int top, int width, int height) {
    TWinControl::SetBounds(left, top, width, height);
    if (HWND h = HandleIfAllocated())
        SetWindowPos(h, nullptr, left, top, width, height + dropDownHeight_, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TComboBox::FillItems() {
    HWND h = HandleIfAllocated();
    if (!h) return;
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : items_) SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
}

void TComboBox::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    itemIndex_ = -1;
    FillItems();
}

int TComboBox::ItemIndex() const {
    HWND h = HandleIfAllocated();
    return h ? static_cast<int>(SendMessageA(h, CB_GETCURSEL, 0, 0)) : itemIndex_;
}

void TComboBox::SetItemIndex(int index) {
    itemIndex_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
    if (HWND h = HandleIfAllocated()) SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
}

void TComboBox::WndProc(TMessage& m) {
    if (m.Msg == CN_COMMAND && HIWORD(m.WParam) == CBN_SELCHANGE) {
        itemIndex_ = ItemIndex();
        if (OnChange) OnChange(this);
        return;
    }
    TWinControl::WndProc(m);
}

// ------------------------------------------------------------------ TGroupBox

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 105); }

void TGroupBox::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.Style |= WS_CLIPCHILDREN;
    p.ExStyle |= WS_EX_CONTROLPARENT;
    p.WindowClassStyle |= CS_HREDRAW | CS_VREDRAW;
}

void TGroupBox::SetCaption(const std::string& caption) {
    TWinControl::SetCaption(caption);
    Invalidate();
}

void TGroupBox::PaintWindow(HDC dc) {
    HGDIOBJ old = SelectObject(dc, FontHandle());
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    RECT frame{0, tm.tmHeight / 2, Width(), Height()};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (!Caption().empty()) {
        RECT text{8, 0, Width() - 8, tm.tmHeight};
        DrawTextA(dc, Caption().c_str(), static_cast<int>(Caption().size()), &text,
                  DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
        text.left -= 2;
        text.right += 2;
        HBRUSH face = CreateSolidBrush(ColorToRGB(Color()));
        FillRect(dc, &text, face);
        DeleteObject(face);
        text.left += 2;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(IsWindowEnabled(HandleIfAllocated()) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawTextA(dc, Caption().c_str(), static_cast<int>(Caption().size()), &text, DT_NOPREFIX | DT_SINGLELINE);
    }
    SelectObject(dc, old);
}
