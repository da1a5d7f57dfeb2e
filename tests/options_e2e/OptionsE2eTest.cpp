// The options dialog end to end: PlZorve.exe started from a copy with a
// settings file, the dialog opened from the real menu items and tool button,
// its controls read and changed through their windows (clicks, typed
// characters, keys, real chords in the hot-key field), OK and Cancel, and
// what the program shows and the settings file holds afterwards.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/tray/TrayWindows.h"

namespace {

using namespace pzdriver;

enum class Kind { Check, Combo, Edit, HotKey };

// Every setting control of the dialog, page by page from the top, with the
// value it shows for kOptions.
struct Shown {
    const char* key;
    Kind kind;
    int page;
    const char* value;  // check "1"/"0", list index, edit text, chord text
};

const Shown kShown[] = {
    {"AutoActive_OnTop", Kind::Check, 0, "0"},
    {"AutoActive_Margin", Kind::Edit, 0, "9999"},  // 12000 is beyond the up-down's range
    {"TrayIcon", Kind::Check, 0, "1"},
    {"StartNoForm", Kind::Check, 0, "0"},
    {"EscClose", Kind::Check, 0, "1"},
    {"SplashWindow", Kind::Check, 0, "0"},
    {"Appbar", Kind::Check, 0, "0"},
    {"NoMenuBar", Kind::Check, 0, "0"},
    {"InsTextLower", Kind::Check, 1, "1"},
    {"UserTagNoLower", Kind::Check, 1, "1"},
    {"CursorBak", Kind::Check, 1, "0"},
    {"PasteHasamiOff", Kind::Check, 1, "0"},
    {"NoSelStr_TagPaste", Kind::Check, 1, "1"},
    {"HasamiSelStr", Kind::Combo, 1, "1"},
    {"HasamiTime", Kind::Edit, 1, "350"},
    {"SendMessage", Kind::Combo, 1, "1"},
    {"KeyUpPaste", Kind::Check, 1, "0"},
    {"MenuImg", Kind::Check, 2, "0"},
    {"PMIti_S", Kind::Combo, 2, "2"},
    {"PMIti_A", Kind::Combo, 2, "0"},
    {"PMIti_Tool", Kind::Combo, 2, "1"},
    {"PMIti_OuterTools", Kind::Combo, 2, "1"},
    {"MouseMove", Kind::Check, 2, "1"},
    {"ImageSize", Kind::Check, 2, "1"},
    {"Public_Dir", Kind::Edit, 2, "C:\\site\\base"},
    {"KihonDirOpenStyle", Kind::Combo, 2, "1"},
    {"EditorFile", Kind::Edit, 3, "C:\\tools\\ed.exe"},
    {"EditorWindowMax", Kind::Check, 3, "0"},
    {"EditorCmdLine", Kind::Edit, 3, "-n \"%f\""},
    {"EditorWindowClass", Kind::Edit, 3, "MyEditClass"},
    {"IeFile", Kind::Edit, 3, "C:\\ie\\iexplore.exe"},
    {"NnFile", Kind::Edit, 3, "C:\\nn\\netscape.exe"},
    {"PMHotKey_S", Kind::HotKey, 6, "Ctrl+Alt+G"},
    {"PMHotKey_Mode", Kind::HotKey, 6, "Ctrl+Alt+S"},
    {"PMHotKey", Kind::HotKey, 6, "Ctrl+Alt+A"},
    {"PMHotKey_S_Mode", Kind::HotKey, 6, "Ctrl+Alt+T"},
    {"PMHotKey_Tool", Kind::HotKey, 6, "Ctrl+Alt+R"},
    {"PMHotKey_OuterTools", Kind::HotKey, 6, "Shift+Ctrl+F7"},
    {"W640HotKey", Kind::HotKey, 7, "Ctrl+Alt+D"},
    {"W800HotKey", Kind::HotKey, 7, "Ctrl+Alt+E"},
    {"W1024HotKey", Kind::HotKey, 7, "Ctrl+Alt+F"},
    {"EditorNewHotKey", Kind::HotKey, 7, "Ctrl+Alt+L"},
    {"EditorOpenHotKey", Kind::HotKey, 7, "Ctrl+Alt+M"},
    {"EditorWinMaxHotKey", Kind::HotKey, 7, "Ctrl+Alt+N"},
    {"OpenBaseDirHotKey", Kind::HotKey, 7, "Ctrl+Alt+Q"},
    {"SetBaseDirHotKey", Kind::HotKey, 7, "Ctrl+Alt+O"},
    {"DelBaseDirHotKey", Kind::HotKey, 7, "Ctrl+Alt+P"},
    {"ActiveHotKey", Kind::HotKey, 8, "Ctrl+Alt+B"},
    {"FileHotKey", Kind::HotKey, 8, "Ctrl+Alt+H"},
    {"UrlHotKey", Kind::HotKey, 8, "Ctrl+Alt+I"},
    {"TextHotKey", Kind::HotKey, 8, "Ctrl+Alt+J"},
    {"ColorHotKey", Kind::HotKey, 8, "Ctrl+Alt+C"},
    {"HasamiHotKey", Kind::HotKey, 8, "Ctrl+Alt+K"},
    {"OpenIEHotKey", Kind::HotKey, 8, "Alt+F9"},
    {"OpenNNHotKey", Kind::HotKey, 8, "Ctrl+Alt+W"},
};
static_assert(sizeof(kShown) / sizeof(kShown[0]) == 55);

// The values as the file holds them, where they differ from what is shown.
std::string FileValue(const Shown& s) {
    if (std::string(s.key) == "AutoActive_Margin") return "12000";
    return s.value;
}

std::string Settings(bool trayIcon) {
    std::string s =
        "[TPlZorveMain]\r\nWindowMax=0\r\nWindowLeft=0\r\nWindowTop=0\r\n"
        "[Option]\r\nHasamiMode=0\r\n";
    for (const Shown& row : kShown) {
        std::string value = FileValue(row);
        if (std::string(row.key) == "TrayIcon") value = trayIcon ? "1" : "0";
        s += std::string(row.key) + "=" + value + "\r\n";
    }
    return s;
}

std::string ReadIni(const std::string& path, const char* section, const char* key) {
    char buf[512] = {};
    GetPrivateProfileStringA(section, key, "<none>", buf, sizeof buf, path.c_str());
    return buf;
}

// The chord text of a hot-key control's value, in the settings file's form.
std::string ChordText(WORD hotKey) {
    const BYTE vk = LOBYTE(hotKey), mods = HIBYTE(hotKey);
    if (!vk) return "";
    std::string text;
    if (mods & HOTKEYF_SHIFT) text += "Shift+";
    if (mods & HOTKEYF_CONTROL) text += "Ctrl+";
    if (mods & HOTKEYF_ALT) text += "Alt+";
    if (vk >= VK_F1 && vk <= VK_F24) return text + "F" + std::to_string(vk - VK_F1 + 1);
    return text + static_cast<char>(vk);
}

bool IsCheckBox(HWND w) { return ClassOf(w) == "Button" && (GetWindowLongA(w, GWL_STYLE) & 0xF) == BS_AUTOCHECKBOX; }

std::string ValueOf(HWND w, Kind kind) {
    switch (kind) {
        case Kind::Check:
            return SendMessageA(w, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0";
        case Kind::Combo:
            return std::to_string(SendMessageA(w, CB_GETCURSEL, 0, 0));
        case Kind::Edit:
            return TextOf(w);
        case Kind::HotKey:
            return ChordText(static_cast<WORD>(SendMessageA(w, HKM_GETHOTKEY, 0, 0)));
    }
    return {};
}

// Ctrl/Shift/Alt held around a key.
void TypeChord(std::vector<BYTE> modifiers, BYTE key) {
    for (BYTE m : modifiers) KeyDown(m);
    PressKey(key);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) KeyUp(*it);
    WaitUntil([&] {
        for (BYTE m : modifiers)
            if (GetAsyncKeyState(m) & 0x8000) return false;
        return !(GetAsyncKeyState(key) & 0x8000);
    });
}

// Whether another program holds the chord: this process cannot register it.
bool ChordTaken(UINT modifiers, UINT vk) {
    if (RegisterHotKey(nullptr, 0x3000, modifiers, vk)) {
        UnregisterHotKey(nullptr, 0x3000);
        return false;
    }
    return GetLastError() == 1409;
}

// The tooltip text of a windowed control of another process, read through a
// buffer in that process. Its form's tool bars have tooltips of their own: the
// one that knows the control answers.
std::string HintOf(HWND control, DWORD pid) {
    HWND form = GetAncestor(control, GA_ROOT);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return "<no access>";
    constexpr size_t kText = 1100;  // the control writes up to 1024 bytes
    std::string text;
    char* remote =
        static_cast<char*>(VirtualAllocEx(process, nullptr, sizeof(TOOLINFOA) + kText, MEM_COMMIT, PAGE_READWRITE));
    for (HWND tooltip : WindowsOf(pid)) {
        if (!remote || !text.empty() || ClassOf(tooltip) != TOOLTIPS_CLASSA || GetWindow(tooltip, GW_OWNER) != form)
            continue;
        TOOLINFOA ti{};
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        ti.uFlags = TTF_IDISHWND;
        ti.hwnd = form;
        ti.uId = reinterpret_cast<UINT_PTR>(control);
        ti.lpszText = remote + sizeof(TOOLINFOA);
        char buf[kText] = {};
        if (WriteProcessMemory(process, remote, &ti, sizeof ti, nullptr) &&
            WriteProcessMemory(process, remote + sizeof(TOOLINFOA), buf, sizeof buf, nullptr)) {
            SendMessageA(tooltip, TTM_GETTEXTA, kText, reinterpret_cast<LPARAM>(remote));
            if (ReadProcessMemory(process, remote + sizeof(TOOLINFOA), buf, sizeof buf - 1, nullptr)) text = buf;
        }
    }
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return text;
}

class Options : public ::testing::Test {
protected:
    void Start(const std::string& settings, bool mainShown = true) {
        ASSERT_EQ(GetACP(), 932u) << "the bench must run in the Japanese locale";
        copy_ = std::make_unique<ProgramCopy>(PlZorveFiles());
        copy_->WriteFile("PlZorve.INI", settings);
        Process& program = copy_->Start();
        pid_ = program.Id();
        WaitUntil([&] { return (main_ = FindWindowOf(pid_, "TPlZorveMain", mainShown)) != nullptr; }, 30000);
        ASSERT_NE(main_, nullptr) << "PlZorve.exe showed no main window";
        probe_ = std::make_unique<Probe>(main_);
        ASSERT_TRUE(WaitUntil([&] { return HasamiBar() != nullptr; }, 10000)) << "no wrap-mode buttons";
        ASSERT_TRUE(Responds(main_));
        ParkPointer();
    }

