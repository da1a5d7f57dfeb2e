// Deterministic automaton built eagerly and completely from an NFA by subset
// construction. Each state lists its transitions as code ranges sorted by low
// code; a state lookup table gives the same answer as walking that list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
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
// Closures of every NFA state are kept while building when they take no more
// words than this; larger automata close each set as it comes.
inline constexpr std::size_t MaxClosureWords = 1 << 16;

struct DFATransition {
    RECharClass cls;
    int target = NoState;
};

struct DFAState {
    explicit DFAState(TRE_NFAStateSet s) : set(std::move(s)) {}
    TRE_NFAStateSet set;  // the NFA states it stands for
    bool visited = false;
    bool accepting = false;  // the set holds the NFA's exit
    // Sorted by low code after Run(); the DFA holds all states' lists in one table.
    std::span<const DFATransition> transitions;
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
        return byteNext_[(static_cast<std::size_t>(s) << classShift_) + byteClass_[b]];
    }

    // The tables behind NextByte, for the matcher's inner loop. Bytes fall into
    // classes that every state treats alike; a state's row has an entry per class
    // (1 << ClassShift() entries a row). Byte 0 has a class of its own.
    const std::uint8_t* ByteClasses() const { return byteClass_.data(); }
    int ClassShift() const { return classShift_; }
    const std::int16_t* ByteTable() const { return byteNext_.data(); }
    const std::uint8_t* AcceptingTable() const { return accepting_.data(); }
    // 256 entries a state: 1 for a byte other than 0 whose code leads back to
    // the state itself. Runs of such bytes (that are no lead bytes) can be read
    // without stepping.
    const std::uint8_t* StayTable() const { return stay_.data(); }
    // Two-byte codes from low to high lead back to the state (none when high < low).
    struct WideStay {
        WChar low;
        WChar high;
    };
    WideStay WideStayOf(int s) const { return wideStay_[static_cast<std::size_t>(s)]; }
    // 256 entries: 1 for a byte that is the high byte of some code the initial
    // state reads (a two-byte character starting otherwise cannot start a match).
    const std::uint8_t* InitialLeads() const { return initialLeads_.data(); }

    bool HasLineHead = false;
    bool HasLineTail = false;

private:
    struct Group {
        RECharClass cls;
        TRE_NFAStateSet set;
        int classId;
    };

    void Convert();
    void ConvertSets();
    void ConvertWords();
    int RegisterWord(std::uint64_t set);
    std::uint64_t CloseWord(std::uint64_t set);
    void CollectEmptyTransition(TRE_NFAStateSet& set);
    int RegisterState(TRE_NFAStateSet set);
    int FetchUnvisitedState();
    void PrepareNFA();
    void PrepareClosures();
    // Fills groups_ for the state.
    void ComputeTransitions(int state);
    void SortAllTransitions();
    void BuildLookup();
    void GrowSlots();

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
    std::size_t transitionCount_ = 0;
    std::size_t work_ = 0;
    std::size_t nextUnvisited_ = 0;
    // Construction only. States by the hash of their set (open addressing; a
    // power of two of slots, NoState when free), and each state's hash.
    std::vector<int> slots_;
    std::vector<std::size_t> hashes_;
    // Each NFA state's empty-transition targets in list order (from
    // emptyBegin_[k] to emptyBegin_[k + 1]); an id per distinct class for each
    // NFA transition, -1 for an empty one (parallel to the NFA's table); the
    // group of each id in the state at hand.
    std::vector<std::size_t> emptyBegin_;
    std::vector<int> emptyTargets_;
    std::vector<int> classIds_;
    std::vector<int> groupOfClass_;
    // Each NFA state's closure under empty transitions, closureWords_ words per
    // state; empty for an automaton too large to keep them all.
    std::vector<std::uint64_t> closures_;
    std::size_t closureWords_ = 0;
    std::vector<std::uint64_t> words_;  // ConvertWords: each state's set
    std::vector<int> transitionClass_;  // the class id of each entry of transitions_
    std::vector<int> pending_;
    std::vector<Group> groups_;

    std::vector<Segment> segments_;
    std::vector<std::size_t> segmentBegin_;  // per state, plus one end mark
    std::vector<DFATransition> transitions_;      // every state's list in turn
    std::vector<std::size_t> transitionBegin_;    // per state, plus one end mark
    std::array<std::uint8_t, 256> byteClass_{};
    int classShift_ = 0;
    std::vector<std::int16_t> byteNext_;  // a row per state
    std::vector<std::uint8_t> stay_;      // 256 per state
    std::vector<WideStay> wideStay_;
    std::array<std::uint8_t, 256> initialLeads_{};
    std::vector<std::uint8_t> accepting_;
};

}  // namespace rx
