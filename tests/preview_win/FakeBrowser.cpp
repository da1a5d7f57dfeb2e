// A stand-in browser for the preview tests. It registers the DDE service of a
// browser and answers WWW_OpenURL and WWW_Activate with "ok:" and the item,
// shows a window titled as a browser's, and appends to a log its start (process
// id, work folder, command line) and every request it receives.
//
// Arguments: --title TEXT (the window title), --nodde (no DDE server), --wait
// EVENT (first busy, without a window, until the named event is set: a
// browser slow to start); all others, such as -nohome or a file, are only
// logged. Environment:
// PZ_FAKE_BROWSER_LOG (the log), PZ_FAKE_BROWSER_SERVICE ("Iexplore" when
// unset), PZ_FAKE_BROWSER_TITLE (the title without --title),
// PZ_FAKE_BROWSER_NODDE (as --nodde, for instances the program starts).
#include <windows.h>
#include <ddeml.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

DWORD Inst = 0;
std::string LogFile;

std::string Env(const char* name) {
    char buf[1024] = {};
    const DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
    return n && n < sizeof buf ? std::string(buf, n) : std::string();
}

void Log(const std::string& line) {
    if (LogFile.empty()) return;
    HANDLE f = CreateFileA(LogFile.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(f);
}

std::string Pid() { return std::to_string(GetCurrentProcessId()); }

std::string QueryString(HSZ hsz) {
    char buf[1024] = {};
    const DWORD n = DdeQueryStringA(Inst, hsz, buf, sizeof buf, CP_WINANSI);
    return std::string(buf, n);
}

bool IsTopic(HSZ topic) {
    const std::string t = QueryString(topic);
    return t == "WWW_OpenURL" || t == "WWW_Activate";
}

HDDEDATA CALLBACK DdeCallback(UINT type, UINT format, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    switch (type) {
    case XTYP_CONNECT:
        return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(IsTopic(hsz1)));
    case XTYP_REQUEST: {
        if (format != CF_TEXT) return nullptr;
        const std::string item = QueryString(hsz2);
        Log("request " + Pid() + " " + QueryString(hsz1) + " " + item);
        const std::string reply = "ok:" + item;
        return DdeCreateDataHandle(Inst, reinterpret_cast<LPBYTE>(const_cast<char*>(reply.c_str())),
                                   static_cast<DWORD>(reply.size() + 1), 0, hsz2, CF_TEXT, 0);
    }
    default:
        return nullptr;
    }
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    LogFile = Env("PZ_FAKE_BROWSER_LOG");
    std::string title = Env("PZ_FAKE_BROWSER_TITLE");
    bool dde = Env("PZ_FAKE_BROWSER_NODDE").empty();
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--title") && i + 1 < argc) {
            title = argv[++i];
        } else if (!std::strcmp(argv[i], "--nodde")) {
            dde = false;
        } else if (!std::strcmp(argv[i], "--wait") && i + 1 < argc) {
            // Bounded, so that a test that never sets it leaves no browser behind.
            if (HANDLE ready = OpenEventA(SYNCHRONIZE, FALSE, argv[++i])) {
                WaitForSingleObject(ready, 120000);
                CloseHandle(ready);
            }
        }
    }
    if (title.empty()) title = "Fake - Microsoft Internet Explorer";
    std::string service = Env("PZ_FAKE_BROWSER_SERVICE");
    if (service.empty()) service = "Iexplore";

    char cwd[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof cwd, cwd);
    Log("start " + Pid() + " cwd=" + cwd + " cmd=" + GetCommandLineA());

    // The service is registered before the first wait for input, so that a
    // client that waits for this process to become idle finds it.
    HSZ hszService = nullptr;
    if (dde && DdeInitializeA(&Inst, DdeCallback, APPCLASS_STANDARD | CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS,
                              0) == DMLERR_NO_ERROR) {
        hszService = DdeCreateStringHandleA(Inst, service.c_str(), CP_WINANSI);
        DdeNameService(Inst, hszService, nullptr, DNS_REGISTER);
    }

    WNDCLASSA wc{};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "PzFakeBrowser";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowA("PzFakeBrowser", title.c_str(), WS_OVERLAPPEDWINDOW, 40, 40, 400, 300, nullptr, nullptr,
                              wc.hInstance, nullptr);
    // The show command a WinMain gets as nCmdShow.
    STARTUPINFOA si{};
    si.cb = sizeof si;
    GetStartupInfoA(&si);
    ShowWindow(hwnd, si.dwFlags & STARTF_USESHOWWINDOW ? si.wShowWindow : SW_SHOWDEFAULT);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (Inst) {
        DdeNameService(Inst, hszService, nullptr, DNS_UNREGISTER);
        DdeFreeStringHandle(Inst, hszService);
        DdeUninitialize(Inst);
    }
    Log("end " + Pid());
    return 0;
}
