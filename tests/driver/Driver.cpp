// Processes, windows, input, notepad and the expected texts of the driver.
#include "tests/driver/Driver.h"

#include <tlhelp32.h>

#include <cstring>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pzdriver {

bool WaitUntil(const std::function<bool()>& done, DWORD ms, DWORD pollMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - start >= ms) return done();
        Sleep(pollMs);
    }
}

std::string OwnFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of('\\') + 1);
}

// ------------------------------------------------------------------ processes

namespace {

// Closing the last handle (also by the test process ending) ends its members.
HANDLE KillOnCloseJob() {
    static HANDLE job = [] {
        HANDLE j = CreateJobObjectA(nullptr, nullptr);
        if (j) {
            JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
            limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
            SetInformationJobObject(j, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        }
        return j;
    }();
    return job;
}

}  // namespace

Process Process::Start(const std::string& commandLine, const std::string& workDir, bool suspended) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string cmd = commandLine;
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        workDir.empty() ? nullptr : workDir.c_str(), &si, &pi))
        throw std::runtime_error("cannot start " + commandLine + " (error " + std::to_string(GetLastError()) + ")");
    if (HANDLE job = KillOnCloseJob()) AssignProcessToJobObject(job, pi.hProcess);
    Process p;
    p.handle_ = pi.hProcess;
    p.id_ = pi.dwProcessId;
    p.thread_ = pi.hThread;
    if (!suspended) p.Resume();
    return p;
}

void Process::Resume() {
    if (!thread_) return;
    ResumeThread(thread_);
    CloseHandle(thread_);
    thread_ = nullptr;
}

DWORD Process::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (handle_) GetExitCodeProcess(handle_, &code);
    return code;
}

Process::Process(Process&& other) noexcept : handle_(other.handle_), thread_(other.thread_), id_(other.id_) {
    other.handle_ = other.thread_ = nullptr;
    other.id_ = 0;
}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        Stop();
        if (handle_) CloseHandle(handle_);
        if (thread_) CloseHandle(thread_);
        handle_ = other.handle_;
        thread_ = other.thread_;
        id_ = other.id_;
        other.handle_ = other.thread_ = nullptr;
        other.id_ = 0;
    }
    return *this;
}

Process::~Process() {
    Stop();
    if (thread_) CloseHandle(thread_);
    if (handle_) CloseHandle(handle_);
}

bool Process::Running() const { return handle_ && WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT; }

bool Process::WaitForExit(DWORD ms) const { return !handle_ || WaitForSingleObject(handle_, ms) == WAIT_OBJECT_0; }

