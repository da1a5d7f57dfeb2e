/*
 * Actions given to Later sit in a map keyed by timer id, and the procedure of a window of its own
 * runs them as WM_TIMER arrives, so whichever message loop is dispatching drives them. WindowTest
 * holds one application object and one Later for the suites, and its pump functions process
 * messages until a condition holds or the time is up. The mouse helpers send messages straight to
 * a window, and Pixels copies a window's client area into memory for comparison.
 */
#include "Fixture.h"

Later::Later() {
    window_ = AllocateHWnd([this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m != WM_TIMER) return DefWindowProcA(h, m, w, l);
        auto it = actions_.find(w);
        // A WM_TIMER can still be queued after its timer was cancelled; its id is then gone from
        // the map.
        if (it == actions_.end()) return 0;
        std::function<bool()> action = it->second;  // the action may add others
        if (action()) {
            KillTimer(h, w);
            actions_.erase(w);
        }
        return 0;
    });
}

Later::~Later() {
    CancelAll();
    DeallocateHWnd(window_);
}

void Later::CancelAll() {
    for (auto& a : actions_) KillTimer(window_, a.first);
    actions_.clear();
}

void Later::Every(unsigned ms, std::function<bool()> action) {
    // Ids are not reused, so a late message for a finished action cannot start a newer one.
    UINT_PTR id = next_++;
    actions_[id] = std::move(action);
    SetTimer(window_, id, ms, nullptr);
}

std::unique_ptr<TApplication> WindowTest::app;
std::unique_ptr<Later> WindowTest::later;

namespace {

class ApplicationEnd : public ::testing::Environment {
public:
    explicit ApplicationEnd(std::function<void()> end) : end_(std::move(end)) {}
    void TearDown() override { end_(); }

private:
    std::function<void()> end_;
};

}  // namespace

void WindowTest::SetUpTestSuite() {
    if (app) return;
    app = std::make_unique<TApplication>();
    later = std::make_unique<Later>();
    ::testing::AddGlobalTestEnvironment(new ApplicationEnd([] {
        // Later's window and timers go while the application object still exists.
        later.reset();
        app.reset();
    }));
}

bool WindowTest::PumpUntil(const std::function<bool()>& done, unsigned timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32
        // ms.
        if (GetTickCount() - start > timeoutMs) return false;
        Application->ProcessMessages();
        Sleep(2);
    }
    return true;
}

void WindowTest::Pump(unsigned ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        Application->ProcessMessages();
        Sleep(2);
    }
}

void WindowTest::CloseNextMenu(std::vector<WPARAM> keys, bool* seen) {
    // Later copies the function before each call, so the remaining keys are shared between the
    // copies; a vector held by value would be full again on the next tick.
    auto pending = std::make_shared<std::vector<WPARAM>>(std::move(keys));
    later->Every(30, [pending, seen] {
        HWND menu = OpenMenuWindow();
        if (!menu) return false;
        if (seen) *seen = true;
        if (pending->empty()) return true;
        PostMessageA(menu, WM_KEYDOWN, pending->front(), 0);
        PostMessageA(menu, WM_KEYUP, pending->front(), 0xC0000000);
        pending->erase(pending->begin());
        return pending->empty();
    });
}

HWND OpenMenuWindow() {
    HWND w = FindWindowA("#32768", nullptr);
    return w && IsWindowVisible(w) ? w : nullptr;
}

// SendMessage returns once the window has handled the message. If the click opens a menu, whatever
// is to act inside it must be scheduled beforehand.
void Click(HWND hwnd, POINT p) {
    SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

void RightClick(HWND hwnd, POINT p) {
    SendMessageA(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

void DoubleClick(HWND hwnd, POINT p) {
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    SendMessageA(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

Pixels::Pixels(HWND hwnd) {
    UpdateWindow(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    width_ = r.right;
    height_ = r.bottom;
    bits_.assign(static_cast<size_t>(width_) * height_, 0);
    if (width_ <= 0 || height_ <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width_;
    // A negative height makes the rows run from the top down, so pixel (x, y) is at y * width_ +
    // x; 32 bits per pixel leave no row padding.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    HDC dc = GetDC(hwnd);
    BitBlt(mem, 0, 0, width_, height_, dc, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, dc);
    // GDI may batch the copy, and it must be finished before the memory is read directly.
    GdiFlush();
    const auto* p = static_cast<const DWORD*>(bits);
    bits_.assign(p, p + bits_.size());
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
}

COLORREF Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    const DWORD v = bits_[static_cast<size_t>(y) * width_ + x];
    // The DIB holds 0x00RRGGBB, a COLORREF 0x00BBGGRR: 0x00FF8000 becomes 0x000080FF.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

int Pixels::Count(const RECT& r, COLORREF color) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (At(x, y) == color) ++n;
    return n;
}

// Points outside both pictures compare equal, as At gives CLR_INVALID for each.
bool Pixels::SameAs(const Pixels& other, const RECT& r) const {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (At(x, y) != other.At(x, y)) return false;
    return true;
}
