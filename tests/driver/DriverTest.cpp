// The driver against windows whose answers are known: a small window of our
// own (menus, tool bar, drop-down, tabs; it logs what reaches it) and Wine's
// notepad. A driver fault found here is not blamed on the program later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"

namespace pzdriver {
namespace {

// Checks the driver's helpers against results fixed by the target's ids, captions and log lines.
// The fixture starts one target process for the suite and shares it, its window and a probe
// through static members; before each test it activates the window and empties the log. The tests
// read menus, buttons and tabs through the probe, act by command, click or key, and then poll the
// log, because the reaction happens in another process. The tests outside the fixture cover
// process lifetime, answering message boxes, the notepad editor and template text.
class TargetWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        process_ = std::make_unique<Process>(Process::Start("\"" + OwnFolder() + "pz_driver_target.exe\""));
        window_ = WaitForWindowOf(process_->Id(), "PzDriverTarget");
        ASSERT_NE(window_, nullptr);
        probe_ = std::make_unique<Probe>(window_);
    }
    static void TearDownTestSuite() {
        // The probe was made for a window of this process, so it goes first, while the process is
        // still there.
        probe_.reset();
        process_.reset();
    }
    void SetUp() override {
        // Stops a test before any helper acts on a null window.
        ASSERT_NE(window_, nullptr);
        Activate(window_);
        SetWindowTextA(Log(), "");
    }

    static HWND Log() { return GetDlgItem(window_, 900); }
    // Compares the whole log, not its last line, so an expected text must list everything logged
    // since SetUp, in order.
    static bool WaitLog(const std::string& text) {
        return WaitUntil([&] { return TextOf(Log()) == text; }, 5000);
    }
    static HWND Bar() { return ChildrenOf(window_, "ToolbarWindow32").at(0); }

    static std::unique_ptr<Process> process_;
    static HWND window_;
    static std::unique_ptr<Probe> probe_;
};

std::unique_ptr<Process> TargetWindow::process_;
HWND TargetWindow::window_;
std::unique_ptr<Probe> TargetWindow::probe_;

TEST_F(TargetWindow, MenuItemsAreFoundByCaptionPathAndChosen) {
    const MenuEntry bar = probe_->MenuBar(window_);
    ASSERT_EQ(bar.items.size(), 2u);
    EXPECT_EQ(bar.items[0].caption, "&File");
    // The steps match with or without the access key mark: "File" finds "&File". The last step
    // lies two levels down.
    const MenuEntry* deep = FindMenuItem(bar, {"File", "Sub&menu", "&Deep"});
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->id, 102u);
    // A step that is not in the menu gives null, whereas a greyed item, as below, is still found.
    EXPECT_EQ(FindMenuItem(bar, {"File", "Deeper"}), nullptr);
    const MenuEntry* note = FindMenuItem(bar, {"Edit", "Note"});
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->Disabled());
    ChooseMenuCommand(window_, deep->id);
    EXPECT_TRUE(WaitLog("cmd 102\n")) << TextOf(Log());
}

TEST_F(TargetWindow, ToolButtonsAreFoundByHintAndClicked) {
    const auto buttons = probe_->ToolButtons(Bar());
    // The separator counts as a button, so the drop-down button has index 2.
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_TRUE(buttons[1].IsSeparator());
    const ToolButtonInfo* first = FindToolButton(buttons, "first button");
    const ToolButtonInfo* drop = FindToolButton(buttons, "drop button");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(first->id, 201);
    EXPECT_TRUE(drop->HasArrow());
    // A rectangle's right edge is exclusive, so this means left >= right: if the first button ends
    // at 40, a left of 40 passes and 39 fails.
    EXPECT_GT(drop->rect.left, first->rect.right - 1);
    ClickToolButton(Bar(), *first);
    // Waiting here settles the first click before the second, which fixes the order of the two
    // lines expected below.
    ASSERT_TRUE(WaitLog("cmd 201\n")) << TextOf(Log());
    // A click on the button's face must log 202; one on its arrow would open the menu and log
    // nothing.
    ClickToolButtonWithMouse(Bar(), *drop);
    EXPECT_TRUE(WaitLog("cmd 201\ncmd 202\n")) << TextOf(Log());
}

