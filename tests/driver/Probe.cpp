// The driver's side of the probe, and the clicks and key presses that work on
// what it reads.
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "tests/driver/Driver.h"
#include "tests/driver/ProbeProtocol.h"

namespace pzdriver {

namespace {

using namespace probe;

// Sends requests to the probe library inside the driven program, turns the text replies into menu,
// tool-button and tab records, and clicks or presses keys by what those records say. A Probe hooks
// the target window's thread; its queries go through Ask, which sends a registered message and
// gets the answer back as WM_COPYDATA in a ReplyBox on its own stack. Lines and Split cut the
// reply into rows of fields that the query methods convert. The free functions further down look
// entries up by caption or hint, act on them, and poll with WaitUntil because the program reacts
// in its own time.
struct ReplyBox {
    bool answered = false;
    std::string text;
};

// Runs while Ask is still blocked in its send, since a waiting thread goes on handling messages
// sent to its windows. The text is copied because lpData is valid only during this message. With
// no box set, as between two calls of Ask, a reply is left to DefWindowProcA.
LRESULT CALLBACK ReplyProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
        auto* box = reinterpret_cast<ReplyBox*>(GetWindowLongPtrA(w, GWLP_USERDATA));
        if (box && data && data->dwData == kProbeReply) {
            box->text.assign(static_cast<const char*>(data->lpData), data->cbData);
            box->answered = true;
            return TRUE;
        }
    }
    return DefWindowProcA(w, msg, wp, lp);
}

// The static initialiser registers the window class once, on the first call. The name it returns
// is a string literal, so it stays valid.
const char* ReplyClass() {
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ReplyProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "PzDriverProbeReply";
        RegisterClassA(&wc);
        return wc.lpszClassName;
    }();
    return name;
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, kProbeField)) fields.push_back(field);
    // getline yields nothing for an empty field after the last separator, so it is added here:
    // "a", separator, end of line gives two fields, "a" and "".
    if (!line.empty() && line.back() == kProbeField) fields.emplace_back();
    return fields;
}

// Pads short rows with empty fields, so callers may index up to `fields` - 1 without a check.
// Longer rows keep their extra fields, and an empty reply gives no rows.
std::vector<std::vector<std::string>> Lines(const std::string& reply, size_t fields) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(reply);
    for (std::string line; std::getline(in, line);) {
        auto f = Split(line);
        while (f.size() < fields) f.emplace_back();
        rows.push_back(std::move(f));
    }
    return rows;
}

// Text that is empty or not a number gives 0, so padded fields read as zero.
long Num(const std::string& s) { return std::strtol(s.c_str(), nullptr, 10); }

// Rebuilds the tree from rows in pre-order. `stack` holds the root and then the latest entry of
// each depth, so stack[d] is the parent of a row of depth d. Depths 0, 1, 1, 0 give a first item
// with two children, then a second item beside it.
MenuEntry ParseMenu(const std::string& reply) {
    MenuEntry root;
    std::vector<MenuEntry*> stack{&root};
    for (const auto& f : Lines(reply, 12)) {
        const size_t depth = static_cast<size_t>(Num(f[0]));
        // A row may be at most one level deeper than the row before it. After a row of depth 0 the
        // stack holds two pointers, so depth 1 passes and depth 2 throws.
        if (depth + 1 > stack.size()) throw std::runtime_error("probe: malformed menu reply");
        // Dropping the deeper pointers before the append matters: adding a sibling can move the
        // vector's elements, and only pointers to ancestors, whose own vectors do not grow now,
        // are still held.
        stack.resize(depth + 1);
        MenuEntry e;
        e.position = static_cast<int>(Num(f[1]));
        e.type = static_cast<UINT>(Num(f[2]));
        e.state = static_cast<UINT>(Num(f[3]));
        e.id = static_cast<UINT>(Num(f[4]));
        // The probe writes this one field in hexadecimal; the others are decimal.
        e.submenu = reinterpret_cast<HMENU>(std::strtoul(f[5].c_str(), nullptr, 16));
        e.picture = Num(f[6]) != 0;
        e.caption = f[7];
        e.rect = {Num(f[8]), Num(f[9]), Num(f[10]), Num(f[11])};
        stack.back()->items.push_back(std::move(e));
        stack.push_back(&stack.back()->items.back());
    }
    return root;
}

}  // namespace