    void TearDown() override {
        probe_.reset();
        copy_.reset();
    }

    std::string Ini() const { return copy_->Path("PlZorve.INI"); }

    static bool Responds(HWND w) {
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &result) != 0;
    }

    // Ends the program as a user closes its window; the settings are saved then.
    void EndProgram() {
        probe_.reset();
        PostMessageA(main_, WM_CLOSE, 0, 0);
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid_);
        ASSERT_NE(process, nullptr);
        EXPECT_EQ(WaitForSingleObject(process, 30000), WAIT_OBJECT_0) << "the program did not end";
        CloseHandle(process);
    }

    UINT MenuId(const std::vector<std::string>& path) {
        const MenuEntry bar = probe_->MenuBar(main_);
        const MenuEntry* item = FindMenuItem(bar, path);
        return item ? item->id : 0;
    }
    bool MenuPicture(const std::vector<std::string>& path) {
        const MenuEntry bar = probe_->MenuBar(main_);
        const MenuEntry* item = FindMenuItem(bar, path);
        return item && item->picture;
    }

    // Opens the dialog with a menu item of the menu bar; its window.
    HWND OpenFromMenu(const std::vector<std::string>& path) {
        const UINT id = MenuId(path);
        EXPECT_NE(id, 0u) << path.back();
        if (!id) return nullptr;
        ChooseMenuCommand(main_, id);
        return WaitForDialog();
    }
    HWND WaitForDialog() {
        HWND dialog = nullptr;
        WaitUntil([&] { return (dialog = FindWindowOf(pid_, "TPlzOptionForm")) != nullptr; }, 20000);
        if (dialog) Responds(dialog);
        return dialog;
    }
    // The opener has released the dialog: its close has run to the end.
    bool WaitClosed(HWND dialog) { return WaitUntil([&] { return !IsWindow(dialog); }, 20000) && Responds(main_); }

    static HWND Tabs(HWND dialog) {
        auto tabs = ChildrenOf(dialog, "SysTabControl32");
        return tabs.empty() ? nullptr : tabs.front();
    }
    int SelectedPage(HWND dialog) {
        for (const TabInfo& t : probe_->Tabs(Tabs(dialog)))
            if (t.selected) return t.index;
        return -1;
    }
    // The page shown after its tab was clicked.
    HWND ShowPage(HWND dialog, int index) {
        HWND tabs = Tabs(dialog);
        if (!SelectTab(*probe_, tabs, index)) return nullptr;
        HWND page = nullptr;
        WaitUntil([&] {
            for (HWND p : ChildrenOf(tabs, "TTabSheet"))
                if (IsWindowVisible(p)) page = p;
            return page != nullptr;
        });
        return page;
    }
    // The setting controls of a page, top to bottom.
    static std::vector<HWND> SettingControls(HWND page) {
        std::vector<HWND> found;
        for (const char* cls : {"Button", "ComboBox", "Edit", "msctls_hotkey32"})
            for (HWND w : ChildrenOf(page, cls))
                if (std::string(cls) != "Button" || IsCheckBox(w)) found.push_back(w);
        std::sort(found.begin(), found.end(), [](HWND a, HWND b) {
            RECT ra{}, rb{};
            GetWindowRect(a, &ra);
            GetWindowRect(b, &rb);
            return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
        });
        return found;
    }
    // Every setting control of the dialog by key, visiting the pages.
    std::map<std::string, HWND> ControlsByKey(HWND dialog) {
        std::map<std::string, HWND> byKey;
        for (int page : {0, 1, 2, 3, 6, 7, 8}) {
            HWND sheet = ShowPage(dialog, page);
            EXPECT_NE(sheet, nullptr) << "page " << page;
            if (!sheet) continue;
            std::vector<const Shown*> rows;
            for (const Shown& s : kShown)
                if (s.page == page) rows.push_back(&s);
            const std::vector<HWND> controls = SettingControls(sheet);
            EXPECT_EQ(controls.size(), rows.size()) << "page " << page;
            for (size_t i = 0; i < std::min(controls.size(), rows.size()); ++i) byKey[rows[i]->key] = controls[i];
        }
        return byKey;
    }
    static HWND ButtonOf(HWND dialog, const std::string& caption) {
        for (HWND b : ChildrenOf(dialog, "Button"))
            if (TextOf(b) == caption) return b;
        return nullptr;
    }

    // The hint of the base-folder panel: the panel whose hint names the base folder.
    std::string BaseFolderHint() {
        for (HWND p : ChildrenOf(main_, "TPanel")) {
            const std::string hint = HintOf(p, pid_);
            if (hint.rfind("基本フォルダ", 0) == 0) return hint;
        }
        return "<no base-folder panel>";
    }

    // The tool bar with the two wrap-mode buttons, and which one is down (1 wrap, 0 normal).
    HWND HasamiBar() {
        for (HWND bar : ChildrenOf(main_, "ToolbarWindow32"))
            if (FindToolButton(probe_->ToolButtons(bar), "挟み込みモード")) return bar;
        return nullptr;
    }
    int HasamiShown() {
        const auto buttons = probe_->ToolButtons(HasamiBar());
        const ToolButtonInfo* on = FindToolButton(buttons, "挟み込みモード");
        return on && (on->state & TBSTATE_CHECKED) ? 1 : 0;
    }

    // Text typed into an edit: everything selected, then one character at a time.
    static void TypeInto(HWND edit, const std::string& text) {
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SendMessageA(edit, WM_CHAR, VK_BACK, 0);
        for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<BYTE>(c), 0);
    }
    // A real click into the hot-key field, then the chord pressed on the keyboard.
    void PressChordInto(HWND dialog, HWND field, std::vector<BYTE> modifiers, BYTE key, WORD expected) {
        Activate(dialog);
        ClickClient(field, {10, 8});
        ParkPointer();
        ASSERT_TRUE(WaitUntil([&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) && info.hwndFocus == field;
        })) << "the hot-key field has no focus";
        TypeChord(modifiers, key);
        ASSERT_TRUE(WaitUntil([&] { return SendMessageA(field, HKM_GETHOTKEY, 0, 0) == expected; }, 5000))
            << "the field shows " << ChordText(static_cast<WORD>(SendMessageA(field, HKM_GETHOTKEY, 0, 0)));
    }

    std::unique_ptr<ProgramCopy> copy_;
    std::unique_ptr<Probe> probe_;
    DWORD pid_ = 0;
    HWND main_ = nullptr;
};

