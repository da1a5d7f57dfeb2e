#include "TAWKStr.h"

#include <algorithm>

#include "TREPreProcessor.h"

namespace rx {

TAWKStr::TAWKStr() {
    GetFuzzyCharDicList().push_back(&FuzzyCharDic());
    matchProc_ = &TMatchCORE::MatchStd;
}

void TAWKStr::SetRegExp(const std::string& pattern) {
    TMatchCORE::SetRegExp(pattern);
    matchProc_ = GetHasLineHead() || GetHasLineTail() ? &TMatchCORE::MatchEX : &TMatchCORE::MatchStd;
}

void TAWKStr::SetUseFuzzyCharDic(bool value) {
    PreProcessor().UseFuzzyCharDic = value;
    SetRegExp(GetRegExp());
}

void TAWKStr::SetUseSynonymDic(bool value) {
    PreProcessor().UseSynonymDic = value;
    SetRegExp(GetRegExp());
}

int TAWKStr::Match(const std::string& Text, int& RStart, int& RLength) const {
    const char* text = Text.c_str();
    const char* start = nullptr;
    const char* end = nullptr;
    (this->*matchProc_)(text, start, end);
    if (start == nullptr) {
        RStart = RLength = 0;
        return 0;
    }
    RStart = static_cast<int>(start - text) + 1;
    RLength = static_cast<int>(end - start);
    return RStart;
}

// The replacement is built before Text changes, so a bad escape leaves Text whole.
bool TAWKStr::Sub(const std::string& SubText, std::string& Text) const {
    const char* text = Text.c_str();
    const char* start = nullptr;
    const char* end = nullptr;
    (this->*matchProc_)(text, start, end);
    if (start == nullptr) return false;
    const auto at = static_cast<std::size_t>(start - text);
    const auto len = static_cast<std::size_t>(end - start);
    const std::string replacement = Substitute(SubText, std::string_view(Text).substr(at, len));
    Text.replace(at, len, replacement);
    return true;
}

// One pass over Text: the remainder is an offset, never a copy.
int TAWKStr::GSub(const std::string& SubText, std::string& Text) const {
    const char* const text = Text.c_str();
    const std::size_t size = Text.size();
    const char* start = nullptr;
    const char* end = nullptr;
    (this->*matchProc_)(text, start, end);
    if (start == nullptr) return 0;

    // Steps 1 and 2 of the replacement are the same for every match; made at the
    // first match so that a bad SubText raises only where a replacement is built.
    const std::string prepared = PrepareSubText(SubText);
    if (size == 0) {
        std::string out;
        ExpandMatch(prepared, {}, out);
        Text = std::move(out);
        return 1;
    }

    std::string result;
    result.reserve(size);
    std::size_t rest = 0;  // offset of the remainder
    int count = 0;
    for (;;) {
        const auto at = static_cast<std::size_t>(start - text);
        const auto stop = static_cast<std::size_t>(end - text);
        result.append(Text, rest, at - rest);
        ExpandMatch(prepared, std::string_view(Text).substr(at, stop - at), result);
        std::size_t next = stop;
        if (stop == at && next < size) {
            // An empty match: copy the character after it, so the next search
            // starts past this place.
            const auto b = static_cast<unsigned char>(Text[next]);
            std::size_t step = 1;
            if (IsLeadByte(b) || (LineSeparator == mcls_CRLF && b == '\r')) step = 2;
            step = std::min(step, size - next);
            result.append(Text, next, step);
            next += step;
        }
        ++count;
        rest = next;
        if (rest >= size) break;
        const char* from = text + rest;
        if (Text[rest - 1] == '\n') {
            (this->*matchProc_)(from, start, end);
        } else {
            MatchScan(from, start, end);
        }
        if (start == nullptr) break;
    }
    result.append(Text, rest, std::string::npos);
    Text = std::move(result);
    return count;
}

std::string TAWKStr::PrepareSubText(const std::string& SubText) const {
    // Step 1: protect "\&" from the escape pass by doubling its backslash.
    std::string protectedText;
    int pos = 1;
    while (pos <= static_cast<int>(SubText.size())) {
        const WChar c = GetWChar(SubText, pos);
        protectedText += WCharToStr(c);
        if (c == '\\' && pos <= static_cast<int>(SubText.size())) {
            const WChar next = GetWChar(SubText, pos);
            if (next == '&') protectedText += '\\';
            protectedText += WCharToStr(next);
        }
    }
    // Step 2.
    return ProcessEscSeq(protectedText);
}

std::string TAWKStr::ProcessEscSeq(const std::string& text) const {
    std::string out;
    int pos = 1;
    while (pos <= static_cast<int>(text.size())) {
        WChar c = GetWChar(text, pos);
        if (c == '\\') c = GetEscapedChar(text, pos);
        out += WCharToStr(c);
    }
    return out;
}

// Step 3. Walks characters without raising: the escape pass may have made a lone
// lead byte, which is copied as it is.
void TAWKStr::ExpandMatch(std::string_view prepared, std::string_view matched, std::string& out) {
    std::size_t i = 0;
    while (i < prepared.size()) {
        const char c = prepared[i];
        if (c == '&') {
            out.append(matched);
            ++i;
        } else if (c == '\\' && i + 1 < prepared.size() && prepared[i + 1] == '&') {
            out += '&';
            i += 2;
        } else if (IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < prepared.size()) {
            out.append(prepared.substr(i, 2));
            i += 2;
        } else {
            out += c;
            ++i;
        }
    }
}

std::string TAWKStr::Substitute(const std::string& SubText, std::string_view matched) const {
    std::string out;
    ExpandMatch(PrepareSubText(SubText), matched, out);
    return out;
}

}  // namespace rx
