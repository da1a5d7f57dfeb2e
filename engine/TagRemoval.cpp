#include "engine/TagRemoval.h"

#include <vector>

#include "SjisChar.h"
#include "TAWKStr.h"
#include "engine/HtmlText.h"

int TagDelMode = 0;

namespace {

std::string HideControls(std::string t) {
    for (const ControlMarker& m : ControlMarkers) t = ReplaceAllKeepSelStr(m.Control, m.Marker, t);
    return t;
}

std::string RestoreControls(std::string t) {
    for (const ControlMarker& m : ControlMarkers) t = ReplaceAllKeepSelStr(m.Marker, m.Control, t);
    return t;
}

// The first and the last tag or comment; false when there are fewer than two.
bool RemoveOutermost(rx::TAWKStr& awk, std::string& t) {
    awk.SetRegExp(TagOrCommentPattern);
    std::string counted = t;
    if (awk.GSub("", counted) <= 1) return false;
    // Backwards, the first match is the last tag of t.
    awk.SetRegExp(ReversedTagOrCommentPattern);
    std::string r = ReverseText(t);
    awk.Sub("", r);
    awk.SetRegExp(TagOrCommentPattern);
    t = ReverseText(r);
    awk.Sub("", t);
    return true;
}

}  // namespace

std::string ReverseText(const std::string& s) {
    // Character starts, found from the front: only from there is a second byte known as one.
    std::vector<std::size_t> starts;
    std::size_t body = s.size();
    for (std::size_t i = 0; i < s.size();) {
        const bool lead = rx::IsLeadByte(static_cast<unsigned char>(s[i]));
        if (lead && i + 1 == s.size()) {
            body = i;  // in front it would pair with the byte after it
            break;
        }
        starts.push_back(i);
        i += lead ? 2 : 1;
    }
    std::string out;
    out.reserve(s.size());
    std::size_t end = body;
    for (std::size_t k = starts.size(); k-- > 0;) {
        out.append(s, starts[k], end - starts[k]);
        end = starts[k];
    }
    return out.append(s, body, std::string::npos);
}

std::string RemoveTags(rx::TAWKStr& awk, int mode, const std::string& s) {
    std::string t = HideControls(s);
    switch (mode) {
    case 0:
        // Fewer than two: the selection itself, marker texts in it included.
        if (!RemoveOutermost(awk, t)) return s;
        break;
    case 1:
        awk.SetRegExp(TagPattern);
        // The second pass takes the tags the first one made whole, as in "<<B>>".
        awk.GSub("", t);
        awk.GSub("", t);
        break;
    case 2:
        awk.SetRegExp(CommentMarkerPattern);
        awk.GSub("", t);
        break;
    default:
        break;
    }
    return RestoreControls(t);
}

RemovalStep PlanRemovalStep(bool clipboardHasText, const std::string& selText) {
    if (!clipboardHasText) return RemovalStep::EscapeAndBeep;
    if (selText.empty()) return RemovalStep::Beep;
    if (selText.size() > TagDelMaxLength) return RemovalStep::PasteUnchanged;
    return RemovalStep::PasteRemoved;
}
