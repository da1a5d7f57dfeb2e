#include "Common.h"

#include <atomic>
#include <thread>

#include "TAWKStr.h"
#include "engine/MainWindowLink.h"

namespace {

struct Find {
    DWORD pid;
    HWND found = nullptr;
};

BOOL CALLBACK FindVisible(HWND hwnd, LPARAM lp) {
    auto* f = reinterpret_cast<Find*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != f->pid || !IsWindowVisible(hwnd) || GetWindow(hwnd, GW_OWNER)) return TRUE;
    f->found = hwnd;
    return FALSE;
}

std::string ExeFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of('\\') + 1);
}

}  // namespace

std::string TitleEditorExe() { return ExeFolder() + "TitleEditor.exe"; }

HWND WaitForProcessWindow(DWORD pid, DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        Find f{pid};
        EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&f));
        if (f.found || GetTickCount() - start > ms) return f.found;
        Sleep(20);
    }
}

std::string TextOf(HWND hwnd) {
    char buf[1024] = {};
    SendMessageA(hwnd, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
    return buf;
}

TitleEditor::~TitleEditor() {
    if (!process_) return;
    if (main_) PostMessageA(main_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_, 10000) != WAIT_OBJECT_0) TerminateProcess(process_, 1);
    CloseHandle(process_);
}

bool TitleEditor::Start(const std::string& params) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string cmd = "\"" + TitleEditorExe() + "\" " + params;
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    pid_ = pi.dwProcessId;
    main_ = WaitForProcessWindow(pid_);
    return main_ != nullptr;
}

bool TitleEditor::Adopt(DWORD pid) {
    process_ = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
    pid_ = pid;
    main_ = WaitForProcessWindow(pid_);
    return process_ && main_;
}

void TitleEditor::SetTitle(const std::string& title) const {
    SendMessageA(main_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
}

void TitleEditor::SetPathField(const std::string& text) const {
    SendMessageA(FindWindowExA(main_, nullptr, "TEdit", nullptr), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(text.c_str()));
}

std::string TitleEditor::CommandLine() const { return TextOf(GetDlgItem(main_, 2)); }
std::string TitleEditor::Folder() const { return TextOf(GetDlgItem(main_, 3)); }
unsigned long TitleEditor::StartFlags() const { return std::stoul(TextOf(GetDlgItem(main_, 4)), nullptr, 16); }

TempTree::TempTree(const std::string& name, const std::vector<std::string>& files) : root_(ExeFolder() + name) {
    CreateDirectoryA(root_.c_str(), nullptr);
    made_.push_back(root_);
    for (const std::string& f : files) {
        // Folders on the way, then the file.
        for (std::size_t i = 0; (i = f.find('\\', i)) != std::string::npos; ++i) {
            // Only a separator that begins a character.
            bool lead = false;
            for (std::size_t j = 0; j < i; ++j) {
                if (lead) lead = false;
                else if (IsDBCSLeadByte(static_cast<BYTE>(f[j]))) lead = true;
            }
            if (lead) continue;
            const std::string dir = root_ + "\\" + f.substr(0, i);
            if (CreateDirectoryA(dir.c_str(), nullptr)) made_.push_back(dir);
        }
        const std::string path = root_ + "\\" + f;
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            made_.push_back(path);
        }
    }
}

TempTree::~TempTree() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
        if (!DeleteFileA(it->c_str())) RemoveDirectoryA(it->c_str());
}

struct ErrorBoxWatcher::State {
    std::atomic<bool> stop{false};
    std::string text;
    HWND owner = nullptr;
    std::thread thread;
};

namespace {

BOOL CALLBACK FindBox(HWND hwnd, LPARAM lp) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[64] = {}, title[64] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    GetWindowTextA(hwnd, title, sizeof title);
    if (pid != GetCurrentProcessId() || std::string(cls) != "#32770" || std::string(title) != "Pellam Zorve" ||
        !IsWindowVisible(hwnd))
        return TRUE;
    *reinterpret_cast<HWND*>(lp) = hwnd;
    return FALSE;
}

}  // namespace

ErrorBoxWatcher::ErrorBoxWatcher() : s_(std::make_unique<State>()) {
    s_->thread = std::thread([s = s_.get()] {
        const DWORD start = GetTickCount();
        while (!s->stop && GetTickCount() - start < 60000) {
            HWND box = nullptr;
            EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
            if (box) {
                // The message text is the static control 0xFFFF.
                s->text = TextOf(GetDlgItem(box, 0xFFFF));
                s->owner = GetWindow(box, GW_OWNER);
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(20);
        }
    });
}

ErrorBoxWatcher::~ErrorBoxWatcher() {
    s_->stop = true;
    if (s_->thread.joinable()) s_->thread.join();
}

std::string ErrorBoxWatcher::Text() {
    // The routine has returned, so a box it showed has been answered.
    s_->stop = true;
    if (s_->thread.joinable()) s_->thread.join();
    return s_->text;
}

HWND ErrorBoxWatcher::Owner() const { return s_->owner; }

void LinkTitlePatterns() {
    MainWindowLinks.match = [](const std::string& pattern, const std::string& text, int& start, int& length) {
        static rx::TAWKStr awk;
        awk.SetRegExp(pattern);
        return awk.Match(text, start, length);
    };
}
