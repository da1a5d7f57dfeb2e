#include "ui/OptionForm.h"

#include <windows.h>

#include <exception>
#include <span>
#include <string_view>

#include "classlib/Application.h"
#include "engine/DeliveryRules.h"
#include "engine/EditorLaunch.h"
#include "engine/MainWindowLink.h"
#include "engine/OsName.h"
#include "engine/SettingsFile.h"
#include "engine/TargetWindow.h"
#include "ui/BaseFolder.h"
#include "ui/ControlPlacement.h"
#include "ui/DialogHostForm.h"
#include "ui/HotKeys.h"
#include "ui/MainForm.h"
#include "ui/WinHelpers.h"

int OptionResult = 0;

namespace {

// ---- the controls of the pages, one row each, in page and tab order ------------

// Check: a boolean key; Combo: an integer key, the item index; Edit: a string
// key as typed; Number: an integer key through the up-down "<name>_UpDown";
// HotKey: a string key, the chord text; Button: no setting.
enum class Kind { Check, Combo, Edit, Number, HotKey, Button };

using Handler = void (TPlzOptionForm::*)(TObject*);

// A push button beside a control.
struct Attached {
    const char* name = nullptr;
    const char* caption = nullptr;
    Handler click = nullptr;
    int width = 24;
};

constexpr const char* kCutCopy[] = {"切り取り", "コピー"};
constexpr const char* kSendMethod[] = {"仮想キー操作で処理する", "Windowsメッセージで処理する"};
constexpr const char* kMenuPlace[] = {"キャレット位置", "ウィンドウ左上", "マウスカーソル上"};
constexpr const char* kFolderStyle[] = {"フォルダウィンドウ", "エクスプローラウィンドウ"};

struct ControlRow {
    int page;
    const char* group;  // consecutive rows of one page with the same group share a group box
    const char* name;   // the Option key, or the control's own name for a button
    Kind kind;
    const char* caption;  // check box and button caption, or the label of the others
    std::span<const char* const> items{};
    int min = 0, max = 0, step = 0;  // Number
    const char* note = nullptr;      // beside the control
    bool redNote = false;
    bool indent = false;
    const char* unit = nullptr;  // Number: after the up-down
    Attached button{};
};

constexpr const char kAutoActive[] = "オートアクティブ(ウィンドウが最大化されている時のみ有効)";
constexpr const char kTray[] = "タスクトレイ";
constexpr const char kAppbarGroup[] = "アプリケーションバー(変更結果は次回起動時に有効)";
constexpr const char kTagPaste[] = "タグ貼り付け";
constexpr const char kHasami[] = "挟み込み/タグ削除";
constexpr const char kCutPaste[] = "カットアンドペースト";
constexpr const char kMenuShow[] = "メニュー表示";
constexpr const char kTools[] = "ツール";
constexpr const char kEditor[] = "テキストエディタの設定";
constexpr const char kBrowsers[] = "WWWブラウザの設定";
constexpr const char kPopups[] = "ポップアップメニューを表示";
constexpr const char kBrowserSize[] = "アクティブなブラウザのウィンドウサイズを変更";
constexpr const char kEditorKeys[] = "テキストエディタ";
constexpr const char kBaseFolder[] = "基本フォルダ";
constexpr const char kWindows[] = "ウィンドウを表示";
constexpr const char kHasamiMode[] = "挟み込みモード";
constexpr const char kPreview[] = "ブラウザでプレビュー";

const Attached kDots1{"Button1", "...", &TPlzOptionForm::Button1Click};
const Attached kDots2{"Button2", "...", &TPlzOptionForm::Button2Click};
const Attached kDots3{"Button3", "...", &TPlzOptionForm::Button3Click};
const Attached kDots4{"Button4", "...", &TPlzOptionForm::Button4Click};
const Attached kDots5{"Button5", "...", &TPlzOptionForm::Button5Click};
const Attached kHasamiDefault{"Bt_HasamiTimeDef", "初期値に戻す", &TPlzOptionForm::Bt_HasamiTimeDefClick, 90};

const ControlRow kControls[] = {
    // page 0 "全般"
    {.page = 0, .group = kAutoActive, .name = "AutoActive_OnTop", .kind = Kind::Check, .caption = "オートアクティブする"},
    {.page = 0, .group = kAutoActive, .name = "AutoActive_Margin", .kind = Kind::Number,
     .caption = "デスクトップ両端からの無視する領域(0～9999):", .min = 0, .max = 9999, .step = 10},
    {.page = 0, .group = kTray, .name = "TrayIcon", .kind = Kind::Check, .caption = "タスクトレイに常駐する"},
    {.page = 0, .group = kTray, .name = "StartNoForm", .kind = Kind::Check,
     .caption = "起動時にメインウィンドウを表示しない", .indent = true},
    {.page = 0, .group = kTray, .name = "EscClose", .kind = Kind::Check, .caption = "ESCでメインウィンドウを閉じる",
     .indent = true},
    {.page = 0, .group = "タイトルウィンドウ", .name = "SplashWindow", .kind = Kind::Check,
     .caption = "起動時にタイトルウィンドウを表示する"},
    {.page = 0, .group = kAppbarGroup, .name = "Appbar", .kind = Kind::Check, .caption = "アプリケーションバー形式で起動する"},
    {.page = 0, .group = kAppbarGroup, .name = "NoMenuBar", .kind = Kind::Check, .caption = "メニューバーを非表示にする",
     .indent = true},
    // page 1 "動作"
    {.page = 1, .group = kTagPaste, .name = "InsTextLower", .kind = Kind::Check, .caption = "小文字で貼り付けする"},
    {.page = 1, .group = kTagPaste, .name = "UserTagNoLower", .kind = Kind::Check, .caption = "登録タグは小文字に変換しない"},
    {.page = 1, .group = kTagPaste, .name = "CursorBak", .kind = Kind::Check,
     .caption = "入力位置にキャレット(カーソル)を移動する"},
    {.page = 1, .group = kHasami, .name = "PasteHasamiOff", .kind = Kind::Check, .caption = "貼り付け後挟み込みモードをOFFにする"},
    {.page = 1, .group = kHasami, .name = "NoSelStr_TagPaste", .kind = Kind::Check,
     .caption = "挟み込み失敗時はノーマルモードでタグ貼り付け"},
    {.page = 1, .group = kHasami, .name = "HasamiSelStr", .kind = Kind::Combo, .caption = "テキスト選択範囲の処理方法:",
     .items = kCutCopy},
    {.page = 1, .group = kHasami, .name = "HasamiTime", .kind = Kind::Number, .caption = "貼り付けタイムラグ(1～10000):",
     .min = 1, .max = 10000, .step = 10, .unit = "ミリ秒", .button = kHasamiDefault},
    {.page = 1, .group = kCutPaste, .name = "SendMessage", .kind = Kind::Combo, .caption = "処理方法:", .items = kSendMethod},
    {.page = 1, .group = kCutPaste, .name = "KeySetButton", .kind = Kind::Button, .caption = "仮想キーの設定..."},
    {.page = 1, .group = kCutPaste, .name = "KeyUpPaste", .kind = Kind::Check,
     .caption = "Shift及びCtrlキー解放後に貼り付けを実行する", .note = "(ONを推薦)", .redNote = true},
    // page 2 "表示/ツール"
    {.page = 2, .group = kMenuShow, .name = "MenuImg", .kind = Kind::Check, .caption = "すべてのメニューにアイコンを表示する"},
    {.page = 2, .group = kMenuShow, .name = "PMIti_S", .kind = Kind::Combo, .caption = "タグメニュー(高頻度)表示位置:",
     .items = kMenuPlace},
    {.page = 2, .group = kMenuShow, .name = "PMIti_A", .kind = Kind::Combo, .caption = "タグメニュー(すべて)表示位置:",
     .items = kMenuPlace},
    {.page = 2, .group = kMenuShow, .name = "PMIti_Tool", .kind = Kind::Combo, .caption = "ツールメニュー表示位置:",
     .items = kMenuPlace},
    {.page = 2, .group = kMenuShow, .name = "PMIti_OuterTools", .kind = Kind::Combo, .caption = "外部ツールメニュー表示位置:",
     .items = kMenuPlace},
    {.page = 2, .group = kMenuShow, .name = "MouseMove", .kind = Kind::Check,
     .caption = "マウスカーソルをポップアップメニューの左上へ移動する"},
    {.page = 2, .group = kTools, .name = "ImageSize", .kind = Kind::Check,
     .caption = "「ファイル名入力」でイメージ選択時に縦横サイズを入力する"},
    {.page = 2, .group = kTools, .name = "Public_Dir", .kind = Kind::Edit,
     .caption = "相対パスの基本フォルダ(「ファイル名入力」で使用):", .button = kDots4},
    {.page = 2, .group = kTools, .name = "KihonDirOpenStyle", .kind = Kind::Combo, .caption = "基本フォルダを開く形式:",
     .items = kFolderStyle},
    // page 3 "外部プログラム"
    {.page = 3, .group = kEditor, .name = "EditorFile", .kind = Kind::Edit, .caption = "実行ファイル:", .button = kDots1},
    {.page = 3, .group = kEditor, .name = "EditorWindowMax", .kind = Kind::Check,
     .caption = "起動時にウィンドウを空き領域サイズで表示する"},
    {.page = 3, .group = kEditor, .name = "EditorCmdLine", .kind = Kind::Edit, .caption = "コマンドラインパラメータ:"},
    {.page = 3, .group = kEditor, .name = "EditorWindowClass", .kind = Kind::Edit,
     .caption = "ウィンドウクラス名(WindowsNT4.0/2000/XPのみ必須):", .button = kDots5},
    {.page = 3, .group = kBrowsers, .name = "IeFile", .kind = Kind::Edit, .caption = "Internet Explorer の実行ファイル:",
     .button = kDots2},
    {.page = 3, .group = kBrowsers, .name = "NnFile", .kind = Kind::Edit, .caption = "Netscape Navigator の実行ファイル:",
     .button = kDots3},
    // page 6 "ホットキー1"
    {.page = 6, .group = kPopups, .name = "PMHotKey_S", .kind = Kind::HotKey, .caption = "高頻度のタグ:", .note = "(ノーマル)"},
    {.page = 6, .group = kPopups, .name = "PMHotKey_Mode", .kind = Kind::HotKey, .caption = "", .note = "(モード切替)"},
    {.page = 6, .group = kPopups, .name = "PMHotKey", .kind = Kind::HotKey, .caption = "すべてのタグ:", .note = "(ノーマル)"},
    {.page = 6, .group = kPopups, .name = "PMHotKey_S_Mode", .kind = Kind::HotKey, .caption = "", .note = "(モード切替)"},
    {.page = 6, .group = kPopups, .name = "PMHotKey_Tool", .kind = Kind::HotKey, .caption = "ツール:"},
    {.page = 6, .group = kPopups, .name = "PMHotKey_OuterTools", .kind = Kind::HotKey, .caption = "外部ツール:"},
    // page 7 "ホットキー2"
    {.page = 7, .group = kBrowserSize, .name = "W640HotKey", .kind = Kind::HotKey, .caption = "640 x 480:"},
    {.page = 7, .group = kBrowserSize, .name = "W800HotKey", .kind = Kind::HotKey, .caption = "800 x 600:"},
    {.page = 7, .group = kBrowserSize, .name = "W1024HotKey", .kind = Kind::HotKey, .caption = "1024 x 768:"},
    {.page = 7, .group = kEditorKeys, .name = "EditorNewHotKey", .kind = Kind::HotKey, .caption = "新規作成:"},
    {.page = 7, .group = kEditorKeys, .name = "EditorOpenHotKey", .kind = Kind::HotKey, .caption = "開く:"},
    {.page = 7, .group = kEditorKeys, .name = "EditorWinMaxHotKey", .kind = Kind::HotKey, .caption = "空き領域サイズ:"},
    {.page = 7, .group = kBaseFolder, .name = "OpenBaseDirHotKey", .kind = Kind::HotKey, .caption = "開く:"},
    {.page = 7, .group = kBaseFolder, .name = "SetBaseDirHotKey", .kind = Kind::HotKey, .caption = "指定:"},
    {.page = 7, .group = kBaseFolder, .name = "DelBaseDirHotKey", .kind = Kind::HotKey, .caption = "クリア:"},
    // page 8 "ホットキー3"
    {.page = 8, .group = kWindows, .name = "ActiveHotKey", .kind = Kind::HotKey, .caption = "メインウィンドウ:"},
    {.page = 8, .group = kWindows, .name = "FileHotKey", .kind = Kind::HotKey, .caption = "ファイル名入力:"},
    {.page = 8, .group = kWindows, .name = "UrlHotKey", .kind = Kind::HotKey, .caption = "URL入力:"},
    {.page = 8, .group = kWindows, .name = "TextHotKey", .kind = Kind::HotKey, .caption = "テキスト差込入力:"},
    {.page = 8, .group = kWindows, .name = "ColorHotKey", .kind = Kind::HotKey, .caption = "カラーRGB:"},
    {.page = 8, .group = kHasamiMode, .name = "HasamiHotKey", .kind = Kind::HotKey, .caption = "ON/OFF切替:"},
    {.page = 8, .group = kPreview, .name = "OpenIEHotKey", .kind = Kind::HotKey, .caption = "Internet Explorer:"},
    {.page = 8, .group = kPreview, .name = "OpenNNHotKey", .kind = Kind::HotKey, .caption = "Netscape Navigator:"},
};

constexpr const char* kPageCaptions[] = {"全般",       "動作",        "表示/ツール", "外部プログラム", "外部ツール",
                                         "無視するウィンドウ", "ホットキー1", "ホットキー2", "ホットキー3", "登録タグ"};

// Help context of each page; 18 with no active page.
constexpr int kHelpContexts[] = {18, 28, 29, 30, 31, 32, 33, 33, 33, 36};
constexpr int kNoPageHelpContext = 18;

// ---- the settings behind the rows ---------------------------------------------

const SettingKey& SettingOf(std::string_view name) {
    for (const SettingKey& key : OptionKeys())
        if (name == key.Key) return key;
    throw EInvalidOperation("オプション: 設定がありません: " + std::string(name));
}

template <class T>
T& Setting(const ControlRow& row) {
    auto* var = std::get_if<T*>(&SettingOf(row.name).Var);
    if (!var) throw EInvalidOperation("オプション: 設定の型が違います: " + std::string(row.name));
    return **var;
}

template <class T>
T* Find(const TComponent& form, const std::string& name) {
    auto* c = dynamic_cast<T*>(form.FindComponent(name));
    if (!c) throw EInvalidOperation("オプション: 部品がありません: " + name);
    return c;
}

std::string UpDownName(const char* name) { return std::string(name) + "_UpDown"; }

// What a user reads beside a hot-key field: its group box and its label, the
// label of the row above for the second row of a pair ("(モード切替)").
std::string HotKeyFieldName(std::size_t index) {
    const ControlRow& row = kControls[index];
    std::string label = row.caption;
    for (std::size_t i = index; label.empty() && i-- > 0;) label = kControls[i].caption;
    if (!label.empty() && label.back() == ':') label.pop_back();
    if (row.note) label += std::string(" ") + row.note;
    return std::string(row.group) + " - " + label;
}

// ---- layout ---------------------------------------------------------------------

constexpr int kGroupLeft = 6, kGroupGap = 4, kRowLeft = 10, kGroupTop = 16, kGroupBottom = 6;
constexpr int kCheckHeight = 19, kLineHeight = 23, kLabelHeight = 15;
constexpr int kHotKeyLabelWidth = 116, kHotKeyWidth = 150;

// The folder part of a path, without its trailing backslash unless a drive root.
std::string WorkingFolderOf(const std::string& path) {
    std::string folder = ExtractFilePath(path);
    if (folder.size() > 1 && folder.back() == '\\' && !(folder.size() == 3 && folder[1] == ':')) folder.pop_back();
    return folder;
}

struct WindowSearch {
    DWORD pid;
    HWND found;
};

// An owner says nothing: programs built like this one have a visible
// application window of no size that owns their main window. GetWindowTextA
// reads another process's caption without asking its thread.
BOOL CALLBACK FirstProcessWindowEnumProc(HWND w, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != search->pid || !IsWindowVisible(w)) return TRUE;
    RECT r{};
    char caption[256] = {};
    if (!GetWindowRect(w, &r) || IsRectEmpty(&r) || GetWindowTextA(w, caption, sizeof caption) <= 0) return TRUE;
    search->found = w;
    return FALSE;
}

}  // namespace

