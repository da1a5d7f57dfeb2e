// The 23 global hot keys of the main window: their ids, settings keys and
// actions, their registration through HookHotKey1, and the markers of the
// hot-key pop-up menus with the program's own mouse hook that keeps one of them.
#pragma once

#include <windows.h>

#include <span>
#include <string>

class TPlZorveMain;

struct HotKeyRow {
    int id;
    const char* key;     // in section Option
    std::string* chord;  // the setting, a key-chord text
    // What the hot key does once IsHotKeyBlocked has let it through; nullptr
    // while its routine does not exist yet.
    void (*action)(TPlZorveMain& main);
};

// Ids 1 to 23 in registration order.
std::span<const HotKeyRow> HotKeyTable();

// Every id from its setting, in table order.
void RegisterAllHotKeys();
// Empty text: the id is removed silently. Otherwise the chord is registered
// under the id; a chord that does not parse or is refused shows the failure
// box and leaves the id unregistered.
void RegisterHotKeyText(const std::string& text, int id);

// MenuClickOnMenu (ui/BusyFlags.h) decides whether focus and caret go back to
// the editor after a hot-key pop-up: on when such a menu opens, then set by
// this hook at every button press on our thread.
extern HHOOK MenuHookHandle;
LRESULT CALLBACK MenuClickHookProc(int code, WPARAM wParam, LPARAM lParam);
// MenuClickHookProc on the program's own thread, from the main window's
// creation to its destruction.
void InstallMenuClickHook();
void RemoveMenuClickHook();
