#include "Application.h"

#include <commctrl.h>

#include <exception>
#include <map>
#include <memory>

#include "Controls.h"
#include "FileUtils.h"
#include "Forms.h"

TApplication* Application = nullptr;
static TScreen screenInstance;
TScreen* Screen = &screenInstance;

namespace {

const char kAppClass[] = "TApplication";
const char kUtilClass[] = "TPzUtilWindow";

std::string ExeTitle() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return ChangeFileExt(ExtractFileName(path), "");
}

std::map<HWND, std::shared_ptr<TWndMethod>>& UtilProcs() {
    static std::map<HWND, std::shared_ptr<TWndMethod>> procs;
    return procs;
}

LRESULT CALLBACK UtilWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& procs = UtilProcs();
    auto it = procs.find(hwnd);
    if (it == procs.end()) return DefWindowProcA(hwnd, msg, wParam, lParam);
    std::shared_ptr<TWndMethod> proc = it->second;  // survives a DeallocateHWnd from inside
    try {
        return (*proc)(hwnd, msg, wParam, lParam);
    } catch (...) {
        HandleCallbackException(nullptr);
        return 0;
    }
}

}  // namespace

void HandleCallbackException(TObject* sender) {
    if (Application) {
        Application->HandleException(sender);
        return;
    }
    try {
        throw;
    } catch (const std::exception& e) {
        MessageBoxA(nullptr, e.what(), "", MB_OK | MB_ICONERROR);
    } catch (...) {
    }
}

namespace {
BOOL CALLBACK PopTooltip(HWND h, LPARAM) {
    char name[32] = {};
    GetClassNameA(h, name, sizeof name);
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) != 0 || !IsWindowVisible(h)) return TRUE;
    SendMessageA(h, TTM_POP, 0, 0);
    // A tooltip shown without a current tool ignores TTM_POP.
    if (IsWindowVisible(h)) ShowWindow(h, SW_HIDE);
    return TRUE;
}
}  // namespace

void ProcessPendingMessages() {
    if (Application) {
        Application->ProcessMessages();
        return;
    }
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void WaitForProcessIdle(HANDLE process, DWORD limitMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD r = WaitForInputIdle(process, 50);
        if (r != WAIT_TIMEOUT) return;  // ready, or no input queue to wait for
        if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return;
        if (GetTickCount() - start >= limitMs) return;
        ProcessPendingMessages();
    }
}

void HideTooltips() { EnumThreadWindows(GetCurrentThreadId(), PopTooltip, 0); }

namespace {
int tooltipsSuspended = 0;

BOOL CALLBACK ActivateTooltip(HWND h, LPARAM on) {
    char name[32] = {};
    GetClassNameA(h, name, sizeof name);
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) != 0) return TRUE;
    if (!on) {
        // The pointer leaves every tool, as far as the tooltip knows: a delay
        // already running then shows nothing (a deactivated tooltip of Wine's
        // still shows when it runs out).
        MSG away{};
        away.message = WM_MOUSEMOVE;
        SendMessageA(h, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&away));
    }
    SendMessageA(h, TTM_ACTIVATE, static_cast<WPARAM>(on), 0);
    return TRUE;
}
}  // namespace

void SuspendTooltips() {
    if (tooltipsSuspended++ == 0) EnumThreadWindows(GetCurrentThreadId(), ActivateTooltip, FALSE);
    HideTooltips();
}

void ResumeTooltips() {
    if (tooltipsSuspended > 0 && --tooltipsSuspended == 0)
        EnumThreadWindows(GetCurrentThreadId(), ActivateTooltip, TRUE);
}

HWND AllocateHWnd(TWndMethod proc, bool messageOnly) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    if (!GetClassInfoExA(inst, kUtilClass, &existing)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = UtilWndProc;
        wc.hInstance = inst;
        wc.lpszClassName = kUtilClass;
        RegisterClassExA(&wc);
    }
    HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, kUtilClass, "", WS_POPUP, 0, 0, 0, 0,
                                messageOnly ? HWND_MESSAGE : nullptr, nullptr, inst, nullptr);
    if (!hwnd) throw Exception("ウィンドウを作成できません");
    UtilProcs()[hwnd] = std::make_shared<TWndMethod>(std::move(proc));
    return hwnd;
}

void DeallocateHWnd(HWND hwnd) {
    if (!hwnd) return;
    auto& procs = UtilProcs();
    auto it = procs.find(hwnd);
    std::shared_ptr<TWndMethod> keep;
    if (it != procs.end()) {
        keep = it->second;
        procs.erase(it);
    }
    DestroyWindow(hwnd);
}

// ------------------------------------------------------------ TApplication

