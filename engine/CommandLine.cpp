#include "engine/CommandLine.h"

#include "classlib/SysUtils.h"

std::string QuoteArgument(const std::string& text) {
    std::string::size_type backslashesAtEnd = 0;
    for (std::string::size_type i = 0; i < text.size();) {
        if (IsSjisLeadByte(text[i])) {
            backslashesAtEnd = 0;
            i += 2;
        } else {
            backslashesAtEnd = text[i] == '\\' ? backslashesAtEnd + 1 : 0;
            ++i;
        }
    }
    return "\"" + text + std::string(backslashesAtEnd, '\\') + "\"";
}
