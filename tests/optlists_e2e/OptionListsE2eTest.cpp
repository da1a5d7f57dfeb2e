// The options dialog's list pages end to end: PlZorve.exe beside Wine's
// notepad, the dialog opened from the real menus, its lists and item dialogs
// driven with the real mouse and keyboard, and the outcome read from the
// settings file, the rebuilt menus, notepad and the started tools.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/driver/SessionSuite.h"

namespace {

using namespace pzdriver;

constexpr DWORD kMs = 20000;  // the machine is loaded: generous bounds
constexpr char kToolQuit[] = "PzOptListsFakeToolQuit";

constexpr char kSettings[] =
    "[TPlZorveMain]\r\n"
    "WindowMax=0\r\n"
    "WindowLeft=0\r\n"
    "WindowTop=0\r\n"
    "[Option]\r\n"
    "SplashWindow=0\r\n"
    "KeyUpPaste=1\r\n"
    "CursorBak=1\r\n"
    "HasamiSelStr=1\r\n"
    "TrayIcon=0\r\n"
    "Appbar=0\r\n"
    "EditorWindowClass=Notepad\r\n"
    "[UserTag]\r\n"
    "ItemCount=3\r\n"
    "Title0=one\r\n"
    "Tag0=<one>%SELSTR%</one>\r\n"
    "Title1=-\r\n"
    "Title2=見出し\r\n"
    "Tag2=<h2>%SELSTR%</h2>\r\n"
    "Title5=stale\r\n"
    "Tag5=<stale>\r\n"
    "[Tools]\r\n"
    "Title3=unread\r\n";

// ---- list views of another process, through memory of its own ------------

class RemoteBuffer {
public:
    RemoteBuffer(HWND w, SIZE_T size) : size_(size) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (process_) at_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteBuffer() {
        if (at_) VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    char* At() const { return static_cast<char*>(at_); }
    void Write(const void* data, SIZE_T n, SIZE_T offset = 0) const {
        WriteProcessMemory(process_, At() + offset, data, n, nullptr);
    }
    void Read(void* data, SIZE_T n, SIZE_T offset = 0) const {
        ReadProcessMemory(process_, At() + offset, data, n, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    void* at_ = nullptr;
    SIZE_T size_;
};

using Rows = std::vector<std::vector<std::string>>;

Rows ListRows(HWND list, int columns) {
    Rows rows;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    RemoteBuffer buffer(list, sizeof(LVITEMA) + 4096);
    for (int i = 0; i < count; ++i) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int c = 0; c < columns; ++c) {
            LVITEMA item{};
            item.iSubItem = c;
            item.pszText = buffer.At() + sizeof(LVITEMA);
            item.cchTextMax = 4096;
            buffer.Write(&item, sizeof item);
            const char none = 0;
            buffer.Write(&none, 1, sizeof(LVITEMA));
            SendMessageA(list, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(buffer.At()));
            char text[4096] = {};
            buffer.Read(text, sizeof text - 1, sizeof(LVITEMA));
            row.push_back(text);
        }
    }
    return rows;
}

int SelectedRow(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED)); }

POINT RowPoint(HWND list, int index) {
    RemoteBuffer buffer(list, sizeof(RECT));
    RECT r{};
    r.left = LVIR_LABEL;
    buffer.Write(&r, sizeof r);
    SendMessageA(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(buffer.At()));
    buffer.Read(&r, sizeof r);
    return {r.left + 8, (r.top + r.bottom) / 2};
}

std::string Shown(const Rows& rows) {
    std::string s;
    for (const auto& row : rows) {
        s += "[";
        for (const auto& f : row) s += f + "|";
        s += "] ";
    }
    return s;
}

// ---- windows and input -----------------------------------------------------

