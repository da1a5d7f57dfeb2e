// The main window's global hot keys and the pop-up menus they open over the
// user's editor.
#include "ui/HotKeys.h"

#include <array>

#include "classlib/Application.h"
#include "classlib/ShortCut.h"
#include "engine/EditorLaunch.h"
#include "engine/SettingsFile.h"
#include "engine/TagInsertion.h"
#include "engine/TargetWindow.h"
#include "ui/BaseFolder.h"
#include "ui/BusyFlags.h"
#include "ui/MainForm.h"

HHOOK MenuHookHandle = nullptr;

namespace {

using M = TPlZorveMain;

// The dialog commands get HookHotKey1 as their sender; sizes and placement act
// on the foreground window.
const std::array<HotKeyRow, 23> kHotKeys = {{
    {1, "PMHotKey", &PMHotKey, [](M& m) { m.PopupAllTagsMenu(); }},
    {2, "ActiveHotKey", &ActiveHotKey, [](M& m) { m.ActivateMainWindow(); }},
    {3, "ColorHotKey", &ColorHotKey, [](M& m) { m.Color2Click(m.HookHotKey1); }},
    {4, "W640HotKey", &W640HotKey, [](M&) { ResizeBrowserWindow(640, 480, true); }},
    {5, "W800HotKey", &W800HotKey, [](M&) { ResizeBrowserWindow(800, 600, true); }},
    {6, "W1024HotKey", &W1024HotKey, [](M&) { ResizeBrowserWindow(1024, 768, true); }},
    {7, "PMHotKey_S", &PMHotKey_S, [](M& m) { m.PopupFrequentTagsMenu(); }},
    {8, "FileHotKey", &FileHotKey, [](M& m) { m.F2Click(m.HookHotKey1); }},
    {9, "UrlHotKey", &UrlHotKey, [](M& m) { m.URLA1Click(m.HookHotKey1); }},
    {10, "TextHotKey", &TextHotKey, [](M& m) { m.T5Click(m.HookHotKey1); }},
    {11, "HasamiHotKey", &HasamiHotKey, [](M& m) { m.ToggleHasamiMode(); }},
    {12, "EditorNewHotKey", &EditorNewHotKey, [](M& m) { m.New1Click(m.HookHotKey1); }},
    {13, "EditorOpenHotKey", &EditorOpenHotKey, [](M& m) { m.Open2Click(m.HookHotKey1); }},
    {14, "EditorWinMaxHotKey", &EditorWinMaxHotKey, [](M&) { PlaceEditorWindow(true); }},
    {15, "SetBaseDirHotKey", &SetBaseDirHotKey, [](M&) { ChooseBaseFolder(); }},
    {16, "DelBaseDirHotKey", &DelBaseDirHotKey, [](M&) { ClearBaseFolder(); }},
    {17, "OpenBaseDirHotKey", &OpenBaseDirHotKey, [](M&) { OpenBaseFolder(); }},
    {18, "PMHotKey_Tool", &PMHotKey_Tool, [](M& m) { m.PopupToolMenu(); }},
    {19, "PMHotKey_Mode", &PMHotKey_Mode, [](M& m) { m.PopupFrequentTagsMenuToggled(); }},
    {20, "PMHotKey_S_Mode", &PMHotKey_S_Mode, [](M& m) { m.PopupAllTagsMenuToggled(); }},
    {21, "PMHotKey_OuterTools", &PMHotKey_OuterTools, [](M& m) { m.PopupOuterToolsMenu(); }},
    {22, "OpenIEHotKey", &OpenIEHotKey, [](M& m) { m.InternetExplorerI1Click(m.HookHotKey1); }},
    {23, "OpenNNHotKey", &OpenNNHotKey, [](M& m) { m.NetscapeNavigatorN1Click(m.HookHotKey1); }},
}};

// Our thread shares the editor's input state for the object's lifetime.
class AttachedInput {
public:
    explicit AttachedInput(DWORD other)
        : own_(GetCurrentThreadId()), other_(other), attached_(AttachThreadInput(own_, other_, TRUE) != FALSE) {}
    ~AttachedInput() { Detach(); }
    AttachedInput(const AttachedInput&) = delete;
    AttachedInput& operator=(const AttachedInput&) = delete;
    void Detach() {
        if (attached_) AttachThreadInput(own_, other_, FALSE);
        attached_ = false;
    }

private:
    DWORD own_;
    DWORD other_;
    bool attached_;
};

POINT CursorPoint() {
    POINT p{};
    GetCursorPos(&p);
    return p;
}

// Placement 0 at the caret, 1 at the foreground window's client corner, 2 at
// the pointer. A caret at (0, 0) counts as none, and a value from a
// hand-edited settings file that is none of the three means the pointer.
POINT MenuPoint(int placement, HWND foreground, POINT caret) {
    POINT p{};
    switch (placement) {
        case 0:
            p = caret;
            if ((caret.x != 0 || caret.y != 0) && ClientToScreen(TargetFocusWnd, &p)) return p;
            break;
        case 1:
            if (ClientToScreen(foreground, &p)) return p;
            break;
    }
    return CursorPoint();
}

}  // namespace