TApplication::TApplication() : TComponent(nullptr) {
    if (Application) throw EInvalidOperation("アプリケーションオブジェクトは一つだけです");
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    if (!GetClassInfoExA(inst, kAppClass, &existing)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = AppWndProc;
        wc.hInstance = inst;
        wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.lpszClassName = kAppClass;
        if (!RegisterClassExA(&wc)) throw Exception("ウィンドウクラスを登録できません: TApplication");
    }
    title_ = ExeTitle();
    SetName("Application");
    // A window of no size in the middle of the screen: only its task-bar button shows.
    handle_ = CreateWindowExA(
        0, kAppClass, title_.c_str(), WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, inst, nullptr);
    if (!handle_) throw Exception("ウィンドウを作成できません: TApplication");
    SetWindowLongPtrA(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Application = this;
}

TApplication::~TApplication() {
    BeginDestroy();
    DestroyComponents();  // the forms, last created first
    SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
    // A quit request that no loop took must not end the next run of this thread.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    Application = nullptr;
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    SetWindowTextA(handle_, title.c_str());
}

void TApplication::SetIcon(const TIcon& icon) {
    icon_.Assign(icon);
    HICON h = icon_.Handle();
    SendMessageA(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
    SendMessageA(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
    for (TForm* f : forms_) f->ApplicationIconChanged();
}

void TApplication::FormCreated(TForm* form) {
    if (!mainForm_) mainForm_ = form;
    form->AfterConstruction();
}

void TApplication::RegisterForm(TForm* form) { forms_.push_back(form); }

void TApplication::UnregisterForm(TForm* form) {
    std::erase(forms_, form);
    if (mainForm_ == form) mainForm_ = nullptr;
    UpdateVisible();
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == mainForm_) mainForm_ = nullptr;
}

void TApplication::Run() {
    if (terminated_) return;  // Terminate from a form's OnCreate: the loop ends at once
    running_ = true;
    if (mainForm_ && ShowMainForm) mainForm_->Show();
    while (!terminated_) HandleMessage();
    running_ = false;
}

void TApplication::Terminate() {
    terminated_ = true;
    PostQuitMessage(0);
}

bool TApplication::ProcessMessage(MSG& msg) {
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return false;
    }
    if (msg.message == WM_KEYDOWN) {
        HWND root = GetAncestor(msg.hwnd, GA_ROOT);
        if (auto* form = dynamic_cast<TForm*>(TWinControl::FromHandle(root)); form && form->DialogKey(msg)) return true;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return true;
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!ProcessMessage(msg)) break;
}

void TApplication::HandleMessage() {
    MSG msg;
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
        terminated_ = true;
        return;
    }
    if (got > 0) ProcessMessage(msg);
}

void TApplication::Minimize() {
    if (!IsIconic(handle_)) ShowWindow(handle_, SW_MINIMIZE);
}

void TApplication::Restore() {
    if (IsIconic(handle_)) ShowWindow(handle_, SW_RESTORE);
    if (HWND target = FocusTarget()) SetForegroundWindow(target);
}

bool TApplication::HelpCommand(WORD command, ULONG_PTR data) {
    bool callHelp = true;
    bool result = false;
    if (OnHelp) result = OnHelp(command, data, callHelp);
    if (callHelp && !HelpFile.empty()) {
        HWND owner = mainForm_ && mainForm_->HandleAllocated() ? mainForm_->HandleIfAllocated() : handle_;
        // The help viewer would hold its caller in a box of its own until the
        // user answers it; say it here and go on.
        if (!FileExists(HelpFile)) {
            const std::string text = "ヘルプファイル「" + HelpFile + "」が見つかりません。";
            MessageBoxA(owner, text.c_str(), Title().c_str(), MB_OK | MB_ICONERROR);
            return false;
        }
        result = WinHelpA(owner, HelpFile.c_str(), command, data) != FALSE;
    }
    return result;
}

bool TApplication::HelpContext(int context) { return HelpCommand(HELP_CONTEXT, static_cast<ULONG_PTR>(context)); }

void TApplication::HandleException(TObject*) {
    std::exception_ptr current = std::current_exception();
    if (!current) return;
    std::string message;
    try {
        std::rethrow_exception(current);
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "不明なエラーが発生しました";
    }
    ShowException(message);
}

void TApplication::ShowException(const std::string& message) {
    HWND owner = GetActiveWindow();
    if (!owner) owner = handle_;
    MessageBoxA(owner, message.c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
}

void TApplication::UpdateVisible() {
    bool any = false;
    for (TForm* f : forms_)
        if (f->Visible() && f->HandleAllocated() && !f->Parent()) any = true;
    if (any == (IsWindowVisible(handle_) != FALSE)) return;
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (any ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

HWND TApplication::FocusTarget() const {
    auto usable = [](TForm* f) {
        return f && f->HandleAllocated() && IsWindowVisible(f->HandleIfAllocated()) &&
               IsWindowEnabled(f->HandleIfAllocated());
    };
    for (TForm* f : forms_)
        if (f->Modal() && usable(f)) return f->HandleIfAllocated();
    if (usable(mainForm_)) return mainForm_->HandleIfAllocated();
    for (TForm* f : forms_)
        if (usable(f)) return f->HandleIfAllocated();
    return nullptr;
}

LRESULT CALLBACK TApplication::AppWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* app = reinterpret_cast<TApplication*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!app) return DefWindowProcA(hwnd, msg, wParam, lParam);
    try {
        return app->WndProc(msg, wParam, lParam);
    } catch (...) {
        app->HandleException(app);
        return 0;
    }
}

LRESULT TApplication::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ACTIVATEAPP:
            active_ = wParam != FALSE;
            return 0;
        case WM_SETFOCUS:
            // Brought forward itself: the focus goes on to the form the user works in.
            if (HWND target = FocusTarget()) SetFocus(target);
            return 0;
        case WM_CLOSE:
            if (mainForm_) mainForm_->Close();
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
    }
    return DefWindowProcA(handle_, msg, wParam, lParam);
}