// The keys of a section as the profile functions read them, "key=value" each.
std::vector<std::string> SectionLines(const std::string& ini, const char* section) {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str());
    std::vector<char> buffer(8192);
    const DWORD n = GetPrivateProfileSectionA(section, buffer.data(), static_cast<DWORD>(buffer.size()), ini.c_str());
    std::vector<std::string> lines;
    for (const char* p = buffer.data(); p < buffer.data() + n && *p; p += std::strlen(p) + 1) lines.emplace_back(p);
    return lines;
}

BOOL CALLBACK AddWindow(HWND w, LPARAM p) {
    if (IsWindowVisible(w)) *reinterpret_cast<std::string*>(p) += ClassOf(w) + " \"" + TextOf(w) + "\", ";
    return TRUE;
}

// The visible top-level windows from the top, for a failure's message.
std::string ZOrder() {
    std::string s = "windows from the top: ";
    EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&s));
    return s;
}

void SaveShot(HWND w, const std::string& name) {
    CreateDirectoryA(PZ_ARTIFACT_DIR, nullptr);
    SaveWindowPng(w, std::string(PZ_ARTIFACT_DIR) + "\\" + name + ".png");
}

// The visible child of the class with the text ("" for any).
HWND ShownChild(HWND parent, const char* className, const std::string& text = "") {
    for (HWND c : ChildrenOf(parent, className))
        if (IsWindowVisible(c) && (text.empty() || TextOf(c) == text)) return c;
    return nullptr;
}

void Click(HWND w) {
    RECT r{};
    GetClientRect(w, &r);
    ClickClient(w, {r.right / 2, r.bottom / 2});
}

struct Session : EditorSession {
    std::string toolLog;
    HANDLE toolQuit = nullptr;
    ~Session() override {
        if (toolQuit) {
            SetEvent(toolQuit);
            CloseHandle(toolQuit);
        }
        DeleteFileA(toolLog.c_str());
    }
};

