// The options dialog as built, without the main window: its window class, size,
// font and pages, the controls each setting kind gets, the ranges of the two
// up-downs, the buttons, the list columns, the help context of each page, and the
// search for the editor's first window.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "classlib/Application.h"
#include "engine/SettingsFile.h"
#include "ui/OptionForm.h"

namespace {

class OptionForm : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        app = std::make_unique<TApplication>();
        form = Create<TPlzOptionForm>(app.get());
        form->HandleNeeded();
    }
    static void TearDownTestSuite() {
        form = nullptr;
        app.reset();
    }
    template <class T>
    static T* Named(const std::string& name) {
        return dynamic_cast<T*>(form->FindComponent(name));
    }
    static std::unique_ptr<TApplication> app;
    static TPlzOptionForm* form;
};
std::unique_ptr<TApplication> OptionForm::app;
TPlzOptionForm* OptionForm::form = nullptr;

TEST_F(OptionForm, WindowPagesAndFont) {
    char cls[64] = {};
    GetClassNameA(form->Handle(), cls, sizeof cls);
    EXPECT_STREQ(cls, "TPlzOptionForm");
    EXPECT_EQ(form->Caption(), "オプション - Pellam Zorve");
    RECT r{};
    GetClientRect(form->Handle(), &r);
    EXPECT_EQ(r.right, 425);
    EXPECT_EQ(r.bottom, 385);
    EXPECT_EQ(form->Font().Name(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(form->Font().Charset(), SHIFTJIS_CHARSET);
    EXPECT_EQ(form->Font().Height(), -12);
    EXPECT_TRUE(form->PageControl1->MultiLine());
    const char* captions[] = {"全般", "動作", "表示/ツール", "外部プログラム", "外部ツール", "無視するウィンドウ",
                              "ホットキー1", "ホットキー2", "ホットキー3", "登録タグ"};
    ASSERT_EQ(form->PageControl1->PageCount(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(form->Page(i)->Caption(), captions[i]);
    EXPECT_TRUE(form->Button_OK->Default());
    EXPECT_TRUE(form->Button_Cancel->Cancel());
    EXPECT_EQ(form->DefaultButton(), form->Button_OK);
    EXPECT_EQ(form->CancelButton(), form->Button_Cancel);
    EXPECT_EQ(form->OpenDialog1->Filter, "実行ファイル (*.exe)|*.exe");
}

// Each Option key the dialog edits has a control of its name of the kind its
// type needs; the keys it leaves alone have none.
TEST_F(OptionForm, EverySettingHasAControlOfItsKind) {
    const std::set<std::string> notEdited = {"WindowOnTop", "HasamiMode", "SoutaiPathIns", "SendKey_Cut",
                                             "SendKey_Copy", "SendKey_Paste"};
    int controls = 0;
    for (const SettingKey& key : OptionKeys()) {
        SCOPED_TRACE(key.Key);
        TComponent* c = form->FindComponent(key.Key);
        if (notEdited.count(key.Key)) {
            EXPECT_EQ(c, nullptr);
            continue;
        }
        ASSERT_NE(c, nullptr);
        ++controls;
        if (std::holds_alternative<bool*>(key.Var)) {
            EXPECT_NE(dynamic_cast<TCheckBox*>(c), nullptr);
        } else if (std::holds_alternative<int*>(key.Var)) {
            auto* up = Named<TUpDown>(std::string(key.Key) + "_UpDown");
            EXPECT_TRUE(dynamic_cast<TComboBox*>(c) || (dynamic_cast<TEdit*>(c) && up && up->Associate() == c));
        } else {
            EXPECT_TRUE(dynamic_cast<TEdit*>(c) || dynamic_cast<THotKey*>(c));
        }
    }
    EXPECT_EQ(controls, 55);
}

TEST_F(OptionForm, UpDownRangesAndButtons) {
    struct Case {
        const char* name;
        int min, max, step;
    };
    for (const Case& c : {Case{"AutoActive_Margin_UpDown", 0, 9999, 10}, Case{"HasamiTime_UpDown", 1, 10000, 10}}) {
        SCOPED_TRACE(c.name);
        auto* u = Named<TUpDown>(c.name);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->Min(), c.min);
        EXPECT_EQ(u->Max(), c.max);
        EXPECT_EQ(u->Increment(), c.step);
    }
    form->HasamiTime_UpDown->SetPosition(4321);
    form->Bt_HasamiTimeDef->Click();
    EXPECT_EQ(Named<TEdit>("HasamiTime")->Text(), "100");
    EXPECT_EQ(form->HasamiTime_UpDown->Position(), 100);
    for (TButton* b : {form->Button1, form->Button2, form->Button3, form->Button4, form->Button5}) {
        EXPECT_EQ(b->Caption(), "...");
        EXPECT_FALSE(GetWindowLongA(b->Handle(), GWL_STYLE) & WS_TABSTOP) << b->Name();
    }
    EXPECT_EQ(Named<TComboBox>("SendMessage")->Items(),
              (std::vector<std::string>{"仮想キー操作で処理する", "Windowsメッセージで処理する"}));
    for (const char* name : {"PMIti_S", "PMIti_A", "PMIti_Tool", "PMIti_OuterTools"})
        EXPECT_EQ(Named<TComboBox>(name)->Items(),
                  (std::vector<std::string>{"キャレット位置", "ウィンドウ左上", "マウスカーソル上"}))
            << name;
}

TEST_F(OptionForm, HelpContextOfEachPage) {
    const int contexts[] = {18, 28, 29, 30, 31, 32, 33, 33, 33, 36};
    for (int page = 0; page < 10; ++page) {
        form->PageControl1->SetActivePageIndex(page);
        EXPECT_EQ(form->HelpContextOfPage(), contexts[page]) << page;
    }
    form->PageControl1->SetActivePageIndex(-1);
    EXPECT_EQ(form->HelpContextOfPage(), 18);
}

// The column headers of the list pages as their header controls hold them.
TEST_F(OptionForm, ListColumns) {
    using Column = std::pair<std::string, int>;  // caption, width
    auto columns = [](TListView* list) {
        std::vector<Column> found;
        HWND header = reinterpret_cast<HWND>(SendMessageA(list->Handle(), LVM_GETHEADER, 0, 0));
        const int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[128] = {};
            HDITEMA item{};
            item.mask = HDI_TEXT | HDI_WIDTH;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(header, HDM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
            found.emplace_back(text, item.cxy);
        }
        return found;
    };
    EXPECT_EQ(columns(form->ListView1), (std::vector<Column>{{"タイトル", 180}, {"タグ", 220}}));
    EXPECT_EQ(columns(form->ListView2), (std::vector<Column>{{"名前", 200}, {"ウィンドウクラス名", 160}}));
    EXPECT_EQ(columns(form->ListView4),
              (std::vector<Column>{{"名前", 200}, {"実行ファイル", 120}, {"コマンドライン", 120}, {"作業フォルダ", 120}}));
}

// The editor's window: the first visible one of some size with a caption,
// owned or not; not a hidden helper window, not an application window of no
// size that owns the main window (programs built like this one), not a
// captionless one that lies above it.
TEST_F(OptionForm, TheEditorsWindowIsTheFirstVisibleOneWithSizeAndCaption) {
    auto make = [](HWND owner, const char* caption, int size, bool visible) {
        HWND w = CreateWindowExA(0, "STATIC", caption, WS_POPUP | (visible ? WS_VISIBLE : 0), 10, 10, size, size,
                                 owner, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return w;
    };
    // Form windows of this process are hidden; the search must skip them too.
    HWND app = make(nullptr, "probe", 0, true);
    HWND main = make(app, "probe - main", 50, true);
    HWND splash = make(main, "", 50, true);
    HWND hidden = make(nullptr, "hidden", 50, false);
    EXPECT_EQ(FirstProcessWindow(GetCurrentProcessId()), main);
    DestroyWindow(app);  // its owned windows go with it
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_EQ(FirstProcessWindow(GetCurrentProcessId()), nullptr);
    DestroyWindow(hidden);
}

}  // namespace