const std::vector<std::string> kOptionItem = {"ツール(&L)", "オプション(&S)..."};

TEST_F(Options, EachOpenerShowsTheDialogOnItsPageAndTheHotKeysAreFreeWhileItIsOpen) {
    Start(Settings(false));
    // A button of the main window's tool bars by its hint, on the tab that shows it.
    auto toolButton = [&](int tab, const char* hint, HWND& bar) -> std::unique_ptr<ToolButtonInfo> {
        HWND tabs = ChildrenOf(main_, "SysTabControl32").at(0);
        if (tab >= 0 && !SelectTab(*probe_, tabs, tab)) return nullptr;
        std::unique_ptr<ToolButtonInfo> found;
        WaitUntil([&] {
            for (HWND b : ChildrenOf(main_, "ToolbarWindow32")) {
                if (!IsWindowVisible(b)) continue;
                const auto buttons = probe_->ToolButtons(b);
                if (const ToolButtonInfo* info = FindToolButton(buttons, hint)) {
                    bar = b;
                    found = std::make_unique<ToolButtonInfo>(*info);
                }
            }
            return found != nullptr;
        }, 5000);
        return found;
    };
    // A button whose press drops its menu, and the item chosen from it.
    auto fromButtonMenu = [&](const char* hint, const char* item) -> HWND {
        HWND bar = nullptr;
        auto button = toolButton(8, hint, bar);
        EXPECT_NE(button, nullptr) << hint;
        if (!button) return nullptr;
        ClickToolButtonWithMouse(bar, *button);
        HWND popup = nullptr;
        EXPECT_TRUE(WaitUntil([&] { return (popup = OpenPopupMenuOf(probe_->ThreadId())) != nullptr; }, 5000));
        if (!popup) return nullptr;
        try {
            ChooseFromPopupMenu(*probe_, popup, {item});
        } catch (const std::exception& e) {
            PressKey(VK_ESCAPE, 2);
            ADD_FAILURE() << e.what();
            return nullptr;
        }
        return WaitForDialog();
    };
    struct Case {
        const char* what;
        std::function<HWND()> open;
        int page;
    };
    const Case cases[] = {
        {"Tool menu, options", [&] { return OpenFromMenu(kOptionItem); }, 0},
        {"User tag menu, edit", [&] { return OpenFromMenu({"登録タグ(&U)", "登録タグの編集(&E)..."}); }, 9},
        {"External tool menu, edit", [&] { return OpenFromMenu({"外部ツール(&P)", "外部ツールの編集(&E)..."}); }, 4},
        {"options tool button",
         [&] {
             HWND bar = nullptr;
             auto button = toolButton(-1, "オプション", bar);
             EXPECT_NE(button, nullptr) << "no options tool button";
             if (!button) return static_cast<HWND>(nullptr);
             ClickToolButton(bar, *button);
             return WaitForDialog();
         },
         0},
        {"user-tag button's menu", [&] { return fromButtonMenu("登録タグ", "登録タグの編集(&E)..."); }, 9},
        {"tool button's menu", [&] { return fromButtonMenu("外部ツール", "外部ツールの編集(&E)..."); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ChordTaken(MOD_CONTROL | MOD_ALT, 'K')) << "the program does not hold its hot key";
        HWND dialog = c.open();
        ASSERT_NE(dialog, nullptr) << "no options dialog";
        EXPECT_EQ(TextOf(dialog), "オプション - Pellam Zorve");
        RECT client{};
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, 425);
        EXPECT_EQ(client.bottom, 385);
        EXPECT_EQ(SelectedPage(dialog), c.page);
        EXPECT_EQ(probe_->Tabs(Tabs(dialog)).size(), 10u);
        EXPECT_FALSE(IsWindowEnabled(main_)) << "the main window takes input under the dialog";
        // All 23 are unregistered while the dialog is open.
        EXPECT_FALSE(ChordTaken(MOD_CONTROL | MOD_ALT, 'K'));
        EXPECT_FALSE(ChordTaken(MOD_CONTROL | MOD_ALT, 'A'));
        EXPECT_FALSE(ChordTaken(MOD_SHIFT | MOD_CONTROL, VK_F7));
        PostMessageA(ButtonOf(dialog, "キャンセル"), BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitClosed(dialog));
        EXPECT_TRUE(WaitUntil([] { return ChordTaken(MOD_CONTROL | MOD_ALT, 'K'); }, 5000)) << "not registered again";
        EXPECT_TRUE(ChordTaken(MOD_ALT, VK_F9));
        EXPECT_TRUE(IsWindowEnabled(main_));
    }
}

