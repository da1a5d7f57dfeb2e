#include "TRE_DFA.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "ERegExpParser.h"

namespace rx {

TRE_DFA::TRE_DFA(const TRE_NFA& nfa) : nfa_(&nfa) {}

void TRE_DFA::Run() {
    HasLineHead = nfa_->HasLineHead;
    HasLineTail = nfa_->HasLineTail;
    Convert();
    SortAllTransitions();
    BuildLookup();
    slots_ = {};
    hashes_ = {};
    emptyBegin_ = {};
    emptyTargets_ = {};
    classIds_ = {};
    groupOfClass_ = {};
    closures_ = {};
    words_ = {};
    transitionClass_ = {};
    pending_ = {};
    groups_ = {};
    nfa_ = nullptr;
}

// The work counted is the size of the closed set either way: the members given
// plus the states the closure adds.
void TRE_DFA::CollectEmptyTransition(TRE_NFAStateSet& set) {
    if (!closures_.empty()) {
        // In place: a member met that a closure added is in the closed set
        // already, and so is everything its own closure holds.
        set.ForEach([&](int s) {
            set.IncludeWords(closures_.data() + static_cast<std::size_t>(s) * closureWords_);
        });
        work_ += set.Count();
    } else {
        pending_.clear();
        set.ForEach([&](int s) { pending_.push_back(s); });
        work_ += pending_.size();
        while (!pending_.empty()) {
            const int s = pending_.back();
            pending_.pop_back();
            const auto k = static_cast<std::size_t>(s);
            for (std::size_t i = emptyBegin_[k]; i < emptyBegin_[k + 1]; ++i) {
                const int target = emptyTargets_[i];
                if (!set.Has(target)) {
                    set.Include(target);
                    pending_.push_back(target);
                    ++work_;
                }
            }
        }
    }
    if (work_ > MaxDFAWork) throw ExceptionBase(msg::PatternTooLarge);
}

void TRE_DFA::GrowSlots() {
    std::vector<int> slots(slots_.empty() ? 64 : slots_.size() * 2, NoState);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t s = 0; s < hashes_.size(); ++s) {
        std::size_t i = hashes_[s] & mask;
        while (slots[i] != NoState) i = (i + 1) & mask;
        slots[i] = static_cast<int>(s);
    }
    slots_ = std::move(slots);
}

int TRE_DFA::RegisterState(TRE_NFAStateSet set) {
    const std::size_t h = set.Hash();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = h & mask;
    for (; slots_[i] != NoState; i = (i + 1) & mask) {
        const auto other = static_cast<std::size_t>(slots_[i]);
        if (hashes_[other] == h && states_[other].set.Equals(set)) return slots_[i];
    }
    if (states_.size() >= static_cast<std::size_t>(MaxDFAStates)) {
        throw ExceptionBase(msg::PatternTooLarge);
    }
    const bool accepting = set.Has(nfa_->Exit());
    states_.emplace_back(std::move(set));
    states_.back().accepting = accepting;
    const int s = static_cast<int>(states_.size()) - 1;
    hashes_.push_back(h);
    slots_[i] = s;
    if (hashes_.size() * 2 > slots_.size()) GrowSlots();
    return s;
}

// States are created in order and never unvisited again, so the first unvisited
// one is simply the next in creation order.
int TRE_DFA::FetchUnvisitedState() {
    if (nextUnvisited_ >= states_.size()) return NoState;
    return static_cast<int>(nextUnvisited_++);
}

