/*
 * Checks the conversion between shortcut values and their texts in both directions, where a key
 * without a name gives an empty text and an unreadable text gives 0.
 */
#include "classlib/ShortCut.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortCut, TextsInTheFixedModifierOrder) {
    struct Case {
        TShortCut value;
        const char* text;
    };
    const Case cases[] = {
        {ShortCut('H', scCtrl | scAlt), "Ctrl+Alt+H"},
        {ShortCut('1', scShift | scCtrl | scAlt), "Shift+Ctrl+Alt+1"},
        {ShortCut(0x70, 0), "F1"},
        {ShortCut(0x87, scShift), "Shift+F24"},
        {ShortCut(0x20, scCtrl), "Ctrl+Space"},
        {ShortCut(0x6B, scAlt), "Alt+Num +"},
        {ShortCut(0xBB, scCtrl), "Ctrl+;"},
        {ShortCut(0x1C, scAlt), "Alt+変換"},
        {0, ""},
        {ShortCut(0x07, scCtrl), ""},  // no name for this key
    };
    for (const auto& c : cases) EXPECT_EQ(ShortCutToText(c.value), c.text) << std::hex << c.value;
}

TEST(ShortCut, EveryNamedKeyRoundTrips) {
    int named = 0;
    for (unsigned key = 1; key <= 0xFE; ++key) {
        for (TShortCut mods : {TShortCut(0), scShift, TShortCut(scCtrl | scAlt), TShortCut(scShift | scCtrl | scAlt)}) {
            TShortCut sc = ShortCut(key, mods);
            std::string text = ShortCutToText(sc);
            // An empty text parses to 0, not back to sc, so unnamed keys are left out of the round
            // trip.
            if (text.empty()) continue;
            ++named;
            EXPECT_EQ(TextToShortCut(text), sc) << text;
        }
    }
    // A key counts at most once per modifier set, so more than 360 texts prove over 90 named keys
    // and not a loop that skipped them.
    EXPECT_GT(named, 4 * 90);
}

TEST(ShortCut, TextParsing) {
    EXPECT_EQ(TextToShortCut("ctrl+alt+h"), ShortCut('H', scCtrl | scAlt));
    // Modifiers are read in either order, though the text produced has one fixed order.
    EXPECT_EQ(TextToShortCut("Alt+Ctrl+H"), ShortCut('H', scCtrl | scAlt));
    EXPECT_EQ(TextToShortCut("Num +"), ShortCut(0x6B, 0));
    for (const char* bad : {"", "Ctrl+", "Ctrl+Alt", "Ctrl+HH", "Ctrl+ H", "Win+H", "Ctrl++", "Ctrl-H", "H+Ctrl"})
        EXPECT_EQ(TextToShortCut(bad), 0) << bad;
}

}  // namespace
