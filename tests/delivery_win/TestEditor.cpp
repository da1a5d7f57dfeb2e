// A small editor for the delivery tests: a top-level window (class
// "PzTestEditor", title from the command line) around a multi-line EDIT
// control. It writes every key and clipboard message its EDIT control
// receives into the text of a hidden STATIC control, so that the test process
// reads text, selection and log across processes with WM_GETTEXT and EM_GETSEL.
//   d11.1d   WM_KEYDOWN / WM_SYSKEYDOWN of virtual key 0x11, scan code 0x1d
//   u11.1d   the matching key release ("+" after the scan code: extended key)
//   CUT COPY PASTE   WM_CUT, WM_COPY, WM_PASTE
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int EditId = 1;
constexpr int LogId = 2;

HWND Edit;
HWND Log;
WNDPROC EditProc;

void AppendLog(const std::string& entry) {
    const int n = GetWindowTextLengthA(Log);
    std::string text(n + 1, '\0');
    GetWindowTextA(Log, text.data(), n + 1);
    text.resize(n);
    text += entry;
    text += ' ';
    SetWindowTextA(Log, text.c_str());
}

LRESULT CALLBACK EditHook(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            const bool up = msg == WM_KEYUP || msg == WM_SYSKEYUP;
            char entry[32];
            std::snprintf(entry, sizeof entry, "%c%02x.%02x%s", up ? 'u' : 'd', static_cast<unsigned>(wp & 0xFF),
                          static_cast<unsigned>((lp >> 16) & 0xFF), (lp & (1 << 24)) ? "+" : "");
            AppendLog(entry);
            break;
        }
        case WM_CUT: AppendLog("CUT"); break;
        case WM_COPY: AppendLog("COPY"); break;
        case WM_PASTE: AppendLog("PASTE"); break;
        default: break;
    }
    return CallWindowProcA(EditProc, hwnd, msg, wp, lp);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_CREATE: {
            const HINSTANCE inst = GetModuleHandleA(nullptr);
            Edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                                   WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL,
                                   0, 0, 380, 200, hwnd, reinterpret_cast<HMENU>(EditId), inst, nullptr);
            Log = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, hwnd,
                                  reinterpret_cast<HMENU>(LogId), inst, nullptr);
            EditProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(Edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditHook)));
            return 0;
        }
        case WM_SETFOCUS: SetFocus(Edit); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

// "--window STYLE EXSTYLE CLASS" (hexadecimal styles, the class name the rest
// of the line): only a bare top-level window of that class, for the target
// search to judge a window of another process.
int BareWindow(HINSTANCE inst, const char* args) {
    unsigned long style = 0, exStyle = 0;
    int used = 0;
    if (std::sscanf(args, "%lx %lx %n", &style, &exStyle, &used) != 2 || !args[used]) return 2;
    const char* className = args + used;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = inst;
    wc.lpszClassName = className;
    RegisterClassA(&wc);  // fails harmlessly for a system class
    if (!CreateWindowExA(exStyle, className, className, style, 500, 300, 200, 150, nullptr, nullptr, inst, nullptr))
        return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR cmdLine, int) {
    if (std::strncmp(cmdLine, "--window ", 9) == 0) return BareWindow(inst, cmdLine + 9);
    WNDCLASSA wc{};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "PzTestEditor";
    RegisterClassA(&wc);
    const HWND main = CreateWindowExA(0, wc.lpszClassName, cmdLine, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 400,
                                      260, nullptr, nullptr, inst, nullptr);
    if (!main) return 1;
    SetFocus(Edit);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
