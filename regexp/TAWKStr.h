// AWK-style searching and replacing with the current pattern: Match, Sub, GSub.
// Positions are 1-based byte positions, lengths in bytes; a zero byte ends a text
// for every search.
#pragma once

#include <string>
#include <string_view>

#include "TMatchCORE.h"

namespace rx {

class TAWKStr : public TMatchCORE {
public:
    TAWKStr();

    // Also chooses the search: MatchEX for a pattern with an anchor, else MatchStd.
    void SetRegExp(const std::string& pattern) override;

    // Leftmost-longest match: RStart (or 0 without a match) is also the result.
    int Match(const std::string& Text, int& RStart, int& RLength) const;
    // Replaces the first match; false (Text unchanged) without one.
    bool Sub(const std::string& SubText, std::string& Text) const;
    // Replaces every match from left to right; the number replaced.
    int GSub(const std::string& SubText, std::string& Text) const;

    // In SubText `&` stands for the matched text, "\&" for `&`, and the escapes
    // of GetEscapedChar for their characters.
    std::string Substitute(const std::string& SubText, std::string_view matched) const;
    std::string ProcessEscSeq(const std::string& text) const;

    bool GetUseFuzzyCharDic() const { return PreProcessor().UseFuzzyCharDic; }
    bool GetUseSynonymDic() const { return PreProcessor().UseSynonymDic; }
    // Store the switch and apply the current pattern again under it.
    void SetUseFuzzyCharDic(bool value);
    void SetUseSynonymDic(bool value);

private:
    using MatchProc = void (TMatchCORE::*)(const char*, const char*&, const char*&) const;

    // Steps 1 and 2 of Substitute: everything but putting in the matched text.
    std::string PrepareSubText(const std::string& SubText) const;
    static void ExpandMatch(std::string_view prepared, std::string_view matched, std::string& out);

    MatchProc matchProc_ = &TMatchCORE::MatchStd;
};

}  // namespace rx