void TRE_DFA::PrepareNFA() {
    const auto n = static_cast<std::size_t>(nfa_->StateCount());
    const std::size_t total = nfa_->TransitionCount();
    emptyBegin_.assign(n + 1, 0);
    emptyTargets_.clear();
    emptyTargets_.reserve(total);
    pending_.reserve(n + 1);
    classIds_.assign(total, -1);
    // Class ids: the rank of the class among the distinct non-empty ones.
    std::vector<std::uint32_t> keys;
    keys.reserve(total);
    for (int k = 0; k < nfa_->StateCount(); ++k) {
        for (const NFATransition& t : nfa_->Transitions(k)) {
            if (!t.cls.IsEmpty()) keys.push_back((std::uint32_t{t.cls.low} << 16) | t.cls.high);
        }
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (int k = 0; k < nfa_->StateCount(); ++k) {
        const auto list = nfa_->Transitions(k);
        const std::size_t first = nfa_->FirstTransition(k);
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i].cls.IsEmpty()) emptyTargets_.push_back(list[i].target);
        }
        emptyBegin_[static_cast<std::size_t>(k) + 1] = emptyTargets_.size();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const RECharClass c = list[i].cls;
            if (c.IsEmpty()) continue;
            const std::uint32_t key = (std::uint32_t{c.low} << 16) | c.high;
            classIds_[first + i] =
                static_cast<int>(std::lower_bound(keys.begin(), keys.end(), key) - keys.begin());
        }
    }
    groupOfClass_.assign(keys.size(), -1);
    PrepareClosures();
}

// Each NFA state's closure, by the same walk CollectEmptyTransition makes.
void TRE_DFA::PrepareClosures() {
    const int n = nfa_->StateCount();
    closureWords_ = static_cast<std::size_t>(n) / 64 + 1;
    closures_.clear();
    if (closureWords_ * static_cast<std::size_t>(n) > MaxClosureWords) return;
    closures_.assign(closureWords_ * static_cast<std::size_t>(n), 0);
    for (int s = 0; s < n; ++s) {
        std::uint64_t* words = closures_.data() + static_cast<std::size_t>(s) * closureWords_;
        auto has = [words](int t) { return (words[static_cast<std::size_t>(t) / 64] >> (t % 64)) & 1u; };
        auto include = [words](int t) { words[static_cast<std::size_t>(t) / 64] |= std::uint64_t{1} << (t % 64); };
        include(s);
        pending_.assign(1, s);
        while (!pending_.empty()) {
            const auto k = static_cast<std::size_t>(pending_.back());
            pending_.pop_back();
            for (std::size_t i = emptyBegin_[k]; i < emptyBegin_[k + 1]; ++i) {
                const int target = emptyTargets_[i];
                if (!has(target)) {
                    include(target);
                    pending_.push_back(target);
                }
            }
        }
    }
}

// Groups in order of first appearance (the reverse of the group list, whose new
// groups go to its head). The leaves are disjoint, so classes are identical or
// disjoint and grouping by identical class is enough for determinism.
void TRE_DFA::ComputeTransitions(int state) {
    groups_.clear();
    const int n = nfa_->StateCount();
    states_[static_cast<std::size_t>(state)].set.ForEach([&](int k) {
        const auto list = nfa_->Transitions(k);
        const std::size_t first = nfa_->FirstTransition(k);
        work_ += list.size();
        for (std::size_t i = list.size(); i-- > 0;) {
            const int id = classIds_[first + i];
            if (id < 0) continue;
            int& g = groupOfClass_[static_cast<std::size_t>(id)];
            if (g < 0) {
                g = static_cast<int>(groups_.size());
                groups_.push_back({list[i].cls, TRE_NFAStateSet(n), id});
            }
            groups_[static_cast<std::size_t>(g)].set.Include(list[i].target);
        }
    });
    for (const Group& g : groups_) groupOfClass_[static_cast<std::size_t>(g.classId)] = -1;
    if (work_ > MaxDFAWork) throw ExceptionBase(msg::PatternTooLarge);
}

// Convert for an automaton of fewer than 64 states, whose sets are one word:
// the same steps, in the same order, counted the same way.
int TRE_DFA::RegisterWord(std::uint64_t set) {
    const std::size_t h = static_cast<std::size_t>((set ^ (set >> 29)) * 0x9E3779B97F4A7C15ull >> 7);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = h & mask;
    for (; slots_[i] != NoState; i = (i + 1) & mask) {
        if (words_[static_cast<std::size_t>(slots_[i])] == set) return slots_[i];
    }
    if (states_.size() >= static_cast<std::size_t>(MaxDFAStates)) {
        throw ExceptionBase(msg::PatternTooLarge);
    }
    TRE_NFAStateSet states(nfa_->StateCount());
    states.IncludeWords(&set);
    states_.emplace_back(std::move(states));
    states_.back().accepting = (set >> nfa_->Exit()) & 1;
    const int s = static_cast<int>(states_.size()) - 1;
    words_.push_back(set);
    hashes_.push_back(h);
    slots_[i] = s;
    if (hashes_.size() * 2 > slots_.size()) GrowSlots();
    return s;
}

