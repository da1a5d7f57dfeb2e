// A stand-in editor for the editor tests: a top-level window whose class and
// title the test chooses, with what a launcher gave it shown in child windows
// that the test reads across processes.
//   TitleEditor.exe [/class=NAME] [/dialog] [/wait=EVENT] [/hang=EVENT] ["file"]
// Class NAME (default "PzTitleEditor"); /dialog makes the window a dialog box
// (class "#32770") instead; /wait=EVENT keeps it busy, without any window, until
// the named event is set; with /hang=EVENT a WM_APP posted to its window makes
// it stop answering, as a hung editor does, until that event is set (it sets
// the event EVENT.hung, when there is one, as it stops). Title: 'file - TitleEditor', or '(無題) - TitleEditor'.
// Children: a "TEdit" (TeraPad's path field; the test sets its text), STATIC 2
// the raw command line, STATIC 3 the current folder, STATIC 4 the flags of its
// start-up data in hexadecimal.
#include <windows.h>

#include <string>

namespace {

constexpr int PathFieldId = 1;
constexpr int CommandLineId = 2;
constexpr int FolderId = 3;
constexpr int StartFlagsId = 4;

std::string Option(const std::string& line, const std::string& name) {
    const auto at = line.find(name);
    if (at == std::string::npos) return "";
    const auto from = at + name.size();
    return line.substr(from, line.find(' ', from) - from);
}

// The second double-quoted part of the command line (the first is the program).
std::string QuotedFile(const std::string& line) {
    std::size_t q = line.find('"');
    if (q == std::string::npos) return "";
    q = line.find('"', q + 1);  // end of the program
    if (q == std::string::npos) return "";
    const std::size_t open = line.find('"', q + 1);
    if (open == std::string::npos) return "";
    const std::size_t close = line.find('"', open + 1);
    return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

void AddChildren(HWND parent, const std::string& line) {
    const HINSTANCE inst = GetModuleHandleA(nullptr);
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    CreateWindowExA(0, "TEdit", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 20, parent,
                    reinterpret_cast<HMENU>(PathFieldId), inst, nullptr);
    CreateWindowExA(0, "STATIC", line.c_str(), WS_CHILD, 0, 30, 10, 10, parent,
                    reinterpret_cast<HMENU>(CommandLineId), inst, nullptr);
    CreateWindowExA(0, "STATIC", folder, WS_CHILD, 0, 40, 10, 10, parent, reinterpret_cast<HMENU>(FolderId), inst,
                    nullptr);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    GetStartupInfoA(&si);
    char flags[16] = {};
    wsprintfA(flags, "%lx", si.dwFlags);
    CreateWindowExA(0, "STATIC", flags, WS_CHILD, 0, 50, 10, 10, parent, reinterpret_cast<HMENU>(StartFlagsId), inst,
                    nullptr);
}

std::string HangEvent;

// Bounded, so that a test that never sets it leaves no editor behind.
void WaitForEvent(const std::string& name) {
    HANDLE event = OpenEventA(SYNCHRONIZE, FALSE, name.c_str());
    if (!event) return;
    WaitForSingleObject(event, 120000);
    CloseHandle(event);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_APP && !HangEvent.empty()) {
        if (HANDLE hung = OpenEventA(EVENT_MODIFY_STATE, FALSE, (HangEvent + ".hung").c_str())) {
            SetEvent(hung);
            CloseHandle(hung);
        }
        WaitForEvent(HangEvent);
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_CLOSE) {
        DestroyWindow(hwnd);
        return TRUE;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return TRUE;
    }
    return FALSE;
}

HWND MakeDialog(HINSTANCE inst) {
    // A template with no controls: style, no menu, default class, empty title.
    alignas(DWORD) WORD tmpl[16] = {};
    auto* t = reinterpret_cast<DLGTEMPLATE*>(tmpl);
    t->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t->cx = 200;
    t->cy = 100;
    return CreateDialogIndirectA(inst, t, nullptr, DialogProc);
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int show) {
    const std::string line = GetCommandLineA();
    const std::string wait = Option(line, "/wait=");
    if (!wait.empty()) WaitForEvent(wait);
    HangEvent = Option(line, "/hang=");
    std::string className = Option(line, "/class=");
    if (className.empty()) className = "PzTitleEditor";
    const std::string file = QuotedFile(line);
    const std::string title = (file.empty() ? std::string("(無題)") : file) + " - TitleEditor";

    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = inst;
    wc.lpszClassName = "TEdit";
    RegisterClassA(&wc);
    wc.lpfnWndProc = MainProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = className.c_str();
    RegisterClassA(&wc);

    const bool dialog = line.find("/dialog") != std::string::npos;
    // Default position and size, so that the launcher's start-up data decides them.
    const HWND main = dialog ? MakeDialog(inst)
                             : CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, inst,
                                               nullptr);
    if (!main) return 1;
    // Everything a test reads is there before the window shows.
    AddChildren(main, line);
    SetWindowTextA(main, title.c_str());
    ShowWindow(main, show);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(main, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
