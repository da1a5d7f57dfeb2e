// Delivery decisions that need no window: excluded classes, chord tables and
// the choice of paste by modifiers, wrap mode and clipboard.
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "engine/DeliveryRules.h"

namespace {

// The size check is fatal because the loop below indexes the engine's table by the length of want;
// a shorter table would be read past its end. Comparing by position also fixes the order of the
// names.
TEST(TargetSearch, BuiltInClassesAreExactAndCaseSensitive) {
    const std::vector<std::string> want = {"Shell_TrayWnd", "ToolbarWindow32", "BaseBar",
                                           "HOM Hit Class", "MOM Class",       "TPlZorveMain",
                                           "TApplication",  "TPlzOptionForm",  "Progman"};
    ASSERT_EQ(ExcludedWindowClasses().size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(ExcludedWindowClasses()[i], want[i]);
        EXPECT_TRUE(IsExcludedWindowClass(want[i]));
    }
    // Near misses, one for each looser way of matching: ignoring case, trimming a trailing space,
    // accepting a name that merely starts with an excluded one. The empty name has to be refused
    // as well.
    for (const char* other : {"progman", "PROGMAN", "Progman ", "TPlZorveMain2", "Notepad", ""})
        EXPECT_FALSE(IsExcludedWindowClass(other)) << other;
}

TEST(TargetSearch, WhichWindowsQualify) {
    TStringList through;
    through.Add("Hidemaru32Class");
    through.Add("");  // a missing ClassName key
    struct Row {
        WindowFacts w;
        bool want;
    };
    // The optional fifth value marks a window of the program itself. The same tooltip class is
    // refused with it and accepted without it, so the class name alone does not decide that case.
    const Row rows[] = {
        {{true, true, false, "Notepad"}, true},
        {{false, true, false, "Notepad"}, false},
        {{true, false, false, "Notepad"}, false},
        {{true, true, true, "Notepad"}, false},
        {{true, true, false, "Progman"}, false},
        {{true, true, false, "Hidemaru32Class"}, false},
        {{true, true, false, "hidemaru32class"}, true},  // the list is case-sensitive
        {{true, true, false, "#32770"}, true},
        // The program's own tooltip or message box is never the editor.
        {{true, true, false, "tooltips_class32", true}, false},
        {{true, true, false, "#32770", true}, false},
        {{true, true, false, "tooltips_class32"}, true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(QualifiesAsTarget(r.w, through), r.want)
            << r.w.ClassName << r.w.Visible << r.w.Enabled << r.w.Iconic;
}

// Every name is closed by a semicolon, so one string comparison covers the number of chords, their
// names and their order.
std::string Names(std::span<const KeyChord> table) {
    std::string s;
    for (const auto& c : table) s += std::string(c.Name) + ";";
    return s;
}

TEST(Chords, TablesInTheKeySettingDialogsOrder) {
    EXPECT_EQ(Names(CutChords()), "Ctrl+X;Ctrl+Del;Shift+Del;F7;F8;Shift+Ctrl+Del;");
    EXPECT_EQ(Names(CopyChords()), "Ctrl+C;Ctrl+Ins;F8;Shift+F8;Shift+Alt+Del;");
    EXPECT_EQ(Names(PasteChords()), "Ctrl+V;Shift+Ins;F9;Shift+F9;Shift+Alt+Ins;");
}

// The cut table has six chords and the other two have five. Index 5 is therefore the last cut
// chord but already outside the copy and paste tables, and a negative index must give a null
// pointer too, not wrap round.
TEST(Chords, IndexOutsideTheTableSendsNothing) {
    EXPECT_EQ(ChordAt(CutChords(), 5)->Name, std::string("Shift+Ctrl+Del"));
    EXPECT_EQ(ChordAt(CopyChords(), 0)->Name, std::string("Ctrl+C"));
    for (int i : {-1, -100, 6, 1000}) EXPECT_EQ(ChordAt(CutChords(), i), nullptr) << i;
    for (int i : {-1, 5, 6}) {
        EXPECT_EQ(ChordAt(CopyChords(), i), nullptr) << i;
        EXPECT_EQ(ChordAt(PasteChords(), i), nullptr) << i;
    }
}

// d/u = down/up, a 0 after the key = scan code 0.
std::string Events(const KeyChord& c) {
    // Ctrl+X, for example, becomes "d11 d58/0 u58/0 u11 ": Ctrl down, X down and up with scan code
    // 0, Ctrl up. The trailing blank belongs to the result, so the expected strings end with one.
    std::string s;
    for (const KeyEvent& e : ChordEvents(c)) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%c%02X%s ", e.Up ? 'u' : 'd', e.Vk, e.ScanZero ? "/0" : "");
        s += buf;
    }
    return s;
}

TEST(Chords, ModifiersInOrderKeyThenModifiersReversed) {
    struct Row {
        std::span<const KeyChord> table;
        int index;
        const char* want;
    };
    // In these rows the letter keys carry scan code 0 while modifiers, Ins, Del and function keys
    // do not. Cut chord 5 shows the nesting: Shift down, Ctrl down, Del down and up, then Ctrl up
    // before Shift up.
    const Row rows[] = {
        {CutChords(), 0, "d11 d58/0 u58/0 u11 "},
        {CopyChords(), 0, "d11 d43/0 u43/0 u11 "},
        {PasteChords(), 0, "d11 d56/0 u56/0 u11 "},
        {CutChords(), 1, "d11 d2E u2E u11 "},
        {CutChords(), 2, "d10 d2E u2E u10 "},
        {CutChords(), 3, "d76 u76 "},
        {CutChords(), 5, "d10 d11 d2E u2E u11 u10 "},
        {CopyChords(), 1, "d11 d2D u2D u11 "},
        {CopyChords(), 3, "d10 d77 u77 u10 "},
        {CopyChords(), 4, "d10 d12 d2E u2E u12 u10 "},
        {PasteChords(), 1, "d10 d2D u2D u10 "},
        {PasteChords(), 2, "d78 u78 "},
        {PasteChords(), 4, "d10 d12 d2D u2D u12 u10 "},
    };
    for (const auto& r : rows) {
        // ChordAt gives null for an index outside its table, so a new row must use a valid index
        // or this dereference fails.
        const KeyChord& c = *ChordAt(r.table, r.index);
        EXPECT_EQ(Events(c), r.want) << c.Name;
    }
}

TEST(Insertion, ModifierMatrix) {
    struct Row {
        bool ctrl, shift, hasami;
        InsertionPath want;
    };
    using P = InsertionPath;
    // All eight combinations. Ctrl decides first, and Shift then picks the closing part over the
    // opening one. Without Ctrl, either Shift or wrap mode is enough for the wrap paste, and both
    // together do not cancel out.
    const Row rows[] = {
        {false, false, false, P::NormalPaste}, {false, false, true, P::WrapPaste},
        {false, true, false, P::WrapPaste},    {false, true, true, P::WrapPaste},
        {true, false, false, P::OpeningPart},  {true, false, true, P::OpeningPart},  // wrap mode does not matter
        {true, true, false, P::ClosingPart},   {true, true, true, P::ClosingPart},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ChooseInsertionPath(r.ctrl, r.shift, r.hasami), r.want) << r.ctrl << r.shift << r.hasami;
}

TEST(Insertion, WrapStart) {
    EXPECT_EQ(SelectionSendFor(0), SelectionSend::Cut);
    EXPECT_EQ(SelectionSendFor(1), SelectionSend::Copy);
    for (int v : {2, -1, 100}) EXPECT_EQ(SelectionSendFor(v), SelectionSend::Nothing) << v;

    // Wrap mode goes off with PasteHasamiOff also when the wrap cannot start.
    for (bool placeholder : {false, true}) {
        EXPECT_TRUE(PlanWrapStart(true, placeholder, false, 0).SwitchHasamiModeOff);
        EXPECT_FALSE(PlanWrapStart(false, placeholder, false, 0).SwitchHasamiModeOff);
    }
    // Without a placeholder nothing is sent, although the last argument 0 would otherwise mean a
    // cut. The third argument then chooses between pasting the bare tag and a beep.
    const WrapStartPlan none = PlanWrapStart(false, false, true, 0);
    EXPECT_FALSE(none.TakeSelection);
    EXPECT_EQ(none.Send, SelectionSend::Nothing);
    EXPECT_EQ(none.Fallback, NoSelection::PasteTag);
    EXPECT_EQ(PlanWrapStart(false, false, false, 0).Fallback, NoSelection::Beep);

    const WrapStartPlan copy = PlanWrapStart(false, true, false, 1);
    EXPECT_TRUE(copy.TakeSelection);
    EXPECT_EQ(copy.Send, SelectionSend::Copy);
    // HasamiSelStr 2 still waits for the clipboard, which then holds the empty text.
    const WrapStartPlan nothing = PlanWrapStart(false, true, false, 2);
    EXPECT_TRUE(nothing.TakeSelection);
    EXPECT_EQ(nothing.Send, SelectionSend::Nothing);
}

TEST(Insertion, PasteStep) {
    struct Row {
        bool hasText;
        const char* sel;
        bool noSelStrTagPaste;
        PasteStep want;
    };
    using S = PasteStep;
    // Missing text outranks everything else. With text present, just the empty string counts as no
    // selection: a single blank is wrapped untrimmed, and a selection that reads like the
    // placeholder is ordinary text.
    const Row rows[] = {
        {false, "", false, S::EscapeAndBeep},
        {false, "", true, S::EscapeAndBeep},  // no fallback paste without any text
        {true, "", false, S::Beep},
        {true, "", true, S::PasteTagWithoutSelection},
        {true, "xyz", false, S::PasteWrapped},
        {true, "%SELSTR%", true, S::PasteWrapped},
        {true, " ", false, S::PasteWrapped},
    };
    for (const auto& r : rows)
        EXPECT_EQ(PlanPasteStep(r.hasText, r.sel, r.noSelStrTagPaste), r.want)
            << r.hasText << "'" << r.sel << "'" << r.noSelStrTagPaste;
}

}  // namespace

TEST(Insertion, PasteTimerIntervalStaysInTheDialogsRange) {
    // The result is limited to 1 to 10000. Negative input shows that the limit must apply to the
    // signed value: -5 converted to unsigned first would be huge and end up as 10000 instead of 1.
    const std::pair<int, unsigned> rows[] = {{100, 100}, {1, 1},         {10000, 10000}, {0, 1},
                                             {-5, 1},    {10001, 10000}, {INT_MIN, 1},   {INT_MAX, 10000}};
    for (auto [in, want] : rows) EXPECT_EQ(PasteTimerInterval(in), want) << in;
}
