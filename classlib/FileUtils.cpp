#include "FileUtils.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<std::string> SplitCommandLine(const char* line) {
    std::vector<std::string> args;
    const char* p = line;
    while (*p) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        std::string arg;
        bool quoted = false;
        for (; *p && (quoted || (*p != ' ' && *p != '\t')); ++p) {
            unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"') {
                quoted = !quoted;
            } else if (IsDBCSLeadByte(c) && p[1]) {
                arg += *p++;
                arg += *p;
            } else {
                arg += *p;
            }
        }
        args.push_back(arg);
    }
    return args;
}

}  // namespace

std::string ExeName() {
    // One byte more than the call may fill: the text ends even when the path
    // was cut at MAX_PATH and the system wrote no closing zero.
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

int ParamCount() { return static_cast<int>(SplitCommandLine(GetCommandLineA()).size()) - 1; }

std::string ParamStr(int index) {
    if (index == 0) return ExeName();
    auto args = SplitCommandLine(GetCommandLineA());
    return index > 0 && index < static_cast<int>(args.size()) ? args[index] : std::string();
}

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int64_t FileSizeOf(const std::string& path) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return -1;
    FindClose(find);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw EFOpenError(FormatS("ファイル %s は開けません", path));
    std::string data;
    char buffer[8192];
    while (data.size() < maxBytes) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(sizeof(buffer), maxBytes - data.size()));
        if (!ReadFile(file, buffer, want, &got, nullptr)) {
            CloseHandle(file);
            throw EReadError(FormatS("ファイル %s を読み込めません", path));
        }
        if (got == 0) break;
        data.append(buffer, got);
    }
    CloseHandle(file);
    return data;
}