HWND FirstProcessWindow(DWORD processId) {
    WindowSearch search{processId, nullptr};
    EnumWindows(FirstProcessWindowEnumProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// ---- the form ----------------------------------------------------------------------

TPlzOptionForm::TPlzOptionForm(TComponent* owner) : TForm(owner) {
    SetName("PlzOptionForm");
    SetCaption("オプション - Pellam Zorve");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    Font().SetName("ＭＳ Ｐゴシック");
    Font().SetCharset(SHIFTJIS_CHARSET);
    Font().SetHeight(-12);
    SetClientWidth(425);
    SetClientHeight(385);
    OnCreate = Bind(this, &TPlzOptionForm::FormCreate);
    OnShow = Bind(this, &TPlzOptionForm::FormShow);
    OnClose = Bind(this, &TPlzOptionForm::FormClose);

    PageControl1 = Create<TPageControl>(this);
    PageControl1->SetName("PageControl1");
    PageControl1->BindField(PageControl1);
    PageControl1->SetParent(this);
    PageControl1->SetMultiLine(true);
    PageControl1->SetBounds(4, 4, 417, 342);
    for (int i = 0; i < 10; ++i) {
        TTabSheet* sheet = Create<TTabSheet>(this);
        sheet->SetName("TabSheet" + std::to_string(i + 1));
        sheet->SetParent(PageControl1);
        sheet->SetCaption(kPageCaptions[i]);
    }
    BuildPages();

    struct ButtonRow {
        TButton* TPlzOptionForm::*field;
        const char* name;
        const char* caption;
        int left;
        Handler click;
    };
    const ButtonRow buttons[] = {
        {&TPlzOptionForm::Button_OK, "Button_OK", "OK", 176, &TPlzOptionForm::Button_OKClick},
        {&TPlzOptionForm::Button_Cancel, "Button_Cancel", "キャンセル", 259, &TPlzOptionForm::Button_CancelClick},
        {&TPlzOptionForm::Button_Help, "Button_Help", "ヘルプ", 342, &TPlzOptionForm::Button_HelpClick},
    };
    for (const ButtonRow& row : buttons)
        PlaceButton(*this, this->*row.field, this, row.name, row.caption, row.left, 353, 77, 25, row.click);
    Button_OK->SetDefault(true);
    Button_Cancel->SetCancel(true);

    OpenDialog1 = Create<TOpenDialog>(this);
    OpenDialog1->SetName("OpenDialog1");
    OpenDialog1->BindField(OpenDialog1);
    OpenDialog1->Filter = "実行ファイル (*.exe)|*.exe";
    OpenDialog1->Options = ofHideReadOnly | ofFileMustExist | ofEnableSizing;

    CreateListPages();
}

TPlzOptionForm::~TPlzOptionForm() = default;

void TPlzOptionForm::BuildPages() {
    auto named = [](auto* c, const std::string& name, TWinControl* parent) {
        c->SetName(name);
        c->SetParent(parent);
        return c;
    };
    auto label = [this](TWinControl* parent, const char* text, int x, int y, bool red = false) {
        TLabel* l = Create<TLabel>(this);
        l->SetParent(parent);
        l->SetLeft(x);
        l->SetTop(y);
        l->SetCaption(text);
        if (red) l->Font().SetColor(clRed);
        return l;
    };
    const int groupWidth = 417 - 8 - 2 * kGroupLeft;
    TGroupBox* group = nullptr;
    int page = -1, pageY = 0, y = 0, groupNumber = 0;
    const char* groupCaption = nullptr;
    auto closeGroup = [&] {
        if (!group) return;
        group->SetHeight(y + kGroupBottom);
        pageY += y + kGroupBottom + kGroupGap;
        group = nullptr;
    };
    for (const ControlRow& row : kControls) {
        if (row.page != page || std::string_view(row.group) != groupCaption) {
            closeGroup();
            if (row.page != page) pageY = kGroupGap;
            page = row.page;
            groupCaption = row.group;
            group = named(Create<TGroupBox>(this), "GroupBox" + std::to_string(++groupNumber), Page(page));
            group->SetBounds(kGroupLeft, pageY, groupWidth, 20);
            group->SetCaption(row.group);
            y = kGroupTop;
        }
        const int x = kRowLeft + (row.indent ? 16 : 0);
        const int right = groupWidth - kRowLeft;
        int next = x;  // where an attached button or note goes
        switch (row.kind) {
            case Kind::Check: {
                auto* c = named(Create<TCheckBox>(this), row.name, group);
                c->SetCaption(row.caption);
                c->SetBounds(x, y, (row.note ? right - 76 : right) - x, 17);
                if (row.note) label(group, row.note, right - 72, y + 2, row.redNote);
                y += kCheckHeight;
                break;
            }
            case Kind::Combo: {
                TLabel* l = label(group, row.caption, x, y + 3);
                auto* c = named(Create<TComboBox>(this), row.name, group);
                std::vector<std::string> items(row.items.begin(), row.items.end());
                c->SetItems(std::move(items));
                const int left = std::max(x + l->Width() + 6, 180);
                c->SetBounds(left, y, std::min(right - left, 190), 20);
                y += kLineHeight;
                break;
            }
            case Kind::Edit: {
                label(group, row.caption, x, y);
                y += kLabelHeight;
                auto* e = named(Create<TEdit>(this), row.name, group);
                const int width = right - x - (row.button.name ? row.button.width + 4 : 0);
                e->SetBounds(x, y, width, 20);
                next = x + width + 4;
                if (row.button.name) {
                    auto* b = named(Create<TButton>(this), row.button.name, group);
                    b->SetCaption(row.button.caption);
                    b->SetBounds(next, y, row.button.width, 20);
                }
                y += kLineHeight;
                break;
            }
            case Kind::Number: {
                TLabel* l = label(group, row.caption, x, y + 3);
                auto* e = named(Create<TEdit>(this), row.name, group);
                const int left = x + l->Width() + 6;
                e->SetBounds(left, y, 60, 20);
                auto* u = named(Create<TUpDown>(this), UpDownName(row.name), group);
                u->SetMin(row.min);
                u->SetMax(row.max);
                u->SetIncrement(row.step);
                u->SetBounds(left + 45, y, 15, 20);
                u->SetAssociate(e);
                next = left + 64;
                if (row.unit) next = label(group, row.unit, next, y + 3)->Left() + 40;
                if (row.button.name) {
                    auto* b = named(Create<TButton>(this), row.button.name, group);
                    b->SetCaption(row.button.caption);
                    b->SetBounds(next, y - 1, row.button.width, 22);
                }
                y += kLineHeight;
                break;
            }
            case Kind::HotKey: {
                label(group, row.caption, x, y + 3);
                auto* k = named(Create<THotKey>(this), row.name, group);
                k->SetBounds(x + kHotKeyLabelWidth, y, kHotKeyWidth, 20);
                k->SetRules(HKCOMB_NONE, 0);
                if (row.note) label(group, row.note, x + kHotKeyLabelWidth + kHotKeyWidth + 6, y + 3);
                y += kLineHeight;
                break;
            }
            case Kind::Button: {
                auto* b = named(Create<TButton>(this), row.name, group);
                b->SetCaption(row.caption);
                b->SetBounds(x, y, 130, 22);
                y += kLineHeight + 2;
                break;
            }
        }
    }
    closeGroup();

    // The fields the rules and the buttons use.
    AutoActive_OnTop = Find<TCheckBox>(*this, "AutoActive_OnTop");
    AutoActive_Margin = Find<TEdit>(*this, "AutoActive_Margin");
    AutoActive_Margin_UpDown = Find<TUpDown>(*this, "AutoActive_Margin_UpDown");
    TrayIcon = Find<TCheckBox>(*this, "TrayIcon");
    StartNoForm = Find<TCheckBox>(*this, "StartNoForm");
    EscClose = Find<TCheckBox>(*this, "EscClose");
    SplashWindow = Find<TCheckBox>(*this, "SplashWindow");
    Appbar = Find<TCheckBox>(*this, "Appbar");
    NoMenuBar = Find<TCheckBox>(*this, "NoMenuBar");
    InsTextLower = Find<TCheckBox>(*this, "InsTextLower");
    UserTagNoLower = Find<TCheckBox>(*this, "UserTagNoLower");
    SendMessage = Find<TComboBox>(*this, "SendMessage");
    KeyUpPaste = Find<TCheckBox>(*this, "KeyUpPaste");
    HasamiTime_UpDown = Find<TUpDown>(*this, "HasamiTime_UpDown");
    Public_Dir = Find<TEdit>(*this, "Public_Dir");
    EditorFile = Find<TEdit>(*this, "EditorFile");
    EditorWindowClass = Find<TEdit>(*this, "EditorWindowClass");
    IeFile = Find<TEdit>(*this, "IeFile");
    NnFile = Find<TEdit>(*this, "NnFile");
    KeySetButton = Find<TButton>(*this, "KeySetButton");
    Bt_HasamiTimeDef = Find<TButton>(*this, "Bt_HasamiTimeDef");
    Button1 = Find<TButton>(*this, "Button1");
    Button2 = Find<TButton>(*this, "Button2");
    Button3 = Find<TButton>(*this, "Button3");
    Button4 = Find<TButton>(*this, "Button4");
    Button5 = Find<TButton>(*this, "Button5");
    for (TButton* b : {Button1, Button2, Button3, Button4, Button5}) b->SetTabStop(false);

    AutoActive_OnTop->OnClick = Bind(this, &TPlzOptionForm::AutoActive_OnTopClick);
    TrayIcon->OnClick = Bind(this, &TPlzOptionForm::TrayIconClick);
    Appbar->OnClick = Bind(this, &TPlzOptionForm::AppbarClick);
    InsTextLower->OnClick = Bind(this, &TPlzOptionForm::InsTextLowerClick);
    SendMessage->OnChange = Bind(this, &TPlzOptionForm::SendMessageChange);
    KeySetButton->OnClick = Bind(this, &TPlzOptionForm::KeySetButtonClick);
    for (const ControlRow& row : kControls)
        if (row.button.click) Find<TButton>(*this, row.button.name)->OnClick = Bind(this, row.button.click);
}

void TPlzOptionForm::LoadControls() {
    for (const ControlRow& row : kControls) {
        switch (row.kind) {
            case Kind::Check:
                Find<TCheckBox>(*this, row.name)->SetChecked(Setting<bool>(row));
                break;
            case Kind::Combo:
                Find<TComboBox>(*this, row.name)->SetItemIndex(Setting<int>(row));
                break;
            case Kind::Edit:
                Find<TEdit>(*this, row.name)->SetText(Setting<std::string>(row));
                break;
            case Kind::Number:
                Find<TUpDown>(*this, UpDownName(row.name))->SetPosition(Setting<int>(row));
                break;
            case Kind::HotKey:
                Find<THotKey>(*this, row.name)->SetText(Setting<std::string>(row));
                break;
            case Kind::Button:
                break;
        }
    }
}

void TPlzOptionForm::StoreControls() {
    for (const ControlRow& row : kControls) {
        switch (row.kind) {
            case Kind::Check:
                Setting<bool>(row) = Find<TCheckBox>(*this, row.name)->Checked();
                break;
            case Kind::Combo:
                Setting<int>(row) = Find<TComboBox>(*this, row.name)->ItemIndex();
                break;
            case Kind::Edit:
                Setting<std::string>(row) = Find<TEdit>(*this, row.name)->Text();
                break;
            case Kind::Number:
                Setting<int>(row) = Find<TUpDown>(*this, UpDownName(row.name))->Position();
                break;
            case Kind::HotKey:
                Setting<std::string>(row) = Find<THotKey>(*this, row.name)->Text();
                break;
            case Kind::Button:
                break;
        }
        if (std::string_view(row.name) == "HasamiTime") {
            PlZorveMain->PasteTimer->SetInterval(PasteTimerInterval(HasamiTime));
            PlZorveMain->PasteTimer2->SetInterval(PasteTimerInterval(HasamiTime));
        }
    }
}

void TPlzOptionForm::FormCreate(TObject*) { CreateItemDialogs(); }

void TPlzOptionForm::FormShow(TObject*) {
    OptionResult = 0;
    for (const HotKeyRow& row : HotKeyTable()) PlZorveMain->HookHotKey1->RemoveHotKey(row.id);
    LoadControls();
    LoadUserTagItems();
    LoadThroughWindowItems();
    LoadToolItems();
    NoWinBt_UpdateClick(this);
    AutoActive_OnTopClick(this);
    TrayIconClick(this);
    AppbarClick(this);
    InsTextLowerClick(this);
    SendMessageChange(this);
    const bool nt = GetOsName() == "WinNT";
    EditorWindowClass->SetEnabled(nt);
    Button5->SetEnabled(nt);
    switch (PageControl1->ActivePageIndex()) {
        case 0:
            SetActiveControl(AutoActive_OnTop->Enabled() ? static_cast<TWinControl*>(AutoActive_OnTop) : Appbar);
            break;
        case 9:
            if (ListView1) SetActiveControl(ListView1);
            break;
        case 4:
            if (ListView4) SetActiveControl(ListView4);
            break;
        default:
            break;
    }
}

// A chord the chord texts cannot name (Clear, Kana, the browser keys, ...)
// would be stored as "" and its hot key lost without a word: OK refuses it,
// so the old chord stays until the user picks another key or clears the field.
bool TPlzOptionForm::HotKeysStorable() {
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const ControlRow& row = kControls[i];
        if (row.kind != Kind::HotKey) continue;
        THotKey* field = Find<THotKey>(*this, row.name);
        if (field->HotKey() == 0 || !field->Text().empty()) continue;
        PageControl1->SetActivePageIndex(row.page);
        const std::string message =
            "「" + HotKeyFieldName(i) + "」のキーは設定ファイルに保存できません。\n別のキーにしてください。";
        MessageBoxA(Handle(), message.c_str(), Caption().c_str(), MB_OK | MB_ICONWARNING);
        field->SetFocus();
        return false;
    }
    return true;
}

void TPlzOptionForm::Button_OKClick(TObject*) {
    if (!HotKeysStorable()) return;
    OptionResult = -1;
    Close();
}

void TPlzOptionForm::Button_CancelClick(TObject*) {
    OptionResult = 0;
    Close();
}

// ---- enable rules ---------------------------------------------------------------------

void TPlzOptionForm::AutoActive_OnTopClick(TObject*) {
    const bool on = AutoActive_OnTop->Checked();
    AutoActive_Margin->SetEnabled(on);
    AutoActive_Margin_UpDown->SetEnabled(on);
}

void TPlzOptionForm::TrayIconClick(TObject*) {
    const bool on = TrayIcon->Checked();
    StartNoForm->SetEnabled(on);
    EscClose->SetEnabled(on);
}

void TPlzOptionForm::AppbarClick(TObject*) {
    if (Appbar->Checked()) {
        for (TWinControl* c : std::initializer_list<TWinControl*>{AutoActive_OnTop, AutoActive_Margin,
                                                                  AutoActive_Margin_UpDown, TrayIcon, StartNoForm,
                                                                  EscClose, SplashWindow})
            c->SetEnabled(false);
        NoMenuBar->SetEnabled(true);
    } else {
        AutoActive_OnTop->SetEnabled(true);
        TrayIcon->SetEnabled(true);
        SplashWindow->SetEnabled(true);
        AutoActive_OnTopClick(this);
        TrayIconClick(this);
        NoMenuBar->SetEnabled(false);
    }
}

void TPlzOptionForm::InsTextLowerClick(TObject*) { UserTagNoLower->SetEnabled(InsTextLower->Checked()); }

void TPlzOptionForm::SendMessageChange(TObject*) {
    const int method = SendMessage->ItemIndex();
    if (method < 0) return;
    KeySetButton->SetEnabled(method == 0);
    KeyUpPaste->SetEnabled(method == 0);
}

// ---- buttons -------------------------------------------------------------------------

void TPlzOptionForm::Bt_HasamiTimeDefClick(TObject*) { HasamiTime_UpDown->SetPosition(100); }

void TPlzOptionForm::PickExecutable(TEdit* field, const char* title) {
    OpenDialog1->Title = title;
    OpenDialog1->FileName = field->Text();
    if (OpenDialog1->Execute()) field->SetText(OpenDialog1->FileName);
}

void TPlzOptionForm::Button1Click(TObject*) { PickExecutable(EditorFile, "テキストエディタの実行ファイル"); }
void TPlzOptionForm::Button2Click(TObject*) { PickExecutable(IeFile, "Internet Explorer の実行ファイル"); }
void TPlzOptionForm::Button3Click(TObject*) { PickExecutable(NnFile, "Netscape Navigator の実行ファイル"); }

void TPlzOptionForm::Button4Click(TObject*) {
    // The picker is owned by the dialog-host form, so this dialog is disabled by hand.
    struct Disabled {
        HWND h;
        ~Disabled() {
            EnableWindow(h, TRUE);
            SetForegroundWindow(h);
        }
    } disabled{Handle()};
    EnableWindow(disabled.h, FALSE);
    TBrowseFolderDlg* picker = ColorForm->BrowseFolderDlg1;
    picker->Directory = Public_Dir->Text();
    if (picker->Execute()) Public_Dir->SetText(picker->Directory);
}

void TPlzOptionForm::Button5Click(TObject*) {
    const std::string file = EditorFile->Text();
    if (file.empty()) return;
    std::string commandLine = "\"" + file + "\"";
    const std::string folder = WorkingFolderOf(file);
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    GetStartupInfoA(&si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &si, &pi)) {
        ShowEngineError("テキストエディタの起動に失敗しました。");
        return;
    }
    struct Handles {
        PROCESS_INFORMATION& pi;
        ~Handles() {
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        }
    } handles{pi};
    // Bounded: an editor that never becomes idle must not hang the program, and
    // its first window may come a little after it is idle. The dialog answers
    // and paints meanwhile, but takes no input: a second detection, or a close
    // that stores the fields, must not run inside this one.
    struct Disabled {
        HWND h;
        ~Disabled() { EnableWindow(h, TRUE); }
    } disabled{Handle()};
    EnableWindow(disabled.h, FALSE);
    const DWORD start = GetTickCount();
    WaitForProcessIdle(pi.hProcess, EditorIdleWaitLimitMs);
    HWND found = FirstProcessWindow(pi.dwProcessId);
    while (!found && GetTickCount() - start < EditorIdleWaitLimitMs &&
           WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
        WaitForMessagesOrTimeout(50);
        found = FirstProcessWindow(pi.dwProcessId);
    }
    if (!found) return;
    EditorMainWnd = found;
    char className[256] = {};
    GetClassNameA(found, className, sizeof(className));
    EditorWindowClass->SetText(className);
}