TEST_F(Options, EveryControlShowsItsSetting) {
    Start(Settings(true));
    HWND dialog = OpenFromMenu(kOptionItem);
    ASSERT_NE(dialog, nullptr);
    const auto byKey = ControlsByKey(dialog);
    for (const Shown& s : kShown) {
        SCOPED_TRACE(s.key);
        auto it = byKey.find(s.key);
        ASSERT_NE(it, byKey.end());
        EXPECT_EQ(ValueOf(it->second, s.kind), s.value);
    }
    PostMessageA(ButtonOf(dialog, "キャンセル"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitClosed(dialog));
}

TEST_F(Options, ChangesTakenOnOkAreAppliedAtOnceAndSavedAtTheEnd) {
    const std::vector<HWND> before = TrayIconWindows();
    Start(Settings(true));
    HWND icon = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (icon = NewTrayIconWindow(before)) != nullptr; }, 10000)) << "no tray icon";
    ASSERT_FALSE(MenuPicture(kOptionItem));
    ASSERT_EQ(HasamiShown(), 0);
    EXPECT_EQ(BaseFolderHint(), "基本フォルダ - C:\\site\\base");
    HWND dialog = OpenFromMenu(kOptionItem);
    ASSERT_NE(dialog, nullptr);
    auto c = ControlsByKey(dialog);
    ShowPage(dialog, 0);
    PostMessageA(c["TrayIcon"], BM_CLICK, 0, 0);  // check box: the icon goes
    TypeInto(c["AutoActive_Margin"], "20000");    // beyond the range: the bound is taken
    ShowPage(dialog, 1);
    SendMessageA(c["SendMessage"], WM_KEYDOWN, VK_UP, 0);  // drop-down: simulated keys
    TypeInto(c["HasamiTime"], "250");
    ShowPage(dialog, 2);
    PostMessageA(c["MenuImg"], BM_CLICK, 0, 0);  // the menu pictures come
    TypeInto(c["Public_Dir"], "C:\\web");
    ShowPage(dialog, 3);
    // What the profile functions would change on reading: enclosing quotes, end blanks.
    TypeInto(c["EditorCmdLine"], "\"%f\"");
    TypeInto(c["NnFile"], "C:\\nn\\netscape.exe ");
    ShowPage(dialog, 8);
    PressChordInto(dialog, c["HasamiHotKey"], {VK_SHIFT, VK_CONTROL}, 'Y',
                   MAKEWORD('Y', HOTKEYF_SHIFT | HOTKEYF_CONTROL));
    ASSERT_TRUE(WaitUntil([&] { return SendMessageA(c["TrayIcon"], BM_GETCHECK, 0, 0) == BST_UNCHECKED; }));
    EXPECT_TRUE(IsWindowEnabled(ButtonOf(dialog, "仮想キーの設定..."))) << "the enable rule of the method";
    PostMessageA(ButtonOf(dialog, "OK"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitClosed(dialog));

    EXPECT_TRUE(WaitUntil([&] {
        const auto now = TrayIconWindows();
        return std::find(now.begin(), now.end(), icon) == now.end();
    }, 10000)) << "the tray icon stayed";
    EXPECT_TRUE(MenuPicture(kOptionItem)) << "no menu pictures";
    EXPECT_EQ(BaseFolderHint(), "基本フォルダ - C:\\web") << "the base-folder display";
    EXPECT_FALSE(ChordTaken(MOD_CONTROL | MOD_ALT, 'K')) << "the old chord is still held";
    EXPECT_TRUE(ChordTaken(MOD_SHIFT | MOD_CONTROL, 'Y')) << "the new chord is not held";
    TypeChord({VK_SHIFT, VK_CONTROL}, 'Y');
    EXPECT_TRUE(WaitUntil([&] { return HasamiShown() == 1; }, 5000)) << "the new chord does not switch wrap mode";

    EndProgram();
    const std::string ini = Ini();
    const std::map<std::string, std::string> want = {
        {"TrayIcon", "0"},      {"AutoActive_Margin", "9999"}, {"SendMessage", "0"},
        {"HasamiTime", "250"},  {"MenuImg", "1"},              {"Public_Dir", "C:\\web"},
        {"HasamiHotKey", "Shift+Ctrl+Y"}, {"HasamiSelStr", "1"}, {"PMHotKey", "Ctrl+Alt+A"},
        {"EditorCmdLine", "\"%f\""}, {"NnFile", "C:\\nn\\netscape.exe "},
    };
    // Read back as the program reads them at its next start.
    for (const auto& [key, value] : want) EXPECT_EQ(ReadIni(ini, "Option", key.c_str()), value) << key;
}