Probe::Probe(HWND window, const std::string& libraryPath) : target_(window) {
    thread_ = GetWindowThreadProcessId(window, nullptr);
    if (!thread_) throw std::runtime_error("probe: no such window");
    const std::string path = libraryPath.empty() ? OwnFolder() + "pz_driver_probe.dll" : libraryPath;
    library_ = LoadLibraryA(path.c_str());
    if (!library_) throw std::runtime_error("probe: cannot load " + path);
    auto proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(library_, kProbeHookName)));
    // The hook is limited to the one thread that owns the target window. As that thread belongs to
    // another process, the procedure has to live in a DLL that the system can load there.
    if (proc) hook_ = SetWindowsHookExA(WH_CALLWNDPROC, proc, library_, thread_);
    if (!hook_) {
        // A constructor that throws gets no destructor call, so the library is released by hand.
        FreeLibrary(library_);
        throw std::runtime_error("probe: cannot hook the program's thread");
    }
    // A message-only window, never shown. It belongs to the thread that constructs the Probe, and
    // ReplyProc runs on that thread, so Ask has to be called from there too.
    replyWindow_ =
        CreateWindowExA(0, ReplyClass(), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// The hook is removed before the library that holds its procedure is released.
Probe::~Probe() {
    if (hook_) UnhookWindowsHookEx(hook_);
    if (replyWindow_) DestroyWindow(replyWindow_);
    if (library_) FreeLibrary(library_);
}

// The request always goes to target_, whose thread is hooked; `handle` merely names what to read.
// The hook sends its reply before it lets the request go on, so the box is filled by the time the
// send returns. The send waits at most 10 seconds.
std::string Probe::Ask(const char* verb, UINT_PTR handle) {
    ReplyBox box;
    SetWindowLongPtrA(replyWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));
    DWORD_PTR result = 0;
    SendMessageTimeoutA(target_, ProbeMessage(verb), reinterpret_cast<WPARAM>(replyWindow_),
                        static_cast<LPARAM>(handle), SMTO_NORMAL, 10000, &result);
    // `box` dies with this call, so the window must not keep its address for a reply that comes
    // after the timeout.
    SetWindowLongPtrA(replyWindow_, GWLP_USERDATA, 0);
    // The flag decides, not the text: a window without a menu bar is answered with an empty reply,
    // which is a valid result.
    if (!box.answered) throw std::runtime_error(std::string("probe: no answer to ") + verb);
    return box.text;
}

MenuEntry Probe::MenuBar(HWND w) { return ParseMenu(Ask("menubar", reinterpret_cast<UINT_PTR>(w))); }

MenuEntry Probe::Menu(HMENU menu) { return ParseMenu(Ask("menu", reinterpret_cast<UINT_PTR>(menu))); }

std::vector<ToolButtonInfo> Probe::ToolButtons(HWND bar) {
    std::vector<ToolButtonInfo> buttons;
    for (const auto& f : Lines(Ask("toolbar", reinterpret_cast<UINT_PTR>(bar)), 9)) {
        ToolButtonInfo b;
        b.index = static_cast<int>(Num(f[0]));
        b.id = static_cast<int>(Num(f[1]));
        b.style = static_cast<BYTE>(Num(f[2]));
        b.state = static_cast<BYTE>(Num(f[3]));
        b.rect = {Num(f[4]), Num(f[5]), Num(f[6]), Num(f[7])};
        b.hint = f[8];
        buttons.push_back(std::move(b));
    }
    return buttons;
}

// The probe writes a row for each position, with zeros where no rectangle is available, so the
// index in the result is the item's menu position.
std::vector<RECT> Probe::MenuItemRects(HMENU menu) {
    std::vector<RECT> rects;
    for (const auto& f : Lines(Ask("menurects", reinterpret_cast<UINT_PTR>(menu)), 5))
        rects.push_back({Num(f[1]), Num(f[2]), Num(f[3]), Num(f[4])});
    return rects;
}

