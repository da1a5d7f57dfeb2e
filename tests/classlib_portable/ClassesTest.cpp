/*
 * Checks the base classes without any window: component ownership and destruction, notifications,
 * bound event handlers and string lists. The component tests use a probe that writes each step of
 * its life into a log owned by the test, so comparing the log checks the order as well as the
 * outcome. The log is declared before the probes because their destructors still write to it.
 */
#include "classlib/Classes.h"

#include <gtest/gtest.h>

namespace {

// Records destruction and notifications into a shared log.
class TProbe : public TComponent {
public:
    TProbe(TComponent* owner, std::string name, std::vector<std::string>* log) : TComponent(owner), log_(log) {
        SetName(std::move(name));
    }
    // As forms do: the owned components go while the derived object still exists.
    void BeforeDestruction() override {
        BeginDestroy();
        log_->push_back("before " + Name());
        // Done here and not left to the base destructor, where calls to Notification would no
        // longer reach this class's override.
        DestroyComponents();
    }
    ~TProbe() override { log_->push_back("~" + Name()); }
    TComponent* watched = nullptr;

protected:
    void Notification(TComponent* c, TOperation op) override {
        if (op == TOperation::opRemove) {
            // The name is read from the component being removed, so the notification has to come
            // while that object is still intact.
            log_->push_back(Name() + " told " + c->Name());
            if (c == watched) watched = nullptr;
        }
    }

private:
    std::vector<std::string>* log_;
};

TEST(Component, OwnedComponentsDieLastCreatedFirst) {
    std::vector<std::string> log;
    {
        auto root = MakeOwned<TProbe>("Form", &log);
        Create<TProbe>(root.get(), "A", &log);
        Create<TProbe>(root.get(), "B", &log);
        Create<TProbe>(root.get(), "C", &log);
        EXPECT_EQ(root->ComponentCount(), 3);
        EXPECT_EQ(root->FindComponent("b")->Name(), "B");  // names match without case
    }
    // For each child the owner is told first, then the child's BeforeDestruction runs, then its
    // destructor. The form's own destructor comes last, after all its children are gone.
    const std::vector<std::string> expected = {"before Form", "Form told C", "before C", "~C",
                                               "Form told B", "before B",    "~B",       "Form told A",
                                               "before A",    "~A",          "~Form"};
    EXPECT_EQ(log, expected);
}

TEST(Component, FreeDetachesFromOwnerAndClearsTheField) {
    std::vector<std::string> log;
    TProbe form(nullptr, "Form", &log);
    TProbe* menu = Create<TProbe>(&form, "MainMenu1", &log);
    TProbe* field = menu;
    // Binds the variable itself, not its value, so that freeing the component can set it to null.
    menu->BindField(field);
    menu->Free();
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(form.FindComponent("MainMenu1"), nullptr);
}

TEST(Component, FreeNotificationTellsThePartnerOnce) {
    std::vector<std::string> log;
    TProbe form(nullptr, "Form", &log);
    TProbe* tray = Create<TProbe>(&form, "TaskTray1", &log);
    TProbe* popup = Create<TProbe>(&form, "PopupMenu2", &log);
    tray->watched = popup;
    // The two are siblings and neither owns the other, so the tray hears of the popup's end only
    // because it is registered here.
    popup->FreeNotification(tray);
    popup->Free();
    EXPECT_EQ(tray->watched, nullptr);
    // Drops the entries of the popup's end, leaving just those of the tray to compare.
    log.clear();
    // The partnership is gone with the partner: destroying the tray tells no one else.
    tray->Free();
    const std::vector<std::string> expected = {"Form told TaskTray1", "before TaskTray1", "~TaskTray1"};
    EXPECT_EQ(log, expected);
}

TEST(Component, FreeWithoutOwnerIsRefused) {
    std::vector<std::string> log;
    TProbe lone(nullptr, "Lone", &log);
    // A component without an owner belongs to whoever made it, here the stack, so Free must throw
    // rather than delete it.
    EXPECT_THROW(lone.Free(), EInvalidOperation);
}

}  // namespace

class TPlainObject : public TObject {};

namespace {

class THandlers {
public:
    void Click(TObject* sender) { senders.push_back(sender); }
    std::vector<TObject*> senders;
};

TEST(Events, BoundHandlerKeepsTheSender) {
    std::vector<std::string> log;
    TProbe a(nullptr, "A", &log), b(nullptr, "B", &log);
    THandlers h;
    TNotifyEvent ev = Bind(&h, &THandlers::Click);
    ev(&a);
    ev(&b);
    ASSERT_EQ(h.senders.size(), 2u);
    EXPECT_EQ(static_cast<TComponent*>(h.senders[1])->Name(), "B");
    EXPECT_EQ(h.senders[0], &a);
    EXPECT_EQ(TPlainObject().ClassName(), "TPlainObject");
}

TEST(StringList, ObjectsIndexOfAndDelete) {
    TStringList list;
    TObject other;
    // The object lives on the stack, so the list may only refer to it and must not delete it.
    list.Add("100", &other);
    list.Add("101");
    EXPECT_EQ(list.IndexOf("101"), 1);
    EXPECT_EQ(list.IndexOf("102"), -1);
    EXPECT_EQ(list.Objects(0), &other);
    list.SetString(0, "7");
    list.Delete(1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Strings(0), "7");
    // One string is left, so index 3 is out of range and must throw.
    EXPECT_THROW(list.Delete(3), EInvalidOperation);
}

TEST(StringList, CommaText) {
    struct Case {
        const char* text;
        std::vector<std::string> items;
    };
    // Spaces around an unquoted item are dropped, while quotes keep commas and spaces, and a
    // doubled quote inside them stands for one. An empty item between two commas counts, so "a,,b"
    // gives three, but a comma at the end adds none. Empty text gives an empty list, not one empty
    // item.
    const Case cases[] = {
        {"ア,ｱ,あ", {"ア", "ｱ", "あ"}},
        {" a , b ,", {"a", "b"}},
        {"\"x, y\",\"say \"\"hi\"\"\"", {"x, y", "say \"hi\""}},
        {"a,,b", {"a", "", "b"}},
        {"", {}},
        {"表,ソ", {"表", "ソ"}},  // trail bytes 0x5C are not special
    };
    for (const auto& c : cases) {
        TStringList list;
        list.SetCommaText(c.text);
        std::vector<std::string> got;
        for (int i = 0; i < list.Count(); ++i) got.push_back(list.Strings(i));
        EXPECT_EQ(got, c.items) << c.text;
    }
}

}  // namespace
