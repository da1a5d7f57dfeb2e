// Speed of PlZorve.exe beside Wine's notepad on one desktop, in one run: the
// two are started and closed in turn, so that the machine's load falls on both
// alike. Prints medians and the ratios; it measures, it never fails on a time.
//   desktop_bench [rounds [start|paste]]   (default 15 rounds, the first a warm-up; both parts)
//
// start:  process created until its main window shows and answers a message
// close:  WM_CLOSE to the main window until the process has ended
// paste:  a tag command chosen until its text is in notepad, beside the bench
//         putting a text on the clipboard and pressing Ctrl+V itself
// memory: working set once the window has answered and settled
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"

namespace {

using namespace pzdriver;

double NowMs() {
    static const double perMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / perMs;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Polls every millisecond; the time of the first poll that saw it, or -1.
double PollUntil(const std::function<bool()>& done, DWORD ms) {
    const double limit = NowMs() + ms;
    for (;;) {
        if (done()) return NowMs();
        if (NowMs() > limit) return -1;
        Sleep(1);
    }
}

bool Answers(HWND w) {
    DWORD_PTR r = 0;
    return SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &r) != 0;
}

double WorkingSetMiB(HANDLE process) {
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    if (!GetProcessMemoryInfo(process, &pmc, sizeof pmc)) return 0;
    return static_cast<double>(pmc.WorkingSetSize) / (1024.0 * 1024.0);
}

struct Series {
    std::vector<double> start, close, memory;
};

// One start and close of a program whose main window has the class.
bool Round(const std::function<Process&()> launch, const char* windowClass, Series& s, bool keep) {
    const double t0 = NowMs();
    Process& p = launch();
    HWND w = nullptr;
    const double shown = PollUntil([&] { return (w = FindWindowOf(p.Id(), windowClass)) != nullptr; }, 30000);
    if (shown < 0 || !Answers(w)) {
        std::fprintf(stderr, "desktop_bench: %s showed no window\n", windowClass);
        p.Stop();
        return false;
    }
    const double answered = NowMs();
    // Settled: idle for a while, as a user's first look at it would find it.
    WaitForInputIdle(p.Handle(), 1000);
    Sleep(300);
    Answers(w);
    const double mib = WorkingSetMiB(p.Handle());
    const double t2 = NowMs();
    PostMessageA(w, WM_CLOSE, 0, 0);
    const bool ended = p.WaitForExit(30000);
    const double t3 = NowMs();
    if (!ended) {
        std::fprintf(stderr, "desktop_bench: %s did not end on WM_CLOSE\n", windowClass);
        p.Stop();
        return false;
    }
    if (keep) {
        s.start.push_back(answered - t0);
        s.close.push_back(t3 - t2);
        s.memory.push_back(mib);
    }
    return true;
}

const std::vector<std::string> kFiles = PlZorveFiles();

// The window at the top left, its normal state; for the paste the settings of
// a plain insertion without waits for keys.
std::string Settings(bool splash, bool forPaste) {
    std::string s =
        "[TPlZorveMain]\r\nWindowMax=0\r\nWindowLeft=0\r\nWindowTop=0\r\n"
        "[Option]\r\nTrayIcon=0\r\nAppbar=0\r\n";
    s += splash ? "SplashWindow=1\r\n" : "SplashWindow=0\r\n";
    if (forPaste)
        s += "CursorBak=0\r\nHasamiMode=0\r\nPasteHasamiOff=1\r\nKeyUpPaste=1\r\nHasamiSelStr=0\r\n"
             "InsTextLower=0\r\nNoSelStr_TagPaste=0\r\n";
    return s;
}

void Row(const char* what, double program, double pad, const char* unit, const char* goal) {
    std::printf("%-34s %9.1f %s %9.1f %s %7.2fx   goal %s\n", what, program, unit, pad, unit,
                pad > 0 ? program / pad : 0.0, goal);
}

int StartsAndCloses(int rounds) {
    ProgramCopy withSplash(kFiles), noSplash(kFiles);
    withSplash.WriteFile("PlZorve.INI", Settings(true, false));
    noSplash.WriteFile("PlZorve.INI", Settings(false, false));
    Series program, bare, pad;
    std::vector<std::unique_ptr<Process>> pads;
    auto launchPad = [&]() -> Process& {
        pads.push_back(std::make_unique<Process>(Process::Start("notepad.exe")));
        return *pads.back();
    };
    for (int i = 0; i < rounds; ++i) {
        const bool keep = i > 0;
        if (!Round(launchPad, "Notepad", pad, keep)) return 1;
        if (!Round([&]() -> Process& { return withSplash.Start(); }, "TPlZorveMain", program, keep)) return 1;
        if (!Round(launchPad, "Notepad", pad, keep)) return 1;
        if (!Round([&]() -> Process& { return noSplash.Start(); }, "TPlZorveMain", bare, keep)) return 1;
        std::fprintf(stderr, ".");
    }
    std::fprintf(stderr, "\n");
    std::printf("%-34s %12s %12s %8s\n", "", "PlZorve", "notepad", "ratio");
    Row("start until the window answers", Median(program.start), Median(pad.start), "ms", "<= 1.3x");
    Row("  the same without the splash", Median(bare.start), Median(pad.start), "ms",
        "none (it shows what the splash adds)");
    Row("close until the process ended", Median(program.close), Median(pad.close), "ms", "<= 3x");
    Row("working set", Median(program.memory), Median(pad.memory), "MiB", "<= 1.5x");
    return 0;
}

// The id of a menu item of the main window, read once the native menus hold it.
UINT MenuItemId(Probe& probe, HWND main, const std::vector<std::string>& path) {
    UINT id = 0;
    WaitUntil(
        [&] {
            const MenuEntry bar = probe.MenuBar(main);
            const MenuEntry* item = FindMenuItem(bar, path);
            id = item && !item->IsSubmenu() ? item->id : 0;
            return id != 0;
        },
        20000, 50);
    return id;
}

bool TextArrives(Notepad& pad, std::vector<double>& times, bool keep, const std::function<void()>& send,
                 const char* what) {
    pad.SetText("");
    pad.Activate();
    if (!pad.WaitSettled()) {
        std::fprintf(stderr, "desktop_bench: notepad did not come forward (foreground: %s)\n",
                     ClassOf(GetForegroundWindow()).c_str());
        return false;
    }
    const double t0 = NowMs();
    send();
    const double t1 = PollUntil([&] { return SendMessageA(pad.Edit(), WM_GETTEXTLENGTH, 0, 0) > 0; }, 5000);
    if (t1 < 0) {
        std::fprintf(stderr, "desktop_bench: %s typed nothing into notepad (foreground: %s)\n", what,
                     ClassOf(GetForegroundWindow()).c_str());
        return false;
    }
    if (keep) times.push_back(t1 - t0);
    pad.WaitQuiet(100, 2000);
    return true;
}

int Pastes(int rounds) {
    Notepad pad;
    ProgramCopy copy(kFiles);
    copy.WriteFile("PlZorve.INI", Settings(false, true));
    Process& program = copy.Start();
    HWND main = WaitForWindowOf(program.Id(), "TPlZorveMain");
    if (!main) {
        std::fprintf(stderr, "desktop_bench: PlZorve.exe showed no main window\n");
        return 1;
    }
    RECT r{};
    GetWindowRect(main, &r);
    PlaceWindow(pad.Window(), 0, r.bottom + 10, 700, 300);
    UINT id = 0;
    {
        Probe probe(main);
        id = MenuItemId(probe, main, {"タグ(&T)", "基本(&D)", "ヘッダ <H&EAD>"});
    }
    if (!id) {
        std::fprintf(stderr, "desktop_bench: the Tag menu has no HEAD item\n");
        return 1;
    }
    std::vector<double> tag, own, message;
    for (int i = 0; i < rounds; ++i) {
        const bool keep = i > 0;
        if (!TextArrives(pad, tag, keep, [&] { ChooseMenuCommand(main, id); }, "the tag command")) return 1;
        if (!TextArrives(pad, own, keep, [&] {
                SetClipboardText("<HEAD>");
                KeyDown(VK_CONTROL);
                PressKey('V');
                KeyUp(VK_CONTROL);
            }, "Ctrl+V from the bench"))
            return 1;
        if (!TextArrives(pad, message, keep, [&] {
                SetClipboardText("<HEAD>");
                SendMessageA(pad.Edit(), WM_PASTE, 0, 0);
            }, "WM_PASTE from the bench"))
            return 1;
        std::fprintf(stderr, ".");
    }
    std::fprintf(stderr, "\n");
    std::printf("%-34s %9.1f ms   goal <= 55 ms (50 ms of it the pause)\n", "tag command until text in notepad",
                Median(tag));
    std::printf("%-34s %9.1f ms   (the bench's own clipboard and Ctrl+V: the desktop's floor)\n",
                "  beside: Ctrl+V into notepad", Median(own));
    std::printf("%-34s %9.1f ms   (the bench's own clipboard and WM_PASTE, no keys)\n",
                "  beside: WM_PASTE into notepad", Median(message));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 15;
    std::printf("desktop_bench: PlZorve.exe beside notepad, %d rounds (medians of %d)\n", rounds, rounds - 1);
    const std::string only = argc > 2 ? argv[2] : "";
    try {
        if (only != "paste")
            if (const int rc = StartsAndCloses(rounds)) return rc;
        if (only != "start")
            if (const int rc = Pastes(rounds)) return rc;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "desktop_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