std::uint64_t TRE_DFA::CloseWord(std::uint64_t set) {
    std::uint64_t closed = set;
    for (std::uint64_t bits = set; bits != 0; bits &= bits - 1) {
        closed |= closures_[static_cast<std::size_t>(std::countr_zero(bits))];
    }
    work_ += CountBits(closed);
    if (work_ > MaxDFAWork) throw ExceptionBase(msg::PatternTooLarge);
    return closed;
}

void TRE_DFA::ConvertWords() {
    struct WordGroup {
        RECharClass cls;
        std::uint64_t set;
        int classId;
    };
    std::vector<WordGroup> groups;
    groups.reserve(16);
    words_.reserve(16);
    initial_ = RegisterWord(CloseWord(std::uint64_t{1} << nfa_->Entry()));
    for (int s = FetchUnvisitedState(); s != NoState; s = FetchUnvisitedState()) {
        states_[static_cast<std::size_t>(s)].visited = true;
        // ComputeTransitions.
        groups.clear();
        for (std::uint64_t bits = words_[static_cast<std::size_t>(s)]; bits != 0; bits &= bits - 1) {
            const int k = std::countr_zero(bits);
            const auto list = nfa_->Transitions(k);
            const std::size_t first = nfa_->FirstTransition(k);
            work_ += list.size();
            for (std::size_t i = list.size(); i-- > 0;) {
                const int id = classIds_[first + i];
                if (id < 0) continue;
                int& g = groupOfClass_[static_cast<std::size_t>(id)];
                if (g < 0) {
                    g = static_cast<int>(groups.size());
                    groups.push_back({list[i].cls, 0, id});
                }
                groups[static_cast<std::size_t>(g)].set |= std::uint64_t{1} << list[i].target;
            }
        }
        for (const WordGroup& g : groups) groupOfClass_[static_cast<std::size_t>(g.classId)] = -1;
        if (work_ > MaxDFAWork) throw ExceptionBase(msg::PatternTooLarge);

        transitionCount_ += groups.size();
        if (transitionCount_ > MaxDFATransitions) throw ExceptionBase(msg::PatternTooLarge);
        const std::size_t base = transitions_.size();
        transitionBegin_.push_back(base);
        transitions_.resize(base + groups.size());
        transitionClass_.resize(base + groups.size());
        for (std::size_t i = 0; i < groups.size(); ++i) transitionClass_[base + i] = groups[i].classId;
        for (std::size_t i = groups.size(); i-- > 0;) {
            const WordGroup& g = groups[i];
            if (i + 1 < groups.size() && g.set == groups[i + 1].set) {
                const int target = transitions_[base + i + 1].target;
                work_ += CountBits(words_[static_cast<std::size_t>(target)]);
                if (work_ > MaxDFAWork) throw ExceptionBase(msg::PatternTooLarge);
                transitions_[base + i] = {g.cls, target};
                continue;
            }
            transitions_[base + i] = {g.cls, RegisterWord(CloseWord(g.set))};
        }
    }
}

void TRE_DFA::Convert() {
    PrepareNFA();
    states_.reserve(16);
    hashes_.reserve(16);
    groups_.reserve(16);
    GrowSlots();
    transitions_.reserve(groupOfClass_.size() * 8 + 16);
    transitionClass_.reserve(transitions_.capacity());
    transitionBegin_.reserve(17);
    if (nfa_->StateCount() < 64 && !closures_.empty()) {
        ConvertWords();
    } else {
        ConvertSets();
    }
    transitionBegin_.push_back(transitions_.size());
    for (std::size_t s = 0; s < states_.size(); ++s) {
        states_[s].transitions = std::span<const DFATransition>(transitions_).subspan(
            transitionBegin_[s], transitionBegin_[s + 1] - transitionBegin_[s]);
    }
}

