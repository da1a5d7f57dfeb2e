// The program's entry: one instance at a time, the splash window while the
// windows are created, then the message loop.
#include <windows.h>

#include "classlib/Application.h"
#include "classlib/IniFiles.h"
#include "engine/Winplace.h"
#include "regexp/SjisChar.h"
#include "ui/DialogHostForm.h"
#include "ui/MainForm.h"
#include "ui/SplashForm.h"

namespace {

constexpr char kMutexName[] = "PellamHTML_KOVALT_FENDO";

// Read before any window exists, apart from the settings the main window loads.
struct StartupOptions {
    bool TrayIcon = false;
    bool StartNoForm = false;
    bool Appbar = false;
    bool SplashWindow = true;
};

StartupOptions ReadStartupOptions() {
    const TIniFile ini(SettingsFileName());
    StartupOptions o;
    o.TrayIcon = ini.ReadBool("Option", "TrayIcon", false);
    o.StartNoForm = ini.ReadBool("Option", "StartNoForm", false);
    o.Appbar = ini.ReadBool("Option", "Appbar", false);
    o.SplashWindow = ini.ReadBool("Option", "SplashWindow", true);
    return o;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Created and tested in one call, so two starts at the same moment cannot
    // both go on. The handle stays open until the process ends.
    HANDLE mutexHandle = CreateMutexA(nullptr, FALSE, kMutexName);
    const DWORD mutexError = GetLastError();
    if (mutexError == ERROR_ALREADY_EXISTS || mutexError == ERROR_ACCESS_DENIED) {
        if (mutexHandle) CloseHandle(mutexHandle);
        return 0;
    }

    // The pattern engine asks the system which bytes lead a two-byte character.
    rx::SetLeadBytePredicate([](unsigned char b) { return IsDBCSLeadByte(b) != FALSE; });

    const StartupOptions start = ReadStartupOptions();
    TApplication app;
    app.Initialize();
    app.SetTitle("Pellam Zorve");
    const bool splash = start.SplashWindow && !start.Appbar;
    try {
        if (splash) {
            ShowWindow(app.Handle(), SW_HIDE);
            SetWindowLongA(app.Handle(), GWL_EXSTYLE, WS_EX_TOOLWINDOW);
            SplashForm = Create<TSplashForm>(&app);
            SplashForm->Show();
            SplashForm->Update();
            app.ProcessMessages();
        }
        if (start.TrayIcon && start.StartNoForm && !start.Appbar) app.ShowMainForm = false;
        app.CreateForm(PlZorveMain);
        // Hidden only behind an icon that can bring the window back: the shell may have refused it.
        if (!PlZorveMain->HidesToTray()) app.ShowMainForm = true;
        app.CreateForm(ColorForm);
        if (splash) {
            SplashForm->Close();
            SplashForm->Free();
            SetWindowLongA(app.Handle(), GWL_EXSTYLE, WS_EX_APPWINDOW);
        }
    } catch (...) {
        app.HandleException(&app);
        return 1;
    }
    app.Run();
    return 0;
}