class OptionListsE2e : public SessionSuite<Session> {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(GetACP(), 932u);
        s_ = std::make_unique<Session>();
        char windows[MAX_PATH] = {};
        GetWindowsDirectoryA(windows, MAX_PATH);
        std::string settings = kSettings;
        std::string base = s_->copy->Folder();
        base.pop_back();
        settings.insert(settings.find("[Option]\r\n") + 10,
                        "EditorFile=" + std::string(windows) + "\\notepad.exe\r\nPublic_Dir=" + base + "\r\n");
        // The program and the tools it starts inherit these.
        s_->toolLog = OwnFolder() + "optlists-e2e-tool.log";
        DeleteFileA(s_->toolLog.c_str());
        SetEnvironmentVariableA("PZ_FAKE_TOOL_LOG", s_->toolLog.c_str());
        SetEnvironmentVariableA("PZ_FAKE_TOOL_QUIT", kToolQuit);
        s_->toolQuit = CreateEventA(nullptr, TRUE, FALSE, kToolQuit);
        s_->Start(settings);
    }
    void TearDown() override {
        // A failed step must not leave a modal dialog up for the next test.
        for (const char* cls : {"TTagEditForm", "TToolForm", "TKeySetForm", "TPlzOptionForm"})
            if (HWND w = FindWindowOf(s_->pid, cls)) PostMessageA(w, WM_CLOSE, 0, 0);
        WaitUntil([] { return !FindWindowOf(s_->pid, "TPlzOptionForm"); }, kMs);
        ParkPointer();
    }

    static UINT MenuId(const std::vector<std::string>& path) {
        return WaitForMenuCommand(*s_->probe, s_->main, path, kMs);
    }
    // The captions of a menu-bar submenu from its first built item on.
    static std::vector<std::string> BuiltItems(const char* menu, int first) {
        const MenuEntry bar = s_->probe->MenuBar(s_->main);
        const MenuEntry* m = FindMenuItem(bar, {menu});
        std::vector<std::string> out;
        if (!m) return out;
        for (std::size_t i = first; i < m->items.size(); ++i)
            out.push_back(m->items[i].IsSeparator() ? "<sep>" : m->items[i].caption);
        return out;
    }

    // Opens the options dialog from a menu item; nullptr when it did not come.
    static HWND OpenOptions(const std::vector<std::string>& path) {
        const UINT id = MenuId(path);
        if (!id) return nullptr;
        ChooseMenuCommand(s_->main, id);
        HWND dialog = nullptr;
        WaitUntil([&] { return (dialog = FindWindowOf(s_->pid, "TPlzOptionForm")) != nullptr; }, kMs);
        return dialog;
    }
    static HWND WaitForForm(const char* cls) {
        HWND w = nullptr;
        WaitUntil([&] { return (w = FindWindowOf(s_->pid, cls)) != nullptr; }, kMs);
        return w;
    }
    static bool WaitGone(HWND w) {
        return WaitUntil([&] { return !IsWindow(w) || !IsWindowVisible(w); }, kMs);
    }
    // A user's way to put a text in a field: click into it, select what it
    // holds, paste. "" when done, else what went wrong.
    static std::string Fill(HWND edit, const std::string& text) {
        // The caret at the start, then a click right of the (short) text: once
        // the caret stands at the end, the click has been handled.
        SendMessageA(edit, EM_SETSEL, 0, 0);
        RECT r{};
        GetClientRect(edit, &r);
        ClickClient(edit, {r.right - 3, r.bottom / 2});
        const int length = CharCount(TextOf(edit));
        HWND focus = nullptr;
        if (!WaitUntil([&] {
                GUITHREADINFO gui{};
                gui.cbSize = sizeof gui;
                focus = GetGUIThreadInfo(s_->probe->ThreadId(), &gui) ? gui.hwndFocus : nullptr;
                const DWORD sel = static_cast<DWORD>(SendMessageA(edit, EM_GETSEL, 0, 0));  // in characters
                return focus == edit && !gui.hwndCapture && LOWORD(sel) == length && HIWORD(sel) == length;
            }, kMs))
            return "the click gave the focus to " + ClassOf(focus) + " \"" + TextOf(focus) + "\"";
        SendMessageA(edit, EM_SETSEL, 0, -1);
        if (!SetClipboardText(text)) return "the clipboard stayed busy";
        HeldKey ctrl(VK_CONTROL, *s_->probe);
        PressKey('V');
        if (!WaitUntil([&] { return TextOf(edit) == text; }, kMs)) return "the field holds \"" + TextOf(edit) + "\"";
        return "";
    }
    // Clicks the button and waits for the modal form of the class.
    static HWND ClickFor(HWND button, const char* cls) {
        Click(button);
        return WaitForForm(cls);
    }
};

