#include "engine/EditorLaunch.h"

#include "classlib/FileUtils.h"
#include "engine/EditorProcess.h"
#include "engine/MainWindowLink.h"
#include "engine/OsName.h"
#include "engine/TargetWindow.h"

HWND EditorMainWnd = nullptr;

namespace {

// Both handles of a started process are closed on every path.
struct ProcessHandles {
    PROCESS_INFORMATION pi{};
    ~ProcessHandles() {
        if (pi.hThread) CloseHandle(pi.hThread);
        if (pi.hProcess) CloseHandle(pi.hProcess);
    }
};

TopWindowFacts FactsOf(HWND w, bool withExe) {
    TopWindowFacts f;
    f.className = WindowClassName(w);
    char title[255] = {};
    GetWindowTextA(w, title, sizeof title);
    f.title = title;
    if (withExe) f.exe = GetWindowProcessExe(w);
    f.minimised = IsIconic(w) != FALSE;
    f.maximised = IsZoomed(w) != FALSE;
    RECT r{};
    GetWindowRect(w, &r);
    f.top = r.top;
    f.bottom = r.bottom;
    return f;
}

struct FirstWindow {
    DWORD pid;
    HWND found = nullptr;
};

BOOL CALLBACK FirstWindowOf(HWND hwnd, LPARAM lp) {
    auto* f = reinterpret_cast<FirstWindow*>(lp);
    const HWND owner = GetWindow(hwnd, GW_OWNER);
    if (owner && WindowClassName(owner) != "TApplication") return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (!IsWindowVisible(hwnd) || pid != f->pid) return TRUE;
    f->found = hwnd;
    return FALSE;
}

DWORD ProcessOf(HWND hwnd) {
    DWORD pid = 0;
    if (hwnd) GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

HWND WindowToMove(bool useForeground) { return useForeground ? GetForegroundWindow() : FindTargetWindow(); }

}  // namespace

STARTUPINFOA EditorStartupInfo(const std::optional<FreeArea>& area, bool editorWindowMax, const STARTUPINFOA& own) {
    STARTUPINFOA si{};
    if (!area || !editorWindowMax) {
        // Where the editor likes, as we were started; but our standard handles
        // (and the C runtime's handle data) are ours, not the editor's.
        si = own;
        si.cb = sizeof si;
        si.dwFlags &= ~STARTF_USESTDHANDLES;
        si.hStdInput = si.hStdOutput = si.hStdError = nullptr;
        si.cbReserved2 = 0;
        si.lpReserved2 = nullptr;
        return si;
    }
    si.cb = sizeof si;
    si.dwX = static_cast<DWORD>(area->left);
    si.dwY = static_cast<DWORD>(area->top);
    si.dwXSize = static_cast<DWORD>(area->width);
    si.dwYSize = static_cast<DWORD>(area->height);
    si.dwXCountChars = 160;
    si.dwYCountChars = 120;
    si.dwFlags = STARTF_USESIZE | STARTF_USEPOSITION;
    si.wShowWindow = SW_SHOW;
    return si;
}

RECT GetWorkArea() {
    RECT r{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

std::optional<FreeArea> GetFreeArea() {
    if (!MainWindowLinks.facts) return std::nullopt;
    const RECT wa = GetWorkArea();
    return FreeAreaOf(MainWindowLinks.facts(), {wa.left, wa.top, wa.right, wa.bottom});
}

void LaunchEditor(const std::string& file, const std::string& folder) {
    std::optional<FreeArea> area = GetFreeArea();
    if (area) area = LaunchAreaFor(EditorFile, *area);
    STARTUPINFOA own{};
    own.cb = sizeof own;
    GetStartupInfoA(&own);
    STARTUPINFOA si = EditorStartupInfo(area, EditorWindowMax, own);
    if (!file.empty() && !FileExists(file)) {
        ShowEngineError("ファイル(" + file + ")が見当たりません。");
        return;
    }
    const std::string startFolder = EditorStartFolder(folder, DirectoryExists(folder), ExeName());
    std::string commandLine = EditorCommandLine(EditorFile, EditorCmdLine, file);
    ProcessHandles started;
    if (!CreateProcessA(EditorFile.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        startFolder.c_str(), &si, &started.pi)) {
        started.pi = {};
        ShowEngineError("テキストエディタの起動に失敗しました。");
        return;
    }
    if (!EditorWindowMax) return;
    WaitForProcessIdle(started.pi.hProcess, EditorIdleWaitLimitMs);
    FirstWindow first{started.pi.dwProcessId};
    EnumWindows(FirstWindowOf, reinterpret_cast<LPARAM>(&first));
    if (first.found) EditorMainWnd = first.found;
    if (ProcessOf(EditorMainWnd) == started.pi.dwProcessId) PlaceEditorWindow(false);
}

void PlaceEditorWindow(bool useForeground) {
    const HWND w = WindowToMove(useForeground);
    if (!w) return;
    // The executable is looked up only where it decides.
    const bool byExe = EditorWindowClass.empty() && GetOsName() != "WinNT";
    const std::optional<FreeArea> area = GetFreeArea();
    const Placement p = EditorPlacement(FactsOf(w, byExe), EditorWindowClass, EditorFile, GetOsName(), area.has_value());
    if (p == Placement::Leave) return;
    if (p == Placement::RestoreThenPlace) ShowWindow(w, SW_RESTORE);
    SetWindowPos(w, HWND_NOTOPMOST, area->left, area->top, area->width, area->height, SWP_FRAMECHANGED);
}

void ResizeBrowserWindow(int width, int height, bool useForeground) {
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    if (width >= sw && height >= sh) return;
    const HWND w = WindowToMove(useForeground);
    if (!w) return;
    const Placement p = BrowserPlacement(FactsOf(w, false), width, height, sw, sh);
    if (p == Placement::Leave) return;
    if (p == Placement::RestoreThenPlace) ShowWindow(w, SW_RESTORE);
    const FreeArea size = BrowserOuterSize(width, height);
    SetWindowPos(w, HWND_NOTOPMOST, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER);
}

bool FitsScreen(int width, int height) {
    return FitsWithin(width, height, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}
