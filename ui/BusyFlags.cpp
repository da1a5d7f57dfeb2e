#include "ui/BusyFlags.h"

#include "ui/MainForm.h"

TPlzOptionForm* PlzOptionForm = nullptr;
bool HotKeyPopupBusy = false;
bool AboutBusy = false;
bool ColorDialogBusy = false;
bool FileDialogBusy = false;
bool UrlDialogBusy = false;
bool TextDialogBusy = false;
bool HtmlOpenDialogBusy = false;
bool DialogBusy = false;
bool MenuClickOnMenu = false;

bool IsHotKeyBlocked() {
    if (PlzOptionForm) return true;
    if (HotKeyPopupBusy || AboutBusy || ColorDialogBusy || FileDialogBusy || UrlDialogBusy || TextDialogBusy ||
        HtmlOpenDialogBusy || DialogBusy)
        return true;
    if (!PlZorveMain) return false;
    if (!PlZorveMain->Enabled()) return true;
    HWND h = PlZorveMain->HandleIfAllocated();
    return h && !IsWindowEnabled(h);
}

BusyScope::BusyScope(bool& busy) : busy_(busy) { busy_ = true; }

BusyScope::~BusyScope() {
    if (disabled_) EnableWindow(PlZorveMain->Handle(), TRUE);
    busy_ = false;
}

void BusyScope::DisableMainWindow() {
    EnableWindow(PlZorveMain->Handle(), FALSE);
    disabled_ = true;
}
