// The run command's first screen: waits for PlZorve.exe's window and Wine's
// notepad, then has the program put notepad into the free area below its
// window with its own menu command, as a user would. Exits 0 once notepad lies
// there and both windows are painted; otherwise says what is missing and exits 1.
#include "tests/driver/Driver.h"

#include <cstdio>
#include <stdexcept>

using namespace pzdriver;

namespace {

int Fail(const char* what) {
    std::printf("first_screen: %s\n", what);
    return 1;
}

}  // namespace

int main() {
    // A first start of a fresh prefix takes Wine a while.
    HWND main = WaitForWindowOf(0, "TPlZorveMain", 60000);
    if (!main) return Fail("PlZorve.exe showed no window");
    if (!WaitForFirstPage(main)) return Fail("PlZorve.exe's window showed no tab page");
    HWND pad = WaitForWindowOf(0, "Notepad", 60000);
    if (!pad) return Fail("notepad showed no window");

    UINT id = 0;
    try {
        Probe probe(main);
        const MenuEntry bar = probe.MenuBar(main);
        const MenuEntry* item = FindMenuItem(bar, {"ウィンドウ(&W)", "エディタを空き領域サイズで表示(&E)"});
        id = item ? item->id : 0;
    } catch (const std::exception& e) {
        std::printf("first_screen: %s\n", e.what());
    }
    if (!id) return Fail("PlZorve.exe's Window menu has no item to place the editor");
    ChooseMenuCommand(main, id);

    RECT m{}, p{};
    const bool placed = WaitUntil(
        [&] {
            GetWindowRect(main, &m);
            GetWindowRect(pad, &p);
            return p.top >= m.bottom;
        },
        20000, 20);
    if (!placed) return Fail("PlZorve.exe did not place notepad below its window (see its settings: WindowMax, EditorWindowClass)");
    // Painted before anyone looks: nothing of either window waits for painting,
    // and each window's thread has gone idle since (Wine hands X the picture then).
    const bool painted = WaitUntil(
        [&] {
            for (HWND top : {main, pad}) {
                if (GetUpdateRect(top, nullptr, FALSE)) return false;
                for (HWND child : ChildrenOf(top, nullptr))
                    if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) return false;
            }
            return true;
        },
        10000, 20);
    if (!painted) return Fail("PlZorve.exe's or notepad's window was never painted whole");
    for (int round = 0; round < 2; ++round)
        for (HWND w : {main, pad}) {
            DWORD_PTR answer = 0;
            SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer);
        }
    return 0;
}