int TPlzOptionForm::HelpContextOfPage() const {
    const int page = PageControl1->ActivePageIndex();
    return page >= 0 && page < static_cast<int>(std::size(kHelpContexts)) ? kHelpContexts[page] : kNoPageHelpContext;
}

void TPlzOptionForm::Button_HelpClick(TObject*) { Application->HelpContext(HelpContextOfPage()); }

// ---- close ------------------------------------------------------------------------------

void TPlzOptionForm::ApplyOptions() {
    TPlZorveMain* main = PlZorveMain;
    if (!AppbarActive) {
        main->TaskTray1->SetRegistered(::TrayIcon);
        if (!::TrayIcon && !main->Visible()) {
            SetWindowLongA(Application->Handle(), GWL_EXSTYLE, WS_EX_APPWINDOW);
            ShowWindow(Application->Handle(), SW_SHOW);
            main->SetVisible(true);
        }
    }
}

// Every step runs whatever an earlier one did; the first failure (a settings
// file that cannot be written) is reported once at the end.
void TPlzOptionForm::FormClose(TObject*, TCloseAction&) {
    std::exception_ptr failure;
    auto step = [&](auto&& action) {
        try {
            action();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    };
    TPlZorveMain* main = PlZorveMain;
    Hide();
    if (OptionResult != 0) {
        step([&] { StoreControls(); });
        step([&] { SaveUserTagItems(); });
        step([&] { SaveThroughWindowItems(); });
        step([&] { LoadThroughWindowList(); });
        step([&] { SaveToolItems(); });
        for (void (TPlZorveMain::*builder)() :
             {&TPlZorveMain::LoadUserTagMainMenu, &TPlZorveMain::LoadUserTagPopupMenu,
              &TPlZorveMain::LoadUserTagShortPopupMenu, &TPlZorveMain::LoadUserTagToolMenu,
              &TPlZorveMain::LoadToolsMainMenu, &TPlZorveMain::LoadToolsToolMenu, &TPlZorveMain::LoadToolsTrayMenu,
              &TPlZorveMain::LoadToolsHotKeyMenu})
            step([&] { (main->*builder)(); });
        step([&] { ApplyOptions(); });
        step([&] { ShowBaseFolder(); });
        step([&] { RegisterAllHotKeys(); });
        step([&] { ApplyMenuImages(); });
        step([&] {
            if (::AutoActive_OnTop)
                main->StartMouseHook();
            else
                main->StopMouseHook();
        });
    } else {
        step([&] { RegisterAllHotKeys(); });
    }
    step([&] { ReleaseItemDialogs(); });
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (...) {
            Application->HandleException(this);
        }
    }
}
