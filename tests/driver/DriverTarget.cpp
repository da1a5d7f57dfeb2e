// A small window for the driver's own tests: a menu bar, a tool bar with a
// plain and a drop-down button (hints as tooltips), a tab control, and a log
// (the text of its static child "log") of what reached it: "cmd <id>" for a
// command, with " shift" when Shift was held, and "tab <index>" for a tab change.
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace {

// WinMain creates the frame with its menu bar and pumps messages until the frame is destroyed; the
// rest happens under WndProc. WM_CREATE builds the child windows and the drop-down menu and keeps
// their handles in the globals that the later handlers use. Menu choices and tool button clicks
// both arrive as WM_COMMAND carrying one of these ids, while tooltip requests, drop-down arrows
// and tab changes arrive as WM_NOTIFY. Log appends commands and tab changes to the static's own
// text, where another process can read them.
enum : UINT {
    kOpen = 101,
    kDeep = 102,
    kCut = 103,
    kFirst = 201,
    kDrop = 202,
    kAlpha = 301,
    kGamma = 302,
    kDelta = 303,
    kLog = 900,
};

HWND logWindow, toolBar, tabs;
HMENU dropMenu;

// Reads the whole text back and writes it out one line longer, so commands 201 and 202 leave "cmd
// 201\ncmd 202\n". The buffer takes 4095 characters and a terminator, so the log has to be emptied
// before it grows past that.
void Log(const std::string& line) {
    char text[4096] = {};
    GetWindowTextA(logWindow, text, sizeof text);
    SetWindowTextA(logWindow, (std::string(text) + line + "\n").c_str());
}

HMENU BuildMenuBar() {
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, kOpen, "&Open");
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, kDeep, "&Deep");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    // With MF_POPUP the id argument carries the submenu's handle, and the parent menu then owns
    // it.
    AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Sub&menu");
    HMENU edit = CreatePopupMenu();
    AppendMenuA(edit, MF_STRING | MF_GRAYED, 0, "Note");
    AppendMenuA(edit, MF_STRING, kCut, "Cu&t");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
    return bar;
}

// Delta lies behind a separator, a submenu and a greyed item, so keyboard navigation has something
// to get past.
HMENU BuildDropMenu() {
    HMENU m = CreatePopupMenu();
    AppendMenuA(m, MF_STRING, kAlpha, "&Alpha");
    AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
    HMENU beta = CreatePopupMenu();
    AppendMenuA(beta, MF_STRING, kGamma, "&Gamma");
    AppendMenuA(beta, MF_STRING | MF_GRAYED, 0, "Grey");
    AppendMenuA(beta, MF_STRING, kDelta, "&Delta");
    AppendMenuA(m, MF_POPUP, reinterpret_cast<UINT_PTR>(beta), "&Beta");
    return m;
}

void CreateChildren(HWND w) {
    toolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                              WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | CCS_NORESIZE, 0, 0, 300, 30, w,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    // The control must know the structure's size before any button is added.
    SendMessageA(toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Splits the drop-down button in two: its face sends WM_COMMAND and only its arrow sends
    // TBN_DROPDOWN. Without this style a click on the face would open the menu too.
    SendMessageA(toolBar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    SendMessageA(toolBar, TB_SETBUTTONSIZE, 0, MAKELPARAM(40, 22));
    TBBUTTON buttons[3] = {};
    buttons[0] = {I_IMAGENONE, kFirst, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, -1};
    // For a separator the first field is its width in pixels, not an image index.
    buttons[1] = {8, 0, 0, BTNS_SEP, {}, 0, -1};
    buttons[2] = {I_IMAGENONE, kDrop, TBSTATE_ENABLED, BTNS_DROPDOWN, {}, 0, -1};
    SendMessageA(toolBar, TB_ADDBUTTONSA, 3, reinterpret_cast<LPARAM>(buttons));
    tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 40, 300, 60, w, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>("One");
    SendMessageA(tabs, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    item.pszText = const_cast<char*>("Two");
    SendMessageA(tabs, TCM_INSERTITEMA, 1, reinterpret_cast<LPARAM>(&item));
    // A child window takes its id in the menu parameter; GetDlgItem finds the log by it.
    logWindow = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 110, 300, 100, w,
                                reinterpret_cast<HMENU>(kLog), GetModuleHandleA(nullptr), nullptr);
    dropMenu = BuildDropMenu();
}

LRESULT OnNotify(HWND w, NMHDR* hdr) {
    // This comes from the tooltip control, not from the tool bar, and idFrom is the button's
    // command id. The literals outlive the call, so the pointer stays valid.
    if (hdr->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(hdr);
        info->lpszText = const_cast<char*>(hdr->idFrom == kFirst ? "first button" : "drop button");
        return 0;
    }
    if (hdr->code == TBN_DROPDOWN && hdr->hwndFrom == toolBar) {
        auto* tb = reinterpret_cast<NMTOOLBARA*>(hdr);
        RECT r{};
        // TB_GETRECT takes the command id and answers in the tool bar's client coordinates, but
        // TrackPopupMenu wants screen coordinates. That call returns once the menu has closed, and
        // the choice reaches w as an ordinary WM_COMMAND.
        SendMessageA(toolBar, TB_GETRECT, tb->iItem, reinterpret_cast<LPARAM>(&r));
        POINT at{r.left, r.bottom};
        ClientToScreen(toolBar, &at);
        TrackPopupMenu(dropMenu, TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, w, nullptr);
        return TBDDRET_DEFAULT;
    }
    if (hdr->code == TCN_SELCHANGE && hdr->hwndFrom == tabs) {
        // The notification follows the change, so this is the new index, counted from 0.
        Log("tab " + std::to_string(SendMessageA(tabs, TCM_GETCURSEL, 0, 0)));
        return 0;
    }
    return 0;
}

LRESULT CALLBACK WndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE:
        CreateChildren(w);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wp) != kLog) {
            // Asks for the key's state now, not as of this thread's last message, so Shift counts
            // even while another window has the keyboard. It must still be down when the command
            // is handled.
            const bool shift = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
            Log("cmd " + std::to_string(LOWORD(wp)) + (shift ? " shift" : ""));
        }
        return 0;
    case WM_NOTIFY:
        return OnNotify(w, reinterpret_cast<NMHDR*>(lp));
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    // Must precede the frame's creation, since WM_CREATE already makes the tool bar and the tabs.
    InitCommonControlsEx(&icc);
    WNDCLASSA wc{};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "PzDriverTarget";
    RegisterClassA(&wc);
    HWND w = CreateWindowExA(0, wc.lpszClassName, "driver target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 260,
                             nullptr, BuildMenuBar(), instance, nullptr);
    if (!w) return 1;
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}
