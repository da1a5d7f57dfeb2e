#include "ui/EditorLink.h"

#include "classlib/Application.h"
#include "engine/MainWindowLink.h"
#include "ui/MainForm.h"
#include "ui/WinHelpers.h"

namespace {

HWND MainHandle() { return PlZorveMain ? PlZorveMain->Handle() : nullptr; }

void BeforeBox() {
    if (PlZorveMain) FocusOwnApplication();
}

void AfterBox() {
    if (PlZorveMain) RestoreTargetFocus();
}

MainWindowFacts Facts() {
    MainWindowFacts f;
    if (!PlZorveMain) return f;
    f.visible = PlZorveMain->Visible();
    f.maximised = PlZorveMain->WindowState() == wsMaximized;
    f.appMinimised = IsIconic(Application->Handle()) != FALSE;
    f.appbar = AppbarActive;
    RECT r{};
    GetWindowRect(PlZorveMain->Handle(), &r);
    f.bottom = r.bottom;
    return f;
}

int Match(const std::string& pattern, const std::string& text, int& start, int& length) {
    start = length = 0;
    if (!PlZorveMain || !PlZorveMain->AWKStr1) return 0;
    PlZorveMain->AWKStr1->SetRegExp(pattern);
    return PlZorveMain->AWKStr1->Match(text, start, length);
}

}  // namespace

void LinkEngineToMainWindow() { MainWindowLinks = {MainHandle, BeforeBox, AfterBox, Facts, Match}; }
