#include "engine/OsName.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include "classlib/SysUtils.h"

#ifdef _WIN32
std::string GetOsName() {
    const std::string firstParam = CommandLineParam(GetCommandLineA(), 1);
    OSVERSIONINFOA vi{};
    vi.dwOSVersionInfoSize = sizeof vi;
    if (!GetVersionExA(&vi)) vi.dwPlatformId = ~0ul;  // no family
    return OsNameOf(firstParam, vi.dwPlatformId, vi.dwMinorVersion);
}
#endif

std::string OsNameOf(const std::string& firstParam, unsigned long platformId, unsigned long minorVersion) {
    if (AsciiLowerCase(firstParam) == "/nt") return "WinNT";
    switch (platformId) {
        case 0: return "Win3.1";  // VER_PLATFORM_WIN32s
        case 1:                   // VER_PLATFORM_WIN32_WINDOWS
            if (minorVersion == 0) return "Win95";
            if (minorVersion == 10) return "Win98";
            return "";
        case 2: return "WinNT";   // VER_PLATFORM_WIN32_NT
        default: return "";
    }
}

std::string CommandLineParam(const std::string& commandLine, int index) {
    // Blanks and quotes are never the second byte of a two-byte character.
    std::size_t i = 0;
    for (int n = 0;; ++n) {
        while (i < commandLine.size() && static_cast<unsigned char>(commandLine[i]) <= ' ') ++i;
        if (i == commandLine.size()) return "";
        std::string param;
        bool quoted = false;
        for (; i < commandLine.size(); ++i) {
            const char c = commandLine[i];
            if (c == '"') {
                quoted = !quoted;
                continue;
            }
            if (!quoted && static_cast<unsigned char>(c) <= ' ') break;
            param += c;
        }
        if (n == index) return param;
    }
}
