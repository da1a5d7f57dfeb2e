// A small form with a menu bar, a pop-up menu and a timer working together.
// Run without arguments to try it by hand; with "/auto" it drives itself
// through the menus (as the CTest test does) and exits with 0 when every step
// behaved.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/Timer.h"

// Both pause items write the one `paused` flag and neither updates the other; each check mark is
// refreshed from the flag when its menu opens. Without that refresh, after pausing through the
// menu bar Pause2 would still be unchecked, and clicking it would set `paused` to true again
// instead of resuming.
class TDemoForm : public TForm {
public:
    explicit TDemoForm(TComponent* owner);

    void File1Click(TObject*) { Pause1->SetChecked(paused); }  // the menu shows the program's state
    void Pause1Click(TObject*) { paused = !Pause1->Checked(); }
    void Pause2Click(TObject*) { paused = !Pause2->Checked(); }
    void PopupMenu1Popup(TObject*) { Pause2->SetChecked(paused); }
    void Reset1Click(TObject*) {
        count = 0;
        ShowCount();
    }
    void Exit1Click(TObject*) { Close(); }
    void Timer1Timer(TObject*) {
        // The timer keeps firing while paused; the count is only held, and goes on from the same
        // number afterwards.
        if (paused) return;
        ++count;
        ShowCount();
    }
    void ShowCount() { SetCaption("Pellam Zorve デモ - " + std::to_string(count)); }

    TMainMenu* MainMenu1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TTimer* Timer1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* Pause1 = nullptr;
    TMenuItem* Exit1 = nullptr;
    TMenuItem* Reset1 = nullptr;
    TMenuItem* Pause2 = nullptr;
    int count = 0;
    bool paused = false;

    static const TMenuRow<TDemoForm> kMainMenu[];
    static const TMenuRow<TDemoForm> kPopupMenu[];
};

// The first column names the parent row, null for a top-level entry. The last pointer names the
// form's field that receives the new item, so Pause1 and its neighbours are null until BuildMenu
// has run.
const TMenuRow<TDemoForm> TDemoForm::kMainMenu[] = {
    {nullptr, "File1", "ファイル(&F)", &TDemoForm::File1Click, &TDemoForm::File1},
    {"File1", "Pause1", "一時停止(&P)", &TDemoForm::Pause1Click, &TDemoForm::Pause1},
    {"File1", "N1", "-"},
    {"File1", "Exit1", "閉じる(&X)", &TDemoForm::Exit1Click, &TDemoForm::Exit1},
};

const TMenuRow<TDemoForm> TDemoForm::kPopupMenu[] = {
    {nullptr, "Reset1", "カウンタを０に(&R)", &TDemoForm::Reset1Click, &TDemoForm::Reset1, -1, miDefault},
    {nullptr, "Pause2", "一時停止(&P)", &TDemoForm::Pause2Click, &TDemoForm::Pause2},
};

TDemoForm::TDemoForm(TComponent* owner) : TForm(owner) {
    SetPosition(poScreenCenter);
    SetClientWidth(360);
    SetClientHeight(120);
    MainMenu1 = Create<TMainMenu>(this);
    BuildMenu(this, MainMenu1, kMainMenu);
    SetMenu(MainMenu1);
    PopupMenu1 = Create<TPopupMenu>(this);
    PopupMenu1->OnPopup = Bind(this, &TDemoForm::PopupMenu1Popup);
    BuildMenu(this, PopupMenu1, kPopupMenu);
    SetPopupMenu(PopupMenu1);
    Timer1 = Create<TTimer>(this);
    Timer1->SetInterval(50);
    Timer1->SetOnTimer(Bind(this, &TDemoForm::Timer1Timer));
    ShowCount();
}

TDemoForm* DemoForm = nullptr;