namespace {

struct WindowSearch {
    DWORD pid;
    const char* className;
    bool visibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<WindowSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (s->pid && pid != s->pid) return TRUE;
    if (s->visibleOnly && !IsWindowVisible(w)) return TRUE;
    if (s->className && ClassOf(w) != s->className) return TRUE;
    s->found.push_back(w);
    return TRUE;
}

std::vector<HWND> TopLevelOf(DWORD pid, const char* className, bool visibleOnly) {
    WindowSearch s{pid, className, visibleOnly, {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

}  // namespace

void Process::Stop(DWORD graceMs) {
    if (!Running()) return;
    if (graceMs) {
        for (HWND w : TopLevelOf(id_, nullptr, true)) PostMessageA(w, WM_CLOSE, 0, 0);
        if (WaitForExit(graceMs)) return;
    }
    TerminateProcess(handle_, 1);
    WaitForExit(10000);
}

std::vector<std::string> PlZorveFiles(bool withHookLibrary) {
    if (!withHookLibrary) return {"PlZorve.exe", "Html.dat"};
    return {"PlZorve.exe", "Html.dat", "Plzhovlet.dll"};
}

ProgramCopy::ProgramCopy(const std::vector<std::string>& files, const std::string& fromFolder) : files_(files) {
    static int serial = 0;
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    folder_ =
        std::string(temp) + "pzdrv" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++serial) + "\\";
    CreateDirectoryA(folder_.c_str(), nullptr);
    const std::string from = fromFolder.empty() ? OwnFolder() : fromFolder;
    for (const std::string& f : files_)
        if (!CopyFileA((from + f).c_str(), (folder_ + f).c_str(), FALSE))
            throw std::runtime_error("cannot copy " + from + f + " to " + folder_);
}

namespace {

// The folder (with its trailing "\") and everything in it.
void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA((folder + "*").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = fd.cFileName;
            if (name == "." || name == "..") continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(folder + name + "\\");
            else
                DeleteFileA((folder + name).c_str());
        } while (FindNextFileA(find, &fd));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

ProgramCopy::~ProgramCopy() {
    // A graceful close first: the program saves its settings and lets its hooks go.
    for (Process& p : started_) p.Stop(3000);
    started_.clear();
    RemoveTree(folder_);
}

void ProgramCopy::WriteFile(const std::string& file, const std::string& contents) const {
    std::ofstream(folder_ + file, std::ios::binary) << contents;
}

Process& ProgramCopy::Start(const std::string& arguments) { return StartIn(folder_, false, arguments); }

Process& ProgramCopy::StartIn(const std::string& workDir, bool suspended, const std::string& arguments) {
    std::string cmd = "\"" + folder_ + files_.front() + "\"";
    if (!arguments.empty()) cmd += " " + arguments;
    started_.push_back(Process::Start(cmd, workDir, suspended));
    return started_.back();
}

std::string ProgramCopy::ReadProfile(const std::string& file, const char* section, const char* key,
                                     const char* missing) const {
    char buf[2048] = {};
    GetPrivateProfileStringA(section, key, missing, buf, sizeof buf, Path(file).c_str());
    return buf;
}

int ProcessCount(const char* exeName) {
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

// ------------------------------------------------------------------- windows

std::string ClassOf(HWND w) {
    char name[256] = {};
    GetClassNameA(w, name, sizeof name);
    return name;
}

std::string TextOf(HWND w) {
    const LRESULT n = SendMessageA(w, WM_GETTEXTLENGTH, 0, 0);
    // The length of a Unicode window's text may count characters: room for two bytes each.
    std::string buf(static_cast<size_t>(n) * 2 + 2, '\0');
    SendMessageA(w, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
    buf.resize(std::char_traits<char>::length(buf.c_str()));
    return buf;
}

HWND FindWindowOf(DWORD pid, const char* className, bool visibleOnly) {
    auto found = TopLevelOf(pid, className, visibleOnly);
    return found.empty() ? nullptr : found.front();
}

HWND WaitForWindowOf(DWORD pid, const char* className, DWORD ms) {
    HWND w = nullptr;
    WaitUntil([&] { return (w = FindWindowOf(pid, className)) != nullptr; }, ms, 20);
    return w;
}

HWND TabsOf(HWND main) {
    const auto found = ChildrenOf(main, "SysTabControl32");
    return found.empty() ? nullptr : found.front();
}

HWND ShownToolBarOf(HWND main) {
    if (HWND tabs = TabsOf(main))
        for (HWND bar : ChildrenOf(tabs, "ToolbarWindow32"))
            if (IsWindowVisible(bar)) return bar;
    return nullptr;
}

bool WaitForFirstPage(HWND main, DWORD ms) {
    return WaitUntil([&] { return ShownToolBarOf(main) != nullptr; }, ms);
}

std::vector<HWND> WindowsOf(DWORD pid) { return TopLevelOf(pid, nullptr, false); }

namespace {

BOOL CALLBACK FirstStaticText(HWND h, LPARAM p) {
    if (ClassOf(h) != "Static") return TRUE;
    std::string text = TextOf(h);
    if (text.empty()) return TRUE;
    *reinterpret_cast<std::string*>(p) = text;
    return FALSE;
}

}  // namespace

std::string MessageBoxText(HWND box) {
    std::string text;
    EnumChildWindows(box, FirstStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

std::vector<std::string> StaticTexts(HWND dialog) {
    std::vector<std::string> texts;
    for (HWND h : ChildrenOf(dialog, "Static"))
        if (IsWindowVisible(h)) texts.push_back(TextOf(h));
    return texts;
}

bool HasStaticText(HWND dialog, const std::string& text) {
    const std::vector<std::string> texts = StaticTexts(dialog);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string SelectedTreeText(HWND tree) {
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (!item) return "";
    char text[MAX_PATH] = {};
    TVITEMA tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    return text;
}

void PressDialogButton(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool SeenDialog::Has(const std::string& staticText) const {
    return std::find(texts.begin(), texts.end(), staticText) != texts.end();
}

DialogCloser::DialogCloser(WPARAM command, std::function<void(HWND)> look, std::string title)
    : command_(command), look_(std::move(look)), title_(std::move(title)) {
    thread_ = std::thread([this] { Run(); });
}

void DialogCloser::Run() {
    std::vector<HWND> answered;  // a dialog on its way out may still show
    while (!stop_) {
        std::erase_if(answered, [](HWND d) { return !IsWindow(d); });
        HWND dialog = nullptr;
        for (HWND d : DialogsOf(GetCurrentProcessId(), title_))
            if (std::find(answered.begin(), answered.end(), d) == answered.end()) {
                dialog = d;
                break;
            }
        if (!dialog) {
            Sleep(20);
            continue;
        }
        answered.push_back(dialog);
        if (look_) look_(dialog);
        // Read outside the lock: reading sends the dialog's thread messages.
        SeenDialog seen{TextOf(dialog), MessageBoxText(dialog), StaticTexts(dialog), GetWindow(dialog, GW_OWNER)};
        size_t index = 0;
        {
            // Kept before the answer: the test's thread goes on once the dialog has gone.
            std::lock_guard lock(mutex_);
            seen_.push_back(std::move(seen));
            index = seen_.size() - 1;
        }
        PostMessageA(dialog, WM_COMMAND, command_, 0);
        const bool closed = WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 30000, 20);
        std::lock_guard lock(mutex_);
        seen_[index].closed = closed;
    }
}

const std::vector<SeenDialog>& DialogCloser::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return seen_;
}

SeenDialog DialogCloser::First() {
    const std::vector<SeenDialog>& seen = Stop();
    return seen.empty() ? SeenDialog{} : seen.front();
}

std::vector<std::string> DialogCloser::Take() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> messages;
    for (; taken_ < seen_.size(); ++taken_) messages.push_back(seen_[taken_].text);
    return messages;
}

std::vector<SeenDialog> AnswerDialogsWhile(const std::function<void()>& action, WPARAM command,
                                           std::function<void(HWND)> look) {
    DialogCloser closer(command, std::move(look));
    action();
    return closer.Stop();
}

HWND FileNameBox(HWND dialog) {
    constexpr int kFileNameCombo = 0x47c, kFileNameEdit = 0x480;  // cmb13, edt1
    for (HWND edit : ChildrenOf(dialog, "Edit")) {
        const int id = GetDlgCtrlID(edit);
        if (id == kFileNameCombo || id == kFileNameEdit || GetDlgCtrlID(GetParent(edit)) == kFileNameCombo) return edit;
    }
    return nullptr;
}

bool ChooseFileInDialog(HWND dialog, const std::string& path, DWORD ms) {
    HWND box = FileNameBox(dialog);
    if (!box) return false;
    SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PressDialogButton(dialog, IDOK);
    return WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, ms);
}

namespace {

struct ChildSearch {
    const char* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<ChildSearch*>(lp);
    if (!s->className || ClassOf(w) == s->className) s->found.push_back(w);
    return TRUE;
}

// A menu window on its way out still shows for a moment after it has let go
// of its menu: it is no open menu any more.
BOOL CALLBACK CollectPopupMenu(HWND w, LPARAM lp) {
    DWORD_PTR menu = 0;
    if (IsWindowVisible(w) && ClassOf(w) == "#32768" &&
        SendMessageTimeoutA(w, MN_GETHMENU, 0, 0, SMTO_NORMAL, 5000, &menu) && menu) {
        *reinterpret_cast<HWND*>(lp) = w;
        return FALSE;
    }
    return TRUE;
}

struct MenuWindowSearch {
    HMENU menu;
    HWND found = nullptr;
};

BOOL CALLBACK CollectMenuWindow(HWND w, LPARAM lp) {
    auto& s = *reinterpret_cast<MenuWindowSearch*>(lp);
    if (!IsWindowVisible(w) || ClassOf(w) != "#32768") return TRUE;
    if (reinterpret_cast<HMENU>(SendMessageA(w, MN_GETHMENU, 0, 0)) != s.menu) return TRUE;
    s.found = w;
    return FALSE;
}

}  // namespace

namespace {

struct DialogSearch {
    DWORD pid;
    const std::string& title;
    bool all;
    std::vector<HWND> found;
};

// Process and class first: reading the title sends the window a message, and
// the thread of a window that is no dialog may be waiting for this one.
BOOL CALLBACK CollectDialog(HWND w, LPARAM lp) {
    auto& d = *reinterpret_cast<DialogSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != d.pid || !IsWindowVisible(w) || ClassOf(w) != "#32770") return TRUE;
    if (!d.title.empty() && TextOf(w) != d.title) return TRUE;
    d.found.push_back(w);
    return d.all;
}

}  // namespace

HWND FindDialogOf(DWORD pid, const std::string& title) {
    DialogSearch d{pid, title, false, {}};
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&d));
    return d.found.empty() ? nullptr : d.found.front();
}

std::vector<HWND> DialogsOf(DWORD pid, const std::string& title) {
    DialogSearch d{pid, title, true, {}};
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&d));
    return d.found;
}

