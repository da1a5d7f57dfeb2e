// Key chords as the 16-bit shortcut value and as text ("Ctrl+Alt+H"), the form
// the settings file stores hot keys in. Portable: virtual-key codes are numbers.
#pragma once

#include <cstdint>
#include <string>

using TShortCut = uint16_t;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scKeyMask = 0x1FFF;

constexpr TShortCut ShortCut(unsigned key, TShortCut modifiers) {
    return static_cast<TShortCut>((key & scKeyMask) | modifiers);
}

// "Shift+", "Ctrl+", "Alt+" in this order before the key's name; "" for 0 and
// for a key without a name in the table.
std::string ShortCutToText(TShortCut shortCut);
// Modifier names in any order and letter case, then exactly one key name
// (letter case ignored); anything else gives 0.
TShortCut TextToShortCut(const std::string& text);
