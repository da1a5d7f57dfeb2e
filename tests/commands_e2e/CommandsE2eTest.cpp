// The dialog commands and the menus built from the settings end to end:
// PlZorve.exe beside Wine's notepad, each command chosen from the program's
// real menu or tool button, its real dialog filled and confirmed through its
// windows, and notepad's text read back.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/driver/SessionSuite.h"
#include "tests/filetexts/ImageFiles.h"

namespace {

using namespace pzdriver;

constexpr char kToolQuit[] = "PzCommandsFakeToolQuit";

constexpr char kSettings[] =
    "[TPlZorveMain]\r\n"
    "WindowMax=0\r\n"
    "WindowLeft=0\r\n"
    "WindowTop=0\r\n"
    "[Option]\r\n"
    "SplashWindow=0\r\n"
    "KeyUpPaste=1\r\n"
    "InsTextLower=0\r\n"
    "TrayIcon=0\r\n"
    "Appbar=0\r\n"
    "[UserTag]\r\n"
    "ItemCount=3\r\n"
    "Title0=one\r\n"
    "Tag0=<one>%SELSTR%</one>\r\n"
    "Title1=-\r\n"
    "Title2=見出し\r\n"
    "Tag2=<h2>%SELSTR%</h2>表\r\n";

// Control ids of the system's colour dialog.
constexpr int kColorRed = 706, kColorGreen = 707, kColorBlue = 708;

BOOL CALLBACK ListChild(HWND w, LPARAM p) {
    *reinterpret_cast<std::string*>(p) += ClassOf(w) + ":" + std::to_string(GetDlgCtrlID(w)) + (IsWindowVisible(w) ? "" : "(hidden)") + " ";
    return TRUE;
}

// What the dialog holds, for a failure's message.
std::string ControlsOf(HWND dialog) {
    std::string s;
    EnumChildWindows(dialog, ListChild, reinterpret_cast<LPARAM>(&s));
    return s;
}

class DialogCommands : public SessionSuite<> {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(GetACP(), 932u);
        s_ = std::make_unique<EditorSession>();
        // The copy's folder is the base folder of the relative paths.
        std::string settings = kSettings;
        std::string base = s_->copy->Folder();
        if (!base.empty() && base.back() == '\\') base.pop_back();
        settings.insert(settings.find("[Option]\r\n") + 10, "Public_Dir=" + base + "\r\nSoutaiPathIns=1\r\n");
        // Two external tools, both the fake one; what it is given goes to its log.
        const std::string tool = OwnFolder() + "preview\\FakeTool.exe";
        settings += "[Tools]\r\nItemCount=2\r\nTitle0=ツール一\r\nFile0=" + tool + "\r\nParam0=first\r\nTitle1=ツール二\r\nFile1=" +
                    tool + "\r\nParam1=second\r\n";
        toolLog_ = OwnFolder() + "commands-e2e-tool.log";
        DeleteFileA(toolLog_.c_str());
        SetEnvironmentVariableA("PZ_FAKE_TOOL_LOG", toolLog_.c_str());
        SetEnvironmentVariableA("PZ_FAKE_TOOL_QUIT", kToolQuit);
        toolQuit_ = CreateEventA(nullptr, TRUE, FALSE, kToolQuit);
        s_->Start(settings);
    }
    static void TearDownTestSuite() {
        if (toolQuit_) SetEvent(toolQuit_);
        s_.reset();
        if (toolQuit_) CloseHandle(toolQuit_);
        DeleteFileA(toolLog_.c_str());
    }

    // The item below "ツール(&L)" of the menu bar, chosen as a click does.
    static void ChooseTool(const std::string& caption) {
        const UINT id = WaitForMenuCommand(*s_->probe, s_->main, {"ツール(&L)", caption});
        ASSERT_NE(id, 0u) << caption;
        ChooseMenuCommand(s_->main, id);
    }

