// The user-tag, tool and key-setting dialogs shown modally in the test's
// process: their OK rules, placeholder buttons, results, pickers, the refusal
// of values the settings file cannot hold, and the chord choice stored at OK.
#include <windows.h>

#include <functional>
#include <string>

#include "Fixture.h"
#include "classlib/Forms.h"
#include "engine/SettingsFile.h"
#include "tests/driver/Driver.h"
#include "ui/KeySetForm.h"
#include "ui/TagEditForm.h"
#include "ui/ToolForm.h"

namespace {

// A visible top-level dialog window of this process owned by `owner`.
HWND OwnedDialog(HWND owner) {
    struct Find {
        HWND owner, found;
    } f{owner, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM p) CALLBACK -> BOOL {
            auto* f = reinterpret_cast<Find*>(p);
            char cls[32] = {};
            GetClassNameA(w, cls, sizeof cls);
            if (std::string(cls) == "#32770" && IsWindowVisible(w) && GetWindow(w, GW_OWNER) == f->owner) {
                f->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&f));
    return f.found;
}

class ItemDialogs : public WindowTest {
protected:
    // Shows the dialog modally, runs the steps one per tick once it is up
    // (a step returning false is run again on the next tick), and gives back
    // whether every step ran before the loop ended.
    bool Run(TForm& dialog, std::vector<std::function<bool()>> steps) {
        std::size_t next = 0;
        later->Every(10, [&] {
            if (!IsWindowVisible(dialog.Handle())) return false;
            if (next < steps.size() && steps[next]()) ++next;
            return next == steps.size();
        });
        dialog.ShowModal();
        later->CancelAll();
        return next == steps.size();
    }
    static void Click(TButton* b) { PostMessageA(b->Handle(), BM_CLICK, 0, 0); }
};

TEST_F(ItemDialogs, TagDialogOkRuleAndPlaceholders) {
    TTagEditForm* form = Create<TTagEditForm>(app.get());
    struct Case {
        const char* title;
        const char* tag;
        bool enabled;
    };
    const Case cases[] = {{"", "", false}, {"見出し", "", false}, {"", "<h1>", false}, {"見出し", "<h1>", true},
                          {"-", "", true},  {" -", "", false},     {"--", "", false}, {"-", "<hr>", true}};
    TagEditResult = 5;
    const bool done = Run(*form, {[&] {
                                      EXPECT_EQ(TagEditResult, 0);
                                      EXPECT_EQ(GetFocus(), form->Edit1->Handle());
                                      EXPECT_FALSE(IsWindowEnabled(form->Button1->Handle()));  // both empty
                                      for (const Case& c : cases) {
                                          form->Edit1->SetText(c.title);
                                          form->Edit2->SetText(c.tag);
                                          EXPECT_EQ(IsWindowEnabled(form->Button1->Handle()) != 0, c.enabled)
                                              << "[" << c.title << "][" << c.tag << "]";
                                      }
                                      form->Edit1->SetText("強調");
                                      form->Edit2->SetText("<b>xx</b>");
                                      form->Edit2->SetSelStart(3);
                                      form->Edit2->SetSelLength(2);
                                      Click(form->Button5);
                                      return true;
                                  },
                                  [&] {
                                      EXPECT_EQ(form->Edit2->Text(), "<b>%SELSTR%</b>");
                                      EXPECT_EQ(GetFocus(), form->Edit2->Handle());
                                      form->Edit2->SetSelStart(3);
                                      form->Edit2->SetSelLength(0);
                                      Click(form->Button3);
                                      return true;
                                  },
                                  [&] {
                                      Click(form->Button4);
                                      return true;
                                  },
                                  [&] {
                                      EXPECT_EQ(form->Edit2->Text(), "<b>%CR%%TAB%%SELSTR%</b>");
                                      Click(form->Button1);
                                      return true;
                                  }});
    EXPECT_TRUE(done);
    EXPECT_EQ(TagEditResult, -1);

    // Every other way out leaves the result at 0.
    for (auto out : {+[](TTagEditForm& f) { PostMessageA(f.Button2->Handle(), BM_CLICK, 0, 0); },
                     +[](TTagEditForm& f) { PostMessageA(f.Edit1->Handle(), WM_KEYDOWN, VK_ESCAPE, 0); },
                     +[](TTagEditForm& f) { PostMessageA(f.Handle(), WM_CLOSE, 0, 0); }}) {
        EXPECT_TRUE(Run(*form, {[&] {
            out(*form);
            return true;
        }}));
        EXPECT_EQ(TagEditResult, 0);
    }
    form->Free();
}

TEST_F(ItemDialogs, FieldsTheFileCannotHoldAreRefusedInTheDialog) {
    TTagEditForm* form = Create<TTagEditForm>(app.get());
    std::string message, caption;
    const bool done = Run(*form, {[&] {
                                      form->Edit1->SetText("長い");
                                      form->Edit2->SetText(std::string(3000, 'x'));
                                      Click(form->Button1);
                                      return true;
                                  },
                                  [&] {
                                      HWND box = OwnedDialog(form->Handle());
                                      if (!box) return false;
                                      message = pzdriver::MessageBoxText(box);
                                      char text[64] = {};
                                      GetWindowTextA(box, text, sizeof text);
                                      caption = text;
                                      PostMessageA(box, WM_COMMAND, IDOK, 0);
                                      return true;
                                  },
                                  [&] {
                                      if (OwnedDialog(form->Handle())) return false;
                                      EXPECT_TRUE(IsWindowVisible(form->Handle()));  // still open
                                      EXPECT_EQ(GetFocus(), form->Edit2->Handle());
                                      // Blanks and quotes at the ends are stored in quotes: accepted.
                                      form->Edit2->SetText(" \"<b>\" ");
                                      Click(form->Button1);
                                      return true;
                                  }});
    EXPECT_TRUE(done);
    EXPECT_EQ(message, "「タグ」は設定ファイルに保存できません。\n長すぎます。");
    EXPECT_EQ(caption, "タグの編集");
    EXPECT_EQ(TagEditResult, -1);
    form->Free();
}

TEST_F(ItemDialogs, ToolDialogOkRulePlaceholdersAndPickers) {
    TToolForm* form = Create<TToolForm>(app.get());
    std::string pickerTitle;
    const bool done = Run(*form, {[&] {
                                      EXPECT_EQ(ToolEditResult, 0);
                                      EXPECT_EQ(GetFocus(), form->Tool_Name->Handle());
                                      EXPECT_FALSE(IsWindowEnabled(form->Button_OK->Handle()));
                                      form->Tool_Name->SetText("整形");
                                      EXPECT_FALSE(IsWindowEnabled(form->Button_OK->Handle()));
                                      form->Tool_File->SetText("C:\\tools\\fmt.exe");
                                      EXPECT_TRUE(IsWindowEnabled(form->Button_OK->Handle()));
                                      form->Tool_Name->SetText("-");
                                      form->Tool_File->SetText("");
                                      EXPECT_TRUE(IsWindowEnabled(form->Button_OK->Handle()));
                                      form->Tool_Name->SetText("整形");
                                      form->Tool_File->SetText("C:\\tools\\fmt.exe");
                                      form->Tool_Prm->SetText("/o ");
                                      form->Tool_Prm->SetSelStart(3);
                                      Click(form->Button2);
                                      return true;
                                  },
                                  [&] {
                                      EXPECT_EQ(form->Tool_Prm->Text(), "/o %f");
                                      EXPECT_EQ(GetFocus(), form->Tool_Prm->Handle());
                                      form->Tool_Prm->SetSelStart(0);
                                      form->Tool_Prm->SetSelLength(2);
                                      Click(form->Button3);
                                      return true;
                                  },
                                  [&] {
                                      EXPECT_EQ(form->Tool_Prm->Text(), "%d %f");
                                      Click(form->Button1);
                                      return true;
                                  },
                                  [&] {
                                      HWND picker = OwnedDialog(form->Handle());
                                      if (!picker) return false;
                                      char text[64] = {};
                                      GetWindowTextA(picker, text, sizeof text);
                                      pickerTitle = text;
                                      PostMessageA(picker, WM_COMMAND, IDCANCEL, 0);
                                      return true;
                                  },
                                  [&] {
                                      if (OwnedDialog(form->Handle())) return false;
                                      EXPECT_EQ(form->Tool_File->Text(), "C:\\tools\\fmt.exe");  // cancelled
                                      Click(form->Button_OK);
                                      return true;
                                  }});
    EXPECT_TRUE(done);
    EXPECT_EQ(pickerTitle, "外部ツール実行ファイル");
    EXPECT_EQ(ToolEditResult, -1);
    form->Free();
}

TEST_F(ItemDialogs, KeySettingStoresAtItsOwnOkOnly) {
    TKeySetForm* form = Create<TKeySetForm>(app.get());
    ASSERT_EQ(form->SendKey_Cut->Items(),
              (std::vector<std::string>{"Ctrl+X", "Ctrl+Del", "Shift+Del", "F7", "F8", "Shift+Ctrl+Del"}));
    ASSERT_EQ(form->SendKey_Copy->Items(),
              (std::vector<std::string>{"Ctrl+C", "Ctrl+Ins", "F8", "Shift+F8", "Shift+Alt+Del"}));
    ASSERT_EQ(form->SendKey_Paste->Items(),
              (std::vector<std::string>{"Ctrl+V", "Shift+Ins", "F9", "Shift+F9", "Shift+Alt+Ins"}));
    SendKey_Cut = 2, SendKey_Copy = 3, SendKey_Paste = 4;
    EXPECT_TRUE(Run(*form, {[&] {
        EXPECT_EQ(form->SendKey_Cut->ItemIndex(), 2);
        EXPECT_EQ(form->SendKey_Copy->ItemIndex(), 3);
        EXPECT_EQ(form->SendKey_Paste->ItemIndex(), 4);
        EXPECT_EQ(GetFocus(), form->SendKey_Cut->Handle());
        Click(form->WinDefButton);
        return true;
    },
                            [&] {
                                EXPECT_EQ(form->SendKey_Cut->ItemIndex(), 0);
                                EXPECT_EQ(form->SendKey_Paste->ItemIndex(), 0);
                                EXPECT_EQ(SendKey_Cut, 2);  // nothing stored yet
                                Click(form->Button_Cancel);
                                return true;
                            }}));
    EXPECT_EQ(SendKey_Cut, 2);
    EXPECT_EQ(SendKey_Copy, 3);
    EXPECT_EQ(SendKey_Paste, 4);

    EXPECT_TRUE(Run(*form, {[&] {
        form->SendKey_Cut->SetItemIndex(5);
        form->SendKey_Copy->SetItemIndex(1);
        form->SendKey_Paste->SetItemIndex(0);
        Click(form->Button_OK);
        return true;
    }}));
    EXPECT_EQ(SendKey_Cut, 5);
    EXPECT_EQ(SendKey_Copy, 1);
    EXPECT_EQ(SendKey_Paste, 0);
    form->Free();
}

}  // namespace