std::span<const HotKeyRow> HotKeyTable() { return kHotKeys; }

void RegisterAllHotKeys() {
    for (const HotKeyRow& row : kHotKeys) RegisterHotKeyText(*row.chord, row.id);
}

void RegisterHotKeyText(const std::string& text, int id) {
    THookHotKey* hotKeys = PlZorveMain->HookHotKey1;
    if (text.empty()) {
        hotKeys->RemoveHotKey(id);
        return;
    }
    // A text that names no chord would register the bare key 0.
    const TShortCut shortCut = TextToShortCut(text);
    if (shortCut != 0 && hotKeys->AddHotKey(id, shortCut)) return;
    const std::string message = "ホットキー「" + text + "」の登録に失敗しました。";
    MessageBoxA(PlZorveMain->Handle(), message.c_str(), "ホットキーの登録 - Pellam Zorve", MB_OK | MB_ICONERROR);
    hotKeys->RemoveHotKey(id);
}

LRESULT CALLBACK MenuClickHookProc(int code, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallNextHookEx(MenuHookHandle, code, wParam, lParam);
    if (code >= 0 && (wParam == WM_LBUTTONDOWN || wParam == WM_RBUTTONDOWN)) {
        const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        char name[256] = {};
        GetClassNameA(WindowFromPoint(mouse->pt), name, 255);
        MenuClickOnMenu = std::string(name) == "#32768";
    }
    return result;
}

void InstallMenuClickHook() {
    if (!MenuHookHandle) MenuHookHandle = SetWindowsHookExA(WH_MOUSE, MenuClickHookProc, nullptr, GetCurrentThreadId());
}

void RemoveMenuClickHook() {
    if (!MenuHookHandle) return;
    UnhookWindowsHookEx(MenuHookHandle);
    MenuHookHandle = nullptr;
}

// ---- the main window's side

void TPlZorveMain::HookHotKey1HotKey(TObject*, int Index) {
    if (Index < 1 || Index > static_cast<int>(kHotKeys.size())) return;
    const HotKeyRow& row = kHotKeys[Index - 1];
    // A command under way (its keys on their way, its timers to come) would
    // lose its text and its target to a hot key's.
    if (!row.action || IsHotKeyBlocked() || CommandUnderWay()) return;
    row.action(*this);
}

void TPlZorveMain::ActivateMainWindow() {
    if (Visible() && Application->Active()) return;
    if (IsHotKeyBlocked()) return;
    if (IsIconic(Application->Handle())) {
        Application->Restore();
        return;
    }
    SetForegroundWindow(Application->Handle());
    Show();
}

