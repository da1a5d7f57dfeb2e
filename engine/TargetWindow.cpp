#include "engine/TargetWindow.h"

#include <span>

#include "engine/HtmlFunc.h"
#include "engine/Winplace.h"

TStringList ThroughWindowList;
HWND TargetFocusWnd = nullptr;

std::string WindowClassName(HWND window) {
    char name[255] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

namespace {

// Keys go to the foreground window's thread. Under Wine an activation that a
// click gave us earlier can still be on its way to the editor: when the editor
// takes that stale focus-out after we raised it again, it hands the foreground
// to the desktop and the paste reaches nobody. A round trip through the
// editor's queue lets it take such events first; then wait (bounded) for its
// thread to be in front, and ask once more when it is not.
void EnsureForegroundThread(HWND target) {
    const DWORD tid = GetWindowThreadProcessId(target, nullptr);
    if (!tid || tid == GetCurrentThreadId()) return;
    for (int attempt = 0; attempt < 2; ++attempt) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(target, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, 300, &result);
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < 300) {
            if (GetWindowThreadProcessId(GetForegroundWindow(), nullptr) == tid) return;
            WaitForMessagesOrTimeout(10);
        }
        SetForegroundWindow(target);
    }
}

struct Search {
    HWND Found = nullptr;
};

BOOL CALLBACK TestWindow(HWND hwnd, LPARAM lp) {
    WindowFacts w;
    w.Visible = IsWindowVisible(hwnd);
    w.Enabled = IsWindowEnabled(hwnd);
    w.ClassName = WindowClassName(hwnd);
    w.Iconic = IsIconic(hwnd);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    w.OwnProcess = pid == GetCurrentProcessId();
    if (!QualifiesAsTarget(w, ThroughWindowList)) return TRUE;
    reinterpret_cast<Search*>(lp)->Found = hwnd;
    return FALSE;
}

void Send(UINT message, int chordIndex, std::span<const KeyChord> table) {
    if (SendMessage == 1) {
        SendMessageA(TargetFocusWnd, message, 0, 0);
        return;
    }
    if (SendMessage != 0) return;
    if (KeyUpPaste) WaitForModifierRelease();
    // Keys are typed only while the window of the control they are meant for
    // is in front: the one the last activation recorded, or the one under a
    // hot-key pop-up, which records the control itself.
    if (HWND target = TargetFocusWnd ? GetAncestor(TargetFocusWnd, GA_ROOT) : nullptr)
        EnsureForegroundThread(target);
    if (const KeyChord* chord = ChordAt(table, chordIndex)) TypeChord(*chord);
}

}  // namespace

HWND FindTargetWindow() {
    Search s;
    EnumWindows(TestWindow, reinterpret_cast<LPARAM>(&s));
    return s.Found;
}

void LoadThroughWindowList() {
    ThroughWindowList.Clear();
    const IniProfile ini;
    const int n = ReadListCount(ini, ThroughWindowSection);
    for (int i = 0; i < n; ++i)
        ThroughWindowList.Add(ini.ReadString(ThroughWindowSection.Name, ListKey("ClassName", i), ""));
}

void ActivateTargetWindow() {
    const HWND target = FindTargetWindow();
    const DWORD self = GetCurrentThreadId();
    const DWORD tid = GetWindowThreadProcessId(target, nullptr);
    AttachThreadInput(self, tid, TRUE);
    BringWindowToTop(target);
    TargetFocusWnd = GetFocus();
    AttachThreadInput(self, tid, FALSE);
    if (target) EnsureForegroundThread(target);
}

bool IsShiftDown() { return (GetAsyncKeyState(VK_SHIFT) & 0xFF00) != 0; }
bool IsCtrlDown() { return (GetAsyncKeyState(VK_CONTROL) & 0xFF00) != 0; }

void WaitForMessagesOrTimeout(DWORD ms) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
    ProcessPendingMessages();
}

bool WaitForModifierRelease() {
    // Key releases send us no message, so the wait also wakes every 10 ms.
    const DWORD start = GetTickCount();
    while (IsShiftDown() || IsCtrlDown()) {
        if (GetTickCount() - start >= ModifierWaitLimitMs) return false;
        WaitForMessagesOrTimeout(10);
    }
    return true;
}

void SendCut() { Send(WM_CUT, SendKey_Cut, CutChords()); }

void SendCopy() { Send(WM_COPY, SendKey_Copy, CopyChords()); }

void SendPaste() {
    Sleep(50);
    Send(WM_PASTE, SendKey_Paste, PasteChords());
}

void TypeChord(const KeyChord& chord) {
    const std::vector<KeyEvent> events = ChordEvents(chord);
    for (const KeyEvent& e : events)
        SendKeyEvent(e.Vk, e.ScanZero ? 0 : static_cast<BYTE>(MapVirtualKeyA(e.Vk, 0)), e.Up);
    WaitForKeysTaken(static_cast<int>(events.size()));
}

void PressEscape() {
    SendKeyEvent(VK_ESCAPE, 0, false);
    SendKeyEvent(VK_ESCAPE, 0, true);
    WaitForKeysTaken(2);
}

void WaitForKeysTaken(int events) {
    if (events <= 0) return;
    // The keys went to the thread of the foreground window; TargetFocusWnd
    // stands in when that is ours.
    HWND editor = GetForegroundWindow();
    if (!editor || GetWindowThreadProcessId(editor, nullptr) == GetCurrentThreadId()) editor = TargetFocusWnd;
    if (!editor) return;
    const DWORD tid = GetWindowThreadProcessId(editor, nullptr);
    if (!tid || tid == GetCurrentThreadId()) return;
    // A thread runs the messages sent to it each time it asks for its next
    // message, so every message sent returns only after the one it took before
    // was handled. Each key event is one message, and handling it may post a
    // few more (the character, the input method's); the margin is generous,
    // as a round costs next to nothing once the queue is empty.
    const int rounds = 4 * events + 8;
    for (int i = 0; i < rounds; ++i) {
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(editor, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, KeysTakenLimitMs, &result))
            break;
    }
    // The editor's activation told our windows that they lost the focus. Under
    // Wine that news is only read when we next wait for input: read now, while
    // the editor is in front, it changes nothing; read after the user has
    // brought us forward again, it would cancel the menu he opened.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
}
