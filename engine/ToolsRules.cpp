/*
 * Finds and fills the placeholders in a tool's parameters and builds its work folder and failure
 * message. Wants and ExpandToolParams both walk the text by Shift-JIS characters and test with
 * PlaceholderAt, so they must keep agreeing on what counts as a placeholder.
 */
#include "engine/ToolsRules.h"

#include "classlib/SysUtils.h"
#include "engine/CommandLine.h"

namespace {

// Placeholder letter at i of a character boundary, or 0.
char PlaceholderAt(const std::string& s, std::string::size_type i) {
    // A "%" at the very end is plain text. There is no escape: "%%f" gives "%" followed by the
    // quoted path.
    if (s[i] != '%' || i + 1 >= s.size()) return 0;
    switch (s[i + 1]) {
    case 'f':
    case 'F':
        return 'f';
    case 'd':
    case 'D':
        return 'd';
    default:
        return 0;
    }
}

bool Wants(const std::string& param, char kind) {
    // A lead byte as the last byte moves i one past the size, which the < test still ends.
    for (std::string::size_type i = 0; i < param.size(); i += IsSjisLeadByte(param[i]) ? 2 : 1)
        if (PlaceholderAt(param, i) == kind) return true;
    return false;
}

}  // namespace

bool WantsFilePath(const std::string& param) { return Wants(param, 'f'); }
bool WantsFolder(const std::string& param) { return Wants(param, 'd'); }

std::string ExpandToolParams(const std::string& param, const std::string& filePath, const std::string& folder) {
    std::string out;
    for (std::string::size_type i = 0; i < param.size();) {
        if (const char kind = PlaceholderAt(param, i)) {
            out += QuoteArgument(kind == 'f' ? filePath : folder);
            i += 2;
            continue;
        }
        // A lead byte without a partner is copied alone, so i lands exactly on the size.
        const std::string::size_type n = IsSjisLeadByte(param[i]) && i + 1 < param.size() ? 2 : 1;
        out.append(param, i, n);
        i += n;
    }
    return out;
}

std::string ToolWorkFolder(const ToolEntry& tool) {
    return tool.TmpDir.empty() ? ExtractFilePath(tool.File) : tool.TmpDir;
}

std::string ToolFailureMessage(const ToolEntry& tool, long long code) {
    return tool.File + " の起動に失敗しました(" + IntToStr(code) + ")。\r\n「" + tool.Title + "」の設定を確認して下さい。";
}
