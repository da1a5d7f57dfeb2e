#include "ShortCut.h"

#include "SysUtils.h"

namespace {

struct KeyName {
    unsigned key;
    const char* name;
};

// The one table of key names. Letters and digits are added by code; the OEM
// keys are named by their glyph on the Japanese 106/109 keyboard.
constexpr KeyName kKeyNames[] = {
    {0x08, "BkSp"},       {0x09, "Tab"},   {0x0D, "Enter"}, {0x13, "Pause"}, {0x1B, "Esc"},   {0x1C, "変換"},
    {0x1D, "無変換"},     {0x20, "Space"}, {0x21, "PgUp"},  {0x22, "PgDn"},  {0x23, "End"},   {0x24, "Home"},
    {0x25, "Left"},       {0x26, "Up"},    {0x27, "Right"}, {0x28, "Down"},  {0x2C, "PrtSc"}, {0x2D, "Ins"},
    {0x2E, "Del"},        {0x5D, "Apps"},  {0x60, "Num 0"}, {0x61, "Num 1"}, {0x62, "Num 2"}, {0x63, "Num 3"},
    {0x64, "Num 4"},      {0x65, "Num 5"}, {0x66, "Num 6"}, {0x67, "Num 7"}, {0x68, "Num 8"}, {0x69, "Num 9"},
    {0x6A, "Num *"},      {0x6B, "Num +"}, {0x6D, "Num -"}, {0x6E, "Num ."}, {0x6F, "Num /"}, {0x90, "NumLock"},
    {0x91, "ScrollLock"}, {0xBA, ":"},     {0xBB, ";"},     {0xBC, ","},     {0xBD, "-"},     {0xBE, "."},
    {0xBF, "/"},          {0xC0, "@"},     {0xDB, "["},     {0xDC, "\\"},    {0xDD, "]"},     {0xDE, "^"},
    {0xE2, "_"},
};

constexpr const char* kFunctionKeyNames[] = {"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                                             "F9",  "F10", "F11", "F12", "F13", "F14", "F15", "F16",
                                             "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};

std::string KeyToName(unsigned key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
    if (key >= 0x70 && key <= 0x87) return kFunctionKeyNames[key - 0x70];
    for (const auto& k : kKeyNames)
        if (k.key == key) return k.name;
    return std::string();
}

unsigned NameToKey(const std::string& name) {
    if (name.empty()) return 0;
    for (unsigned key = 1; key <= 0xFE; ++key) {
        std::string n = KeyToName(key);
        if (!n.empty() && SameTextAscii(n, name)) return key;
    }
    return 0;
}

struct Modifier {
    TShortCut bit;
    const char* text;
};
constexpr Modifier kModifiers[] = {{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

}  // namespace

std::string ShortCutToText(TShortCut shortCut) {
    std::string name = KeyToName(shortCut & 0xFF);
    if (name.empty() || (shortCut & 0x1F00)) return std::string();
    std::string text;
    for (const auto& m : kModifiers)
        if (shortCut & m.bit) text += m.text;
    return text + name;
}

TShortCut TextToShortCut(const std::string& text) {
    TShortCut modifiers = 0;
    std::string rest = text;
    for (bool found = true; found;) {
        found = false;
        for (const auto& m : kModifiers) {
            std::string prefix = m.text;
            if (rest.size() > prefix.size() && SameTextAscii(rest.substr(0, prefix.size()), prefix)) {
                modifiers |= m.bit;
                rest.erase(0, prefix.size());
                found = true;
            }
        }
    }
    unsigned key = NameToKey(rest);
    return key ? ShortCut(key, modifiers) : 0;
}