// Only the top bit of the 16-bit state means that the key is held: 32769 (0x8001) is down, 1 is
// not.
bool Probe::KeyDown(BYTE vk) { return (std::strtol(Ask("keystate", vk).c_str(), nullptr, 10) & 0x8000) != 0; }

// Each poll makes the program's thread take in its pending window-system events, then looks for
// input still queued. Other kinds of message, such as paints, do not hold it up. False means that
// input was still queued when the time ran out.
bool Probe::Settle(DWORD ms) {
    return WaitUntil([&] { return (std::strtoul(Ask("settle", 0).c_str(), nullptr, 10) & QS_INPUT) == 0; }, ms, 10);
}

std::vector<TabInfo> Probe::Tabs(HWND tabControl) {
    std::vector<TabInfo> tabs;
    for (const auto& f : Lines(Ask("tabs", reinterpret_cast<UINT_PTR>(tabControl)), 7)) {
        TabInfo t;
        t.index = static_cast<int>(Num(f[0]));
        t.selected = Num(f[1]) != 0;
        t.rect = {Num(f[2]), Num(f[3]), Num(f[4]), Num(f[5])};
        t.caption = f[6];
        tabs.push_back(std::move(t));
    }
    return tabs;
}

// ------------------------------------------------------------- finding items

std::string StripAccessKeys(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(caption[i]);
        // A double-byte character of code page 932 is copied whole, and i++ steps over its second
        // byte so that it is not taken for a character of its own.
        if (IsDBCSLeadByteEx(932, c) && i + 1 < caption.size()) {
            out += caption.substr(i++, 2);
        } else if (c == '&') {
            // A doubled ampersand stands for a literal one and a single one is dropped: "A&&B"
            // becomes "A&B", "Open(&O)" becomes "Open(O)".
            if (i + 1 < caption.size() && caption[i + 1] == '&') out += caption[++i];
        } else {
            out += caption[i];
        }
    }
    return out;
}

namespace {

// An exact caption wins over one that differs only in its access key, which is why there are two
// passes. The pointer leads into `menu` and is valid only as long as that is.
const MenuEntry* FindChild(const MenuEntry& menu, const std::string& caption) {
    for (const MenuEntry& e : menu.items)
        if (!e.IsSeparator() && e.caption == caption) return &e;
    const std::string bare = StripAccessKeys(caption);
    for (const MenuEntry& e : menu.items)
        if (!e.IsSeparator() && StripAccessKeys(e.caption) == bare) return &e;
    return nullptr;
}

}  // namespace

const MenuEntry* FindMenuItem(const MenuEntry& menu, const std::vector<std::string>& path) {
    const MenuEntry* at = &menu;
    for (const std::string& step : path)
        if (!(at = FindChild(*at, step))) return nullptr;
    // An empty path finds nothing, rather than the menu itself.
    return at == &menu ? nullptr : at;
}

const ToolButtonInfo* FindToolButton(const std::vector<ToolButtonInfo>& buttons, const std::string& hint) {
    for (const ToolButtonInfo& b : buttons)
        if (!b.IsSeparator() && b.hint == hint) return &b;
    return nullptr;
}

// ------------------------------------------------------------------ clicking

UINT WaitForMenuCommand(Probe& probe, HWND w, const std::vector<std::string>& path, DWORD ms) {
    UINT id = 0;
    WaitUntil(
        [&] {
            // The bar is read afresh on each poll, since the program may update its menus late.
            // `item` points into this local copy, so just the id leaves the lambda; 0 stands for
            // not found, also after a timeout.
            const MenuEntry bar = probe.MenuBar(w);
            const MenuEntry* item = FindMenuItem(bar, path);
            id = item ? item->id : 0;
            return id != 0;
        },
        ms, 50);
    return id;
}

