// The application object: the hidden owner window of class "TApplication"
// that carries the task-bar button, the message loop, the default exception
// display and help. Also the hidden utility windows (AllocateHWnd).
//
//   TApplication app;              // one per run (WinMain, or a test fixture)
//   Application->Initialize();
//   Application->SetTitle("Pellam Zorve");
//   Application->CreateForm(PlZorveMain);   // global set before OnCreate runs
//   Application->Run();
// The forms are destroyed with the application object, last created first.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "classlib/Classes.h"
#include "classlib/Graphics.h"

class TForm;

// Command, Data, CallHelp (set it false to stop the help viewer) -> handled.
using THelpEvent = std::function<bool(WORD Command, ULONG_PTR Data, bool& CallHelp)>;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    void Initialize() {}
    HWND Handle() const { return handle_; }

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);
    // Copied; shows on the task-bar button and in the forms' title bars.
    const TIcon& Icon() const { return icon_; }
    void SetIcon(const TIcon& icon);

    // Creates a form owned by the application; `reference` points at it before
    // its OnCreate runs. The first form created becomes the main form.
    template <class T>
    void CreateForm(T*& reference) {
        Owned<TComponent> holder(std::make_unique<T>(this).release());
        reference = static_cast<T*>(holder.get());
        TForm* form = reference;
        InsertComponent(std::move(holder));
        FormCreated(form);
    }
    TForm* MainForm() const { return mainForm_; }
    bool ShowMainForm = true;

    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Handles the waiting messages, then returns.
    void ProcessMessages();
    // Waits for one message and handles it.
    void HandleMessage();

    void Minimize();
    void Restore();
    bool Active() const { return active_; }

    std::string HelpFile;
    THelpEvent OnHelp;
    bool HelpCommand(WORD command, ULONG_PTR data);
    bool HelpContext(int context);

    // Inside a catch block: shows the exception being handled (a box captioned
    // with the title); the run goes on.
    void HandleException(TObject* sender);
    void ShowException(const std::string& message);

    // Called by the forms: the application window is shown while one of them is
    // visible and hidden when none is.
    void UpdateVisible();
    void RegisterForm(TForm* form);
    void UnregisterForm(TForm* form);
    const std::vector<TForm*>& Forms() const { return forms_; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void FormCreated(TForm* form);
    bool ProcessMessage(MSG& msg);
    static LRESULT CALLBACK AppWndProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
    HWND FocusTarget() const;

    HWND handle_ = nullptr;
    std::string title_;
    TIcon icon_;
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> forms_;
    bool terminated_ = false;
    bool active_ = false;
    bool running_ = false;
};

extern TApplication* Application;

// Pending messages of this thread, dispatched by the application object when
// there is one; without it a WM_QUIT is posted again so that the loop ends.
void ProcessPendingMessages();

// Returns once `process` waits for input, has ended, or limitMs have passed.
// This thread's messages are handled meanwhile: its windows answer and paint
// while the started program gets ready.
void WaitForProcessIdle(HANDLE process, DWORD limitMs);

// Exceptions caught at a window procedure or timer go here (to the
// application's display when there is an application).
void HandleCallbackException(TObject* sender);

// A hidden top-level window whose messages go to `proc`; the procedure calls
// DefWindowProcA itself for what it does not handle. Exceptions that leave it
// go to the application's display.
using TWndMethod = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
// A message-only window (never listed, never shown, no broadcasts) costs the
// system less; a window that must hear broadcasts or come forward is a plain one.
HWND AllocateHWnd(TWndMethod proc, bool messageOnly = false);
void DeallocateHWnd(HWND hwnd);

// Takes down every tooltip of this thread's controls. Called when a menu opens
// and before a command runs: a tooltip still showing is a topmost window that
// would stand between the user's editor and what the command does.
void HideTooltips();
// While a menu is open no tooltip of this thread comes up: one whose delay
// was already running when the menu opened would show over the menu. Nested
// calls count; each SuspendTooltips is answered by one ResumeTooltips.
void SuspendTooltips();
void ResumeTooltips();

struct TScreen {
    int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
};
extern TScreen* Screen;