void TRE_DFA::ConvertSets() {
    TRE_NFAStateSet start(nfa_->StateCount());
    start.Include(nfa_->Entry());
    CollectEmptyTransition(start);
    initial_ = RegisterState(std::move(start));
    for (int s = FetchUnvisitedState(); s != NoState; s = FetchUnvisitedState()) {
        states_[static_cast<std::size_t>(s)].visited = true;
        ComputeTransitions(s);
        transitionCount_ += groups_.size();
        if (transitionCount_ > MaxDFATransitions) throw ExceptionBase(msg::PatternTooLarge);
        // Registered newest group first, as the group list runs; each transition
        // goes to the head of the state's list, which thus ends in first-appearance order.
        // The pieces of one split class usually lead to the same set: such a
        // group takes the state its neighbour found, counted as if closed again.
        const std::size_t base = transitions_.size();
        transitionBegin_.push_back(base);
        transitions_.resize(base + groups_.size());
        transitionClass_.resize(base + groups_.size());
        for (std::size_t i = 0; i < groups_.size(); ++i) transitionClass_[base + i] = groups_[i].classId;
        for (std::size_t i = groups_.size(); i-- > 0;) {
            Group& g = groups_[i];
            if (i + 1 < groups_.size() && g.set.Equals(groups_[i + 1].set)) {
                const int target = transitions_[base + i + 1].target;
                work_ += states_[static_cast<std::size_t>(target)].set.Count();
                if (work_ > MaxDFAWork) throw ExceptionBase(msg::PatternTooLarge);
                transitions_[base + i] = {g.cls, target};
                continue;
            }
            TRE_NFAStateSet closed = g.set;
            CollectEmptyTransition(closed);
            const int target = RegisterState(std::move(closed));
            transitions_[base + i] = {g.cls, target};
        }
    }
}

// Stable by low code. The classes a state reads are identical or disjoint (the
// leaves are), so within a state no two share a low code and the order of
// their ids (ranks by low code) is the sorted order: a state whose ids all fit
// one word is placed by them. Any other state, and a state that would not come
// out ascending, is sorted by insertion (or merging, for a long list).
void TRE_DFA::SortAllTransitions() {
    const auto byLow = [](const DFATransition& a, const DFATransition& b) { return a.cls.low < b.cls.low; };
    std::vector<DFATransition> placed;
    for (std::size_t s = 0; s < states_.size(); ++s) {
        DFATransition* const first = transitions_.data() + transitionBegin_[s];
        const std::size_t count = transitionBegin_[s + 1] - transitionBegin_[s];
        if (count < 2) continue;
        const int* const ids = transitionClass_.data() + transitionBegin_[s];
        std::uint64_t mask = 0;
        bool fits = true;
        for (std::size_t i = 0; i < count && fits; ++i) {
            fits = ids[i] < 64;
            if (fits) mask |= std::uint64_t{1} << ids[i];
        }
        if (fits) {
            placed.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint64_t below = mask & ((std::uint64_t{1} << ids[i]) - 1);
                placed[CountBits(below)] = first[i];
            }
            bool ascending = true;
            for (std::size_t i = 1; i < count && ascending; ++i) ascending = placed[i - 1].cls.low < placed[i].cls.low;
            if (ascending) {
                std::copy(placed.begin(), placed.end(), first);
                continue;
            }
        }
        if (count > 32) {
            std::stable_sort(first, first + count, byLow);
            continue;
        }
        for (std::size_t i = 1; i < count; ++i) {
            const DFATransition t = first[i];
            std::size_t j = i;
            for (; j > 0 && byLow(t, first[j - 1]); --j) first[j] = first[j - 1];
            first[j] = t;
        }
    }
}

