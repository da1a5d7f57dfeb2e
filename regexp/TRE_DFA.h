// Deterministic automaton built eagerly and completely from an NFA by subset
// construction. Each state lists its transitions as code ranges sorted by low
// code; a state lookup table gives the same answer as walking that list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TRE_NFA.h"

namespace rx {

inline constexpr int NoState = -1;
inline constexpr int MaxDFAStates = 5000;
static_assert(MaxDFAStates <= INT16_MAX, "state numbers fit the 16-bit byte table");
inline constexpr std::size_t MaxDFATransitions = 1000000;
// NFA states closed plus NFA transitions read while building: bounds the time a
// pattern can take to compile (a tenth of a second or so).
inline constexpr std::size_t MaxDFAWork = 10000000;

struct DFATransition {
    RECharClass cls;
    int target = NoState;
};

struct DFAState {
    explicit DFAState(TRE_NFAStateSet s) : set(std::move(s)) {}
    TRE_NFAStateSet set;  // the NFA states it stands for
    bool visited = false;
    bool accepting = false;  // the set holds the NFA's exit
    std::vector<DFATransition> transitions;  // sorted by low code after Run()
};

class TRE_DFA {
public:
    // The NFA is read only during Run().
    explicit TRE_DFA(const TRE_NFA& nfa);
    TRE_DFA(const TRE_DFA&) = delete;
    TRE_DFA& operator=(const TRE_DFA&) = delete;

    void Run();

    int Initial() const { return initial_; }
    int StateCount() const { return static_cast<int>(states_.size()); }
    const DFAState& State(int s) const { return states_[static_cast<std::size_t>(s)]; }
    bool Accepting(int s) const { return accepting_[static_cast<std::size_t>(s)] != 0; }

    // The first transition, in sorted order, whose class holds the code; NoState
    // when none does.
    int NextState(int s, WChar code) const;
    // NextState for a one-byte code, by table.
    int NextByte(int s, unsigned char b) const {
        return byteNext_[static_cast<std::size_t>(s) * 256 + b];
    }

    bool HasLineHead = false;
    bool HasLineTail = false;

private:
    struct Group {
        RECharClass cls;
        TRE_NFAStateSet set;
        int classId;
    };

    void Convert();
    void CollectEmptyTransition(TRE_NFAStateSet& set);
    int RegisterState(TRE_NFAStateSet set);
    int FetchUnvisitedState();
    void PrepareNFA();
    std::vector<Group> ComputeTransitions(int state);
    void SortAllTransitions();
    void BuildLookup();

    // Disjoint pieces of a state's sorted list, each owned by the first
    // transition that covers it.
    struct Segment {
        WChar low;
        WChar high;
        int target;
    };

    const TRE_NFA* nfa_;
    std::vector<DFAState> states_;
    int initial_ = NoState;
    std::unordered_multimap<std::size_t, int> bySet_;
    std::size_t transitionCount_ = 0;
    std::size_t work_ = 0;
    std::size_t nextUnvisited_ = 0;
    // Construction only: each NFA state's empty-transition targets in list
    // order; an id per distinct class for each NFA transition (parallel to the
    // NFA's lists); the group of each id in the state at hand.
    std::vector<std::vector<int>> emptyTargets_;
    std::vector<std::vector<int>> classIds_;
    std::vector<int> groupOfClass_;

    std::vector<Segment> segments_;
    std::vector<std::size_t> segmentBegin_;  // per state, plus one end mark
    std::vector<std::int16_t> byteNext_;     // 256 per state
    std::vector<std::uint8_t> accepting_;
};

}  // namespace rx
