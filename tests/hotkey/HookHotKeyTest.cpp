// THookHotKey with the system's own registrations: chords typed with
// keybd_event arrive as WM_HOTKEY at the component's hidden window.
#include <gtest/gtest.h>

#include <vector>

#include "classlib/Forms.h"
#include "components/HookHotKey.h"
#include "tests/classlib/GuiTest.h"

namespace {

class THotKeyOwner : public TForm {
public:
    using TForm::TForm;
};

class TOtherForm : public TForm {
public:
    using TForm::TForm;
};

struct Fired {
    TObject* sender;
    int index;
    bool operator==(const Fired&) const = default;
};

void Key(BYTE vk, DWORD flags) { keybd_event(vk, static_cast<BYTE>(MapVirtualKeyA(vk, 0)), flags, 0); }

// The modifiers down, the key pressed, everything up again in reverse order.
void TypeChord(const std::vector<BYTE>& modifiers, BYTE key) {
    for (BYTE m : modifiers) Key(m, 0);
    Key(key, 0);
    Key(key, KEYEVENTF_KEYUP);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) Key(*it, KEYEVENTF_KEYUP);
}

bool AnyDown(const std::vector<BYTE>& keys) {
    for (BYTE k : keys)
        if (GetAsyncKeyState(k) & 0x8000) return true;
    return false;
}

// Counts the WM_HOTKEY messages our thread takes from its queue, so that a
// test can tell a hot key came even when the component fires nothing.
class HotKeySpy {
public:
    HotKeySpy() { hook_ = SetWindowsHookExA(WH_GETMESSAGE, Proc, nullptr, GetCurrentThreadId()); }
    ~HotKeySpy() { UnhookWindowsHookEx(hook_); }
    HotKeySpy(const HotKeySpy&) = delete;
    HotKeySpy& operator=(const HotKeySpy&) = delete;
    static int Count() { return count_; }

private:
    static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam) {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (code >= 0 && wParam == PM_REMOVE && msg->message == WM_HOTKEY) ++count_;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_;
    static inline int count_ = 0;
};

const std::vector<BYTE> kCtrlAlt = {VK_CONTROL, VK_MENU};
constexpr TShortCut kCtrlAltF5 = ShortCut(VK_F5, scCtrl | scAlt);

class HookHotKey : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        app->CreateForm(owner);
        owner->Show();
        hotKeys = Create<THookHotKey>(owner);
        hotKeys->Activate = false;
    }
    void TearDown() override {
        if (hotKeys) {
            for (int id : {1, 2, 7}) hotKeys->RemoveHotKey(id);
        }
        owner = nullptr;
        hotKeys = nullptr;
        GuiTest::TearDown();
    }

    void Record() {
        hotKeys->OnHotKey = [this](TObject* sender, int index) { fired.push_back({sender, index}); };
    }

    // Types Ctrl+Alt+F5 and handles messages until the keys are up again and
    // `count` events have come (bounded); the events are in `fired`.
    bool TypeCtrlAltF5AndWait(size_t count) {
        const size_t before = fired.size();
        TypeChord(kCtrlAlt, VK_F5);
        const bool up = PumpUntil([&] { return !AnyDown({VK_CONTROL, VK_MENU, VK_F5}); });
        const bool came = PumpUntil([&] { return fired.size() >= before + count; });
        return up && came;
    }

    THotKeyOwner* owner = nullptr;
    THookHotKey* hotKeys = nullptr;
    std::vector<Fired> fired;
};

TEST(ShortCutToHotKey, ModifierBitsBecomeTheRegistrationModifiers) {
    struct Case {
        TShortCut shortCut;
        UINT modifiers;
        UINT key;
    };
    const Case cases[] = {
        {kCtrlAltF5, MOD_ALT | MOD_CONTROL, VK_F5},
        {ShortCut('A', scShift), MOD_SHIFT, 'A'},
        {ShortCut('Z', scShift | scCtrl | scAlt), MOD_ALT | MOD_CONTROL | MOD_SHIFT, 'Z'},
        {ShortCut(VK_F2, 0), 0, VK_F2},  // a bare key stays bare
        {ShortCut(VK_HOME, scCtrl), MOD_CONTROL, VK_HOME},
    };
    for (const Case& c : cases) {
        UINT modifiers = 99, key = 99;
        THookHotKey::ShortCutToHotKey(c.shortCut, modifiers, key);
        EXPECT_EQ(modifiers, c.modifiers) << std::hex << c.shortCut;
        EXPECT_EQ(key, c.key) << std::hex << c.shortCut;
    }
}

TEST_F(HookHotKey, ActivateIsOnByDefault) {
    auto* fresh = Create<THookHotKey>(owner);
    EXPECT_TRUE(fresh->Activate);
    EXPECT_FALSE(static_cast<bool>(fresh->OnHotKey));
    EXPECT_TRUE(IsWindow(fresh->WindowHandle()));
    EXPECT_FALSE(IsWindowVisible(fresh->WindowHandle()));
}