// Posted, not sent: a command that opens a modal dialog would otherwise block the caller until the
// dialog closes.
void ChooseMenuCommand(HWND w, UINT id) { PostMessageA(w, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void ClickToolButton(HWND bar, const ToolButtonInfo& button) {
    PostMessageA(GetParent(bar), WM_COMMAND, MAKEWPARAM(button.id, BN_CLICKED), reinterpret_cast<LPARAM>(bar));
}

// In the bar's client coordinates. For a button from 100 to 136, x is 112 with an arrow and 118
// without.
POINT ButtonPoint(const ToolButtonInfo& button) {
    const RECT& r = button.rect;
    // Clear of a drop-down button's arrow, which takes the right-hand part.
    const LONG x = button.HasArrow() ? r.left + (r.right - r.left) / 3 : (r.left + r.right) / 2;
    return {x, (r.top + r.bottom) / 2};
}

void ClickToolButtonWithMouse(HWND bar, const ToolButtonInfo& button) {
    ClickClient(bar, ButtonPoint(button));
    ParkPointer();
}

// Returns the menu's window, or nullptr if none appeared. Each wait has `ms` to itself, so the
// whole call can take several times as long.
HWND OpenDropDown(HWND bar, const ToolButtonInfo& button, DWORD ms) {
    const RECT& r = button.rect;
    const DWORD tid = GetWindowThreadProcessId(bar, nullptr);
    // The window comes forward before its arrow is pressed, as under a user's
    // hand: a menu opened while Wine still moves the activation over from the
    // editor can miss the keys typed into it.
    // As a user's click comes after the program has finished what it did before.
    DWORD pid = 0;
    GetWindowThreadProcessId(bar, &pid);
    if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid)) {
        WaitForInputIdle(process, ms);
        CloseHandle(process);
    }
    const HWND root = GetAncestor(bar, GA_ROOT);
    Activate(root);
    WaitSettledInFront(root, nullptr, ms);
    // The window of the menu chosen before can still be on its way out: taken for
    // the new one, its items would never answer the keys.
    WaitUntil([&] { return OpenPopupMenuOf(tid) == nullptr; }, ms, 5);
    // Four pixels in from the right edge, on the arrow that ButtonPoint keeps clear of.
    ClickClient(bar, {r.right - 4, (r.top + r.bottom) / 2});
    HWND popup = nullptr;
    WaitUntil([&] { return (popup = OpenPopupMenuOf(tid)) != nullptr; }, ms, 10);
    ParkPointer();
    return popup;
}

namespace {

// Gives the menu position, not the index in `items`, which can differ because the probe leaves out
// items it cannot read. -1 means that nothing is highlighted on this level.
int HighlightedPosition(const MenuEntry& menu) {
    for (const MenuEntry& e : menu.items)
        if (e.Highlighted()) return e.position;
    return -1;
}

}  // namespace

// Walks the path with the keyboard, one caption per level, and returns once the menu has closed
// after Enter. Any step that fails throws.
void ChooseFromPopupMenu(Probe& probe, HWND popupWindow, const std::vector<std::string>& path, DWORD ms) {
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popupWindow, MN_GETHMENU, 0, 0));
    if (!menu) throw std::runtime_error("no menu in the pop-up window");
    // Typed keys go to the foreground window's thread: the menu reads them only
    // once its own thread has the activation, which Wine may hand over late.
    const DWORD menuThread = GetWindowThreadProcessId(popupWindow, nullptr);
    WaitUntil([&] { return GetWindowThreadProcessId(GetForegroundWindow(), nullptr) == menuThread; }, ms, 5);
    for (size_t level = 0; level < path.size(); ++level) {
        MenuEntry now = probe.Menu(menu);
        const MenuEntry* target = FindMenuItem(now, {path[level]});
        if (!target) throw std::runtime_error("pop-up menu has no item " + path[level]);
        // Copied now because `now` is replaced after each key press, which leaves `target`
        // dangling.
        const int want = target->position;
        const HMENU submenu = target->submenu;
        // Down until the item is highlighted: the keyboard's own rules decide which items it passes.
        for (size_t step = 0; HighlightedPosition(now) != want; ++step) {
            // Bounds the search: with 5 items, six presses are allowed before it gives up.
            if (step > now.items.size()) throw std::runtime_error("Down never reached " + path[level]);
            const int before = HighlightedPosition(now);
            PressKey(VK_DOWN);
            // The next Down waits until this one has moved the highlight, so no press is decided
            // on an outdated position.
            if (!WaitUntil([&] { return HighlightedPosition(now = probe.Menu(menu)) != before; }, ms, 5))
                throw std::runtime_error("the pop-up menu did not answer Down (highlighted: " +
                                         std::to_string(HighlightedPosition(now)) + ", its window " +
                                         (IsWindowVisible(popupWindow) ? "shown" : "gone") + ", foreground: " +
                                         ClassOf(GetForegroundWindow()) + ")");
        }
        // A menu that closed meanwhile still shows its last highlight.
        if (!IsWindowVisible(popupWindow)) throw std::runtime_error("the pop-up menu closed before " + path[level]);
        if (level + 1 == path.size()) {
            PressKey(VK_RETURN);
            const DWORD tid = GetWindowThreadProcessId(popupWindow, nullptr);
            if (!WaitUntil([&] { return OpenPopupMenuOf(tid) == nullptr; }, ms, 5))
                throw std::runtime_error("the pop-up menu stayed open after Enter");
            return;
        }
        if (!submenu) throw std::runtime_error(path[level] + " opens no submenu");
        PressKey(VK_RIGHT);
        // The submenu opens with its first item highlighted.
        if (!WaitUntil([&] { return HighlightedPosition(probe.Menu(submenu)) >= 0; }, ms, 5))
            throw std::runtime_error("submenu " + path[level] + " did not open");
        menu = submenu;
    }
}