    // Chooses a file in the file-open dialog titled `title` that the command
    // opened, the keys `held` down as it closes until the program has read
    // them (it puts its text on the clipboard next).
    static void ChooseFile(const std::string& title, const std::string& path, std::initializer_list<BYTE> held = {}) {
        HWND dialog = WaitForDialogOf(s_->pid, title);
        ASSERT_NE(dialog, nullptr) << "no dialog " << title;
        EXPECT_FALSE(IsWindowEnabled(s_->main)) << "the main window stays usable under its dialog";
        // The dialog starts with its file list focused, one control back from the file-name box.
        std::string focused;
        EXPECT_TRUE(WaitUntil(
            [&] {
                GUITHREADINFO info{};
                info.cbSize = sizeof info;
                GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
                focused = info.hwndFocus ? ClassOf(info.hwndFocus) + ":" + std::to_string(GetDlgCtrlID(info.hwndFocus))
                                         : "none";
                return focused == "SysListView32:1";
            },
            5000))
            << focused;
        HWND box = FileNameBox(dialog);
        ASSERT_NE(box, nullptr) << ControlsOf(dialog);
        SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        // Pressed once the dialog has typed its own Shift+Tab.
        std::vector<std::unique_ptr<HeldKey>> keys;
        for (BYTE k : held) keys.push_back(std::make_unique<HeldKey>(k, *s_->probe));
        const DWORD clipboard = GetClipboardSequenceNumber();
        PressDialogButton(dialog, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 10000));
        if (keys.empty()) return;
        EXPECT_TRUE(WaitUntil([&] { return GetClipboardSequenceNumber() != clipboard; }, 10000)) << "nothing copied";
        for (const auto& k : keys) EXPECT_TRUE(k->Down()) << "Wine dropped a held key";
    }

    static void CancelDialog(const std::string& title) {
        HWND dialog = WaitForDialogOf(s_->pid, title);
        ASSERT_NE(dialog, nullptr) << "no dialog " << title;
        PressDialogButton(dialog, IDCANCEL);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 10000));
    }

    // The message box the command shows: its text; closed with OK.
    static std::string AnswerBox() {
        HWND box = WaitForDialogOf(s_->pid, "Pellam Zorve");
        if (!box) return "<no box>";
        const std::string text = MessageBoxText(box);
        PressDialogButton(box, IDOK);
        WaitUntil([&] { return !IsWindow(box); }, 5000);
        return text;
    }

    // After a command that inserts nothing: notepad as it was, the main window usable again.
    static void ExpectNothingInserted(const std::string& before) {
        ASSERT_TRUE(WaitUntil([] { return IsWindowEnabled(s_->main) != FALSE; }, 5000));
        Pad().WaitQuiet(500);
        EXPECT_EQ(Pad().Text(), before);
    }

    static std::string WriteTestFile(const std::string& name, const std::string& bytes) {
        const std::string path = s_->copy->Path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The tool bar of the tool page, selected with a click on its tab; 0 when it does not show.
    static HWND ToolsPage() {
        HWND tabs = ChildrenOf(s_->main, "SysTabControl32").at(0);
        if (!SelectTab(*s_->probe, tabs, 8)) return nullptr;
        HWND bar = nullptr;
        WaitUntil(
            [&] {
                for (HWND b : ChildrenOf(tabs, "ToolbarWindow32"))
                    if (IsWindowVisible(b)) bar = b;
                return bar != nullptr;
            },
            3000);
        return bar;
    }

    static std::string toolLog_;
    static HANDLE toolQuit_;
};

std::string DialogCommands::toolLog_;
HANDLE DialogCommands::toolQuit_ = nullptr;

