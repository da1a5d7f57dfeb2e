#include "Support.h"

#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

std::string ExeFolder() {
    char buf[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, buf, sizeof buf);
    std::string path = buf;
    return path.substr(0, path.find_last_of('\\') + 1);
}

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
        if (j == std::string::npos) j = text.size();
        lines.push_back(text.substr(i, j - i));
    }
    return lines;
}

int CountProcesses(const char* exeName) {
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return -1;
    PROCESSENTRY32 pe{};
    pe.dwSize = sizeof pe;
    int count = 0;
    for (BOOL ok = Process32First(snap, &pe); ok; ok = Process32Next(snap, &pe)) {
        const char* name = std::strrchr(pe.szExeFile, '\\');
        name = name ? name + 1 : pe.szExeFile;
        if (!lstrcmpiA(name, exeName)) ++count;
    }
    CloseHandle(snap);
    return count;
}

namespace {

BOOL CALLBACK CollectFakeWindow(HWND hwnd, LPARAM found) {
    char cls[64] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (!std::strcmp(cls, "PzFakeBrowser")) reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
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
        return CountProcesses("FakeBrowser.exe") == 0;
    });
}

HWND StartFakeBrowser(const std::string& title, bool dde) {
    std::string cmd = "\"" + ExeFolder() + "FakeBrowser.exe\" --title \"" + title + "\"" + (dde ? "" : " --nodde");
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back('\0');
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return nullptr;
    WaitForInputIdle(pi.hProcess, 30000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    HWND w = nullptr;
    PumpUntil([&] { return (w = FindWindowA("PzFakeBrowser", title.c_str())) != nullptr && IsWindowVisible(w); });
    return w;
}

BoxWatcher::BoxWatcher() : thread_([this] { Run(); }) {}

BoxWatcher::~BoxWatcher() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    thread_.join();
}

std::vector<std::string> BoxWatcher::Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(texts_, {});
}

namespace {

BOOL CALLBACK CollectOwnBox(HWND hwnd, LPARAM found) {
    // Class and process first: reading the title of another thread's window
    // sends it a message, and the test's main thread may be waiting for us.
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (pid != GetCurrentProcessId() || std::strcmp(cls, "#32770") || !IsWindowVisible(hwnd)) return TRUE;
    char title[64] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    if (!std::strcmp(title, "Pellam Zorve")) reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
    return TRUE;
}

}  // namespace

void BoxWatcher::Run() {
    std::vector<HWND> answered;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
        }
        std::erase_if(answered, [](HWND box) { return !IsWindow(box); });
        std::vector<HWND> boxes;
        EnumWindows(CollectOwnBox, reinterpret_cast<LPARAM>(&boxes));
        for (HWND box : boxes) {
            if (std::find(answered.begin(), answered.end(), box) != answered.end()) continue;
            char text[1024] = {};
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            {
                std::lock_guard lock(mutex_);
                texts_.push_back(text);
            }
            answered.push_back(box);
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