// The mouse counterpart of ChooseFromPopupMenu: `menu` and `window` move down together, one level
// per caption.
void ClickFromPopupMenu(Probe& probe, HWND popupWindow, const std::vector<std::string>& path, DWORD ms) {
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popupWindow, MN_GETHMENU, 0, 0));
    if (!menu) throw std::runtime_error("no menu in the pop-up window");
    const DWORD tid = GetWindowThreadProcessId(popupWindow, nullptr);
    HWND window = popupWindow;
    for (size_t level = 0; level < path.size(); ++level) {
        const MenuEntry now = probe.Menu(menu);
        const MenuEntry* target = FindMenuItem(now, {path[level]});
        if (!target) throw std::runtime_error("pop-up menu has no item " + path[level]);
        const size_t at = static_cast<size_t>(target->position);
        const HMENU submenu = target->submenu;
        RECT r{};
        // Rectangles stay empty until the menu is on the screen, so a non-empty one also shows
        // that this level can be clicked.
        if (!WaitUntil([&] {
                const std::vector<RECT> rects = probe.MenuItemRects(menu);
                r = at < rects.size() ? rects[at] : RECT{};
                return r.right > r.left && r.bottom > r.top;
            }, ms, 10))
            throw std::runtime_error("the screen shows no item " + path[level]);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // The rectangles are in screen coordinates, while ClickClient takes a point relative to
        // the window that draws this level.
        ScreenToClient(window, &p);
        ClickClient(window, p);
        if (level + 1 == path.size()) {
            const bool closed = WaitUntil([&] { return OpenPopupMenuOf(tid) == nullptr; }, ms, 5);
            // Parked before the result is checked, so the pointer is moved away on failure as
            // well.
            ParkPointer();
            if (!closed) throw std::runtime_error("the pop-up menu stayed open after the click on " + path[level]);
            return;
        }
        if (!submenu) throw std::runtime_error(path[level] + " opens no submenu");
        // The next level needs the submenu's own window, both to convert the point and to receive
        // the click.
        if (!WaitUntil([&] { return (window = MenuWindowOf(tid, submenu)) != nullptr; }, ms, 5))
            throw std::runtime_error("submenu " + path[level] + " did not open");
        menu = submenu;
    }
}

// An index outside the bar gives false without a click. Otherwise success is what the control
// itself reports as selected; that message carries no pointer, so it can be sent directly instead
// of through the probe.
bool SelectTab(Probe& probe, HWND tabControl, int index, DWORD ms) {
    const auto tabs = probe.Tabs(tabControl);
    if (index < 0 || index >= static_cast<int>(tabs.size())) return false;
    const RECT& r = tabs[index].rect;
    ClickClient(tabControl, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    ParkPointer();
    return WaitUntil([&] { return SendMessageA(tabControl, TCM_GETCURSEL, 0, 0) == index; }, ms, 10);
}

}  // namespace pzdriver
