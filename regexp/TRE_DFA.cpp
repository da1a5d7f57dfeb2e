#include "TRE_DFA.h"

#include <algorithm>

#include "ERegExpParser.h"

namespace rx {

TRE_DFA::TRE_DFA(const TRE_NFA& nfa) : nfa_(&nfa) {}

void TRE_DFA::Run() {
    HasLineHead = nfa_->HasLineHead;
    HasLineTail = nfa_->HasLineTail;
    Convert();
    SortAllTransitions();
    BuildLookup();
    bySet_.clear();
    emptyTargets_.clear();
    classIds_.clear();
    groupOfClass_.clear();
    nfa_ = nullptr;
}

void TRE_DFA::CollectEmptyTransition(TRE_NFAStateSet& set) {
    std::vector<int> pending;
    set.ForEach([&](int s) { pending.push_back(s); });
    work_ += pending.size();
    while (!pending.empty()) {
        const int s = pending.back();
        pending.pop_back();
        for (const int target : emptyTargets_[static_cast<std::size_t>(s)]) {
            if (!set.Has(target)) {
                set.Include(target);
                pending.push_back(target);
                ++work_;
            }
        }
    }
    if (work_ > MaxDFAWork) throw ExceptionBase(msg::PatternTooLarge);
}

int TRE_DFA::RegisterState(TRE_NFAStateSet set) {
    const std::size_t h = set.Hash();
    for (auto [it, last] = bySet_.equal_range(h); it != last; ++it) {
        if (states_[static_cast<std::size_t>(it->second)].set.Equals(set)) return it->second;
    }
    if (states_.size() >= static_cast<std::size_t>(MaxDFAStates)) {
        throw ExceptionBase(msg::PatternTooLarge);
    }
    const bool accepting = set.Has(nfa_->Exit());
    states_.emplace_back(std::move(set));
    states_.back().accepting = accepting;
    const int s = static_cast<int>(states_.size()) - 1;
    bySet_.emplace(h, s);
    return s;
}

// States are created in order and never unvisited again, so the first unvisited
// one is simply the next in creation order.
int TRE_DFA::FetchUnvisitedState() {
    if (nextUnvisited_ >= states_.size()) return NoState;
    return static_cast<int>(nextUnvisited_++);
}

void TRE_DFA::PrepareNFA() {
    std::unordered_map<std::uint32_t, int> ids;
    const auto n = static_cast<std::size_t>(nfa_->StateCount());
    emptyTargets_.assign(n, {});
    classIds_.assign(n, {});
    for (int k = 0; k < nfa_->StateCount(); ++k) {
        const auto& list = nfa_->Transitions(k);
        for (auto t = list.rbegin(); t != list.rend(); ++t) {
            if (t->cls.IsEmpty()) emptyTargets_[static_cast<std::size_t>(k)].push_back(t->target);
        }
        for (const NFATransition& t : list) {
            const std::uint32_t key = (std::uint32_t{t.cls.low} << 16) | t.cls.high;
            classIds_[static_cast<std::size_t>(k)].push_back(
                ids.emplace(key, static_cast<int>(ids.size())).first->second);
        }
    }
    groupOfClass_.assign(ids.size(), -1);
}

// Groups in order of first appearance (the reverse of the group list, whose new
// groups go to its head). The leaves are disjoint, so classes are identical or
// disjoint and grouping by identical class is enough for determinism.
std::vector<TRE_DFA::Group> TRE_DFA::ComputeTransitions(int state) {
    std::vector<Group> groups;
    const int n = nfa_->StateCount();
    states_[static_cast<std::size_t>(state)].set.ForEach([&](int k) {
        const auto& list = nfa_->Transitions(k);
        const auto& ids = classIds_[static_cast<std::size_t>(k)];
        work_ += list.size();
        for (std::size_t i = list.size(); i-- > 0;) {
            const NFATransition& t = list[i];
            if (t.cls.IsEmpty()) continue;
            int& g = groupOfClass_[static_cast<std::size_t>(ids[i])];
            if (g < 0) {
                g = static_cast<int>(groups.size());
                groups.push_back({t.cls, TRE_NFAStateSet(n), ids[i]});
            }
            groups[static_cast<std::size_t>(g)].set.Include(t.target);
        }
    });
    for (const Group& g : groups) groupOfClass_[static_cast<std::size_t>(g.classId)] = -1;
    if (work_ > MaxDFAWork) throw ExceptionBase(msg::PatternTooLarge);
    return groups;
}

void TRE_DFA::Convert() {
    PrepareNFA();
    TRE_NFAStateSet start(nfa_->StateCount());
    start.Include(nfa_->Entry());
    CollectEmptyTransition(start);
    initial_ = RegisterState(std::move(start));
    for (int s = FetchUnvisitedState(); s != NoState; s = FetchUnvisitedState()) {
        states_[static_cast<std::size_t>(s)].visited = true;
        std::vector<Group> groups = ComputeTransitions(s);
        transitionCount_ += groups.size();
        if (transitionCount_ > MaxDFATransitions) throw ExceptionBase(msg::PatternTooLarge);
        // Registered newest group first, as the group list runs; each transition
        // goes to the head of the state's list, which thus ends in first-appearance order.
        std::vector<DFATransition> list(groups.size());
        for (std::size_t i = groups.size(); i-- > 0;) {
            CollectEmptyTransition(groups[i].set);
            list[i] = {groups[i].cls, RegisterState(std::move(groups[i].set))};
        }
        states_[static_cast<std::size_t>(s)].transitions = std::move(list);
    }
}

void TRE_DFA::SortAllTransitions() {
    for (DFAState& st : states_) {
        std::stable_sort(st.transitions.begin(), st.transitions.end(),
                         [](const DFATransition& a, const DFATransition& b) {
                             return a.cls.low < b.cls.low;
                         });
    }
}

void TRE_DFA::BuildLookup() {
    segmentBegin_.clear();
    segments_.clear();
    byteNext_.assign(states_.size() * 256, NoState);
    accepting_.resize(states_.size());
    for (std::size_t s = 0; s < states_.size(); ++s) {
        accepting_[s] = states_[s].accepting ? 1 : 0;
        segmentBegin_.push_back(segments_.size());
        // Earlier transitions start no later, so what they cover from here on is
        // everything up to their highest high.
        std::uint32_t covered = 0;  // codes below this are taken
        for (const DFATransition& t : states_[s].transitions) {
            const std::uint32_t low = std::max<std::uint32_t>(t.cls.low, covered);
            if (low <= t.cls.high) {
                segments_.push_back({static_cast<WChar>(low), t.cls.high, t.target});
            }
            covered = std::max<std::uint32_t>(covered, std::uint32_t{t.cls.high} + 1);
        }
        for (std::size_t k = segmentBegin_[s]; k < segments_.size() && segments_[k].low < 256; ++k) {
            const std::uint32_t last = std::min<std::uint32_t>(segments_[k].high, 255);
            for (std::uint32_t c = segments_[k].low; c <= last; ++c) {
                byteNext_[s * 256 + c] = static_cast<std::int16_t>(segments_[k].target);
            }
        }
    }
    segmentBegin_.push_back(segments_.size());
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