void TRE_DFA::BuildLookup() {
    const std::size_t n = states_.size();
    segmentBegin_.clear();
    segments_.clear();
    segmentBegin_.reserve(n + 1);
    segments_.reserve(transitions_.size());
    accepting_.resize(n);
    wideStay_.assign(n, {1, 0});
    // Byte 0 and byte 1 start classes, and so does every end of a one-byte piece.
    std::array<std::uint8_t, 257> starts{};
    starts[0] = starts[1] = 1;
    for (std::size_t s = 0; s < n; ++s) {
        accepting_[s] = states_[s].accepting ? 1 : 0;
        segmentBegin_.push_back(segments_.size());
        // Earlier transitions start no later, so what they cover from here on is
        // everything up to their highest high.
        std::uint32_t covered = 0;  // codes below this are taken
        for (const DFATransition& t : states_[s].transitions) {
            const std::uint32_t low = std::max<std::uint32_t>(t.cls.low, covered);
            if (low <= t.cls.high) {
                segments_.push_back({static_cast<WChar>(low), t.cls.high, t.target});
                if (low < 256) {
                    starts[low] = 1;
                    starts[std::min<std::uint32_t>(t.cls.high, 255) + 1] = 1;
                }
            }
            covered = std::max<std::uint32_t>(covered, std::uint32_t{t.cls.high} + 1);
        }
    }
    segmentBegin_.push_back(segments_.size());

    // Classes in byte order: each start begins the next one.
    int classes = 0;
    for (std::size_t b = 0; b < 256;) {
        std::size_t end = b + 1;
        while (end < 256 && starts[end] == 0) ++end;
        std::memset(byteClass_.data() + b, classes++, end - b);
        b = end;
    }
    classShift_ = 0;
    while ((1 << classShift_) < classes) ++classShift_;
    const std::size_t stride = std::size_t{1} << classShift_;
    byteNext_.assign(n * stride, NoState);
    stay_.assign(n * 256, 0);
    for (std::size_t s = 0; s < n; ++s) {
        std::int16_t* const row = byteNext_.data() + s * stride;
        std::uint8_t* const stay = stay_.data() + s * 256;
        WideStay& wide = wideStay_[s];
        for (std::size_t k = segmentBegin_[s]; k < segmentBegin_[s + 1]; ++k) {
            const Segment& seg = segments_[k];
            const bool self = seg.target == static_cast<int>(s);
            if (seg.low < 256) {
                const std::size_t high = std::min<std::size_t>(seg.high, 255);
                const std::size_t last = byteClass_[high];
                for (std::size_t c = byteClass_[seg.low]; c <= last; ++c) {
                    row[c] = static_cast<std::int16_t>(seg.target);
                }
                if (self) std::memset(stay + seg.low, 1, high - seg.low + 1);
            }
            if (static_cast<int>(s) == initial_ && seg.high >= 256) {
                const std::size_t lastHigh = std::size_t{seg.high} >> 8;
                for (std::size_t hi = std::max<std::size_t>(seg.low, 256) >> 8; hi <= lastHigh; ++hi) {
                    initialLeads_[hi] = 1;
                }
            }
            // The widest piece of two-byte codes that stays.
            if (self && seg.high >= 256) {
                const WChar low = std::max<WChar>(seg.low, 256);
                if (wide.high < wide.low || seg.high - low > wide.high - wide.low) wide = {low, seg.high};
            }
        }
        stay[0] = 0;  // the terminator is never read as a character
    }
}

int TRE_DFA::NextState(int s, WChar code) const {
    if (s == NoState) return NoState;
    if (code < 256) return NextByte(s, static_cast<unsigned char>(code));
    const auto first = segments_.begin() + static_cast<std::ptrdiff_t>(segmentBegin_[static_cast<std::size_t>(s)]);
    const auto last = segments_.begin() + static_cast<std::ptrdiff_t>(segmentBegin_[static_cast<std::size_t>(s) + 1]);
    // The last segment starting at or below the code.
    auto it = std::upper_bound(first, last, code,
                               [](WChar c, const Segment& seg) { return c < seg.low; });
    if (it == first) return NoState;
    --it;
    return code <= it->high ? it->target : NoState;
}

}  // namespace rx
