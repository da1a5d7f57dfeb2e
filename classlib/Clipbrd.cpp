#include "Clipbrd.h"

#include <windows.h>

#include <cstring>

#include "Application.h"

namespace {

// Opens the clipboard for one operation and closes it on every path.
class ClipboardSession {
public:
    ClipboardSession() {
        static HWND owner = nullptr;
        if (!owner || !IsWindow(owner))
            owner = AllocateHWnd([](HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); });
        if (!OpenClipboard(owner)) throw EClipboardException("クリップボードを開くことができません");
    }
    ~ClipboardSession() { CloseClipboard(); }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
};

}  // namespace

TClipboard& Clipboard() {
    static TClipboard clipboard;
    return clipboard;
}

void TClipboard::SetAsText(const std::string& text) {
    ClipboardSession session;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (!memory) throw Exception("クリップボードのメモリを確保できません");
    void* p = GlobalLock(memory);
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    if (!SetClipboardData(CF_TEXT, memory)) {
        GlobalFree(memory);
        throw Exception("クリップボードに書き込めません");
    }
}

std::string TClipboard::AsText() {
    ClipboardSession session;
    HANDLE data = GetClipboardData(CF_TEXT);
    if (!data) return std::string();
    const char* p = static_cast<const char*>(GlobalLock(data));
    if (!p) return std::string();
    // Bounded by the block's size in case a writer left out the terminator.
    std::size_t limit = GlobalSize(data);
    std::string text(p, strnlen(p, limit));
    GlobalUnlock(data);
    return text;
}

bool TClipboard::HasText() const { return IsClipboardFormatAvailable(CF_TEXT) != FALSE; }
