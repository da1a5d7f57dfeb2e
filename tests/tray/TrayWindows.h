// Wine's notification area as a user sees it, and the shell as the tray tests
// play it: every tray icon window, the shell's mouse messages, and a
// notification area that refuses icons.
#pragma once

#include <windows.h>

#include <atomic>
#include <vector>

#include "components/TaskTray.h"
#include "tests/driver/Driver.h"

// The icon windows ("__winex11_tray_icon") of the tray, any process's.
std::vector<HWND> TrayIconWindows();
// An icon window that is not among `before`, or 0.
HWND NewTrayIconWindow(const std::vector<HWND>& before);
// What the shell sends the tray components' window for a mouse message on the
// tray's icon.
void ShellSays(const TTaskTray* tray, UINT mouseMessage);

// A shell that refuses every icon added or changed while the object lives, as
// one does before its notification area exists or after it was rebuilt
// without the icon. The shell's functions hand each request to the first
// window of the class "Shell_TrayWnd"; this one, of a thread of its own, comes
// before the real one and answers the adds and changes with FALSE. Deletions
// go on to the real one, so that no icon is left behind there.
class RefusingShell {
public:
    RefusingShell();
    // How many requests of the kind (NIM_ADD, NIM_MODIFY) it refused.
    int Refused(DWORD message) const;

private:
    static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
    std::atomic<int> adds_ = 0, modifies_ = 0;
    pzdriver::WindowOfItsOwnThread shell_;  // last: it answers with the counters above
};
