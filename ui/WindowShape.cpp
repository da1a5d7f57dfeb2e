// The main window's shape: its creation parameters and size limits, the
// application bar at the top edge, the topmost switch with its two menu items,
// and the system-wide mouse hook that brings the maximised window forward when
// the pointer touches the top edge of the screen.
#include <windows.h>
#include <shellapi.h>

#include "classlib/Application.h"
#include "engine/SettingsFile.h"
#include "engine/Winplace.h"
#include "ui/BusyFlags.h"
#include "ui/MainForm.h"
#include "ui/WinHelpers.h"

namespace {

constexpr char kHookRefusedText[] =
    "マウスフックを設定できませんでした。\r\n"
    "オートアクティブは働きません。";

}  // namespace

// Runs each time the window's handle is created; the application-bar mode is
// fixed here for the whole run.
void TPlZorveMain::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    LoadAppbarOptions();
    AppbarActive = Appbar;
    if (NoMenuBar) AppBarHeight = AppBarHeightNoMenu;
    if (Appbar) {
        params.Style = WS_POPUP | WS_CLIPCHILDREN | WS_DLGFRAME;
        // Stay-on-top belongs to the form style, which the bar's set-up switches on.
        params.ExStyle = WS_EX_TOOLWINDOW | (FormStyle() == fsStayOnTop ? WS_EX_TOPMOST : 0);
    }
}

void TPlZorveMain::SetUpAppBar() {
    ShowAppBarLogo();
    Bevel1->SetHeight(3);
    if (NoMenuBar) {
        Panel1->Show();
        Bevel2->Show();
        MainMenu1->Free();
        Bevel1->Free();
    }
    // No task-bar button for the whole run.
    ShowWindow(Application->Handle(), SW_HIDE);
    SetWindowLongA(Application->Handle(), GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    SetFormStyle(fsStayOnTop);
    // The bar lies on the shell's rectangle, never maximised by the placement.
    SetWindowState(wsNormal);
    appBarData_ = APPBARDATA{};
    appBarData_.cbSize = sizeof(APPBARDATA);
    appBarData_.hWnd = Handle();
    appBarData_.uCallbackMessage = WM_APPBARNOTIFY;
    appBarData_.uEdge = ABE_TOP;
    appBarData_.rc = RECT{0, 0, Screen->Width(), AppBarHeight};
    appBarData_.lParam = 0;
    SHAppBarMessage(ABM_NEW, &appBarData_);
    appBarRegistered_ = true;
    SetAppBarPos();
}

// Another bar already at the top edge moves our rectangle down: the window
// follows it and keeps its own height.
void TPlZorveMain::SetAppBarPos() {
    appBarData_.rc = RECT{0, 0, Screen->Width(), AppBarHeight};
    SHAppBarMessage(ABM_QUERYPOS, &appBarData_);
    appBarData_.rc.bottom = appBarData_.rc.top + AppBarHeight;
    SHAppBarMessage(ABM_SETPOS, &appBarData_);
    const RECT& r = appBarData_.rc;
    SetWindowPos(Handle(), nullptr, r.left, r.top, r.right - r.left, AppBarHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TPlZorveMain::RemoveAppBar() {
    if (!appBarRegistered_) return;
    appBarRegistered_ = false;
    SHAppBarMessage(ABM_REMOVE, &appBarData_);
}

void TPlZorveMain::ShowAppBarLogo() {
    TBitmap logo;
    logo.SetSize(MyAppIcons->Width(), MyAppIcons->Height());
    MyAppIcons->Draw(logo.Canvas(), 0, 0, 0);
    Image1->SetPicture(logo);
}

bool TPlZorveMain::ShapeMessage(TMessage& m) {
    switch (m.Msg) {
        case WM_GETMINMAXINFO:
            WMGetMinMaxInfo(m);
            return true;
        case WM_SYSCOMMAND:
            // A maximised window stays where it is.
            if ((m.WParam & 0xFFF0) == SC_MOVE && WindowState() == wsMaximized) {
                m.Result = 0;
                return true;
            }
            return false;
        case WM_APPBARNOTIFY:
            // The bar that runs, not the setting the options dialog may have changed since.
            if (AppbarActive && (m.WParam == ABN_STATECHANGE || m.WParam == ABN_POSCHANGED)) {
                SetAppBarPos();
                m.Result = 0;
                return true;
            }
            return false;
        case WM_MOUSEHOOKNOTIFY:
            WMMouseHookNotify();
            m.Result = 0;
            return true;
    }
    return false;
}

// The height is fixed and the width has a minimum, so a maximised window is a
// strip across the top of the work area.
void TPlZorveMain::WMGetMinMaxInfo(TMessage& m) {
    TForm::WndProc(m);
    if (AppbarActive) FormHeight = AppBarHeight;
    auto* info = reinterpret_cast<MINMAXINFO*>(m.LParam);
    info->ptMinTrackSize = POINT{MinFormWidth, FormHeight};
    info->ptMaxTrackSize.y = FormHeight;
}

// Every mouse event on the desktop waits for this: the cheap tests first, the
// pointer last.
void TPlZorveMain::WMMouseHookNotify() {
    if (AppbarActive) return;
    if (Application->Active() && Visible()) return;
    HWND h = HandleIfAllocated();
    if (!h || !IsZoomed(h)) return;
    if (IsIconic(Application->Handle())) return;
    if (IsHotKeyBlocked()) return;
    if (!AutoActive_OnTop) return;
    POINT p{};
    GetCursorPos(&p);
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    const int margin = AutoActive_Margin;
    if (!(p.y < 2 && margin < p.x && p.x < desktop.right - margin)) return;
    BringToTopAttached(Application->Handle());
    if (!Visible()) SetVisible(true);
}

// A refused hook is no installed hook: said once, and edge activation stays off.
void TPlZorveMain::StartMouseHook() {
    if (mouseHookInstalled_) return;
    if (HookLibraryBound() && !setHookProc_(Handle())) {
        if (!hookRefusalReported_) {
            hookRefusalReported_ = true;
            MessageBoxA(Application->Handle(), kHookRefusedText, "Pellam Zorve", MB_OK | MB_ICONERROR);
        }
        return;
    }
    mouseHookInstalled_ = true;
}

void TPlZorveMain::StopMouseHook() {
    if (!mouseHookInstalled_) return;
    if (HookLibraryBound()) unHookProc_();
    mouseHookInstalled_ = false;
}

void TPlZorveMain::Window1Click(TObject*) {
    Menu_OnTop->SetEnabled(!AppbarActive);
    Menu_OnTop->SetChecked(WindowOnTop);
}

void TPlZorveMain::PopupMenu3Popup(TObject*) {
    Pop_OnTop->SetEnabled(!AppbarActive);
    Pop_Hasami->SetChecked(HasamiMode);
    Pop_OnTop->SetChecked(WindowOnTop);
}

// Each item flips the state its check mark showed when its menu opened.
void TPlZorveMain::Menu_OnTopClick(TObject*) {
    WindowOnTop = !Menu_OnTop->Checked();
    SetMainFormOnTop(WindowOnTop);
}

void TPlZorveMain::Pop_OnTopClick(TObject*) {
    WindowOnTop = !Pop_OnTop->Checked();
    SetMainFormOnTop(WindowOnTop);
}
