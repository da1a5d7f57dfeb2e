#include "TMatchCORE.h"

namespace rx {

void TMatchCORE::SyncLeadBytes() const {
    const LeadBytePredicate now = GetLeadBytePredicate();
    if (leadReady_ && now == leadOf_) return;
    for (int b = 0; b < 256; ++b) lead_[static_cast<std::size_t>(b)] = IsLeadByte(static_cast<unsigned char>(b));
    leadOf_ = now;
    leadReady_ = true;
}

// Inlined into the searches: it runs once for every position that may start a match.
[[gnu::always_inline]] inline TMatchCORE::Walked TMatchCORE::Walk(const TRE_DFA& dfa, const char* p,
                                                                   int state) const {
    const std::uint8_t* const classOf = dfa.ByteClasses();
    const int shift = dfa.ClassShift();
    const std::int16_t* const table = dfa.ByteTable();
    const std::uint8_t* const accepting = dfa.AcceptingTable();
    const std::uint8_t* const stayTable = dfa.StayTable();
    const bool* const lead = lead_.data();
    Walked w{nullptr, state, {0, 0}};
    for (;;) {
        // Characters that lead back to the same state are passed over without a
        // step; the last position of such a run is the one that counts.
        const std::size_t row = static_cast<std::size_t>(state) << shift;
        const std::uint8_t* const stay = stayTable + static_cast<std::size_t>(state) * 256;
        const TRE_DFA::WideStay wide = dfa.WideStayOf(state);
        for (;;) {
            const auto b = static_cast<unsigned char>(*p);
            if (!lead[b]) {
                if (!stay[b]) break;
                ++p;
            } else {
                if (p[1] == 0) break;
                const auto code = static_cast<WChar>((b << 8) | static_cast<unsigned char>(p[1]));
                if (code < wide.low || code > wide.high) break;
                p += 2;
            }
        }
        if (accepting[state]) w.longest = p;
        w.c = ReadChar(p);
        if (w.c.len == 0) break;
        const int next = w.c.len == 1 ? table[row + classOf[w.c.code]] : dfa.NextState(state, w.c.code);
        if (next == NoState) break;
        state = next;
        p += w.c.len;
    }
    w.state = state;
    w.stop = p;
    return w;
}

[[gnu::always_inline]] inline const char* TMatchCORE::RunFrom(const TRE_DFA& dfa, const char* p, int state,
                                                               Codes codes) const {
    if (state == NoState) return nullptr;
    const Walked w = Walk(dfa, p, state);
    if ((w.c.len == 0 || IsLineSeparator(w.c.code)) && dfa.NextState(w.state, codes.tail) != NoState) {
        return w.stop;
    }
    return w.longest;
}

const char* TMatchCORE::RunHead(const TRE_DFA& dfa, const char* p, int state, Codes codes) const {
    if (!dfa.HasLineHead) return RunFrom(dfa, p, state, codes);
    const char* e1 = RunFrom(dfa, p, dfa.NextState(state, codes.head), codes);
    if (e1 == nullptr) return nullptr;
    const char* e2 = RunFrom(dfa, p, state, codes);
    return e2 != nullptr && e2 >= e1 ? e2 : e1;
}

const char* TMatchCORE::MatchFrom(const char* p, int state) const {
    SyncLeadBytes();
    return RunFrom(GetCurrentDFA(), p, state, {GetLineHeadCode(), GetLineTailCode()});
}

const char* TMatchCORE::MatchHead(const char* p, int state) const {
    SyncLeadBytes();
    return RunHead(GetCurrentDFA(), p, state, {GetLineHeadCode(), GetLineTailCode()});
}

void TMatchCORE::MatchStd(const char* text, const char*& start, const char*& end) const {
    SyncLeadBytes();
    const TRE_DFA& dfa = GetCurrentDFA();
    start = end = nullptr;
    const int initial = dfa.Initial();
    if (*text == 0) {
        if (dfa.Accepting(initial)) start = end = text;
        return;
    }
    const bool emptyMatches = dfa.Accepting(initial);
    const std::uint8_t* const classOf = dfa.ByteClasses();
    const std::int16_t* const first = dfa.ByteTable() + (static_cast<std::size_t>(initial) << dfa.ClassShift());
    const std::uint8_t* const firstLeads = dfa.InitialLeads();
    for (const char* p = text; *p != 0;) {
        // Most positions cannot start a match: skip those without a walk.
        while (!emptyMatches) {
            const auto b = static_cast<unsigned char>(*p);
            if (lead_[b]) {
                if (p[1] == 0 || firstLeads[b]) break;
                p += 2;
            } else {
                if (b == 0 || first[classOf[b]] != NoState) break;
                ++p;
            }
        }
        if (*p == 0) break;
        const Walked w = Walk(dfa, p, initial);
        if (w.longest != nullptr) {
            start = p;
            end = w.longest;
            return;
        }
        p += ReadChar(p).len;
    }
}

void TMatchCORE::Scan(const TRE_DFA& dfa, const char* text, const char*& start, const char*& end,
                      Codes codes) const {
    start = end = nullptr;
    const int initial = dfa.Initial();
    const bool emptyMatches = dfa.Accepting(initial);
    const bool tailFirst = dfa.NextState(initial, codes.tail) != NoState;
    const std::uint8_t* const classOf = dfa.ByteClasses();
    const std::int16_t* const first = dfa.ByteTable() + (static_cast<std::size_t>(initial) << dfa.ClassShift());
    const std::uint8_t* const firstLeads = dfa.InitialLeads();
    const char* p = text;
    for (; *p != 0; p += ReadChar(p).len) {
        // A one-byte character that the initial state cannot read, that is no
        // line separator it could end at and no LF, starts nothing; nor does a
        // two-byte character whose first byte begins no code it reads.
        while (!emptyMatches) {
            const auto b = static_cast<unsigned char>(*p);
            if (lead_[b]) {
                if (p[1] == 0 || firstLeads[b]) break;
                p += 2;
            } else {
                if (b == 0 || b == '\n' || first[classOf[b]] != NoState || (tailFirst && IsLineSeparator(b))) break;
                ++p;
            }
        }
        if (*p == 0) break;
        if (const char* e = RunFrom(dfa, p, initial, codes)) {
            start = p;
            end = e;
            return;
        }
        if (*p == '\n' && dfa.HasLineHead) {
            if (const char* e = RunHead(dfa, p + 1, initial, codes)) {
                start = p + 1;
                end = e;
                return;
            }
        }
    }
    if (dfa.HasLineTail && tailFirst) start = end = p;
}

void TMatchCORE::MatchScan(const char* text, const char*& start, const char*& end) const {
    SyncLeadBytes();
    Scan(GetCurrentDFA(), text, start, end, {GetLineHeadCode(), GetLineTailCode()});
}

void TMatchCORE::MatchEX(const char* text, const char*& start, const char*& end) const {
    SyncLeadBytes();
    const TRE_DFA& dfa = GetCurrentDFA();
    const Codes codes{GetLineHeadCode(), GetLineTailCode()};
    start = text;
    end = RunHead(dfa, text, dfa.Initial(), codes);
    if (end == nullptr) Scan(dfa, text, start, end, codes);
}

}  // namespace rx