// Added, edited, moved, a separator added, one deleted; OK writes exactly the
// new list, erases the stale keys, rebuilds the menus, and the new tag inserts.
TEST_F(OptionListsE2e, UserTagsEditedThroughTheDialogReachFileMenusAndEditor) {
    HWND options = OpenOptions({"登録タグ(&U)", "登録タグの編集(&E)..."});
    ASSERT_NE(options, nullptr);
    HWND list = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (list = ShownChild(options, "SysListView32")) != nullptr; }, kMs));
    const Rows before{{"one", "<one>%SELSTR%</one>"}, {"-", ""}, {"見出し", "<h2>%SELSTR%</h2>"}};
    ASSERT_EQ(ListRows(list, 2), before);
    ASSERT_EQ(SelectedRow(list), -1);
    HWND add = ShownChild(options, "Button", "追加");
    HWND edit = ShownChild(options, "Button", "編集");
    HWND del = ShownChild(options, "Button", "削除");
    HWND up = ShownChild(options, "Button", "上へ");
    HWND down = ShownChild(options, "Button", "下へ");
    ASSERT_TRUE(add && edit && del && up && down);

    // Without a selected row, moving and deleting do nothing: the next click's
    // dialog comes, and no question came before it.
    Click(up);
    Click(down);
    Click(del);
    HWND tag = ClickFor(add, "TTagEditForm");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(FindDialogOf(s_->pid, "アイテム削除の確認"), nullptr);
    EXPECT_EQ(ListRows(list, 2), before);

    // Added: a two-byte title, the template built with the placeholder buttons.
    std::vector<HWND> fields = ChildrenOf(tag, "Edit");
    ASSERT_EQ(fields.size(), 2u);
    HWND ok = ShownChild(tag, "Button", "OK");
    EXPECT_FALSE(IsWindowEnabled(ok));
    ASSERT_EQ(Fill(fields[0], "強調表示"), "");
    ASSERT_EQ(Fill(fields[1], "<b>"), "");
    Click(ShownChild(tag, "Button", "%SELSTR%"));
    ASSERT_TRUE(WaitUntil([&] { return TextOf(fields[1]) == "<b>%SELSTR%"; }, kMs)) << TextOf(fields[1]);
    // The button gave the focus back to the template, its caret at the end.
    ASSERT_TRUE(SetClipboardText("</b>"));
    {
        HeldKey ctrl(VK_CONTROL, *s_->probe);
        PressKey('V');
        ASSERT_TRUE(WaitUntil([&] { return TextOf(fields[1]) == "<b>%SELSTR%</b>"; }, kMs)) << TextOf(fields[1]);
    }
    Click(ShownChild(tag, "Button", "%CR%"));
    ASSERT_TRUE(WaitUntil([&] { return TextOf(fields[1]) == "<b>%SELSTR%</b>%CR%"; }, kMs)) << TextOf(fields[1]);
    SaveShot(tag, "tag-edit-form");
    EXPECT_TRUE(IsWindowEnabled(ok));
    Click(ok);
    ASSERT_TRUE(WaitGone(tag));
    ASSERT_TRUE(WaitUntil([&] { return ListRows(list, 2).size() == 4; }, kMs));
    EXPECT_EQ(ListRows(list, 2).back(), (std::vector<std::string>{"強調表示", "<b>%SELSTR%</b>%CR%"}));
    EXPECT_EQ(SelectedRow(list), 3);

    // Edited: the dialog shows the row; the new title goes back into the same row.
    tag = ClickFor(edit, "TTagEditForm");
    ASSERT_NE(tag, nullptr);
    fields = ChildrenOf(tag, "Edit");
    EXPECT_EQ(TextOf(fields[0]), "強調表示");
    EXPECT_EQ(TextOf(fields[1]), "<b>%SELSTR%</b>%CR%");
    ASSERT_EQ(Fill(fields[0], "強調"), "");
    Click(ShownChild(tag, "Button", "OK"));
    ASSERT_TRUE(WaitGone(tag));
    ASSERT_TRUE(WaitUntil([&] { return ListRows(list, 2)[3][0] == "強調"; }, kMs)) << Shown(ListRows(list, 2));
    EXPECT_EQ(SelectedRow(list), 3);

    // Moved up one row, still selected; then a separator at the end.
    Click(up);
    ASSERT_TRUE(WaitUntil([&] { return ListRows(list, 2)[2][0] == "強調"; }, kMs)) << Shown(ListRows(list, 2));
    EXPECT_EQ(SelectedRow(list), 2);
    tag = ClickFor(add, "TTagEditForm");
    ASSERT_NE(tag, nullptr);
    fields = ChildrenOf(tag, "Edit");
    ASSERT_EQ(Fill(fields[0], "-"), "");
    EXPECT_TRUE(IsWindowEnabled(ShownChild(tag, "Button", "OK")));
    Click(ShownChild(tag, "Button", "OK"));
    ASSERT_TRUE(WaitGone(tag));
    ASSERT_TRUE(WaitUntil([&] { return ListRows(list, 2).size() == 5; }, kMs));

    // Del in the list asks first; No keeps the row, Yes of the button's question deletes it.
    ClickClient(list, RowPoint(list, 0));
    ASSERT_TRUE(WaitUntil([&] { return SelectedRow(list) == 0; }, kMs));
    PressKey(VK_DELETE);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindDialogOf(s_->pid, "アイテム削除の確認")) != nullptr; }, kMs));
    EXPECT_EQ(GetWindow(box, GW_OWNER), options);
    Click(GetDlgItem(box, IDNO));
    ASSERT_TRUE(WaitGone(box));
    EXPECT_EQ(ListRows(list, 2).size(), 5u);
    Click(del);
    ASSERT_TRUE(WaitUntil([&] { return (box = FindDialogOf(s_->pid, "アイテム削除の確認")) != nullptr; }, kMs));
    Click(GetDlgItem(box, IDYES));
    ASSERT_TRUE(WaitGone(box));
    const Rows after{{"-", ""}, {"強調", "<b>%SELSTR%</b>%CR%"}, {"見出し", "<h2>%SELSTR%</h2>"}, {"-", ""}};
    ASSERT_TRUE(WaitUntil([&] { return ListRows(list, 2) == after; }, kMs)) << Shown(ListRows(list, 2));

    SaveShot(options, "options-page9");
    Click(ShownChild(options, "Button", "OK"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }, kMs));

    // The section holds exactly the new list: the stale keys went with the erase.
    const std::vector<std::string> lines = SectionLines(s_->copy->Path("PlZorve.INI"), "UserTag");
    EXPECT_EQ(lines, (std::vector<std::string>{"ItemCount=4", "Title0=-", "Tag0=", "Title1=強調",
                                               "Tag1=<b>%SELSTR%</b>%CR%", "Title2=見出し", "Tag2=<h2>%SELSTR%</h2>",
                                               "Title3=-", "Tag3="}));

    EXPECT_TRUE(WaitUntil(
        [] {
            return BuiltItems("登録タグ(&U)", 2) == std::vector<std::string>{"<sep>", "強調", "見出し", "<sep>"};
        },
        kMs));
    const UINT id = MenuId({"登録タグ(&U)", "強調"});
    ASSERT_NE(id, 0u);
    Pad().SetText("");
    Pad().Activate();
    ASSERT_TRUE(Pad().WaitSettled());
    ChooseMenuCommand(s_->main, id);
    const Insertion want = ExpectedInsertion("<b>%SELSTR%</b>%CR%");
    EXPECT_TRUE(Pad().WaitFor(want.text, {want.caret, want.caret}, kMs)) << Pad().Text();
}

