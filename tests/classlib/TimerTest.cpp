/*
 * Checks when a TTimer ticks and when it must stay silent, using a form that counts ticks and
 * remembers their sender. Ticks arrive only while messages are processed, so each test pumps them
 * itself or lets a menu or modal loop do it. Silence is shown by pumping for 100 ms, about ten
 * intervals, and comparing the count.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "GuiTest.h"
#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/Timer.h"

class TTimerForm : public TForm {
public:
    explicit TTimerForm(TComponent* owner) : TForm(owner) {
        PasteTimer = Create<TTimer>(this);
        PasteTimer->SetName("PasteTimer");
        // Disabled before the handler is set, so nothing ticks until a test enables it.
        PasteTimer->SetEnabled(false);
        PasteTimer->SetInterval(10);
        PasteTimer->SetOnTimer([this](TObject* sender) {
            ++ticks;
            lastSender = sender;
        });
    }
    TTimer* PasteTimer;
    int ticks = 0;
    TObject* lastSender = nullptr;
};

namespace {

class Timers : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        app->CreateForm(form);
    }
    TTimerForm* form = nullptr;
};

TEST_F(Timers, TicksWhileEnabledOnly) {
    Pump(100);
    EXPECT_EQ(form->ticks, 0);
    form->PasteTimer->SetEnabled(true);
    ASSERT_TRUE(PumpUntil([this] { return form->ticks >= 3; }));
    EXPECT_EQ(form->lastSender, form->PasteTimer);
    form->PasteTimer->SetEnabled(false);
    int stopped = form->ticks;
    Pump(100);
    EXPECT_EQ(form->ticks, stopped);
}

TEST_F(Timers, NoHandlerOrZeroIntervalMeansNoTicks) {
    auto* t = Create<TTimer>(form);
    int ticks = 0;
    EXPECT_FALSE(t->Enabled());  // no handler yet
    t->SetInterval(0);
    t->SetOnTimer([&ticks](TObject*) { ++ticks; });
    // Enabled() reports whether the timer can really tick: it takes both a handler and a non-zero
    // interval. Supplying the missing one is enough to start it, as SetInterval(10) does below.
    EXPECT_FALSE(t->Enabled());
    Pump(100);
    EXPECT_EQ(ticks, 0);
    t->SetInterval(10);
    EXPECT_TRUE(t->Enabled());
    ASSERT_TRUE(PumpUntil([&ticks] { return ticks >= 1; }));
    t->SetOnTimer(nullptr);
    EXPECT_FALSE(t->Enabled());
    int stopped = ticks;
    Pump(100);
    EXPECT_EQ(ticks, stopped);
}

TEST_F(Timers, KeepTickingInsideMenusAndModalForms) {
    form->Show();
    form->PasteTimer->SetEnabled(true);
    auto* menu = Create<TPopupMenu>(form);
    auto* item = Create<TMenuItem>(form);
    item->SetCaption("項目");
    menu->Items()->Add(item);
    // -1 means the menu has not been seen open yet; afterwards it holds the tick count at that
    // moment.
    int atOpen = -1;
    later->Every(20, [&] {
        if (!OpenMenuWindow()) return false;
        if (atOpen < 0) atOpen = form->ticks;
        if (form->ticks < atOpen + 3) return false;
        // Popup returns only once the menu closes, so Escape is sent from inside its loop, and not
        // before three ticks have come through there.
        MenuKey(VK_ESCAPE);
        return true;
    });
    SetForegroundWindow(form->Handle());
    menu->Popup(100, 100);
    EXPECT_GE(form->ticks, atOpen + 3);

    auto* dialog = Create<TForm>(form);
    int atModal = form->ticks;
    later->Every(20, [&] {
        if (form->ticks < atModal + 3) return false;
        // Setting the result ends ShowModal, again only after three ticks inside its loop.
        dialog->SetModalResult(mrOk);
        return true;
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_GE(form->ticks, atModal + 3);
}

TEST_F(Timers, DestroyedWithItsOwner) {
    // Counted outside the form, which goes away.
    int ticks = 0;
    form->PasteTimer->SetOnTimer([&ticks](TObject*) { ++ticks; });
    form->PasteTimer->SetEnabled(true);
    ASSERT_TRUE(PumpUntil([&] { return ticks >= 1; }));
    const int atFree = ticks;
    form->Free();  // no tick may reach a destroyed form
    // Gives a tick still waiting in the queue the chance to show up.
    Pump(100);
    EXPECT_EQ(ticks, atFree);
}

}  // namespace