// The close button of a window's title bar, as the window itself answers
// WM_NCHITTEST along the middle of its caption; false when it has none.
bool CloseButtonPoint(HWND w, POINT& at) {
    RECT r{};
    GetWindowRect(w, &r);
    const int y = r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    for (int x = r.right - 1; x > r.left; --x) {
        if (SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != HTCLOSE) continue;
        int right = x;
        while (x > r.left && SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(x - 1, y)) == HTCLOSE) --x;
        at = {(x + right) / 2, y};
        return true;
    }
    return false;
}

// Each close comes after an opening closed with OK, the title-bar close first:
// the result of that OK must not carry over.
TEST_F(Options, CancelAndTheTitleBarCloseChangeNothingAndTheHotKeysWorkAgain) {
    Start(Settings(false));
    for (const char* way : {"title bar", "Cancel"}) {
        SCOPED_TRACE(way);
        HWND earlier = OpenFromMenu(kOptionItem);
        ASSERT_NE(earlier, nullptr);
        PostMessageA(ButtonOf(earlier, "OK"), BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitClosed(earlier));
        HWND dialog = OpenFromMenu(kOptionItem);
        ASSERT_NE(dialog, nullptr);
        auto c = ControlsByKey(dialog);
        ShowPage(dialog, 2);
        PostMessageA(c["MenuImg"], BM_CLICK, 0, 0);
        TypeInto(c["Public_Dir"], "C:\\elsewhere");
        ShowPage(dialog, 1);
        SendMessageA(c["HasamiSelStr"], WM_KEYDOWN, VK_UP, 0);
        ShowPage(dialog, 8);
        PressChordInto(dialog, c["HasamiHotKey"], {VK_SHIFT, VK_CONTROL}, 'Y',
                       MAKEWORD('Y', HOTKEYF_SHIFT | HOTKEYF_CONTROL));
        ASSERT_TRUE(WaitUntil([&] { return SendMessageA(c["MenuImg"], BM_GETCHECK, 0, 0) == BST_CHECKED; }));
        if (std::string(way) == "Cancel") {
            PostMessageA(ButtonOf(dialog, "キャンセル"), BM_CLICK, 0, 0);
        } else {
            Activate(dialog);
            POINT close{};
            ASSERT_TRUE(CloseButtonPoint(dialog, close)) << "no close button on the title bar";
            ClickScreen(close);
            ParkPointer();
        }
        ASSERT_TRUE(WaitClosed(dialog));
        EXPECT_FALSE(MenuPicture(kOptionItem));
        EXPECT_TRUE(WaitUntil([] { return ChordTaken(MOD_CONTROL | MOD_ALT, 'K'); }, 5000));
        EXPECT_FALSE(ChordTaken(MOD_SHIFT | MOD_CONTROL, 'Y'));
        const int before = HasamiShown();
        TypeChord({VK_CONTROL, VK_MENU}, 'K');
        EXPECT_TRUE(WaitUntil([&] { return HasamiShown() != before; }, 5000)) << "the hot key does not work again";
    }
    // What the program holds in memory: the next opening shows the old values.
    HWND dialog = OpenFromMenu(kOptionItem);
    ASSERT_NE(dialog, nullptr);
    auto c = ControlsByKey(dialog);
    EXPECT_EQ(ValueOf(c["MenuImg"], Kind::Check), "0");
    EXPECT_EQ(ValueOf(c["Public_Dir"], Kind::Edit), "C:\\site\\base");
    EXPECT_EQ(ValueOf(c["HasamiSelStr"], Kind::Combo), "1");
    EXPECT_EQ(ValueOf(c["HasamiHotKey"], Kind::HotKey), "Ctrl+Alt+K");
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitClosed(dialog));
    EndProgram();
    for (const char* key : {"MenuImg", "Public_Dir", "HasamiSelStr", "HasamiHotKey"}) {
        const auto row = std::find_if(std::begin(kShown), std::end(kShown), [&](const Shown& s) { return std::string(s.key) == key; });
        EXPECT_EQ(ReadIni(Ini(), "Option", key), FileValue(*row)) << key;
    }
}

