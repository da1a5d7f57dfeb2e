#include "engine/DeliveryRules.h"

#include <algorithm>
#include <array>

namespace {

// The last three are the program's own main window, application window and
// options dialog.
constexpr std::array<const char*, 9> ExcludedClasses = {
    "Shell_TrayWnd", "ToolbarWindow32", "BaseBar",        "HOM Hit Class", "MOM Class",
    "TPlZorveMain",  "TApplication",    "TPlzOptionForm", "Progman",
};

constexpr unsigned char VkX = 'X', VkC = 'C', VkV = 'V';

const std::vector<KeyChord> Cut = {
    {"Ctrl+X", {VkControl}, VkX},
    {"Ctrl+Del", {VkControl}, VkDelete},
    {"Shift+Del", {VkShift}, VkDelete},
    {"F7", {}, VkF7},
    {"F8", {}, VkF8},
    {"Shift+Ctrl+Del", {VkShift, VkControl}, VkDelete},
};
const std::vector<KeyChord> Copy = {
    {"Ctrl+C", {VkControl}, VkC},
    {"Ctrl+Ins", {VkControl}, VkInsert},
    {"F8", {}, VkF8},
    {"Shift+F8", {VkShift}, VkF8},
    {"Shift+Alt+Del", {VkShift, VkMenu}, VkDelete},
};
const std::vector<KeyChord> Paste = {
    {"Ctrl+V", {VkControl}, VkV},
    {"Shift+Ins", {VkShift}, VkInsert},
    {"F9", {}, VkF9},
    {"Shift+F9", {VkShift}, VkF9},
    {"Shift+Alt+Ins", {VkShift, VkMenu}, VkInsert},
};

}  // namespace

std::span<const char* const> ExcludedWindowClasses() { return ExcludedClasses; }

bool IsExcludedWindowClass(const std::string& className) {
    return std::any_of(ExcludedClasses.begin(), ExcludedClasses.end(),
                       [&](const char* c) { return className == c; });
}

bool QualifiesAsTarget(const WindowFacts& w, const TStringList& throughWindows) {
    if (!w.Visible || !w.Enabled || w.OwnProcess) return false;
    if (IsExcludedWindowClass(w.ClassName)) return false;
    if (w.Iconic) return false;
    return throughWindows.IndexOf(w.ClassName) < 0;
}

std::span<const KeyChord> CutChords() { return Cut; }
std::span<const KeyChord> CopyChords() { return Copy; }
std::span<const KeyChord> PasteChords() { return Paste; }

const KeyChord* ChordAt(std::span<const KeyChord> table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return nullptr;
    return &table[index];
}

std::vector<KeyEvent> ChordEvents(const KeyChord& chord) {
    const bool letter = chord.Key == VkX || chord.Key == VkC || chord.Key == VkV;
    std::vector<KeyEvent> events;
    for (unsigned char m : chord.Modifiers) events.push_back({m, false, false});
    events.push_back({chord.Key, false, letter});
    events.push_back({chord.Key, true, letter});
    for (auto m = chord.Modifiers.rbegin(); m != chord.Modifiers.rend(); ++m) events.push_back({*m, true, false});
    return events;
}

InsertionPath ChooseInsertionPath(bool ctrl, bool shift, bool hasamiMode) {
    if (ctrl && shift) return InsertionPath::ClosingPart;
    if (ctrl) return InsertionPath::OpeningPart;
    if (hasamiMode || shift) return InsertionPath::WrapPaste;
    return InsertionPath::NormalPaste;
}

SelectionSend SelectionSendFor(int hasamiSelStr) {
    switch (hasamiSelStr) {
        case 0: return SelectionSend::Cut;
        case 1: return SelectionSend::Copy;
        default: return SelectionSend::Nothing;
    }
}

WrapStartPlan PlanWrapStart(bool pasteHasamiOff, bool templateHasPlaceholder, bool noSelStrTagPaste,
                            int hasamiSelStr) {
    WrapStartPlan plan;
    plan.SwitchHasamiModeOff = pasteHasamiOff;
    plan.TakeSelection = templateHasPlaceholder;
    plan.Send = templateHasPlaceholder ? SelectionSendFor(hasamiSelStr) : SelectionSend::Nothing;
    plan.Fallback = NoSelectionFallback(noSelStrTagPaste);
    return plan;
}

PasteStep PlanPasteStep(bool clipboardHasText, const std::string& selText, bool noSelStrTagPaste) {
    if (!clipboardHasText) return PasteStep::EscapeAndBeep;
    if (selText.empty())
        return NoSelectionFallback(noSelStrTagPaste) == NoSelection::PasteTag ? PasteStep::PasteTagWithoutSelection
                                                                               : PasteStep::Beep;
    return PasteStep::PasteWrapped;
}

unsigned PasteTimerInterval(int hasamiTime) {
    return static_cast<unsigned>(std::clamp(hasamiTime, MinHasamiTime, MaxHasamiTime));
}
