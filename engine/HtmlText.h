// Tag-template text: placeholders, replace-all, caret-back count and template
// preparation. Pure Shift-JIS text logic, no Windows header.
#pragma once

#include <optional>
#include <string>

#include "classlib/SysUtils.h"

// Placeholders, recognised only in exactly this form.
inline constexpr const char* SelStrPlaceholder = "%SELSTR%";
inline constexpr const char* CrPlaceholder = "%CR%";
inline constexpr const char* TabPlaceholder = "%TAB%";
// Stands in for "%SELSTR%" of an inserted text while ReplaceAllKeepSelStr runs.
inline constexpr const char* SelStrMarker = "%PELLAMZORVE_TMP_SELSTR%";

// First occurrence of find in s at or after from (a character boundary) that
// begins and ends on a character boundary of s; npos when there is none or find
// is empty. A "\\" never matches the second byte of "ソ".
std::string::size_type FindAtBoundary(const std::string& s, const std::string& find,
                                      std::string::size_type from = 0,
                                      LeadBytePredicate isLead = IsSjisLeadByte);

// Every occurrence of find replaced by repl in one left-to-right pass; text
// brought in by repl is never searched again. An empty find leaves s unchanged.
std::string ReplaceAll(const std::string& find, const std::string& repl, const std::string& s);
// The same, but a "%SELSTR%" inside repl stays literal text.
std::string ReplaceAllKeepSelStr(const std::string& find, const std::string& repl, const std::string& s);
// "%CR%" to CR LF, then "%TAB%" to TAB.
std::string ExpandCrTab(const std::string& s);

// Characters the user sees: a two-byte character counts one.
int SjisCharCount(const std::string& s, LeadBytePredicate isLead = IsSjisLeadByte);
// Left presses that bring the caret from the end of the pasted text back to the
// first "%SELSTR%" of the raw template ("%CR%" and "%TAB%" count one each).
int GetCursorBackCount(const std::string& tagTemplate);

// Whether a template is lower-cased before it is pasted.
constexpr bool LowerCaseTemplate(bool userTag, bool insTextLower, bool userTagNoLower) {
    return insTextLower && !(userTag && userTagNoLower);
}

struct PreparedTemplate {
    int CursorBackCount = 0;
    std::string TagText;      // expanded (and lower-cased) template
    std::string TagTemplate;  // the same with "%selstr%" back to "%SELSTR%"
};
// Preparation of a raw template: caret-back count, "%CR%"/"%TAB%" expansion,
// lower-casing of single-byte letters only when lowerCase is set.
PreparedTemplate PrepareTemplate(const std::string& raw, bool lowerCase);

// Texts made from a prepared template.
std::string PlainText(const std::string& tagTemplate);  // every "%SELSTR%" removed
// Before / after the first "%SELSTR%"; nullopt when the template has none.
std::optional<std::string> OpeningPart(const std::string& tagTemplate);
std::optional<std::string> ClosingPart(const std::string& tagTemplate);
// The selection at every placeholder; a "%SELSTR%" inside it stays literal.
std::string WrappedText(const std::string& tagTemplate, const std::string& selText);
