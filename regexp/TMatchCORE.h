// Runs the current pattern's DFA over a zero-terminated text: leftmost-longest
// matches, `^` at the start of the text and after LF, `$` before a line separator
// and at the end of the text.
#pragma once

#include <array>
#include <cstdint>

#include "TRegularExpression.h"

namespace rx {

enum TMatchCORE_LineSeparator : std::uint8_t {
    mcls_CRLF = 0,  // a line ends before CR
    mcls_LF = 1,    // a line ends before LF
};

// Positions are pointers into the searched text; a match end points after its
// last byte. "None" is nullptr for positions and NoState for states.
class TMatchCORE : public TRegularExpression {
public:
    TMatchCORE() = default;

    int NextState(int state, WChar code) const { return GetCurrentDFA().NextState(state, code); }
    bool IsLineSeparator(WChar code) const { return code == (LineSeparator == mcls_LF ? 10 : 13); }
    // End of the longest run from p, or, when the run stops at a line separator
    // or the end in a state that may read the line-tail code, the stop position.
    const char* MatchFrom(const char* p, int state) const;
    // MatchFrom, also after the line-head code when the pattern has that anchor.
    const char* MatchHead(const char* p, int state) const;
    // For patterns without anchors.
    void MatchStd(const char* text, const char*& start, const char*& end) const;
    // Every position but the first of the text, and after each LF a line head.
    void MatchScan(const char* text, const char*& start, const char*& end) const;
    // For patterns with anchors.
    void MatchEX(const char* text, const char*& start, const char*& end) const;

    TMatchCORE_LineSeparator LineSeparator = mcls_CRLF;

protected:
    // One character at p, read as GetWCharP reads it: code and byte count
    // (0 at the terminator).
    struct Char {
        WChar code;
        int len;
    };
    Char ReadChar(const char* p) const {
        const auto b = static_cast<unsigned char>(p[0]);
        if (lead_[b] && p[1] != 0) {
            return {static_cast<WChar>((b << 8) | static_cast<unsigned char>(p[1])), 2};
        }
        return {b, b != 0 ? 1 : 0};
    }
    // Refreshes the lead-byte table when the injected predicate has changed.
    void SyncLeadBytes() const;

private:
    // Where a run of the DFA from a position ends: the end of its longest
    // accepted part (nullptr for none), the state and position it stopped at, and
    // the character there that it could not read (length 0 at the terminator).
    struct Walked {
        const char* longest;
        int state;
        Char c;
        const char* stop = nullptr;
    };
    Walked Walk(const TRE_DFA& dfa, const char* p, int state) const;
    struct Codes {
        WChar head;
        WChar tail;
    };
    const char* RunFrom(const TRE_DFA& dfa, const char* p, int state, Codes codes) const;
    const char* RunHead(const TRE_DFA& dfa, const char* p, int state, Codes codes) const;
    void Scan(const TRE_DFA& dfa, const char* text, const char*& start, const char*& end,
              Codes codes) const;

    mutable std::array<bool, 256> lead_{};
    mutable LeadBytePredicate leadOf_ = nullptr;
    mutable bool leadReady_ = false;
};

}  // namespace rx