TEST_F(TargetWindow, DropDownItemsAreChosenWithTheKeyboard) {
    const auto buttons = probe_->ToolButtons(Bar());
    const ToolButtonInfo* drop = FindToolButton(buttons, "drop button");
    ASSERT_NE(drop, nullptr);
    // A disabled item on the way and a submenu.
    HWND popup = OpenDropDown(Bar(), *drop);
    ASSERT_NE(popup, nullptr);
    ChooseFromPopupMenu(*probe_, popup, {"Beta", "Delta"});
    ASSERT_TRUE(WaitLog("cmd 303\n")) << TextOf(Log());
    popup = OpenDropDown(Bar(), *drop);
    ASSERT_NE(popup, nullptr);
    ChooseFromPopupMenu(*probe_, popup, {"&Alpha"});
    EXPECT_TRUE(WaitLog("cmd 303\ncmd 301\n")) << TextOf(Log());
    popup = OpenDropDown(Bar(), *drop);
    ASSERT_NE(popup, nullptr);
    EXPECT_THROW(ChooseFromPopupMenu(*probe_, popup, {"Omega"}), std::runtime_error);
    // The failed choice leaves the menu open. It has to be closed, and seen to be gone, or the
    // target would stay in its menu loop when the next test begins.
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return OpenPopupMenuOf(probe_->ThreadId()) == nullptr; }, 3000));
}

TEST_F(TargetWindow, TabsAreReadAndSwitchedWithTheMouse) {
    HWND tabs = ChildrenOf(window_, "SysTabControl32").at(0);
    const auto read = probe_->Tabs(tabs);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].caption, "Two");
    EXPECT_TRUE(read[0].selected);
    ASSERT_TRUE(SelectTab(*probe_, tabs, 1));
    EXPECT_TRUE(WaitLog("tab 1\n")) << TextOf(Log());
    // The window is shared by the suite, and this test itself expects the first tab to be selected
    // at the start, so it is put back.
    ASSERT_TRUE(SelectTab(*probe_, tabs, 0));
}

// The program reads a key the driver holds. (Under Wine a synthesised key reads up
// again once the X focus moves, so the key goes down only after notepad has settled.)
TEST_F(TargetWindow, AHeldShiftIsSeenByTheProgram) {
    const MenuEntry bar = probe_->MenuBar(window_);
    const MenuEntry* open = FindMenuItem(bar, {"File", "Open"});
    ASSERT_NE(open, nullptr);
    // As with the program and its editor, another window has the keyboard.
    Notepad pad;
    pad.Activate();
    ASSERT_TRUE(pad.WaitSettled());
    {
        // The key is held for this block only. The wait belongs inside it, because the target
        // reads Shift when it handles the command, not when the command is sent.
        HeldKey shift(VK_SHIFT, *probe_);
        ChooseMenuCommand(window_, open->id);
        ASSERT_TRUE(WaitLog("cmd 101 shift\n")) << TextOf(Log()) << " (Shift still down: " << shift.Down() << ")";
    }
    // Checked before the second command, so that a line without " shift" shows the release was
    // seen.
    EXPECT_FALSE(probe_->KeyDown(VK_SHIFT));
    ChooseMenuCommand(window_, open->id);
    EXPECT_TRUE(WaitLog("cmd 101 shift\ncmd 101\n")) << TextOf(Log());
}

TEST(Processes, AStartedProcessEndsWithItsObject) {
    HANDLE watch = nullptr;
    {
        Process p = Process::Start("\"" + OwnFolder() + "pz_driver_target.exe\"");
        ASSERT_TRUE(p.Running());
        // A second handle of our own keeps the process object waitable after its owner is gone;
        // SYNCHRONIZE is all that waiting needs.
        DuplicateHandle(GetCurrentProcess(), p.Handle(), GetCurrentProcess(), &watch, SYNCHRONIZE, FALSE, 0);
        Process moved = std::move(p);
        // Moving hands the process over, so the emptied object must neither report it as running
        // nor end it.
        EXPECT_FALSE(p.Running());
        EXPECT_TRUE(moved.Running());
    }
    ASSERT_NE(watch, nullptr);
    // A timeout of 0 does not wait: the process must already have ended when the block is left.
    EXPECT_EQ(WaitForSingleObject(watch, 0), WAIT_OBJECT_0);
    CloseHandle(watch);
}

