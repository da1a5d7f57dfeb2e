#include "engine/EditorTitleRules.h"

#include "classlib/SysUtils.h"
#include "engine/HtmlText.h"

namespace {

// Which end of the matched text holds the separator that the pattern matched.
enum class Sep { Brackets, AtEnd, AtStart };

struct TitleRule {
    bool withBase;        // runs only with a base folder (else only without)
    const char* pattern;  // on the whole title
    Sep where;
    const char* sep;      // for AtEnd and AtStart
};

// In the order tried.
constexpr TitleRule kTitleRules[] = {
    {true, "[\\[].*[\\]]", Sep::Brackets, ""},   // [path] anywhere
    {false, "[\\[].*[\\]]", Sep::Brackets, ""},
    {true, "^.*[ ][-][ ]", Sep::AtEnd, " - "},   // file - program
    {false, "^.*[ ][-][ ]", Sep::AtEnd, " - "},
    {true, "[ ][-][ ].*$", Sep::AtStart, " - "}, // program - file
    {false, "[ ][-][ ].*$", Sep::AtStart, " - "},
    {false, "[:][ ].*$", Sep::AtStart, ": "},    // program: file
};

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Only the separator the pattern matched goes: one inside the path is part of
// the file's name.
std::string RemoveSeparator(const std::string& matched, const TitleRule& rule) {
    const std::string sep = rule.sep;
    switch (rule.where) {
    case Sep::Brackets:
        if (matched.size() >= 2 && matched.front() == '[' && matched.back() == ']')
            return matched.substr(1, matched.size() - 2);
        return matched;
    case Sep::AtEnd:
        return EndsWith(matched, sep) ? matched.substr(0, matched.size() - sep.size()) : matched;
    case Sep::AtStart:
        return matched.compare(0, sep.size(), sep) == 0 ? matched.substr(sep.size()) : matched;
    }
    return matched;
}

std::string Candidate(const std::string& title, const std::string& base, const TitleRule& rule,
                      const TitlePatternMatch& match, const FileExistsFunc& exists) {
    int start = 0, length = 0;
    if (!match || match(rule.pattern, title, start, length) <= 0) return "";
    std::string text = RemoveSeparator(title.substr(start - 1, length), rule);
    text = ReplaceAll("/", "\\", text);
    if (rule.withBase) return ExistingHtmlFile(base + "\\" + ExtractFileName(text), exists);
    if (text.find(":\\") == std::string::npos) return "";  // ':' is never a second byte
    return ExistingHtmlFile(text, exists);
}

}  // namespace

std::string TrimBlanks(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

std::string ExistingHtmlFile(const std::string& name, const FileExistsFunc& exists) {
    const std::string n = TrimBlanks(name);
    if (n.empty()) return "";  // no name, not ".htm"
    const std::string ext = AsciiLowerCase(ExtractFileExt(n));
    if (ext == ".htm" || ext == ".html") return exists(n) ? n : "";
    for (const char* e : {".htm", ".html"}) {
        const std::string tried = ChangeFileExt(n, e);
        if (exists(tried)) return tried;
    }
    return "";
}

std::string HtmlFileFromTitle(const std::string& title, const std::string& baseFolder, const std::string& teraPadText,
                              const TitlePatternMatch& match, const FileExistsFunc& exists) {
    const bool withBase = !baseFolder.empty();
    if (!withBase) {
        std::string c = ExistingHtmlFile(teraPadText, exists);
        if (!c.empty()) return c;
    }
    for (const TitleRule& rule : kTitleRules) {
        if (rule.withBase != withBase) continue;
        std::string c = Candidate(title, baseFolder, rule, match, exists);
        if (!c.empty()) return c;
    }
    return "";
}

std::string HtmlFolderOf(const std::string& path) { return TrimBlanks(ExtractFileDir(path)); }