// A tool added with the fake tool and "%f" runs from the tools menu with the
// file notepad edits; the section had no count, so its stray key stays.
TEST_F(OptionListsE2e, AToolAddedThroughTheDialogRunsWithTheEditedFile) {
    const std::string page = s_->copy->Path("頁 一.html");
    s_->copy->WriteFile("頁 一.html", "<html></html>\r\n");
    Process filePad = Process::Start("notepad.exe \"" + page + "\"");
    HWND padWindow = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        padWindow = FindWindowOf(filePad.Id(), "Notepad");
        return padWindow && TextOf(padWindow).rfind("頁 一.html - ", 0) == 0;
    }, kMs));

    HWND options = OpenOptions({"外部ツール(&P)", "外部ツールの編集(&E)..."});
    ASSERT_NE(options, nullptr);
    HWND list = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (list = ShownChild(options, "SysListView32")) != nullptr; }, kMs));
    EXPECT_EQ(ListRows(list, 4), Rows{});
    HWND tool = ClickFor(ShownChild(options, "Button", "追加"), "TToolForm");
    ASSERT_NE(tool, nullptr);
    const std::vector<HWND> fields = ChildrenOf(tool, "Edit");
    ASSERT_EQ(fields.size(), 4u);
    const std::string fake = OwnFolder() + "preview\\FakeTool.exe";
    ASSERT_EQ(Fill(fields[0], "整形ツール"), "");
    ASSERT_EQ(Fill(fields[1], fake), "");
    Click(ShownChild(tool, "Button", "%f"));
    ASSERT_TRUE(WaitUntil([&] { return TextOf(fields[2]) == "%f"; }, kMs)) << TextOf(fields[2]);
    SaveShot(tool, "tool-form");
    Click(ShownChild(tool, "Button", "OK"));
    ASSERT_TRUE(WaitGone(tool));
    ASSERT_TRUE(WaitUntil([&] { return ListRows(list, 4) == Rows{{"整形ツール", fake, "%f", ""}}; }, kMs))
        << Shown(ListRows(list, 4));
    SaveShot(options, "options-page4");
    Click(ShownChild(options, "Button", "OK"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }, kMs));

    EXPECT_EQ(SectionLines(s_->copy->Path("PlZorve.INI"), "Tools"),
              (std::vector<std::string>{"Title3=unread", "ItemCount=1", "Title0=整形ツール", "File0=" + fake,
                                        "Param0=%f", "TmpDir0="}));
    EXPECT_TRUE(WaitUntil([] { return BuiltItems("外部ツール(&P)", 2) == std::vector<std::string>{"整形ツール"}; }, kMs));
    const UINT id = MenuId({"外部ツール(&P)", "整形ツール"});
    ASSERT_NE(id, 0u);
    Activate(padWindow);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == padWindow; }, kMs));
    ChooseMenuCommand(s_->main, id);
    std::string log;
    EXPECT_TRUE(WaitUntil([&] {
        log = ReadSharedFile(s_->toolLog);
        return log.find("end\n") != std::string::npos;
    }, kMs)) << "the tool did not start";
    EXPECT_NE(log.find("arg=" + page + "\n"), std::string::npos) << log;
    SetEvent(s_->toolQuit);
    filePad.Stop();
}