TEST_F(Options, TheEnableRulesGreyAndUngreyTheDependants) {
    Start(Settings(true));
    HWND dialog = OpenFromMenu(kOptionItem);
    ASSERT_NE(dialog, nullptr);
    auto c = ControlsByKey(dialog);
    HWND page0 = ShowPage(dialog, 0);
    const auto updowns = ChildrenOf(page0, "msctls_updown32");
    ASSERT_EQ(updowns.size(), 1u);
    HWND keySet = ButtonOf(dialog, "仮想キーの設定...");
    ASSERT_NE(keySet, nullptr);
    auto enabled = [](HWND w) { return IsWindowEnabled(w) != FALSE; };
    auto click = [&](const char* key) {
        const bool was = SendMessageA(c[key], BM_GETCHECK, 0, 0) == BST_CHECKED;
        PostMessageA(c[key], BM_CLICK, 0, 0);
        EXPECT_TRUE(WaitUntil([&] { return (SendMessageA(c[key], BM_GETCHECK, 0, 0) == BST_CHECKED) != was; })) << key;
        Responds(dialog);
    };
    // As shown: auto-activation off, tray on, no application bar, lower case on, window messages.
    EXPECT_FALSE(enabled(c["AutoActive_Margin"]));
    EXPECT_FALSE(enabled(updowns[0]));
    EXPECT_TRUE(enabled(c["StartNoForm"]) && enabled(c["EscClose"]));
    EXPECT_FALSE(enabled(c["NoMenuBar"]));
    EXPECT_TRUE(enabled(c["UserTagNoLower"]));
    EXPECT_FALSE(enabled(keySet) || enabled(c["KeyUpPaste"]));

    click("AutoActive_OnTop");
    EXPECT_TRUE(enabled(c["AutoActive_Margin"]) && enabled(updowns[0]));
    click("TrayIcon");
    EXPECT_FALSE(enabled(c["StartNoForm"]) || enabled(c["EscClose"]));
    click("TrayIcon");
    EXPECT_TRUE(enabled(c["StartNoForm"]) && enabled(c["EscClose"]));
    click("Appbar");
    for (const char* key : {"AutoActive_OnTop", "AutoActive_Margin", "TrayIcon", "StartNoForm", "EscClose", "SplashWindow"})
        EXPECT_FALSE(enabled(c[key])) << key;
    EXPECT_FALSE(enabled(updowns[0]));
    EXPECT_TRUE(enabled(c["NoMenuBar"]));
    click("Appbar");
    for (const char* key : {"AutoActive_OnTop", "AutoActive_Margin", "TrayIcon", "StartNoForm", "EscClose", "SplashWindow"})
        EXPECT_TRUE(enabled(c[key])) << key;
    EXPECT_FALSE(enabled(c["NoMenuBar"]));
    click("AutoActive_OnTop");
    EXPECT_FALSE(enabled(c["AutoActive_Margin"]) || enabled(updowns[0]));

    ShowPage(dialog, 1);
    click("InsTextLower");
    EXPECT_FALSE(enabled(c["UserTagNoLower"]));
    click("InsTextLower");
    EXPECT_TRUE(enabled(c["UserTagNoLower"]));
    SendMessageA(c["SendMessage"], WM_KEYDOWN, VK_UP, 0);
    EXPECT_TRUE(enabled(keySet) && enabled(c["KeyUpPaste"]));
    SendMessageA(c["SendMessage"], WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_FALSE(enabled(keySet) || enabled(c["KeyUpPaste"]));

    PostMessageA(ButtonOf(dialog, "キャンセル"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitClosed(dialog));
}

// A settings file that cannot be written (held open without sharing: as root a
// read-only file is written all the same): what OK writes fails, reported in
// exactly one box, and the program goes on with its hot keys, menus and tray.
TEST_F(Options, ASettingsFileThatCannotBeWrittenIsReportedOnceAndTheProgramGoesOn) {
    const std::vector<HWND> before = TrayIconWindows();
    Start(Settings(true));
    HWND icon = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (icon = NewTrayIconWindow(before)) != nullptr; }, 10000)) << "no tray icon";
    HWND dialog = OpenFromMenu(kOptionItem);
    ASSERT_NE(dialog, nullptr);
    // The dialog has read the lists; from here on no one else opens the file.
    struct Held {
        HANDLE h;
        ~Held() {
            if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        }
    } held{CreateFileA(Ini().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    ASSERT_NE(held.h, INVALID_HANDLE_VALUE);
    auto c = ControlsByKey(dialog);
    ShowPage(dialog, 2);
    PostMessageA(c["MenuImg"], BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return SendMessageA(c["MenuImg"], BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    PostMessageA(ButtonOf(dialog, "OK"), BM_CLICK, 0, 0);
    // A box comes inside the close, before the dialog is released; answer each as a user would.
    std::vector<std::string> boxes;
    const DWORD start = GetTickCount();
    while ((IsWindow(dialog) || FindWindowOf(pid_, "#32770")) && GetTickCount() - start < 30000 && boxes.size() < 4) {
        if (HWND box = FindWindowOf(pid_, "#32770")) {
            boxes.push_back(MessageBoxText(box));
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000);
        }
        Sleep(20);
    }
    ASSERT_FALSE(IsWindow(dialog)) << "the dialog was not released";
    ASSERT_TRUE(Responds(main_));
    EXPECT_EQ(boxes.size(), 1u);
    for (const std::string& text : boxes) EXPECT_NE(text.find("PlZorve.INI に書き込めません"), std::string::npos) << text;
    EXPECT_TRUE(MenuPicture(kOptionItem)) << "the menus were not rebuilt with pictures";
    EXPECT_TRUE(WaitUntil([] { return ChordTaken(MOD_CONTROL | MOD_ALT, 'K'); }, 5000)) << "hot keys not back";
    TypeChord({VK_CONTROL, VK_MENU}, 'K');
    EXPECT_TRUE(WaitUntil([&] { return HasamiShown() == 1; }, 5000)) << "the hot key does not work";
    const auto now = TrayIconWindows();
    EXPECT_NE(std::find(now.begin(), now.end(), icon), now.end()) << "the tray icon went";
    EXPECT_TRUE(IsWindowEnabled(main_));
}

bool HasStatic(HWND dialog, const std::string& text) {
    for (HWND h : ChildrenOf(dialog, "Static"))
        if (IsWindowVisible(h) && TextOf(h) == text) return true;
    return false;
}

// The "..." buttons of a page, top to bottom.
std::vector<HWND> DotButtons(HWND page) {
    std::vector<HWND> found;
    for (HWND b : ChildrenOf(page, "Button"))
        if (TextOf(b) == "...") found.push_back(b);
    std::sort(found.begin(), found.end(), [](HWND a, HWND b) {
        RECT ra{}, rb{};
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.top < rb.top;
    });
    return found;
}

// The window-class detection starts the editor and takes its first window's
// class; a start that fails is reported and leaves the field alone.
TEST_F(Options, TheWindowClassOfTheEditorIsDetectedAndAFailedStartReported) {
    Start(Settings(false));
    HWND dialog = OpenFromMenu(kOptionItem);
    ASSERT_NE(dialog, nullptr);
    auto c = ControlsByKey(dialog);
    HWND page = ShowPage(dialog, 3);
    const std::vector<HWND> dots = DotButtons(page);
    ASSERT_EQ(dots.size(), 4u);
    HWND detect = dots[1];  // beside the window class
    ASSERT_TRUE(IsWindowEnabled(detect)) << "Wine is of the NT family";

    TypeInto(c["EditorFile"], "C:\\nowhere\\none.exe");
    PostMessageA(detect, BM_CLICK, 0, 0);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        box = FindWindowOf(pid_, "#32770");
        return box && TextOf(box) == "Pellam Zorve";
    }, 20000)) << "no failure box";
    EXPECT_EQ(MessageBoxText(box), "テキストエディタの起動に失敗しました。");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 10000));
    EXPECT_EQ(TextOf(c["EditorWindowClass"]), "MyEditClass");

    const std::vector<HWND> before = [] {
        std::vector<HWND> v;
        for (HWND w = FindWindowA("Notepad", nullptr); w; w = FindWindowExA(nullptr, w, "Notepad", nullptr)) v.push_back(w);
        return v;
    }();
    TypeInto(c["EditorFile"], "C:\\windows\\notepad.exe");
    PostMessageA(detect, BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(c["EditorWindowClass"]) == "Notepad"; }, 30000))
        << "the field shows " << TextOf(c["EditorWindowClass"]);
    // The started editor keeps running; the test ends it.
    for (HWND w = FindWindowA("Notepad", nullptr); w; w = FindWindowExA(nullptr, w, "Notepad", nullptr)) {
        if (std::find(before.begin(), before.end(), w) != before.end()) continue;
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (HANDLE p = OpenProcess(PROCESS_TERMINATE, FALSE, pid)) {
            TerminateProcess(p, 0);
            CloseHandle(p);
        }
    }
    PostMessageA(ButtonOf(dialog, "キャンセル"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitClosed(dialog));
}

