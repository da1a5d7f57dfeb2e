#include "classlib/Dialogs.h"

#include <commdlg.h>

#include <vector>

#include "classlib/Application.h"

std::string SystemFilter(const std::string& filter) {
    std::string s;
    s.reserve(filter.size() + 2);
    // A '|' is never the second byte of a Shift-JIS character.
    for (char c : filter) s += c == '|' ? '\0' : c;
    s += '\0';
    s += '\0';
    return s;
}

HWND DialogOwner() {
    HWND active = GetActiveWindow();
    if (active && GetWindowThreadProcessId(active, nullptr) == GetCurrentThreadId()) return active;
    return Application ? Application->Handle() : nullptr;
}

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

UINT_PTR CALLBACK TOpenDialog::Hook(HWND child, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrA(child, GWLP_USERDATA, reinterpret_cast<const OPENFILENAMEA*>(lParam)->lCustData);
        return 0;
    }
    if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE) {
        auto* self = reinterpret_cast<TOpenDialog*>(GetWindowLongPtrA(child, GWLP_USERDATA));
        if (!self) return 0;
        self->window_ = GetParent(child);
        try {
            if (self->OnShow) self->OnShow(self);
        } catch (...) {
            HandleCallbackException(self);
        }
    }
    return 0;
}

bool TOpenDialog::Execute() {
    const std::string filter = SystemFilter(Filter);
    std::vector<char> file(MAX_PATH * 4, '\0');
    FileName.copy(file.data(), file.size() - 1);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = DialogOwner();
    ofn.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(FilterIndex);
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
    ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
    ofn.lpstrDefExt = DefaultExt.empty() ? nullptr : DefaultExt.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_PATHMUSTEXIST;
    if (Options & ofHideReadOnly) ofn.Flags |= OFN_HIDEREADONLY;
    if (Options & ofFileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST;
    if (Options & ofNoDereferenceLinks) ofn.Flags |= OFN_NODEREFERENCELINKS;
    if (Options & ofEnableSizing) ofn.Flags |= OFN_ENABLESIZING;
    ofn.lpfnHook = Hook;
    ofn.lCustData = reinterpret_cast<LPARAM>(this);
    const bool ok = GetOpenFileNameA(&ofn) != FALSE;
    window_ = nullptr;
    FilterIndex = static_cast<int>(ofn.nFilterIndex);
    if (ok) FileName = file.data();
    return ok;
}

TColorDialog::TColorDialog(TComponent* owner) : TComponent(owner) {
    CustomColors.fill(RGB(255, 255, 255));
}

bool TColorDialog::Execute() {
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = DialogOwner();
    cc.rgbResult = Color;
    cc.lpCustColors = CustomColors.data();
    cc.Flags = CC_RGBINIT;
    if (!ChooseColorA(&cc)) return false;
    Color = cc.rgbResult;
    return true;
}
