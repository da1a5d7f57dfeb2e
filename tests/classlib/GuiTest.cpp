/*
 * Runs scheduled actions from WM_TIMER on one hidden window, so that whichever loop dispatches
 * messages, nested ones included, also drives them. Every action is kept under its timer id until
 * it returns true; After is an Every that succeeds at once. The fixture builds the application
 * before the scheduler and removes them in reverse.
 */
#include "GuiTest.h"

#include <vector>

Scheduler::Scheduler() {
    window_ = AllocateHWnd([this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m != WM_TIMER) return DefWindowProcA(h, m, w, l);
        auto it = actions_.find(w);
        // A tick already queued may still arrive after KillTimer. Ids are not reused, so it finds
        // no entry.
        if (it == actions_.end()) return 0;
        // The copy stays alive if the action runs a nested loop in which its own entry is erased;
        // for the same reason the erase goes by id, not by iterator.
        std::function<bool()> action = it->second;
        if (action()) {
            KillTimer(h, w);
            actions_.erase(w);
        }
        return 0;
    });
}

Scheduler::~Scheduler() {
    for (auto& a : actions_) KillTimer(window_, a.first);
    DeallocateHWnd(window_);
}

void Scheduler::After(unsigned ms, std::function<void()> action) {
    Every(ms, [action] {
        action();
        return true;
    });
}

void Scheduler::Every(unsigned ms, std::function<bool()> action) {
    UINT_PTR id = next_++;
    actions_[id] = std::move(action);
    SetTimer(window_, id, ms, nullptr);
}

void GuiTest::SetUp() {
    app = std::make_unique<TApplication>();
    later = std::make_unique<Scheduler>();
}

void GuiTest::TearDown() {
    later.reset();
    app.reset();
}

bool GuiTest::PumpUntil(const std::function<bool()>& done, unsigned timeoutMs) {
    DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction stays right when the tick counter wraps.
        if (GetTickCount() - start > timeoutMs) return false;
        Application->ProcessMessages();
        Sleep(2);
    }
    return true;
}

void GuiTest::Pump(unsigned ms) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        Application->ProcessMessages();
        Sleep(2);
    }
}

HWND OpenMenuWindow() {
    HWND w = FindWindowA("#32768", nullptr);
    return w && IsWindowVisible(w) ? w : nullptr;
}

void MenuKey(WPARAM vk) {
    HWND w = OpenMenuWindow();
    PostMessageA(w, WM_KEYDOWN, vk, 0);
    PostMessageA(w, WM_KEYUP, vk, 0xC0000000);
}

namespace {
struct BoxSearch {
    std::string caption;
    HWND found;
};
BOOL CALLBACK FindBoxProc(HWND hwnd, LPARAM lParam) {
    auto* s = reinterpret_cast<BoxSearch*>(lParam);
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof(text));
    if (IsWindowVisible(hwnd) && ClassOf(hwnd) == "#32770" && s->caption == text) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND FindMessageBox(const std::string& caption) {
    BoxSearch s{caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindBoxProc, reinterpret_cast<LPARAM>(&s));
    return s.found;
}