// Built like programs of our class library, the editor's main window is owned
// by a visible application window of no size; and it may take its time to
// show any window. The dialog answers meanwhile, and the main window's class
// is taken once it comes.
TEST_F(Options, TheWindowClassDetectionWaitsAnsweringAndTakesTheOwnedMainWindow) {
    struct Event {
        HANDLE h;
        ~Event() { CloseHandle(h); }
    };
    const Event show{CreateEventA(nullptr, TRUE, FALSE, "PzLateEditorShow")};
    const Event waiting{CreateEventA(nullptr, TRUE, FALSE, "PzLateEditorWaiting")};
    ASSERT_TRUE(show.h && waiting.h);
    // The program and the editor it starts inherit these.
    SetEnvironmentVariableA("PZ_LATE_EDITOR_SHOW", "PzLateEditorShow");
    SetEnvironmentVariableA("PZ_LATE_EDITOR_WAITING", "PzLateEditorWaiting");
    Start(Settings(false));
    SetEnvironmentVariableA("PZ_LATE_EDITOR_SHOW", nullptr);
    SetEnvironmentVariableA("PZ_LATE_EDITOR_WAITING", nullptr);
    HWND dialog = OpenFromMenu(kOptionItem);
    ASSERT_NE(dialog, nullptr);
    auto c = ControlsByKey(dialog);
    HWND page = ShowPage(dialog, 3);
    TypeInto(c["EditorFile"], OwnFolder() + "options_test_editor.exe");
    PostMessageA(DotButtons(page)[1], BM_CLICK, 0, 0);
    ASSERT_EQ(WaitForSingleObject(waiting.h, 20000), WAIT_OBJECT_0) << "the editor was not started";
    // Still without a window, the editor waits for us: what reaches the dialog
    // now is handled now, not once the detection has given up.
    PostMessageA(c["EditorCmdLine"], WM_CHAR, 'x', 0);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(c["EditorCmdLine"]).find('x') != std::string::npos; }, 20000));
    SetEvent(show.h);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(c["EditorWindowClass"]) == "PzLateEditorMain"; }, 20000))
        << "the field shows " << TextOf(c["EditorWindowClass"]);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(dialog) != FALSE; }, 5000));
    if (HWND editor = FindWindowOf(0, "PzLateEditorMain")) PostMessageA(editor, WM_CLOSE, 0, 0);
    PostMessageA(ButtonOf(dialog, "キャンセル"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitClosed(dialog));
    EXPECT_TRUE(WaitUntil([] { return !FindWindowOf(0, "PzLateEditorApp", false); }, 20000)) << "the editor stays";
}

// A chord whose key the settings file's chord texts cannot name: OK refuses
// it with a message naming the field, the dialog stays on that page with the
// field focused, and the old chord stays.
TEST_F(Options, AChordTheSettingsCannotNameIsRefusedOnOkAndTheOldOneKept) {
    Start(Settings(false));
    HWND dialog = OpenFromMenu(kOptionItem);
    ASSERT_NE(dialog, nullptr);
    auto c = ControlsByKey(dialog);
    HWND field = c["PMHotKey"];
    struct Key {
        const char* what;
        BYTE vk;
    };
    const Key keys[] = {
        {"Clear (Num 5 without NumLock)", VK_CLEAR}, {"Kana", VK_KANA},  {"Kanji", VK_KANJI},
        {"browser back", VK_BROWSER_BACK},          {"volume up", VK_VOLUME_UP}, {"OEM 8", VK_OEM_8},
        {"0xF0", 0xF0},                             {"0xF5", 0xF5},
    };
    for (const Key& key : keys) {
        SCOPED_TRACE(key.what);
        ShowPage(dialog, 6);
        PressChordInto(dialog, field, {VK_CONTROL, VK_MENU}, key.vk, MAKEWORD(key.vk, HOTKEYF_CONTROL | HOTKEYF_ALT));
        ShowPage(dialog, 0);
        PostMessageA(ButtonOf(dialog, "OK"), BM_CLICK, 0, 0);
        HWND box = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (box = FindDialogOf(pid_, "オプション - Pellam Zorve")) != nullptr; }, 20000))
            << "no refusal; the dialog " << (IsWindow(dialog) ? "stays" : "closed");
        EXPECT_EQ(MessageBoxText(box),
                  "「ポップアップメニューを表示 - すべてのタグ (ノーマル)」のキーは設定ファイルに保存できません。\n"
                  "別のキーにしてください。");
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 10000));
        ASSERT_TRUE(Responds(dialog));
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(SelectedPage(dialog), 6);
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        EXPECT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) && info.hwndFocus == field);
    }
    PostMessageA(ButtonOf(dialog, "キャンセル"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitClosed(dialog));
    EXPECT_TRUE(WaitUntil([] { return ChordTaken(MOD_CONTROL | MOD_ALT, 'A'); }, 5000)) << "the old chord is not held";
    EndProgram();
    EXPECT_EQ(ReadIni(Ini(), "Option", "PMHotKey"), "Ctrl+Alt+A");
}

