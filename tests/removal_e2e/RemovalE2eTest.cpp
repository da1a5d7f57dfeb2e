// Tag removal end to end, as a user removes tags: text selected in Wine's
// notepad, one of the three removals chosen from the program's Tools menu or
// from the drop-down of its removal tool button, and notepad's text and caret
// read back. One program start serves all cases.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/driver/SessionSuite.h"

namespace {

using namespace pzdriver;

// Long texts by their length, the others shown.
std::string Brief(const std::string& sjis) {
    return sjis.size() > 200 ? "<" + std::to_string(sjis.size()) + " bytes>" : Shown(sjis);
}

// Cutting by the standard chord, wrap mode off, no splash window, the window in
// its normal state at the top left.
constexpr char kSettings[] =
    "[TPlZorveMain]\r\n"
    "WindowMax=0\r\n"
    "WindowLeft=0\r\n"
    "WindowTop=0\r\n"
    "[Option]\r\n"
    "SplashWindow=0\r\n"
    "HasamiMode=0\r\n"
    "KeyUpPaste=1\r\n"
    "HasamiSelStr=0\r\n"
    "HasamiTime=100\r\n"
    "TrayIcon=0\r\n"
    "Appbar=0\r\n";

// A removal settles within this; under load it still comes far sooner.
constexpr DWORD kRemovalMs = 5000;

// The three removals: their items in Tools > タグの削除 and in the tool button's drop-down.
struct Mode {
    const char* menuItem;
    const char* dropDownItem;
};
constexpr Mode kModes[] = {
    {"一番外側のタグ(&W)", "一番外側のタグを削除(&W)"},
    {"すべてのタグ(&A)", "すべてのタグを削除(&A)"},
    {"コメントを解除(&O)", "コメントを解除(&O)"},
};

// Notepad's text is head + selected + tail with the middle selected; after the
// removal it is head + removed + tail, the caret after removed.
struct Case {
    int mode;
    std::string head, selected, tail, removed;
};

class TagRemovalE2e : public SessionSuite<> {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(GetACP(), 932u) << "the bench must run in the Japanese locale";
        s_ = std::make_unique<EditorSession>();
        s_->Start(kSettings);
    }

    // The command id of Tools > タグの削除 > item in the live menu bar, read once the
    // program has brought its native menus up to date; 0 when it never shows.
    static UINT MenuCommand(const char* item) {
        UINT id = 0;
        WaitUntil(
            [&] {
                const MenuEntry bar = s_->probe->MenuBar(s_->main);
                const MenuEntry* found = FindMenuItem(bar, {"ツール(&L)", "タグの削除(&D)", item});
                id = found && !found->Disabled() ? found->id : 0;
                return id != 0;
            },
            10000, 50);
        return id;
    }

    // Chooses the mode from the removal tool button's drop-down on the tools page.
    static void ChooseFromToolButton(int mode) {
        HWND tabs = Tabs();
        ASSERT_NE(tabs, nullptr);
        ASSERT_TRUE(SelectTab(*s_->probe, tabs, 8)) << "the tools page did not show";
        HWND bar = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (bar = ShownToolBar()) != nullptr; }, 3000)) << "no tool bar shows";
        const auto buttons = s_->probe->ToolButtons(bar);
        const ToolButtonInfo* button = FindToolButton(buttons, "タグの削除");
        ASSERT_NE(button, nullptr) << "no removal button on the tools page";
        HWND popup = OpenDropDown(bar, *button);
        ASSERT_NE(popup, nullptr) << "the button opened no menu";
        try {
            ChooseFromPopupMenu(*s_->probe, popup, {kModes[mode].dropDownItem});
        } catch (const std::exception& e) {
            PressKey(VK_ESCAPE, 3);
            FAIL() << e.what();
        }
    }

    static void Select(const Case& c) {
        Pad().SetText(c.head + c.selected + c.tail);
        const int from = CharCount(c.head);
        Pad().Select(from, from + CharCount(c.selected));
        Pad().Activate();
    }

    // Runs `choose` on the case's selection and checks notepad afterwards.
    static void ExpectRemoval(const Case& c, const std::function<void()>& choose) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " on \"" + Brief(c.selected) + "\"");
        Select(c);
        choose();
        const std::string want = c.head + c.removed + c.tail;
        const int caret = CharCount(c.head + c.removed);
        // The windows that came to the front meanwhile, for the failure message.
        std::string fronts;
        HWND last = nullptr;
        const bool done = WaitUntil([&] {
            if (HWND f = GetForegroundWindow(); f != last) fronts += (fronts.empty() ? "" : ", ") + ClassOf(last = f);
            return Pad().Text() == want && Pad().Selection() == std::make_pair(caret, caret);
        }, kRemovalMs);
        if (done) return;
        Pad().WaitQuiet();
        const auto sel = Pad().Selection();
        ADD_FAILURE() << "got \"" << Brief(Pad().Text()) << "\" with the selection " << sel.first << "-" << sel.second
                      << "; expected \"" << Brief(want) << "\" with the caret at " << caret << " (in front: " << fronts
                      << "; clipboard: \"" << Brief(ClipboardText()) << "\")";
    }
};

