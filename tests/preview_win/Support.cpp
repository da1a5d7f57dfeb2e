/*
 * Writes and splits the tests' files, and starts and closes the fake browsers whose windows the
 * tests look for. Both browser functions wait through PumpUntil, so this thread's messages are
 * still dispatched meanwhile. A browser is found by its window class, and its process by the name
 * of its program.
 */
#include "Support.h"

#include <algorithm>
#include <cstring>

void WriteBytes(const std::string& path, const std::string& bytes) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD n = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    CloseHandle(f);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t i = 0, j; i < text.size(); i = j + 1) {
        j = text.find('\n', i);
        // The last line needs no '\n': "a\nb" and "a\nb\n" both give a and b, while empty text
        // gives no lines.
        if (j == std::string::npos) j = text.size();
        lines.push_back(text.substr(i, j - i));
    }
    return lines;
}

namespace {

BOOL CALLBACK CollectFakeWindow(HWND hwnd, LPARAM found) {
    char cls[64] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (!std::strcmp(cls, "PzFakeBrowser")) reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
    // TRUE keeps EnumWindows going, so that several open browsers are collected in one pass.
    return TRUE;
}

}  // namespace

bool CloseFakeBrowsers() {
    // A browser that was just started may not have its window yet: ask again
    // on every pass until all of them have ended.
    std::vector<HWND> asked;
    return PumpUntil([&] {
        std::vector<HWND> windows;
        EnumWindows(CollectFakeWindow, reinterpret_cast<LPARAM>(&windows));
        for (HWND w : windows)
            if (std::find(asked.begin(), asked.end(), w) == asked.end()) {
                PostMessageA(w, WM_CLOSE, 0, 0);
                asked.push_back(w);
            }
        return ProcessCount("FakeBrowser.exe") == 0;
    });
}

HWND StartFakeBrowser(const std::string& title, bool dde) {
    std::string cmd = "\"" + OwnFolder() + "FakeBrowser.exe\" --title \"" + title + "\"" + (dde ? "" : " --nodde");
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // CreateProcessA takes a writable command line ending in a null, so the string is copied into
    // a buffer.
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back('\0');
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return nullptr;
    WaitForInputIdle(pi.hProcess, 30000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    HWND w = nullptr;
    // When the wait runs out, w keeps what the last pass found: null, or a window not yet visible.
    PumpUntil([&] { return (w = FindWindowA("PzFakeBrowser", title.c_str())) != nullptr && IsWindowVisible(w); });
    return w;
}
