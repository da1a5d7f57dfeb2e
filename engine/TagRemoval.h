// Tag removal's text side: the three removal modes run with the regular-
// expression component over a selection whose TAB, CR and LF stand in as
// marker texts, the reversal that finds the last tag, and what the paste step
// does with what the clipboard gave. Portable; engine/TagDelFunc carries it
// out on Win32.
#pragma once

#include <string>

namespace rx {
class TAWKStr;
}

// Pending removal: 0 the outermost tag or comment, 1 all tags, 2 the comment
// markers. Kept from one removal to the next.
extern int TagDelMode;
// Longest selection, in bytes, that is processed.
inline constexpr std::size_t TagDelMaxLength = 10000;

// Patterns set on the component.
inline constexpr const char* TagOrCommentPattern = "[<]([^<>]*)[>]|[<][!][-][-](.*)[-][-][>]";
inline constexpr const char* ReversedTagOrCommentPattern = "[>]([^><]*)[<]|[>][-][-](.*)[-][-][!][<]";
inline constexpr const char* TagPattern = "[<]([^<>]*)[>]";
// Each bracket holds a blank and the ideographic space.
inline constexpr const char* CommentMarkerPattern = "[<][!][-][-][ 　]*|[ 　]*[-][-][>]";

// The control characters the patterns never see, and their stand-ins, in the
// order they are replaced and restored.
struct ControlMarker {
    const char* Control;
    const char* Marker;
};
inline constexpr ControlMarker ControlMarkers[] = {
    {"\t", "#####TAB#####"},
    {"\r", "#####CR#####"},
    {"\n", "#####LF#####"},
};

// The characters of a Shift-JIS text in reverse order, each character's bytes
// kept in order (rx::IsLeadByte decides the pairs, as the matcher reads them).
// A lead byte without a second byte at the very end stays last, so reversing
// twice gives the text back byte for byte.
std::string ReverseText(const std::string& s);

// s with tags removed by mode, using (and leaving its pattern set on) awk.
// Mode 0 removes the first and the last tag or comment when there are at least
// two; mode 1 every tag, in two passes; mode 2 the comment markers with the
// blanks inside them. Other modes, and nothing found, give s unchanged.
std::string RemoveTags(rx::TAWKStr& awk, int mode, const std::string& s);

// The paste step, once the clipboard was given time to receive the selection.
enum class RemovalStep {
    EscapeAndBeep,   // no text on the clipboard at all
    Beep,            // the empty text: nothing was selected
    PasteUnchanged,  // too long: beep and put the selection back as it was
    PasteRemoved,    // RemoveTags of the selection pasted over it
};
RemovalStep PlanRemovalStep(bool clipboardHasText, const std::string& selText);
