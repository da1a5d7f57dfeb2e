// A stand-in editor for the window-class detection, built like programs of our
// class library: a visible application window of no size, with a caption and
// no owner, owns the main window (class "PzLateEditorMain"). It is ready for
// input at once; with the environment variable PZ_LATE_EDITOR_SHOW naming an
// event it first sets the event named in PZ_LATE_EDITOR_WAITING and shows its
// windows only once the first event is set (at most a minute). It ends when
// its main window is closed, or a minute after it has shown none.
#include <windows.h>

#include <string>

namespace {

std::string Env(const char* name) {
    char buf[256] = {};
    const DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
    return n && n < sizeof buf ? std::string(buf, n) : std::string();
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// Sets the named event, when there is one.
void Signal(const std::string& name) {
    if (name.empty()) return;
    if (HANDLE e = OpenEventA(EVENT_MODIFY_STATE, FALSE, name.c_str())) {
        SetEvent(e);
        CloseHandle(e);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int) {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // idle at once
    const std::string show = Env("PZ_LATE_EDITOR_SHOW");
    if (!show.empty()) {
        HANDLE e = OpenEventA(SYNCHRONIZE, FALSE, show.c_str());
        Signal(Env("PZ_LATE_EDITOR_WAITING"));
        const bool shown = e && WaitForSingleObject(e, 60000) == WAIT_OBJECT_0;
        if (e) CloseHandle(e);
        if (!shown) return 1;
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = inst;
    wc.lpszClassName = "PzLateEditorApp";
    RegisterClassA(&wc);
    wc.lpfnWndProc = MainProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "PzLateEditorMain";
    RegisterClassA(&wc);
    const HWND app = CreateWindowExA(0, "PzLateEditorApp", "PzLateEditor", WS_POPUP | WS_CAPTION | WS_VISIBLE, 640,
                                     512, 0, 0, nullptr, nullptr, inst, nullptr);
    const HWND main = CreateWindowExA(0, "PzLateEditorMain", "PzLateEditor - main", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      700, 80, 240, 160, app, nullptr, inst, nullptr);
    if (!app || !main) return 1;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DestroyWindow(app);
    return 0;
}
