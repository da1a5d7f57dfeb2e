#include "engine/EditorProcess.h"

#include <tlhelp32.h>

#include "engine/OsName.h"

namespace {

// Closes the snapshot on every path.
struct SnapshotHandle {
    HANDLE h;
    ~SnapshotHandle() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

}  // namespace

std::string GetWindowProcessExe(HWND window) {
    if (GetOsName() == "WinNT") return "";
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    const SnapshotHandle snap{CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)};
    if (snap.h == INVALID_HANDLE_VALUE) return "";
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snap.h, &entry); more; more = Process32Next(snap.h, &entry)) {
        if (entry.th32ProcessID == pid) {
            entry.szExeFile[sizeof entry.szExeFile - 1] = '\0';
            return entry.szExeFile;
        }
    }
    return "";
}
