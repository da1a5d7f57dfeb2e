// Thompson automaton of a parse tree. `^` first in the pattern and `$` last in it
// become transitions on the two pseudo codes, so anchors need no special states.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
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
    int StateCount() const { return states_; }
    std::size_t TransitionCount() const { return transitions_.size(); }
    // After Run(): a state's transitions in creation order (the state's list runs
    // newest first), and where they begin among all transitions, state by state.
    std::span<const NFATransition> Transitions(int state) const {
        const auto s = static_cast<std::size_t>(state);
        return {transitions_.data() + first_[s], first_[s + 1] - first_[s]};
    }
    std::size_t FirstTransition(int state) const { return first_[static_cast<std::size_t>(state)]; }
    WChar LineHeadCode() const { return lineHeadCode_; }
    WChar LineTailCode() const { return lineTailCode_; }

    bool HasLineHead = false;
    bool HasLineTail = false;

private:
    struct Added {
        int from;
        NFATransition t;
    };

    // All transitions in one table, grouped by state once the automaton is built.
    int states_ = 0;
    std::vector<Added> added_;
    std::vector<NFATransition> transitions_;
    std::vector<std::size_t> first_;  // per state, plus one end mark
    int entry_ = 0;
    int exit_ = 0;
    const TREParser& parser_;
    WChar lineHeadCode_;
    WChar lineTailCode_;
};

// Bit set over the states of one NFA. Sets of small automata (the system's own
// patterns) live inline: building a DFA makes and drops one per transition.
class TRE_NFAStateSet {
public:
    explicit TRE_NFAStateSet(int states) : count_(static_cast<std::size_t>(states) / 64 + 1) {
        if (count_ > kInline) heap_.assign(count_, 0);
    }

    bool Has(int s) const {
        return (Words()[static_cast<std::size_t>(s) / 64] >> (s % 64)) & 1u;
    }
    void Include(int s) { Words()[static_cast<std::size_t>(s) / 64] |= std::uint64_t{1} << (s % 64); }
    // Adds every member of a set of the same size, given as its words.
    // Sets of automata up to 64 states (the system's patterns) take the short ways.
    void IncludeWords(const std::uint64_t* words) {
        if (count_ == 1) {
            local_[0] |= words[0];
            return;
        }
        std::uint64_t* w = Words();
        for (std::size_t i = 0; i < count_; ++i) w[i] |= words[i];
    }
    bool Equals(const TRE_NFAStateSet& other) const {
        if (count_ != other.count_) return false;
        if (count_ == 1) return local_[0] == other.local_[0];
        const std::uint64_t* a = Words();
        const std::uint64_t* b = other.Words();
        for (std::size_t i = 0; i < count_; ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }
    std::size_t Hash() const;
    std::size_t Count() const;
    std::size_t WordCount() const { return count_; }
    // Calls f(s) for every member, ascending.
    template <class F>
    void ForEach(F f) const {
        if (count_ == 1) {
            for (std::uint64_t bits = local_[0]; bits != 0; bits &= bits - 1) f(std::countr_zero(bits));
            return;
        }
        const std::uint64_t* words = Words();
        for (std::size_t w = 0; w < count_; ++w) {
            for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
                f(static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
            }
        }
    }

private:
    static constexpr std::size_t kInline = 2;  // up to 128 states
    std::uint64_t* Words() { return count_ > kInline ? heap_.data() : local_.data(); }
    const std::uint64_t* Words() const { return count_ > kInline ? heap_.data() : local_.data(); }

    std::size_t count_;
    std::array<std::uint64_t, kInline> local_{};
    std::vector<std::uint64_t> heap_;
};

inline std::size_t TRE_NFAStateSet::Hash() const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    const std::uint64_t* words = Words();
    for (std::size_t i = 0; i < count_; ++i) {
        h ^= words[i] + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    }
    return static_cast<std::size_t>(h);
}

// Without a population-count instruction in the target's baseline, counted by
// halves rather than through the library's out-of-line routine.
inline std::size_t CountBits(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<std::size_t>((x * 0x0101010101010101ull) >> 56);
}

inline std::size_t TRE_NFAStateSet::Count() const {
    std::size_t n = 0;
    const std::uint64_t* words = Words();
    for (std::size_t i = 0; i < count_; ++i) n += CountBits(words[i]);
    return n;
}

}  // namespace rx