// The chords chosen in the key-setting dialog are stored at its own OK, kept
// when the options dialog is cancelled, and are the keys the wrap paste sends.
TEST_F(OptionListsE2e, ChordsChosenInTheKeySettingDialogAreTheOnesAWrapPasteSends) {
    Process editor = Process::Start(OwnFolder() + "delivery\\delivery_test_editor.exe 鍵の記録");
    HWND window = WaitForWindowOf(editor.Id(), "PzTestEditor");
    ASSERT_NE(window, nullptr);
    HWND edit = GetDlgItem(window, 1), log = GetDlgItem(window, 2);

    HWND options = OpenOptions({"ツール(&L)", "オプション(&S)..."});
    ASSERT_NE(options, nullptr);
    HWND tabs = ShownChild(options, "SysTabControl32");
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(SelectTab(*s_->probe, tabs, 1));
    HWND keyButton = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (keyButton = ShownChild(options, "Button", "仮想キーの設定...")) != nullptr; }, kMs));
    HWND keys = ClickFor(keyButton, "TKeySetForm");
    ASSERT_NE(keys, nullptr);
    const std::vector<HWND> lists = ChildrenOf(keys, "ComboBox");
    ASSERT_EQ(lists.size(), 3u);
    auto focused = [](HWND w) {
        return WaitUntil([&] {
            GUITHREADINFO gui{};
            gui.cbSize = sizeof gui;
            return GetGUIThreadInfo(s_->probe->ThreadId(), &gui) && gui.hwndFocus == w;
        }, kMs);
    };
    auto index = [](HWND combo) { return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)); };
    // Cut Shift+Del (2), copy Ctrl+Ins (1), paste Shift+Ins (1), chosen with the keyboard.
    const int chosen[] = {2, 1, 1};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) PressKey(VK_TAB);
        ASSERT_TRUE(focused(lists[i])) << i;
        ASSERT_EQ(index(lists[i]), 0) << i;
        PressKey(VK_DOWN, chosen[i]);
        ASSERT_TRUE(WaitUntil([&] { return index(lists[i]) == chosen[i]; }, kMs)) << i << ": " << index(lists[i]);
    }
    SaveShot(keys, "key-set-form");
    Click(ShownChild(keys, "Button", "OK"));
    ASSERT_TRUE(WaitGone(keys));
    Click(ShownChild(options, "Button", "キャンセル"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }, kMs));

    const UINT id = MenuId({"登録タグ(&U)", "見出し"});
    ASSERT_NE(id, 0u);
    SetWindowTextA(edit, "abc");
    Activate(window);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, kMs));
    SendMessageA(edit, EM_SETSEL, 0, 3);
    SetWindowTextA(log, "");
    {
        const DWORD clipboard = GetClipboardSequenceNumber();
        HeldKey shift(VK_SHIFT, *s_->probe);
        ChooseMenuCommand(s_->main, id);
        // The wrap paste empties the clipboard first, then waits for Shift to go up.
        EXPECT_TRUE(WaitUntil([&] { return GetClipboardSequenceNumber() != clipboard; }, kMs));
        EXPECT_TRUE(shift.Down()) << "Wine dropped the held Shift";
    }
    EXPECT_TRUE(WaitUntil([&] { return TextOf(edit) == "<h2>abc</h2>"; }, kMs)) << TextOf(edit) << " / " << TextOf(log);
    // The key log without scan codes: the copy chord, then the paste chord. The
    // text shows at the paste key's press; its releases are logged after it.
    auto keysSent = [&] {
        std::string sent;
        const std::string text = TextOf(log);
        for (std::size_t i = 0, j; i < text.size(); i = j + 1) {
            j = text.find(' ', i);
            if (j == std::string::npos) j = text.size();
            const std::string entry = text.substr(i, j - i);
            if (!entry.empty()) sent += entry.substr(0, entry.find('.')) + " ";
        }
        return sent;
    };
    const std::string copy = "d11 d2d u2d u11 ", paste = "d10 d2d u2d u10 ";
    std::string sent;
    EXPECT_TRUE(WaitUntil([&] {
        sent = keysSent();
        const std::size_t at = sent.find(copy);
        return at != std::string::npos && sent.find(paste, at + copy.size()) != std::string::npos;
    }, kMs)) << "no copy chord followed by the paste chord: " << sent;
    EXPECT_EQ(sent.find("d43"), std::string::npos) << sent;  // no Ctrl+C
    EXPECT_EQ(sent.find("d56"), std::string::npos) << sent;  // no Ctrl+V
    editor.Stop();

    // "Windows標準" puts back Ctrl+X, Ctrl+C and Ctrl+V, stored at OK.
    options = OpenOptions({"ツール(&L)", "オプション(&S)..."});
    ASSERT_NE(options, nullptr);
    tabs = ShownChild(options, "SysTabControl32");
    ASSERT_TRUE(SelectTab(*s_->probe, tabs, 1));
    ASSERT_TRUE(WaitUntil([&] { return (keyButton = ShownChild(options, "Button", "仮想キーの設定...")) != nullptr; }, kMs));
    keys = ClickFor(keyButton, "TKeySetForm");
    ASSERT_NE(keys, nullptr);
    const std::vector<HWND> again = ChildrenOf(keys, "ComboBox");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(index(again[i]), chosen[i]) << i;
    Click(ShownChild(keys, "Button", "Windows標準"));
    ASSERT_TRUE(WaitUntil([&] { return index(again[0]) == 0 && index(again[1]) == 0 && index(again[2]) == 0; }, kMs));
    Click(ShownChild(keys, "Button", "OK"));
    ASSERT_TRUE(WaitGone(keys));
    Click(ShownChild(options, "Button", "OK"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }, kMs));
}

