#include "Common.h"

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

}  // namespace

std::string TitleEditorExe() { return pzdriver::OwnFolder() + "TitleEditor.exe"; }

HWND WaitForProcessWindow(DWORD pid, DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        Find f{pid};
        EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&f));
        if (f.found || GetTickCount() - start > ms) return f.found;
        Sleep(20);
    }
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

TempTree::TempTree(const std::string& name, const std::vector<std::string>& files) : root_(pzdriver::OwnFolder() + name) {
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

void LinkTitlePatterns() {
    MainWindowLinks.match = [](const std::string& pattern, const std::string& text, int& start, int& length) {
        static rx::TAWKStr awk;
        awk.SetRegExp(pattern);
        return awk.Match(text, start, length);
    };
}