TEST_F(HookHotKey, ARegisteredChordFiresOnceWithItsIdAndIsHeldUntilRemoved) {
    Record();
    ASSERT_TRUE(hotKeys->AddHotKey(7, kCtrlAltF5));
    // The system holds exactly this chord for the component now.
    SetLastError(0);
    EXPECT_FALSE(RegisterHotKey(nullptr, 0x7000, MOD_ALT | MOD_CONTROL, VK_F5));
    EXPECT_EQ(GetLastError(), 1409u);  // ERROR_HOTKEY_ALREADY_REGISTERED

    ASSERT_TRUE(TypeCtrlAltF5AndWait(1));
    Pump(200);  // nothing more comes for one press
    EXPECT_EQ(fired, (std::vector<Fired>{{hotKeys, 7}}));

    EXPECT_TRUE(hotKeys->RemoveHotKey(7));
    EXPECT_FALSE(hotKeys->RemoveHotKey(7));
    ASSERT_TRUE(RegisterHotKey(nullptr, 0x7000, MOD_ALT | MOD_CONTROL, VK_F5)) << "the chord is still held";
    UnregisterHotKey(nullptr, 0x7000);
}

TEST_F(HookHotKey, ARefusedOrUnknownRegistrationIsOnlyAFalseResult) {
    ASSERT_TRUE(hotKeys->AddHotKey(1, kCtrlAltF5));
    auto* second = Create<THookHotKey>(owner);
    EXPECT_FALSE(second->AddHotKey(2, kCtrlAltF5));  // taken
    EXPECT_FALSE(second->RemoveHotKey(2));
    EXPECT_FALSE(hotKeys->RemoveHotKey(12345));  // never registered
    EXPECT_TRUE(hotKeys->RemoveHotKey(1));
    // Freed by the removal, so the other one may have it now.
    EXPECT_TRUE(second->AddHotKey(2, kCtrlAltF5));
    EXPECT_TRUE(second->RemoveHotKey(2));
}

TEST_F(HookHotKey, AnExceptionInTheHandlerIsShownAndTheNextHotKeyStillFires) {
    app->SetTitle("HookHotKeyTest");
    int calls = 0;
    hotKeys->OnHotKey = [&](TObject* sender, int index) {
        fired.push_back({sender, index});
        if (++calls == 1) throw EInvalidOperation("ホットキーの処理に失敗しました");
    };
    std::string shown;
    later->Every(30, [&] {
        HWND box = FindMessageBox(Application->Title());
        if (!box) return false;
        shown = MessageBoxText(box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return true;
    });
    ASSERT_TRUE(hotKeys->AddHotKey(1, kCtrlAltF5));
    ASSERT_TRUE(TypeCtrlAltF5AndWait(1));
    ASSERT_TRUE(PumpUntil([&] { return !shown.empty(); })) << "the application's handler showed nothing";
    EXPECT_EQ(shown, "ホットキーの処理に失敗しました");
    ASSERT_TRUE(PumpUntil([] { return FindMessageBox(Application->Title()) == nullptr; }));
    ASSERT_TRUE(TypeCtrlAltF5AndWait(1));
    EXPECT_EQ(fired, (std::vector<Fired>{{hotKeys, 1}, {hotKeys, 1}}));
}

// Which window has the foreground after the hot key, by Activate and handler.
TEST_F(HookHotKey, OnlyAnActivatingComponentWithAHandlerTakesTheForeground) {
    HotKeySpy spy;
    TOtherForm* other = Create<TOtherForm>(owner);
    other->Show();
    ASSERT_TRUE(hotKeys->AddHotKey(1, kCtrlAltF5));
    struct Case {
        bool activate;
        bool handler;
        bool ownerComesForward;
    };
    const Case cases[] = {{true, false, false}, {false, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Activate " << c.activate << ", handler " << c.handler);
        SetForegroundWindow(other->Handle());
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other->Handle(); }));
        hotKeys->Activate = c.activate;
        hotKeys->OnHotKey = nullptr;
        HWND foregroundInHandler = nullptr;
        bool reached = false;
        if (c.handler) {
            hotKeys->OnHotKey = [&](TObject*, int) {
                foregroundInHandler = GetForegroundWindow();
                reached = true;
            };
        }
        // Taken from the queue means handled by the time the pump returns.
        const int before = HotKeySpy::Count();
        TypeChord(kCtrlAlt, VK_F5);
        ASSERT_TRUE(PumpUntil([&] { return HotKeySpy::Count() > before; })) << "no hot key came";
        ASSERT_TRUE(PumpUntil([&] { return !AnyDown({VK_CONTROL, VK_MENU, VK_F5}); }));
        EXPECT_EQ(reached, c.handler);
        const HWND expected = c.ownerComesForward ? owner->Handle() : other->Handle();
        EXPECT_EQ(GetForegroundWindow(), expected);
        if (c.handler) {
            EXPECT_EQ(foregroundInHandler, expected);
        }
    }
}

}  // namespace