// An ignored window picked from the current windows, refreshed while the
// dialog is shown (the program's own windows are up then, and must not be
// listed): OK writes it, and an insertion passes over a window of that class
// to notepad beneath it.
TEST_F(OptionListsE2e, AWindowClassPickedFromTheCurrentWindowsIsSkipped) {
    HWND options = OpenOptions({"ツール(&L)", "オプション(&S)..."});
    ASSERT_NE(options, nullptr);
    HWND tabs = ShownChild(options, "SysTabControl32");
    ASSERT_TRUE(SelectTab(*s_->probe, tabs, 5));
    HWND current = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (current = ShownChild(options, "SysListView32")) != nullptr; }, kMs));
    const std::vector<HWND> lists = ChildrenOf(options, "SysListView32");
    HWND ignored = nullptr;
    for (HWND l : lists)
        if (IsWindowVisible(l) && l != current) ignored = l;
    ASSERT_NE(ignored, nullptr);

    // A window that comes after the dialog: only a refresh lists it.
    Process bare = Process::Start(OwnFolder() + "delivery\\delivery_test_editor.exe --window 10CF0000 0 PzIgnoreMe");
    HWND window = WaitForWindowOf(bare.Id(), "PzIgnoreMe");
    ASSERT_NE(window, nullptr);
    Activate(options);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == options; }, kMs)) << ZOrder();
    Click(ShownChild(options, "Button", "最新の情報に更新"));
    Rows rows;
    int row = -1;
    ASSERT_TRUE(WaitUntil([&] {
        rows = ListRows(current, 2);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i][1] == "PzIgnoreMe") row = static_cast<int>(i);
        return row >= 0;
    }, kMs)) << Shown(rows);
    ASSERT_TRUE(IsWindowVisible(options));
    for (const auto& r : rows)
        for (const char* own : {"TPlZorveMain", "TPlzOptionForm", "TApplication"}) EXPECT_NE(r[1], own) << Shown(rows);
    EXPECT_EQ(ListRows(ignored, 2), Rows{});
    ClickClient(current, RowPoint(current, row));
    ASSERT_TRUE(WaitUntil([&] { return SelectedRow(current) == row; }, kMs));
    Click(ShownChild(options, "Button", "↓"));
    std::vector<HWND> edits;
    for (HWND e : ChildrenOf(options, "Edit"))
        if (IsWindowVisible(e)) edits.push_back(e);
    ASSERT_EQ(edits.size(), 2u);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(edits[1]) == "PzIgnoreMe"; }, kMs)) << TextOf(edits[1]);
    EXPECT_EQ(TextOf(edits[0]), "PzIgnoreMe");  // its title
    Click(ShownChild(options, "Button", "追加"));
    ASSERT_TRUE(WaitUntil([&] { return ListRows(ignored, 2) == Rows{{"PzIgnoreMe", "PzIgnoreMe"}}; }, kMs));
    EXPECT_EQ(TextOf(edits[0]), "");
    EXPECT_EQ(TextOf(edits[1]), "");
    SaveShot(options, "options-page5");
    Click(ShownChild(options, "Button", "OK"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }, kMs));
    EXPECT_EQ(SectionLines(s_->copy->Path("PlZorve.INI"), "ThroughWindow"),
              (std::vector<std::string>{"ItemCount=1", "ItemName0=PzIgnoreMe", "ClassName0=PzIgnoreMe"}));

    // Our logging editor beneath, the ignored window on top of it.
    const UINT id = MenuId({"登録タグ(&U)", "見出し"});
    ASSERT_NE(id, 0u);
    Process below = Process::Start(OwnFolder() + "delivery\\delivery_test_editor.exe 下の編集");
    HWND belowWindow = WaitForWindowOf(below.Id(), "PzTestEditor");
    ASSERT_NE(belowWindow, nullptr);
    HWND belowEdit = GetDlgItem(belowWindow, 1), belowLog = GetDlgItem(belowWindow, 2);
    Activate(belowWindow);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == belowWindow; }, kMs));
    Activate(window);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, kMs));
    ChooseMenuCommand(s_->main, id);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(belowEdit) == "<h2></h2>"; }, kMs))
        << "the editor holds \"" << TextOf(belowEdit) << "\", its keys: " << TextOf(belowLog) << "; " << ZOrder();
    below.Stop();
    bare.Stop();
}

}  // namespace