TEST_F(DialogCommands, TextFilesArePastedAsTheirBytesUpToCtrlZ) {
    using namespace std::string_literals;
    struct Row {
        const char* name;
        std::string bytes;
        std::string want;
    };
    const Row rows[] = {
        {"two-byte.txt", "表ソ\r\nabc\t", "表ソ\r\nabc\t"},
        {"ctrl-z.txt", "ab\x1A" "cd", "ab"},
        {"exact.txt", std::string(99998, 'x') + "\r\n", std::string(99998, 'x') + "\r\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string path = WriteTestFile(r.name, r.bytes);
        Pad().SetText("");
        ChooseTool("テキスト差込入力(&T)...");
        ChooseFile("テキスト差込入力", path);
        EXPECT_TRUE(WaitUntil([&] { return Pad().Text() == r.want; }, 10000))
            << Pad().Text().size() << " bytes: " << Pad().Text().substr(0, 40);
        // The edit control reports the caret in 16 bits.
        if (r.want.size() < 0x10000) {
            const int end = CharCount(r.want);
            EXPECT_EQ(Pad().Selection(), std::make_pair(end, end));
        }
    }
}

TEST_F(DialogCommands, TextFilesTooLargeMissingOrHoldingAZeroByteInsertNothing) {
    using namespace std::string_literals;
    struct Row {
        const char* name;
        std::string bytes;
        std::string message;
    };
    const Row rows[] = {
        {"big.txt", std::string(100001, 'x'), "サイズオーバー。差し込み可能なサイズは100,000バイトまでです。"},
        {"zero.txt", "ab\0cd"s, "指定したファイルは値0のバイトを含むため、差し込みできません。"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string path = WriteTestFile(r.name, r.bytes);
        Pad().SetText("keep");
        ASSERT_TRUE(SetClipboardText("held"));
        ChooseTool("テキスト差込入力(&T)...");
        ChooseFile("テキスト差込入力", path);
        EXPECT_EQ(AnswerBox(), r.message);
        ExpectNothingInserted("keep");
        EXPECT_EQ(ClipboardText(), "held");
    }
}

// A file that holds more than its directory entry shows, as one that grows
// after its size was read (the build links it to the kernel's symbol list:
// 0 bytes in its entry, megabytes to read). It is refused as the longer file
// it is.
TEST_F(DialogCommands, ATextFileLongerThanItsDirectoryEntryIsRefusedAsTooLarge) {
    const std::string path = OwnFolder() + "commands-growing.txt";
    WIN32_FIND_DATAA entry{};
    const HANDLE find = FindFirstFileA(path.c_str(), &entry);
    ASSERT_NE(find, INVALID_HANDLE_VALUE) << path;
    FindClose(find);
    ASSERT_TRUE(entry.nFileSizeHigh == 0 && entry.nFileSizeLow <= 100000) << entry.nFileSizeLow;
    ASSERT_GT(ReadSharedFile(path).size(), 100001u);
    Pad().SetText("keep");
    ASSERT_TRUE(SetClipboardText("held"));
    ChooseTool("テキスト差込入力(&T)...");
    ChooseFile("テキスト差込入力", path);
    EXPECT_EQ(AnswerBox(), "サイズオーバー。差し込み可能なサイズは100,000バイトまでです。");
    ExpectNothingInserted("keep");
    EXPECT_EQ(ClipboardText(), "held");
}

TEST_F(DialogCommands, ColourIsPastedAsHashAndHexDigits) {
    Pad().SetText("");
    ChooseTool("カラーRGB(&C)...");
    HWND dialog = WaitForDialogOf(s_->pid, "");
    ASSERT_NE(dialog, nullptr) << "no colour dialog";
    ASSERT_NE(GetDlgItem(dialog, kColorRed), nullptr) << "not the colour dialog: " << TextOf(dialog);
    EXPECT_FALSE(IsWindowEnabled(s_->main));
    const struct {
        int id;
        const char* value;
    } parts[] = {{kColorRed, "255"}, {kColorGreen, "0"}, {kColorBlue, "128"}};
    for (const auto& p : parts) SendMessageA(GetDlgItem(dialog, p.id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(p.value));
    PressDialogButton(dialog, IDOK);
    EXPECT_TRUE(Pad().WaitFor("#FF0080", {7, 7}, 10000)) << Pad().Text();
}

TEST_F(DialogCommands, CancelInsertsNothingAndLeavesTheClipboard) {
    struct Row {
        const char* item;
        const char* title;  // "" for the colour dialog
    };
    for (const Row& r : {Row{"テキスト差込入力(&T)...", "テキスト差込入力"}, Row{"カラーRGB(&C)...", ""}}) {
        SCOPED_TRACE(r.item);
        Pad().SetText("keep");
        ASSERT_TRUE(SetClipboardText("held"));
        ChooseTool(r.item);
        CancelDialog(r.title);
        ExpectNothingInserted("keep");
        EXPECT_EQ(ClipboardText(), "held");
        // The editor has the keyboard back.
        EXPECT_TRUE(WaitUntil([] { return GetForegroundWindow() == Pad().Window(); }, 5000))
            << ClassOf(GetForegroundWindow());
    }
}

TEST_F(DialogCommands, TheToolButtonStaysPressedWhileItsDialogIsOpen) {
    HWND bar = ToolsPage();
    ASSERT_NE(bar, nullptr) << "no tool page";
    const auto buttons = s_->probe->ToolButtons(bar);
    const ToolButtonInfo* button = FindToolButton(buttons, "テキスト差込入力");
    ASSERT_NE(button, nullptr);
    const std::string path = WriteTestFile("button.txt", "ボタン");
    Pad().SetText("");
    ClickToolButtonWithMouse(bar, *button);
    HWND dialog = WaitForDialogOf(s_->pid, "テキスト差込入力");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(SendMessageA(bar, TB_ISBUTTONPRESSED, button->id, 0));
    ChooseFile("テキスト差込入力", path);
    EXPECT_TRUE(Pad().WaitFor("ボタン", {3, 3}, 10000)) << Pad().Text();
    EXPECT_TRUE(WaitUntil([&] { return !SendMessageA(bar, TB_ISBUTTONPRESSED, button->id, 0); }, 3000));
}

// The third built item is entry 2: the separator counts.
TEST_F(DialogCommands, AUserTagFromTheMenuBarAndTheToolDropDownInsertsItsEntry) {
    UINT id = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const MenuEntry bar = s_->probe->MenuBar(s_->main);
            const MenuEntry* item = FindMenuItem(bar, {"登録タグ(&U)", "見出し"});
            id = item ? item->id : 0;
            return id != 0;
        },
        10000, 50));
    Pad().SetText("");
    ChooseMenuCommand(s_->main, id);
    EXPECT_TRUE(Pad().WaitFor("<h2></h2>表", {4, 4}, 5000)) << Pad().Text();

    HWND bar = ToolsPage();
    ASSERT_NE(bar, nullptr) << "no tool page";
    const auto buttons = s_->probe->ToolButtons(bar);
    const ToolButtonInfo* button = FindToolButton(buttons, "登録タグ");
    ASSERT_NE(button, nullptr);
    Pad().SetText("");
    ClickToolButtonWithMouse(bar, *button);  // a press drops the button's menu
    HWND popup = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (popup = OpenPopupMenuOf(s_->probe->ThreadId())) != nullptr; }, 5000));
    ChooseFromPopupMenu(*s_->probe, popup, {"one"});
    EXPECT_TRUE(Pad().WaitFor("<one></one>", {5, 5}, 5000)) << Pad().Text();
}

