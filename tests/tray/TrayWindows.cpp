#include "tests/tray/TrayWindows.h"

#include <shellapi.h>

#include <algorithm>
#include <string>

namespace {

std::string ClassName(HWND w) {
    char name[256] = {};
    GetClassNameA(w, name, sizeof name);
    return name;
}

BOOL CALLBACK CollectIcon(HWND w, LPARAM lp) {
    if (ClassName(w) == "__winex11_tray_icon" && IsWindowVisible(w)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
    return TRUE;
}

BOOL CALLBACK SearchTopLevel(HWND w, LPARAM lp) {
    CollectIcon(w, lp);
    EnumChildWindows(w, CollectIcon, lp);
    return TRUE;
}

}  // namespace

std::vector<HWND> TrayIconWindows() {
    std::vector<HWND> found;
    EnumWindows(SearchTopLevel, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND NewTrayIconWindow(const std::vector<HWND>& before) {
    for (HWND w : TrayIconWindows())
        if (std::find(before.begin(), before.end(), w) == before.end()) return w;
    return nullptr;
}

void ClickScreen(POINT p, TMouseButton button) {
    SetCursorPos(p.x, p.y);
    const DWORD down = button == mbRight ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    const DWORD up = button == mbRight ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    // Every event carries the point, so that a late pointer motion cannot move the press.
    INPUT in[3] = {};
    for (INPUT& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        i.mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        i.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    }
    in[1].mi.dwFlags |= down;
    in[2].mi.dwFlags |= up;
    SendInput(3, in, sizeof(INPUT));
}

OtherThreadWindowInFront::OtherThreadWindowInFront() {
    thread_ = std::thread([this] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "PzOtherThreadWindow";
        RegisterClassA(&wc);
        HWND w = CreateWindowExA(0, wc.lpszClassName, "other", WS_POPUP | WS_VISIBLE, 500, 300, 300, 200, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        SetForegroundWindow(w);
        threadId_ = GetCurrentThreadId();
        window_ = w;
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        DestroyWindow(w);
    });
    while (!window_) Sleep(5);
}

OtherThreadWindowInFront::~OtherThreadWindowInFront() {
    PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    thread_.join();
}

RefusingShell::RefusingShell() {
    thread_ = std::thread([this] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "Shell_TrayWnd";
        RegisterClassA(&wc);
        // Hidden, and above the real one in the order the shell's functions search.
        HWND w = CreateWindowExA(0, wc.lpszClassName, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance,
                                 nullptr);
        SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        threadId_ = GetCurrentThreadId();
        window_ = w;
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        DestroyWindow(w);
    });
    while (!window_) Sleep(5);
}

RefusingShell::~RefusingShell() {
    PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    thread_.join();
}

int RefusingShell::Refused(DWORD message) const {
    return message == NIM_ADD ? adds_.load() : message == NIM_MODIFY ? modifies_.load() : 0;
}

LRESULT CALLBACK RefusingShell::Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_COPYDATA) return DefWindowProcA(w, msg, wp, lp);
    auto* self = reinterpret_cast<RefusingShell*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    if (!self || !data) return FALSE;
    switch (data->dwData) {
        case NIM_ADD: ++self->adds_; return FALSE;
        case NIM_MODIFY: ++self->modifies_; return FALSE;
        default:
            // The next window of the class is the real shell's.
            if (HWND real = FindWindowExA(nullptr, w, "Shell_TrayWnd", nullptr)) return SendMessageA(real, msg, wp, lp);
            return FALSE;
    }
}
