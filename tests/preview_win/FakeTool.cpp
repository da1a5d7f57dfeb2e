// A stand-in external tool: writes its work folder and its arguments as the C
// runtime splits them to PZ_FAKE_TOOL_LOG in one go ("end" last), then stays
// until the event named in PZ_FAKE_TOOL_QUIT is set (at most a minute), so a
// test can see whether it was started.
#include <windows.h>

#include <string>

namespace {

std::string Env(const char* name) {
    char buf[1024] = {};
    const DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
    return n && n < sizeof buf ? std::string(buf, n) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    // Idle at once: a starter that waits for input idle need not wait long.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    char cwd[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof cwd, cwd);
    std::string text = std::string("cwd=") + cwd + "\n";
    for (int i = 1; i < argc; ++i) text += std::string("arg=") + argv[i] + "\n";
    text += "end\n";
    const std::string log = Env("PZ_FAKE_TOOL_LOG");
    HANDLE f = CreateFileA(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(f);
    }
    if (HANDLE quit = OpenEventA(SYNCHRONIZE, FALSE, Env("PZ_FAKE_TOOL_QUIT").c_str())) {
        WaitForSingleObject(quit, 60000);
        CloseHandle(quit);
    }
    return 0;
}