TEST_F(Options, TheExecutableAndFolderPickersFillTheirFields) {
    Start(Settings(false));
    const std::string folder = copy_->Folder() + "site";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    HWND dialog = OpenFromMenu(kOptionItem);
    ASSERT_NE(dialog, nullptr);
    auto c = ControlsByKey(dialog);
    auto dialogOf = [&](const std::string& title) {
        HWND found = nullptr;
        WaitUntil([&] {
            for (HWND w : WindowsOf(pid_))
                if (ClassOf(w) == "#32770" && IsWindowVisible(w) && TextOf(w) == title) found = w;
            return found != nullptr;
        }, 30000, 20);
        return found;
    };

    // The editor's executable: the file dialog opens on the field's text, and the chosen file goes in.
    HWND page3 = ShowPage(dialog, 3);
    PostMessageA(DotButtons(page3)[0], BM_CLICK, 0, 0);
    HWND open = dialogOf("テキストエディタの実行ファイル");
    ASSERT_NE(open, nullptr) << "no file dialog";
    HWND nameBox = nullptr;
    for (HWND e : ChildrenOf(open, "Edit"))
        if (IsWindowVisible(e)) nameBox = e;
    ASSERT_NE(nameBox, nullptr);
    EXPECT_NE(TextOf(nameBox).find("ed.exe"), std::string::npos) << TextOf(nameBox);
    SendMessageA(nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("C:\\windows\\notepad.exe"));
    PostMessageA(open, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(open); }, 30000));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(c["EditorFile"]) == "C:\\windows\\notepad.exe"; }, 10000))
        << TextOf(c["EditorFile"]);

    // The base folder: the dialog is disabled while the picker is open, and the folder chosen goes in.
    ShowPage(dialog, 2);
    TypeInto(c["Public_Dir"], folder);
    HWND page2 = ShowPage(dialog, 2);
    PostMessageA(DotButtons(page2)[0], BM_CLICK, 0, 0);
    HWND picker = dialogOf("フォルダの参照");
    ASSERT_NE(picker, nullptr) << "no folder picker";
    EXPECT_FALSE(IsWindowEnabled(dialog));
    EXPECT_TRUE(WaitUntil([&] { return HasStatic(picker, folder); }, 30000, 20)) << "the start folder";
    PostMessageA(picker, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(picker); }, 30000));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(dialog) != FALSE; }, 10000));
    EXPECT_EQ(TextOf(c["Public_Dir"]), folder);

    // "初期値に戻す" shows 100.
    ShowPage(dialog, 1);
    TypeInto(c["HasamiTime"], "777");
    PostMessageA(ButtonOf(dialog, "初期値に戻す"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(c["HasamiTime"]) == "100"; }, 5000));
    PostMessageA(ButtonOf(dialog, "キャンセル"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitClosed(dialog));
}

// Living in the tray, the program has no task-bar button while the dialog is
// open; switching the tray icon off with OK brings the window and its button.
TEST_F(Options, TrayIconOffWhileTheWindowIsInTheTrayShowsTheWindow) {
    std::string settings = Settings(true);
    settings.replace(settings.find("StartNoForm=0"), 13, "StartNoForm=1");
    // Icons of programs that were ended by force stay in Wine's tray: ours is the new one.
    const std::vector<HWND> before = TrayIconWindows();
    Start(settings, false);
    ASSERT_FALSE(IsWindowVisible(main_));
    HWND app = FindWindowOf(pid_, "TApplication", false);
    ASSERT_NE(app, nullptr);
    HWND icon = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (icon = NewTrayIconWindow(before)) != nullptr; }, 10000)) << "no tray icon";
    const std::vector<HWND> icons{icon};
    // The tray menu by a real right click on the icon; the tray takes the
    // activation first, as under a user's hand.
    HWND tray = GetAncestor(icons[0], GA_ROOT);
    RECT r{};
    GetWindowRect(tray, &r);
    const POINT empty{r.right - 3, r.bottom - 3};
    if (WindowFromPoint(empty) == tray) {
        ClickScreen(empty);
        WaitUntil([&] { return GetForegroundWindow() == tray; }, 5000, 10);
    }
    GetWindowRect(icons[0], &r);
    ClickScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, true);
    HWND menu = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (menu = OpenPopupMenuOf(probe_->ThreadId())) != nullptr; }, 10000))
        << "no tray menu";
    ParkPointer();
    try {
        ChooseFromPopupMenu(*probe_, menu, {"オプション(&S)..."});
    } catch (const std::exception& e) {
        PressKey(VK_ESCAPE);
        FAIL() << e.what();
    }
    HWND dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    // The system adds the window-edge bit for a framed window by itself.
    const auto taskBarBits = [&] { return GetWindowLongA(app, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_APPWINDOW); };
    EXPECT_EQ(taskBarBits(), WS_EX_TOOLWINDOW);
    auto c = ControlsByKey(dialog);
    ShowPage(dialog, 0);
    PostMessageA(c["TrayIcon"], BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return SendMessageA(c["TrayIcon"], BM_GETCHECK, 0, 0) == BST_UNCHECKED; }));
    PostMessageA(ButtonOf(dialog, "OK"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitClosed(dialog));
    EXPECT_TRUE(IsWindowVisible(main_));
    EXPECT_TRUE(IsWindowVisible(app));
    EXPECT_EQ(taskBarBits(), WS_EX_APPWINDOW);
    EXPECT_TRUE(WaitUntil([&] {
        const auto now = TrayIconWindows();
        return std::find(now.begin(), now.end(), icon) == now.end();
    }, 10000)) << "the tray icon stayed";
}

}  // namespace