// Text around the selection, two-byte characters with backslash and bracket
// second bytes ("ソ", "ー", "ゾ", "表"), and the selection over several lines.
const Case kCases[] = {
    {0, "先頭\r\n", "<P><B>表ソ</B></P>", "\r\n末尾", "<B>表ソ</B>"},
    {1, "前", "<A HREF=\"ゾー.html\">リンク</A>と<B>表</B>", "後", "リンクと表"},
    {2, "x", "<!--　メモ ソ -->", "y", "メモ ソ"},
    {0, "", "<UL>\r\n\t<LI>一\r\n\t<LI>二\r\n</UL>", "\r\n次", "\r\n\t<LI>一\r\n\t<LI>二\r\n"},
    {1, "a", "<TD\r\nALIGN=\"right\">表</TD>", "b", "表"},
};

TEST_F(TagRemovalE2e, EachRemovalFromTheToolsMenuChangesOnlyTheSelection) {
    for (const Case& c : kCases) {
        const UINT id = MenuCommand(kModes[c.mode].menuItem);
        ASSERT_NE(id, 0u) << "no item " << Brief(kModes[c.mode].menuItem) << " under Tools > タグの削除";
        ExpectRemoval(c, [&] { ChooseMenuCommand(s_->main, id); });
    }
}

TEST_F(TagRemovalE2e, EachRemovalFromTheToolButtonsDropDownChangesOnlyTheSelection) {
    for (const Case& c : kCases) ExpectRemoval(c, [&] { ChooseFromToolButton(c.mode); });
}

TEST_F(TagRemovalE2e, SelectionsUpToTenThousandBytesAreProcessedLongerOnesPastedBack) {
    const UINT allTags = MenuCommand(kModes[1].menuItem);
    ASSERT_NE(allTags, 0u);
    auto choose = [&] { ChooseMenuCommand(s_->main, allTags); };
    // Exactly 10000 bytes: processed.
    const std::string inner(10000 - 7, 'x');
    ExpectRemoval({1, "a", "<B>" + inner + "</B>", "b", inner}, choose);
    // 10001 bytes, two-byte characters among them: put back as it was, the caret after it.
    std::string longer = "<B>";
    while (longer.size() < 10001 - 4) longer += longer.size() % 5 ? "x" : "表";
    longer += "</B>";
    ASSERT_EQ(longer.size(), 10001u);
    ExpectRemoval({1, "a", longer, "b", longer}, choose);
}

// Last, so that no later case can meet this one's timers.
TEST_F(TagRemovalE2e, WithNothingSelectedNothingChanges) {
    const UINT outermost = MenuCommand(kModes[0].menuItem);
    ASSERT_NE(outermost, 0u);
    const Case c{0, "<P><B>", "", "x</B></P>", ""};
    Select(c);
    const DWORD before = GetClipboardSequenceNumber();
    ChooseMenuCommand(s_->main, outermost);
    // The removal started: it emptied the clipboard to take the selection.
    ASSERT_TRUE(WaitUntil([&] { return GetClipboardSequenceNumber() != before; }, kRemovalMs))
        << "the command did not start a removal";
    // What would be pasted comes at most HasamiTime after the clipboard is free.
    Pad().WaitQuiet(1000, kRemovalMs);
    EXPECT_EQ(Brief(Pad().Text()), Brief(c.head + c.tail));
    EXPECT_EQ(Pad().Selection(), std::make_pair(CharCount(c.head), CharCount(c.head)));
    EXPECT_EQ(ClipboardText(), "");
}

}  // namespace
