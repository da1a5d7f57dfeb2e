// Thompson automaton of a parse tree. `^` first in the pattern and `$` last in it
// become transitions on the two pseudo codes, so anchors need no special states.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "SjisChar.h"
#include "TREParser.h"

namespace rx {

// Inclusive code range read by a transition; [0xFFFF, 0xFFFF] is an empty one.
struct RECharClass {
    WChar low = 0;
    WChar high = 0;
    bool IsEmpty() const { return low == EmptyTransitionCode; }
    friend bool operator==(const RECharClass&, const RECharClass&) = default;
};
inline constexpr RECharClass EmptyTransitionClass{EmptyTransitionCode, EmptyTransitionCode};

struct NFATransition {
    RECharClass cls;
    int target = 0;
};

namespace msg {
// Raised (as ExceptionBase, like running out of memory) when a pattern's automata
// would exceed the limits below; nested `+` and some classes of pattern grow them
// exponentially.
inline constexpr char PatternTooLarge[] = "正規表現が大きすぎます。";
inline constexpr char NfaCannotHappen[] = "This cannot happen in TRE_NFA.GenerateStateList";
}  // namespace msg

inline constexpr int MaxNFAStates = 20000;
inline constexpr std::size_t MaxNFATransitions = 200000;

class TRE_NFA {
public:
    // The parser's tree must outlive the NFA's Run().
    TRE_NFA(const TREParser& parser, WChar lineHeadCode, WChar lineTailCode);
    TRE_NFA(const TRE_NFA&) = delete;
    TRE_NFA& operator=(const TRE_NFA&) = delete;

    // Entry is state 0, exit state 1.
    void Run();
    int NewState();
    void AddTransition(int from, int to, RECharClass cls);
    void GenerateStateList(NodeId node, int from, int to);

    int Entry() const { return entry_; }
    int Exit() const { return exit_; }
    int StateCount() const { return static_cast<int>(states_.size()); }
    // A state's transitions in creation order; the state's list runs newest first.
    const std::vector<NFATransition>& Transitions(int state) const {
        return states_[static_cast<std::size_t>(state)];
    }
    WChar LineHeadCode() const { return lineHeadCode_; }
    WChar LineTailCode() const { return lineTailCode_; }

    bool HasLineHead = false;
    bool HasLineTail = false;

private:
    std::vector<std::vector<NFATransition>> states_;
    int entry_ = 0;
    int exit_ = 0;
    const TREParser& parser_;
    WChar lineHeadCode_;
    WChar lineTailCode_;
    std::size_t transitionCount_ = 0;
};

// Bit set over the states of one NFA.
class TRE_NFAStateSet {
public:
    explicit TRE_NFAStateSet(int states)
        : words_(static_cast<std::size_t>(states) / 64 + 1, 0) {}

    bool Has(int s) const {
        return (words_[static_cast<std::size_t>(s) / 64] >> (s % 64)) & 1u;
    }
    void Include(int s) { words_[static_cast<std::size_t>(s) / 64] |= std::uint64_t{1} << (s % 64); }
    bool Equals(const TRE_NFAStateSet& other) const { return words_ == other.words_; }
    std::size_t Hash() const;
    // Calls f(s) for every member, ascending.
    template <class F>
    void ForEach(F f) const {
        for (std::size_t w = 0; w < words_.size(); ++w) {
            for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1) {
                f(static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
            }
        }
    }

private:
    std::vector<std::uint64_t> words_;
};

}  // namespace rx
