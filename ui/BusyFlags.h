// The guard that hot keys, tray clicks and edge activation test first: the
// busy flags of the program's modal commands and menus, and the scope that
// holds one while its dialog runs.
#pragma once

class TPlzOptionForm;

// Non-null while the options dialog exists.
extern TPlzOptionForm* PlzOptionForm;

extern bool HotKeyPopupBusy;
extern bool AboutBusy;
extern bool ColorDialogBusy;
extern bool FileDialogBusy;
extern bool UrlDialogBusy;
extern bool TextDialogBusy;
extern bool HtmlOpenDialogBusy;
extern bool DialogBusy;
// Whether the last left or right button press of the program's thread fell on a menu.
extern bool MenuClickOnMenu;

// A dialog or menu of the program is open, or the main window is disabled.
bool IsHotKeyBlocked();

// A modal command's busy flag, set for as long as the scope lasts, and the
// main window disabled under its dialog from DisableMainWindow on: both undone
// on every way out of the command, errors included.
class BusyScope {
public:
    explicit BusyScope(bool& busy);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    void DisableMainWindow();

private:
    bool& busy_;
    bool disabled_ = false;
};