HWND WaitForDialogOf(DWORD pid, const std::string& title, DWORD ms) {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindDialogOf(pid, title)) != nullptr; }, ms, 20);
    return found;
}

std::vector<HWND> ChildrenOf(HWND parent, const char* className) {
    ChildSearch s{className, {}};
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

HWND OpenPopupMenuOf(DWORD threadId) {
    HWND found = nullptr;
    EnumThreadWindows(threadId, CollectPopupMenu, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND MenuWindowOf(DWORD threadId, HMENU menu) {
    MenuWindowSearch s{menu};
    EnumThreadWindows(threadId, CollectMenuWindow, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

std::vector<HWND> WindowsOfClass(const char* className) { return TopLevelOf(0, className, true); }

void PlaceWindow(HWND w, int x, int y, int width, int height) {
    SetWindowPos(w, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT WindowRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Shown(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

RECT WorkArea() {
    RECT r{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

WindowOfItsOwnThread::WindowOfItsOwnThread(std::function<HWND()> make) {
    thread_ = std::thread([this, make = std::move(make)] {
        HWND w = make();
        threadId_ = GetCurrentThreadId();
        window_ = w;
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        DestroyWindow(w);
    });
    while (!window_) Sleep(5);
}

WindowOfItsOwnThread::~WindowOfItsOwnThread() {
    PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    thread_.join();
}

OtherThreadWindowInFront::OtherThreadWindowInFront()
    : WindowOfItsOwnThread([] {
          WNDCLASSA wc{};
          wc.lpfnWndProc = DefWindowProcA;
          wc.hInstance = GetModuleHandleA(nullptr);
          wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
          wc.lpszClassName = "PzOtherThreadWindow";
          RegisterClassA(&wc);
          HWND w = CreateWindowExA(0, wc.lpszClassName, "other", WS_POPUP | WS_VISIBLE, 500, 300, 300, 200, nullptr,
                                   nullptr, wc.hInstance, nullptr);
          SetForegroundWindow(w);
          return w;
      }) {}

namespace {

void ActivateWithFocus(HWND w, HWND focus) {
    const DWORD self = GetCurrentThreadId();
    const DWORD tid = GetWindowThreadProcessId(w, nullptr);
    const bool attached = tid != self && AttachThreadInput(self, tid, TRUE);
    BringWindowToTop(w);
    SetForegroundWindow(w);
    if (focus) SetFocus(focus);
    if (attached) AttachThreadInput(self, tid, FALSE);
}

}  // namespace

void Activate(HWND w) { ActivateWithFocus(w, nullptr); }

bool WaitSettledInFront(HWND window, HWND focus, DWORD ms) {
    const DWORD tid = GetWindowThreadProcessId(window, nullptr);
    // Active (and focused) as the window's own thread has made itself.
    const bool forward = WaitUntil(
        [&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            return GetForegroundWindow() == window && GetGUIThreadInfo(tid, &info) && info.hwndActive == window &&
                   (!focus || info.hwndFocus == focus);
        },
        ms, 10);
    if (!forward) return false;
    for (int i = 0; i < 2; ++i) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(focus ? focus : window, WM_NULL, 0, 0, SMTO_NORMAL, ms, &result);
    }
    return true;
}

// --------------------------------------------------------------------- input

namespace {

void Key(BYTE vk, DWORD flags) { keybd_event(vk, static_cast<BYTE>(MapVirtualKeyA(vk, 0)), flags, 0); }

}  // namespace

void KeyDown(BYTE vk) { Key(vk, 0); }
void KeyUp(BYTE vk) { Key(vk, KEYEVENTF_KEYUP); }

void PressKey(BYTE vk, int times) {
    for (int i = 0; i < times; ++i) {
        KeyDown(vk);
        KeyUp(vk);
    }
}

void TypeChord(std::initializer_list<BYTE> modifiers, BYTE key) {
    for (BYTE m : modifiers) KeyDown(m);
    PressKey(key);
    for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) KeyUp(*m);
    WaitUntil([&] {
        for (BYTE m : modifiers)
            if (KeyIsDown(m)) return false;
        return !KeyIsDown(key);
    });
}

void TypeChord(std::initializer_list<BYTE> modifiers, BYTE key, std::initializer_list<Probe*> programs) {
    for (BYTE m : modifiers) KeyDown(m);
    // A thread that takes in a late focus event lets them all go up: each one
    // is pressed again until every probed thread reads them all down at once.
    std::string lastSeen;
    const bool held = WaitUntil(
        [&] {
            for (BYTE m : modifiers)
                if (!KeyIsDown(m)) KeyDown(m);
            for (Probe* p : programs)
                for (BYTE m : modifiers)
                    if (!p->KeyDown(m)) {
                        lastSeen = "thread " + std::to_string(p->ThreadId()) + " reads " + KeyName(m) + " up";
                        return false;
                    }
            for (BYTE m : modifiers)
                if (!KeyIsDown(m)) return false;
            return true;
        },
        5000, 10);
    if (held) PressKey(key);
    for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) KeyUp(*m);
    WaitUntil([&] {
        for (BYTE m : modifiers)
            if (KeyIsDown(m)) return false;
        return !KeyIsDown(key);
    });
    if (!held) throw std::runtime_error("the chord's modifiers were not held: " + lastSeen);
}

bool KeyIsDown(BYTE vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

std::string KeyName(BYTE vk) {
    switch (vk) {
    case VK_SHIFT: return "Shift";
    case VK_CONTROL: return "Ctrl";
    case VK_MENU: return "Alt";
    default: {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", vk);
        return hex;
    }
    }
}

namespace {

bool WaitKeyState(BYTE vk, bool down, DWORD ms) {
    return WaitUntil([&] { return KeyIsDown(vk) == down; }, ms);
}

HeldKey* PendingRelease = nullptr;

void CALLBACK ReleasePending(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (PendingRelease) PendingRelease->Release();
    PendingRelease = nullptr;
}

}  // namespace

void HeldKey::Press(DWORD ms) {
    KeyDown(vk_);
    if (!WaitKeyState(vk_, true, ms)) {
        Release();
        throw std::runtime_error(KeyName(vk_) + " was pressed, but the desktop's key state still reads it up after " +
                                 std::to_string(ms) + " ms");
    }
}

HeldKey::HeldKey(BYTE vk, DWORD ms) : vk_(vk) {
    Press(ms);
    // Wine lets a thread reuse a "key up" answer of GetAsyncKeyState for 50 ms; a
    // user's key is down far longer than that before a click.
    Sleep(100);
}

HeldKey::HeldKey(BYTE vk, Probe& program, DWORD ms) : HeldKey(vk, {&program}, ms) {}

HeldKey::HeldKey(BYTE vk, std::initializer_list<Probe*> programs, DWORD ms) : vk_(vk) {
    // A thread may match the key to the X keyboard right after the press: the
    // wait presses it again rather than give up.
    KeyDown(vk);
    std::string lastSeen;
    const bool seen = WaitUntil(
        [&] {
            if (!KeyIsDown(vk)) KeyDown(vk);  // matched to the X keyboard meanwhile
            lastSeen.clear();
            bool all = true;
            for (Probe* p : programs) {
                const bool down = p->KeyDown(vk);
                all = all && down;
                lastSeen += std::string(lastSeen.empty() ? "" : ", ") + "thread " + std::to_string(p->ThreadId()) +
                            " reads it " + (down ? "down" : "up");
            }
            return all && KeyIsDown(vk);
        },
        ms, 10);
    if (!seen) {
        const bool here = KeyIsDown(vk);
        Release();
        throw std::runtime_error(KeyName(vk) + " held for " + std::to_string(ms) + " ms: the test reads it " +
                                 (here ? "down" : "up") + "; " + lastSeen);
    }
}

void HeldKey::Release() {
    if (PendingRelease == this) PendingRelease = nullptr;
    if (!down_) return;
    KeyUp(vk_);
    down_ = false;
    WaitKeyState(vk_, false, 2000);
}

void ReleaseAfter(HeldKey& key, UINT ms) {
    PendingRelease = &key;
    SetTimer(nullptr, 0, ms, ReleasePending);
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (done()) return true;
        const DWORD spent = GetTickCount() - start;
        if (spent >= ms) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(20, ms - spent), QS_ALLINPUT);
    }
}

void Pump(DWORD ms) { PumpUntil([] { return false; }, ms); }

namespace {

INPUT AbsoluteMove(POINT screen) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dx = MulDiv(screen.x, 65535, width - 1);
    i.mi.dy = MulDiv(screen.y, 65535, height - 1);
    i.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return i;
}

// A window placed over the point would take a click: a user first brings the
// covered one forward.
void Uncover(HWND w, POINT screen) {
    if (WindowFromPoint(screen) == w) return;
    Activate(GetAncestor(w, GA_ROOT));
    WaitUntil([&] { return WindowFromPoint(screen) == w; }, 5000, 10);
}

}  // namespace

void ClickClient(HWND w, POINT client) {
    POINT p = client;
    ClientToScreen(w, &p);
    ClickScreen(w, p);
}

void ClickScreen(HWND w, POINT p, bool rightButton) {
    Uncover(w, p);
    ClickScreen(p, rightButton);
}

void ClickScreen(POINT p, bool rightButton) {
    SetCursorPos(p.x, p.y);
    // Every event carries its point: a pointer motion that the X server reports late
    // must not move the press elsewhere.
    INPUT in[3] = {AbsoluteMove(p), AbsoluteMove(p), AbsoluteMove(p)};
    in[1].mi.dwFlags |= rightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags |= rightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    SendInput(3, in, sizeof(INPUT));
}

bool ClickCapturing(HWND w, POINT client, DWORD ms) {
    POINT p = client;
    ClientToScreen(w, &p);
    Uncover(w, p);
    const DWORD tid = GetWindowThreadProcessId(w, nullptr);
    auto capture = [tid] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(tid, &info) ? info.hwndCapture : nullptr;
    };
    SetCursorPos(p.x, p.y);
    INPUT press[2] = {AbsoluteMove(p), AbsoluteMove(p)};
    press[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    SendInput(2, press, sizeof(INPUT));
    const bool held = WaitUntil([&] { return capture() == w; }, ms);
    INPUT release = AbsoluteMove(p);
    release.mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(1, &release, sizeof(INPUT));
    return WaitUntil([&] { return capture() == nullptr; }, ms) && held;
}

void PointAt(HWND w, POINT client) {
    POINT p = client;
    ClientToScreen(w, &p);
    SetCursorPos(p.x, p.y);
    INPUT in = AbsoluteMove(p);
    SendInput(1, &in, sizeof(INPUT));
}

void ParkPointer() { SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1); }

// ------------------------------------------------------------------- notepad

Notepad::Notepad(DWORD ms) : process_(Process::Start("notepad.exe")) { FindWindows(ms); }

Notepad::Notepad(const std::string& file, DWORD ms) : process_(Process::Start("notepad.exe \"" + file + "\"")) {
    FindWindows(ms);
    const std::string name = file.substr(file.find_last_of('\\') + 1);
    if (!WaitUntil([&] { return TextOf(window_).rfind(name + " - ", 0) == 0; }, ms, 20))
        throw std::runtime_error("notepad did not open " + file + " (title: " + TextOf(window_) + ")");
}

void Notepad::FindWindows(DWORD ms) {
    window_ = WaitForWindowOf(process_.Id(), "Notepad", ms);
    if (!window_) throw std::runtime_error("notepad showed no window");
    WaitUntil(
        [&] {
            auto edits = ChildrenOf(window_, "Edit");
            edit_ = edits.empty() ? nullptr : edits.front();
            return edit_ != nullptr;
        },
        ms, 20);
    if (!edit_) throw std::runtime_error("notepad has no edit control");
}

std::string Notepad::Text() const { return TextOf(edit_); }

std::string ClipboardText() {
    std::string text = "<none>";
    if (!OpenClipboard(nullptr)) return "<busy>";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            text = p;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}

bool SetClipboardText(const std::string& text) {
    if (!WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 3000)) return false;
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (h) {
        std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
        GlobalUnlock(h);
        if (!SetClipboardData(CF_TEXT, h)) GlobalFree(h);
    }
    CloseClipboard();
    return h != nullptr;
}

std::pair<int, int> Notepad::Selection() const {
    const DWORD r = static_cast<DWORD>(SendMessageA(edit_, EM_GETSEL, 0, 0));
    return {LOWORD(r), HIWORD(r)};
}

void Notepad::SetText(const std::string& text) {
    SendMessageA(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Notepad::Select(int from, int to) { SendMessageA(edit_, EM_SETSEL, from, to); }

void Notepad::Activate() { ActivateWithFocus(window_, edit_); }

bool Notepad::WaitSettled(DWORD ms) const { return WaitSettledInFront(window_, edit_, ms); }

bool Notepad::WaitFor(const std::string& text, std::pair<int, int> selection, DWORD ms) const {
    return WaitUntil([&] { return Text() == text && Selection() == selection; }, ms);
}

void Notepad::WaitQuiet(DWORD quietMs, DWORD ms) const {
    std::string last = Text();
    DWORD since = GetTickCount();
    WaitUntil(
        [&] {
            std::string now = Text();
            if (now != last) {
                last = now;
                since = GetTickCount();
            }
            return GetTickCount() - since >= quietMs;
        },
        ms, 20);
}

StartedByProgram::~StartedByProgram() {
    if (!window) return;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (h && WaitForSingleObject(h, 10000) != WAIT_OBJECT_0) TerminateProcess(h, 1);
    if (h) CloseHandle(h);
}

// ------------------------------------------------------------ editor session

EditorSession::EditorSession()
    : pad(std::make_unique<Notepad>()),
      copy(std::make_unique<ProgramCopy>(PlZorveFiles())) {}

EditorSession::~EditorSession() {
    probe.reset();
    copy.reset();
    pad.reset();
}

void EditorSession::Start(const std::string& settings) {
    copy->WriteFile("PlZorve.INI", settings);
    Process& program = copy->Start();
    pid = program.Id();
    main = WaitForWindowOf(pid, "TPlZorveMain");
    if (!main) throw std::runtime_error("PlZorve.exe showed no main window");
    probe = std::make_unique<Probe>(main);
    if (!WaitForFirstPage(main)) throw std::runtime_error("the program's tab pages never showed");
    RECT r{};
    GetWindowRect(main, &r);
    PlaceWindow(pad->Window(), 0, r.bottom + 10, 900, 300);
    pad->Activate();
    // Taken in late, this activation would take the foreground from the next one.
    if (!pad->WaitSettled()) throw std::runtime_error("notepad did not come forward");
}

// ----------------------------------------------------------------- templates

std::string ReadSharedFile(const std::string& path) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "";
    std::string text;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(f, buf, sizeof buf, &n, nullptr) && n) text.append(buf, n);
    CloseHandle(f);
    return text;
}

std::string ReadTemplate(const std::string& htmlDatPath, const std::string& identifier) {
    char buf[2048] = {};
    GetPrivateProfileStringA("Html", identifier.c_str(), "", buf, sizeof buf, htmlDatPath.c_str());
    return buf;
}

namespace {

std::string ReplaceAll(std::string s, const std::string& find, const std::string& repl) {
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = s.find(find, pos)) != std::string::npos; pos = hit + find.size())
        out += s.substr(pos, hit - pos) + repl;
    return out + s.substr(pos);
}

std::string ExpandCrTab(const std::string& s) { return ReplaceAll(ReplaceAll(s, "%CR%", "\r\n"), "%TAB%", "\t"); }

const std::string kSelStr = "%SELSTR%";

}  // namespace

int CharCount(const std::string& sjis) {
    if (sjis.empty()) return 0;
    return MultiByteToWideChar(932, 0, sjis.data(), static_cast<int>(sjis.size()), nullptr, 0);
}

std::wstring Wide(const std::string& sjis) {
    std::wstring w(sjis.size(), L'\0');
    w.resize(
        MultiByteToWideChar(932, 0, sjis.data(), static_cast<int>(sjis.size()), w.data(), static_cast<int>(w.size())));
    return w;
}

std::string Narrow(const std::wstring& text, UINT codePage) {
    std::string s(text.size() * 3, '\0');
    s.resize(WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), s.data(),
                                 static_cast<int>(s.size()), nullptr, nullptr));
    return s;
}

std::string Shown(const std::string& sjis) {
    std::string out;
    for (char c : Narrow(Wide(sjis), CP_UTF8)) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

Insertion ExpectedInsertion(const std::string& tmpl) {
    const std::string expanded = ExpandCrTab(tmpl);
    Insertion r;
    r.text = ReplaceAll(expanded, kSelStr, "");
    const size_t at = expanded.find(kSelStr);
    r.caret = CharCount(at == std::string::npos ? r.text : expanded.substr(0, at));
    return r;
}

std::string ExpectedWrap(const std::string& tmpl, const std::string& selection) {
    return ReplaceAll(ExpandCrTab(tmpl), kSelStr, selection);
}

}  // namespace pzdriver