TEST(Processes, ACopiedProgramRunsFromItsOwnFolderAndTheFolderGoes) {
    std::string folder;
    {
        ProgramCopy copy({"pz_driver_target.exe"});
        // Kept as a string because the copy no longer exists when the folder is checked.
        folder = copy.Folder();
        // A file that was not among the copied ones, so removing the folder has to cover later
        // additions as well.
        copy.WriteFile("note.txt", "x");
        Process& p = copy.Start();
        EXPECT_NE(WaitForWindowOf(p.Id(), "PzDriverTarget"), nullptr);
        EXPECT_NE(GetFileAttributesA(copy.Path("note.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_EQ(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);
}

// The boxes come up in the test's own thread; the closer answers them from its own.
TEST(Dialogs, EachBoxOfThisProcessIsLookedAtAnsweredAndKept) {
    std::vector<std::string> looked;
    DialogCloser closer(IDNO, [&](HWND box) { looked.push_back(TextOf(box)); });
    // MessageBoxA blocks this thread until the box is answered, so it returns only through the
    // closer. MB_YESNO gives the box the No button that IDNO needs.
    EXPECT_EQ(MessageBoxA(nullptr, "first", "one", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "second", "two", MB_YESNO), IDNO);
    EXPECT_EQ(closer.Take(), (std::vector<std::string>{"first", "second"}));
    // Take hands out the texts gathered since the last Take, so a second call is empty, while the
    // list from Stop still has both boxes.
    EXPECT_EQ(closer.Take(), std::vector<std::string>{});
    const std::vector<SeenDialog>& seen = closer.Stop();
    ASSERT_EQ(seen.size(), 2u);
    // The callback fills this vector on the closer's thread, so it is read only after Stop.
    EXPECT_EQ(looked, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(seen[1].title, "two");
    EXPECT_TRUE(seen[1].Has("second"));
    EXPECT_TRUE(seen[0].closed && seen[1].closed);
}

TEST(NotepadEditor, TextAndSelectionAreWrittenAndReadInCharacters) {
    Notepad pad;
    pad.SetText("ab日本語cd");
    // Positions count characters: 2 to 5 covers the three Japanese ones, where UTF-8 byte offsets
    // would be 2 and 11.
    pad.Select(2, 5);
    EXPECT_EQ(pad.Text(), "ab日本語cd");
    EXPECT_EQ(pad.Selection(), std::make_pair(2, 5));
    pad.Activate();
    // Keys reach the activated editor: End puts the caret after the seventh character.
    PressKey(VK_END);
    EXPECT_TRUE(pad.WaitFor("ab日本語cd", {7, 7}));
    pad.SetText("");
    EXPECT_TRUE(pad.WaitFor("", {0, 0}));
    // Its menus are read through the probe like any program's.
    Probe probe(pad.Window());
    EXPECT_FALSE(probe.MenuBar(pad.Window()).items.empty());
    pad.Stop();
    EXPECT_FALSE(pad.Proc().Running());
}

TEST(Templates, ExpectedInsertionRemovesThePlaceholderAndCountsCharacters) {
    struct Case {
        const char* tmpl;
        const char* text;
        int caret;
    };
    // The caret is where the first placeholder stood: "<P>" is 3 characters and %CR% becomes two,
    // giving 5. With two placeholders both vanish and the first one counts; with none the caret
    // goes to the end, as in "&lt;" with 4.
    const Case cases[] = {
        {"AB%SELSTR%CD", "ABCD", 2},
        {"<P>%CR%%SELSTR%%CR%</P>", "<P>\r\n\r\n</P>", 5},
        {"%TAB%日本%SELSTR%語", "\t日本語", 3},
        {"&lt;", "&lt;", 4},
        {"[%SELSTR%|%SELSTR%]", "[|]", 1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpl);
        const Insertion got = ExpectedInsertion(c.tmpl);
        EXPECT_EQ(got.text, c.text);
        EXPECT_EQ(got.caret, c.caret);
    }
    EXPECT_EQ(ExpectedWrap("<B>%SELSTR%</B>%CR%", "日本"), "<B>日本</B>\r\n");
    EXPECT_EQ(StripAccessKeys("太文字 <&B>"), "太文字 <B>");
    // A doubled ampersand stands for a literal one, so one of the pair stays.
    EXPECT_EQ(StripAccessKeys("A&&B"), "A&B");
}

}  // namespace
}  // namespace pzdriver
