#include "engine/HtmlText.h"

namespace {

constexpr auto npos = std::string::npos;

// Bytes of the character that starts at i; a lead byte at the very end is alone.
std::size_t CharLen(const std::string& s, std::size_t i, LeadBytePredicate isLead) {
    return (isLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

}  // namespace

std::string::size_type FindAtBoundary(const std::string& s, const std::string& find, std::string::size_type from,
                                      LeadBytePredicate isLead) {
    if (find.empty()) return npos;
    for (std::size_t i = from; i + find.size() <= s.size(); i += CharLen(s, i, isLead)) {
        if (s.compare(i, find.size(), find) != 0) continue;
        // The match must not end inside a two-byte character of s either.
        std::size_t end = i;
        while (end < i + find.size()) end += CharLen(s, end, isLead);
        if (end == i + find.size()) return i;
    }
    return npos;
}

std::string ReplaceAll(const std::string& find, const std::string& repl, const std::string& s) {
    if (find.empty()) return s;
    std::string out;
    std::size_t from = 0;
    for (auto at = FindAtBoundary(s, find, 0); at != npos; at = FindAtBoundary(s, find, from)) {
        out.append(s, from, at - from).append(repl);
        from = at + find.size();
    }
    return out.append(s, from, npos);
}

std::string ReplaceAllKeepSelStr(const std::string& find, const std::string& repl, const std::string& s) {
    const std::string repl2 = ReplaceAll(SelStrPlaceholder, SelStrMarker, repl);
    return ReplaceAll(SelStrMarker, SelStrPlaceholder, ReplaceAll(find, repl2, s));
}

std::string ExpandCrTab(const std::string& s) {
    return ReplaceAllKeepSelStr(TabPlaceholder, "\t", ReplaceAllKeepSelStr(CrPlaceholder, "\r\n", s));
}

int SjisCharCount(const std::string& s, LeadBytePredicate isLead) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); i += CharLen(s, i, isLead)) ++n;
    return n;
}

int GetCursorBackCount(const std::string& tagTemplate) {
    const std::string steps = ReplaceAll(CrPlaceholder, " ", ReplaceAll(TabPlaceholder, " ", tagTemplate));
    const auto at = FindAtBoundary(steps, SelStrPlaceholder);
    if (at == npos) return 0;
    const std::string after = steps.substr(at + std::char_traits<char>::length(SelStrPlaceholder));
    return SjisCharCount(ReplaceAllKeepSelStr(SelStrPlaceholder, "", after));
}

PreparedTemplate PrepareTemplate(const std::string& raw, bool lowerCase) {
    PreparedTemplate p;
    p.CursorBackCount = GetCursorBackCount(raw);
    std::string text = ExpandCrTab(raw);
    if (lowerCase) text = AsciiLowerCase(text);
    p.TagTemplate = ReplaceAllKeepSelStr("%selstr%", SelStrPlaceholder, text);
    p.TagText = std::move(text);
    return p;
}

std::string PlainText(const std::string& tagTemplate) {
    return ReplaceAllKeepSelStr(SelStrPlaceholder, "", tagTemplate);
}

std::optional<std::string> OpeningPart(const std::string& tagTemplate) {
    const auto at = FindAtBoundary(tagTemplate, SelStrPlaceholder);
    if (at == npos) return std::nullopt;
    return tagTemplate.substr(0, at);
}

std::optional<std::string> ClosingPart(const std::string& tagTemplate) {
    const auto at = FindAtBoundary(tagTemplate, SelStrPlaceholder);
    if (at == npos) return std::nullopt;
    return tagTemplate.substr(at + std::char_traits<char>::length(SelStrPlaceholder));
}

std::string WrappedText(const std::string& tagTemplate, const std::string& selText) {
    return ReplaceAllKeepSelStr(SelStrPlaceholder, selText, tagTemplate);
}
