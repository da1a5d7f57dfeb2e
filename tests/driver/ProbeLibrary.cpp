// The probe: runs inside the driven program's user-interface thread, called by
// the window-procedure hook the driver installs, and answers the driver's
// requests (ProbeProtocol.h) from the program's own menus and controls. It only
// reads; it never changes what it looks at (asked to settle, it has the thread
// take in its window-system events at once instead of at its next wait).
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "tests/driver/ProbeProtocol.h"

namespace {

using namespace pzdriver::probe;

std::string Hex(UINT_PTR v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%lx", static_cast<unsigned long>(v));
    return buf;
}

void Field(std::string& out, const std::string& s) {
    out += s;
    out += kProbeField;
}

void Field(std::string& out, long v) { Field(out, std::to_string(v)); }

void EndLine(std::string& out) {
    if (!out.empty() && out.back() == kProbeField) out.pop_back();
    out += '\n';
}

// `window`: the window whose menu bar `menu` is; nullptr for a pop-up menu,
// whose items have rectangles only while it is open.
void DumpMenu(std::string& out, HMENU menu, int depth, HWND window = nullptr) {
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        char text[512] = {};
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_BITMAP;
        mii.dwTypeData = text;
        mii.cch = sizeof text - 1;
        if (!GetMenuItemInfoA(menu, i, TRUE, &mii)) continue;
        Field(out, depth);
        Field(out, i);
        Field(out, static_cast<long>(mii.fType));
        Field(out, static_cast<long>(mii.fState));
        Field(out, static_cast<long>(mii.wID));
        Field(out, Hex(reinterpret_cast<UINT_PTR>(mii.hSubMenu)));
        Field(out, mii.hbmpItem ? 1L : 0L);
        Field(out, (mii.fType & MFT_SEPARATOR) ? std::string() : std::string(text));
        RECT r{};
        if (!GetMenuItemRect(window, menu, i, &r)) r = {};
        Field(out, r.left);
        Field(out, r.top);
        Field(out, r.right);
        Field(out, r.bottom);
        EndLine(out);
        if (mii.hSubMenu) DumpMenu(out, mii.hSubMenu, depth + 1);
    }
}

// Where the shown menu draws each item, on the screen (empty while it is not shown).
void DumpMenuRects(std::string& out, HMENU menu) {
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        RECT r{};
        if (!GetMenuItemRect(nullptr, menu, i, &r)) r = {};
        Field(out, i);
        Field(out, r.left);
        Field(out, r.top);
        Field(out, r.right);
        Field(out, r.bottom);
        EndLine(out);
    }
}

// The text the bar's tooltip would show, asked of the bar as its tooltip asks
// (Wine's tooltips ask in UTF-16).
std::string ButtonHint(HWND bar, int id) {
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = reinterpret_cast<HWND>(SendMessageW(bar, TB_GETTOOLTIPS, 0, 0));
    info.hdr.idFrom = static_cast<UINT_PTR>(id);
    info.hdr.code = TTN_GETDISPINFOW;
    info.lpszText = info.szText;
    SendMessageW(bar, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&info));
    const wchar_t* text = info.lpszText;
    wchar_t loaded[512] = {};
    if (!text || text == LPSTR_TEXTCALLBACKW) return {};
    if (IS_INTRESOURCE(text)) {
        LoadStringW(info.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(text)), loaded, 512);
        text = loaded;
    }
    char out[1024] = {};
    WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out - 1, nullptr, nullptr);
    return out;
}

void DumpToolBar(std::string& out, HWND bar) {
    const int n = static_cast<int>(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        TBBUTTON b{};
        if (!SendMessageA(bar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&b))) continue;
        RECT r{};
        SendMessageA(bar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        std::string hint;
        if (!(b.fsStyle & BTNS_SEP)) {
            hint = ButtonHint(bar, b.idCommand);
            if (hint.empty()) {
                char text[512] = {};
                if (SendMessageA(bar, TB_GETBUTTONTEXTA, b.idCommand, 0) < static_cast<LRESULT>(sizeof text))
                    SendMessageA(bar, TB_GETBUTTONTEXTA, b.idCommand, reinterpret_cast<LPARAM>(text));
                hint = text;
            }
        }
        Field(out, i);
        Field(out, b.idCommand);
        Field(out, b.fsStyle);
        Field(out, b.fsState);
        Field(out, r.left);
        Field(out, r.top);
        Field(out, r.right);
        Field(out, r.bottom);
        Field(out, hint);
        EndLine(out);
    }
}

void DumpTabs(std::string& out, HWND tabs) {
    const int n = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    const int selected = static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text - 1;
        SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        RECT r{};
        SendMessageA(tabs, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        Field(out, i);
        Field(out, i == selected ? 1 : 0);
        Field(out, r.left);
        Field(out, r.top);
        Field(out, r.right);
        Field(out, r.bottom);
        Field(out, text);
        EndLine(out);
    }
}

// The reply to a request message, or false when the message is none of ours.
bool Answer(UINT message, UINT_PTR handle, std::string& out) {
    static const UINT menu = ProbeMessage("menu"), menubar = ProbeMessage("menubar"), toolbar = ProbeMessage("toolbar"),
                      tabs = ProbeMessage("tabs"), keystate = ProbeMessage("keystate"),
                      menurects = ProbeMessage("menurects"), settle = ProbeMessage("settle");
    if (message == menu) {
        DumpMenu(out, reinterpret_cast<HMENU>(handle), 0);
    } else if (message == menurects) {
        DumpMenuRects(out, reinterpret_cast<HMENU>(handle));
    } else if (message == menubar) {
        if (HMENU bar = GetMenu(reinterpret_cast<HWND>(handle))) DumpMenu(out, bar, 0, reinterpret_cast<HWND>(handle));
    } else if (message == toolbar) {
        DumpToolBar(out, reinterpret_cast<HWND>(handle));
    } else if (message == tabs) {
        DumpTabs(out, reinterpret_cast<HWND>(handle));
    } else if (message == keystate) {
        out = std::to_string(GetAsyncKeyState(static_cast<int>(handle)) & 0xFFFF);
    } else if (message == settle) {
        // Wine hands a thread its X events only while it waits for messages or
        // asks about its queue. A read of the screen is a round trip to the X
        // server: the events of what was done before it have reached the thread
        // then, and the question about the queue takes them in.
        if (HDC screen = GetDC(nullptr)) {
            GetPixel(screen, 0, 0);
            ReleaseDC(nullptr, screen);
        }
        out = std::to_string(HIWORD(GetQueueStatus(QS_ALLINPUT)));
    } else {
        return false;
    }
    return true;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK PzProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // Registered messages only: the cheap test first.
        std::string reply;
        if (call->message >= 0xC000 && call->message <= 0xFFFF &&
            Answer(call->message, static_cast<UINT_PTR>(call->lParam), reply)) {
            COPYDATASTRUCT back{kProbeReply, static_cast<DWORD>(reply.size()), reply.data()};
            SendMessageA(reinterpret_cast<HWND>(call->wParam), WM_COPYDATA, reinterpret_cast<WPARAM>(call->hwnd),
                         reinterpret_cast<LPARAM>(&back));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
