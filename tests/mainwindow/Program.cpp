#include "Program.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>

namespace {

struct FindArgs {
    DWORD pid;
    const char* className;
    bool visibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindows(HWND h, LPARAM p) {
    auto* a = reinterpret_cast<FindArgs*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid != a->pid) return TRUE;
    if (a->className && ClassOf(h) != a->className) return TRUE;
    if (a->visibleOnly && !IsWindowVisible(h)) return TRUE;
    a->found.push_back(h);
    return TRUE;
}

BOOL CALLBACK FirstStaticText(HWND h, LPARAM p) {
    if (ClassOf(h) != "Static") return TRUE;
    std::string text = TextOf(h);
    if (text.empty()) return TRUE;
    *reinterpret_cast<std::string*>(p) = text;
    return FALSE;
}

// ---- PNG: stored deflate blocks are enough for an artefact
uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBE32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}

void Chunk(std::string& png, const char* type, const std::string& data) {
    PutBE32(png, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    PutBE32(png, Crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

std::string Zlib(const std::string& raw) {
    std::string z = "\x78\x01";
    size_t pos = 0;
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBE32(z, (b << 16) | a);
    return z;
}

}  // namespace

std::string BuildFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of('\\') + 1);
}

DWORD Process::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(handle, &code);
    return code;
}

ProgramCopy::ProgramCopy(bool withHookLibrary) {
    static int serial = 0;
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "pzmain" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++serial) + "\\";
    CreateDirectoryA(folder_.c_str(), nullptr);
    std::vector<const char*> files = {"PlZorve.exe", "Html.dat"};
    if (withHookLibrary) files.push_back("Plzhovlet.dll");
    for (const char* f : files) CopyFileA((BuildFolder() + f).c_str(), (folder_ + f).c_str(), FALSE);
}

ProgramCopy::~ProgramCopy() {
    for (Process& p : started_) {
        if (p.Running()) {
            TerminateProcess(p.handle, 1);
            WaitForSingleObject(p.handle, 10000);
        }
        CloseHandle(p.thread);
        CloseHandle(p.handle);
    }
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA((folder_ + "*").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((folder_ + fd.cFileName).c_str());
        } while (FindNextFileA(find, &fd));
        FindClose(find);
    }
    RemoveDirectoryA(folder_.c_str());
}

void ProgramCopy::WriteIni(const std::string& text) const {
    std::ofstream(IniPath(), std::ios::binary) << text;
}

std::string ProgramCopy::ReadIni(const char* section, const char* key) const {
    char buf[512] = {};
    GetPrivateProfileStringA(section, key, "<none>", buf, sizeof buf, IniPath().c_str());
    return buf;
}

Process ProgramCopy::Start(bool suspended, const std::string& workingFolder) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string exe = folder_ + "PlZorve.exe";
    std::string cmd = "\"" + exe + "\"";
    Process p;
    if (CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, suspended ? CREATE_SUSPENDED : 0, nullptr,
                       (workingFolder.empty() ? folder_ : workingFolder).c_str(), &si, &pi)) {
        p = {pi.hProcess, pi.hThread, pi.dwProcessId};
        started_.push_back(p);
    }
    return p;
}

bool WaitUntil(const std::function<bool()>& done, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms) return false;
        Sleep(5);
    }
    return true;
}

HWND FindWindowOf(DWORD pid, const char* className, bool visibleOnly) {
    FindArgs a{pid, className, visibleOnly, {}};
    EnumWindows(CollectWindows, reinterpret_cast<LPARAM>(&a));
    return a.found.empty() ? nullptr : a.found.front();
}

std::vector<HWND> WindowsOf(DWORD pid) {
    FindArgs a{pid, nullptr, false, {}};
    EnumWindows(CollectWindows, reinterpret_cast<LPARAM>(&a));
    return a.found;
}

HWND WaitForMainWindow(const Process& p) {
    HWND main = nullptr;
    WaitUntil([&] { return (main = FindWindowOf(p.id, "TPlZorveMain")) != nullptr || !p.Running(); });
    return main;
}

void CloseAndWait(const Process& p, HWND main) {
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.WaitForExit());
    EXPECT_EQ(p.ExitCode(), 0u);
}

std::string ClassOf(HWND h) {
    char buf[256] = {};
    GetClassNameA(h, buf, sizeof buf);
    return buf;
}

std::string TextOf(HWND h) {
    char buf[512] = {};
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
}

std::string MessageBoxText(HWND box) {
    std::string text;
    EnumChildWindows(box, FirstStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

bool SaveWindowPng(HWND window, const std::string& path, bool* uniform) {
    RECT r;
    if (!GetWindowRect(window, &r)) return false;
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    const bool copied = BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY) != FALSE;
    GdiFlush();
    const int stride = (w * 3 + 3) & ~3;
    std::string raw;
    raw.reserve(static_cast<size_t>(h) * (w * 3 + 1));
    const auto* p = static_cast<const uint8_t*>(bits);
    bool same = true;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        const uint8_t* row = p + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            raw.push_back(static_cast<char>(row[3 * x + 2]));
            raw.push_back(static_cast<char>(row[3 * x + 1]));
            raw.push_back(static_cast<char>(row[3 * x]));
            if (row[3 * x] != p[0] || row[3 * x + 1] != p[1] || row[3 * x + 2] != p[2]) same = false;
        }
    }
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    if (!copied) return false;
    if (uniform) *uniform = same;

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    PutBE32(ihdr, static_cast<uint32_t>(w));
    PutBE32(ihdr, static_cast<uint32_t>(h));
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", Zlib(raw));
    Chunk(png, "IEND", "");
    std::ofstream out(path, std::ios::binary);
    out << png;
    return static_cast<bool>(out);
}