// A file's path relative to the base folder, '\' as '/', two-byte names intact;
// a shortcut's address as it stands in the file.
TEST_F(DialogCommands, AFileNameAndAShortcutsAddressArePasted) {
    CreateDirectoryA(s_->copy->Path("sub").c_str(), nullptr);
    const std::string page = WriteTestFile("sub\\ソ表.html", "<p>");
    const std::string shortcut = WriteTestFile("site.url", "[InternetShortcut]\r\nURL=http://example.com/?q=1&r=表\r\n");
    struct Row {
        const char* item;
        const char* title;
        std::string file;
        std::string want;
    };
    const Row rows[] = {
        {"ファイル名入力(&F)...", "ファイル名入力 (Shift=リンク)  画像 (Ctrl=縦横サイズ  Shift=リンク  Ctrl+Shift=IMGタグ)", page,
         "sub/ソ表.html"},
        {"URL入力(&U)...", "URL入力 (Shift=リンク)", shortcut, "http://example.com/?q=1&r=表"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        Pad().SetText("");
        ChooseTool(r.item);
        ChooseFile(r.title, r.file);
        const int end = CharCount(r.want);
        EXPECT_TRUE(Pad().WaitFor(r.want, {end, end}, 10000)) << Pad().Text();
    }
}

// The file-name command reads Shift and Ctrl as its dialog closes: Shift gives
// the link, Ctrl an image's size (ImageSize is off), both the image tag.
TEST_F(DialogCommands, TheFileNameCommandTakesShiftAndCtrlHeldAsItsDialogCloses) {
    CreateDirectoryA(s_->copy->Path("img").c_str(), nullptr);
    const std::string image = WriteTestFile("img\\a.png", images::Png(300, 200));
    const std::string title = "ファイル名入力 (Shift=リンク)  画像 (Ctrl=縦横サイズ  Shift=リンク  Ctrl+Shift=IMGタグ)";
    struct Row {
        std::initializer_list<BYTE> keys;
        std::string want;
    };
    const Row rows[] = {
        {{}, "img/a.png"},
        {{VK_SHIFT}, "<A HREF=\"img/a.png\">a.png</A>"},
        {{VK_CONTROL}, "SRC=\"img/a.png\" WIDTH=\"300\" HEIGHT=\"200\""},
        {{VK_CONTROL, VK_SHIFT}, "<IMG SRC=\"img/a.png\" WIDTH=\"300\" HEIGHT=\"200\" ALT=\"a.png\">"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.want);
        Pad().SetText("");
        ChooseTool("ファイル名入力(&F)...");
        ChooseFile(title, image, r.keys);
        const int end = CharCount(r.want);
        EXPECT_TRUE(Pad().WaitFor(r.want, {end, end}, 10000)) << Pad().Text();
    }
}

// The external tools' drop-down of the tool button: the tool clicked in it runs,
// the entry its place in the menu names.
TEST_F(DialogCommands, AToolClickedInTheToolButtonsDropDownRuns) {
    HWND bar = ToolsPage();
    ASSERT_NE(bar, nullptr) << "no tool page";
    const auto buttons = s_->probe->ToolButtons(bar);
    const ToolButtonInfo* button = FindToolButton(buttons, "外部ツール");
    ASSERT_NE(button, nullptr);
    DeleteFileA(toolLog_.c_str());
    ClickToolButtonWithMouse(bar, *button);  // a press drops the button's menu
    HWND popup = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (popup = OpenPopupMenuOf(s_->probe->ThreadId())) != nullptr; }, 5000));
    ClickFromPopupMenu(*s_->probe, popup, {"ツール二"});
    std::string log;
    EXPECT_TRUE(WaitUntil([&] { return (log = ReadSharedFile(toolLog_)).find("end\n") != std::string::npos; }, 30000))
        << "the tool did not run";
    EXPECT_NE(log.find("arg=second\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("arg=first\n"), std::string::npos) << log;
}

}  // namespace