namespace {

// The pop-up and the File menu share the system's menu window class, so this cannot tell them
// apart. Script therefore waits for one menu to vanish before it opens the next.
HWND OpenMenu() {
    HWND w = FindWindowA("#32768", nullptr);
    return w && IsWindowVisible(w) ? w : nullptr;
}

// The self-test: each step waits for its condition, then acts.
class Script {
public:
    Script() {
        // DemoForm must exist by now, since it owns this timer.
        timer_ = Create<TTimer>(DemoForm);
        timer_->SetInterval(30);
        timer_->SetOnTimer([this](TObject*) { Step(); });
    }
    int failures = 0;

private:
    void Check(bool ok, const char* what) {
        std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
        if (!ok) ++failures;
    }
    // Posted, so that the menu's own loop reads the character and picks the item with that
    // mnemonic: 'r' matches (&R).
    void Key(HWND menu, char mnemonic) { PostMessageA(menu, WM_CHAR, mnemonic, 0); }
    void Step() {
        HWND form = DemoForm->Handle();
        HWND menu = OpenMenu();
        ++ticks_;
        switch (step_) {
            case 0:  // the timer counts
                if (DemoForm->count < 5) break;
                Check(true, "the timer counts");
                SetForegroundWindow(form);
                // Posted because a sent message would not return until the menu closed, holding
                // Step in this case with step_ not yet advanced.
                PostMessageA(form, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form), MAKELPARAM(200, 200));
                ++step_;
                break;
            case 1:  // the pop-up is open; reset the counter
                if (!menu) break;
                Check(DemoForm->count >= 5, "the timer ticks inside the pop-up's loop");
                Key(menu, 'r');
                ++step_;
                break;
            case 2:
                if (menu) break;
                // The count had reached 5 before the menu opened and otherwise only grows, so a
                // value under 5 comes from Reset1Click.
                Check(DemoForm->count < 5, "the pop-up's command reset the counter");
                PostMessageA(form, WM_SYSCOMMAND, SC_KEYMENU, 'f');
                ++step_;
                break;
            case 3:  // File menu open: pause
                if (!menu) break;
                Check(!DemoForm->Pause1->Checked(), "the File menu's opening set the check mark");
                Key(menu, 'p');
                ++step_;
                break;
            case 4:
                if (menu || !DemoForm->paused) break;
                paused_at_ = DemoForm->count;
                pause_ticks_ = ticks_;
                ++step_;
                break;
            case 5:  // paused for a while, then close through the menu bar
                // Ten ticks of 30 ms are about 300 ms, time for some six counter ticks of 50 ms,
                // so an unchanged count means that counting really stopped.
                if (ticks_ < pause_ticks_ + 10) break;
                Check(DemoForm->count == paused_at_, "the menu bar's command paused the counter");
                PostMessageA(form, WM_SYSCOMMAND, SC_KEYMENU, 'f');
                ++step_;
                break;
            case 6:
                if (!menu) break;
                Check(DemoForm->Pause1->Checked(), "the check mark shows the paused state");
                Key(menu, 'x');
                ++step_;
                break;
        }
        // No case follows 6, so this bound also catches an Exit1 command that did not end the run.
        // EndMenu ends a menu loop that may still be nested inside Run.
        if (ticks_ > 600) {  // about 18 s: something hangs
            Check(false, "the script finished in time");
            EndMenu();
            Application->Terminate();
        }
    }
    TTimer* timer_;
    int step_ = 0;
    int ticks_ = 0;
    int paused_at_ = 0;
    int pause_ticks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    TApplication application;
    Application->Initialize();
    Application->SetTitle("Pellam Zorve デモ");
    Application->CreateForm(DemoForm);
    std::unique_ptr<Script> script;
    // Must come after CreateForm, which fills DemoForm, and before Run, whose loop drives the
    // script's timer.
    if (argc > 1 && std::string(argv[1]) == "/auto") script = std::make_unique<Script>();
    Application->Run();
    if (!script) return 0;
    std::printf("%s\n", script->failures == 0 ? "demo passed" : "demo FAILED");
    // The exit code is the number of failed checks, so 0 means that all of them held.
    return script->failures;
}