void TPlZorveMain::ToggleHasamiMode() {
    if (IsHotKeyBlocked()) return;
    HasamiMode = !HasamiMode;
    UpdateHasamiModeUI();
}

void TPlZorveMain::PopupAllTagsMenu() { ShowHotKeyPopup(PopupMenu1, PMIti_A, true); }
// This one cancels a capture without letting other messages run first.
void TPlZorveMain::PopupFrequentTagsMenu() { ShowHotKeyPopup(PopupMenu4, PMIti_S, false); }
void TPlZorveMain::PopupToolMenu() { ShowHotKeyPopup(PopupMenu6, PMIti_Tool, true); }
void TPlZorveMain::PopupOuterToolsMenu() { ShowHotKeyPopup(PopupMenu7, PMIti_OuterTools, true); }

void TPlZorveMain::PopupFrequentTagsMenuToggled() {
    if (IsHotKeyBlocked()) return;
    const bool kept = HasamiMode;
    ToggleHasamiMode();
    PopupFrequentTagsMenu();
    // A wrap paste with PasteHasamiOff may have switched it back already.
    if (HasamiMode != kept) ToggleHasamiMode();
}

void TPlZorveMain::PopupAllTagsMenuToggled() {
    if (IsHotKeyBlocked()) return;
    const bool kept = HasamiMode;
    ToggleHasamiMode();
    PopupAllTagsMenu();
    if (HasamiMode != kept) ToggleHasamiMode();
}

void TPlZorveMain::PopupMenu1Popup(TObject*) { HotKeyPopupOpening(); }
void TPlZorveMain::PopupMenu4Popup(TObject*) { HotKeyPopupOpening(); }
void TPlZorveMain::PopupMenu6Popup(TObject*) { HotKeyPopupOpening(); }
void TPlZorveMain::PopupMenu7Popup(TObject*) { HotKeyPopupOpening(); }

// The same menus also open from the main window; only a hot key's opening counts.
void TPlZorveMain::HotKeyPopupOpening() {
    if (!popupMode_) return;
    MenuClickOnMenu = true;
    HotKeyPopupBusy = true;
}

void TPlZorveMain::ShowHotKeyPopup(TPopupMenu* menu, int placement, bool processBeforeCancel) {
    if (IsHotKeyBlocked()) return;
    popupMode_ = true;
    // Whatever happens inside the menu, the hot keys must not stay blocked.
    struct PopupEnd {
        bool& mode;
        ~PopupEnd() {
            HotKeyPopupBusy = false;
            mode = false;
        }
    } popupEnd{popupMode_};

    // HookHotKey1 does not activate us: the editor still has the foreground.
    HWND editor = GetForegroundWindow();
    const DWORD editorThread = GetWindowThreadProcessId(editor, nullptr);
    POINT caret{};
    POINT at{};
    {
        AttachedInput attached(editorThread);
        TargetFocusWnd = GetFocus();
        ShowCaret(TargetFocusWnd);
        if (!GetCaretPos(&caret)) caret = {0, 0};
        at = MenuPoint(placement, editor, caret);
        if (HWND capture = GetCapture()) {
            if (processBeforeCancel) Application->ProcessMessages();
            SendMessageA(capture, WM_CANCELMODE, 0, 0);
        }
    }
    if (GetForegroundWindow() != Application->Handle()) SetForegroundWindow(Application->Handle());
    Application->ProcessMessages();
    if (MouseMove) SetCursorPos(at.x, at.y);
    menu->Popup(at.x, at.y);
    HotKeyPopupBusy = false;
    popupMode_ = false;

    if (MenuClickOnMenu) {
        AttachedInput attached(editorThread);
        SetForegroundWindow(editor);
        ::SetFocus(TargetFocusWnd);
        SetCaretPos(caret.x, caret.y);
    }
    // The chosen item's command comes now, with the editor focused again.
    Application->ProcessMessages();
}
