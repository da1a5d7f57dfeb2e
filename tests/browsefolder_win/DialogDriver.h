// Drives a dialog of this process from a thread of the test while the main
// thread sits in the dialog's modal loop: waits (bounded) for the first
// visible dialog window, runs `drive` on it, then closes it with a command.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace dialogs {

inline std::string ClassOf(HWND h) {
    char buf[256] = {};
    GetClassNameA(h, buf, sizeof buf);
    return buf;
}

inline std::string TextOf(HWND h) {
    char buf[1024] = {};
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
}

// Polls pred every 20 ms until it holds or ms have passed; returns pred().
inline bool WaitFor(const std::function<bool()>& pred, int ms = 30000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return pred();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

struct DialogSearch {
    DWORD pid;
    HWND found;
};
inline BOOL CALLBACK FindDialogProc(HWND h, LPARAM p) {
    auto* s = reinterpret_cast<DialogSearch*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid != s->pid || !IsWindowVisible(h) || ClassOf(h) != "#32770") return TRUE;
    s->found = h;
    return FALSE;
}
inline HWND FindProcessDialog() {
    DialogSearch s{GetCurrentProcessId(), nullptr};
    EnumWindows(FindDialogProc, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

struct ChildSearch {
    const char* cls;
    std::vector<HWND> found;
};
inline BOOL CALLBACK FindChildProc(HWND h, LPARAM p) {
    auto* s = reinterpret_cast<ChildSearch*>(p);
    if (ClassOf(h) == s->cls) s->found.push_back(h);
    return TRUE;
}
inline std::vector<HWND> Children(HWND parent, const char* className) {
    ChildSearch s{className, {}};
    EnumChildWindows(parent, FindChildProc, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Texts of the visible static controls.
inline std::vector<std::string> StaticTexts(HWND dialog) {
    std::vector<std::string> texts;
    for (HWND h : Children(dialog, "Static"))
        if (IsWindowVisible(h)) texts.push_back(TextOf(h));
    return texts;
}

inline bool HasStaticText(HWND dialog, const std::string& text) {
    for (const std::string& t : StaticTexts(dialog))
        if (t == text) return true;
    return false;
}

// Text of the tree view's selected item, "" without one.
inline std::string SelectedTreeText(HWND tree) {
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (!item) return "";
    char buf[MAX_PATH] = {};
    TVITEMA tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = buf;
    tv.cchTextMax = sizeof buf;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    return buf;
}

class DialogDriver {
public:
    DialogDriver(std::function<void(HWND)> drive, WPARAM command)
        : thread_([this, drive = std::move(drive), command] {
              WaitFor([&] { return (dialog_ = FindProcessDialog()) != nullptr; }, 60000);
              if (!dialog_) return;
              drive(dialog_);
              PostMessageA(dialog_, WM_COMMAND, command, 0);
              closed_ = WaitFor([&] { return !IsWindow(dialog_) || !IsWindowVisible(dialog_); });
          }) {}
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;
    ~DialogDriver() { Join(); }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    bool Found() const { return dialog_ != nullptr; }
    bool Closed() const { return closed_; }

private:
    HWND dialog_ = nullptr;
    bool closed_ = false;
    std::thread thread_;
};

}  // namespace dialogs
