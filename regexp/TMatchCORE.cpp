#include "TMatchCORE.h"

namespace rx {

void TMatchCORE::SyncLeadBytes() const {
    const LeadBytePredicate now = GetLeadBytePredicate();
    if (leadReady_ && now == leadOf_) return;
    for (int b = 0; b < 256; ++b) lead_[static_cast<std::size_t>(b)] = IsLeadByte(static_cast<unsigned char>(b));
    leadOf_ = now;
    leadReady_ = true;
}

const char* TMatchCORE::RunFrom(const TRE_DFA& dfa, const char* p, int state, Codes codes) const {
    if (state == NoState) return nullptr;
    const char* result = nullptr;
    Char c{};
    for (;;) {
        if (dfa.Accepting(state)) result = p;
        c = ReadChar(p);
        if (c.len == 0) break;
        const int next = c.len == 1 ? dfa.NextByte(state, static_cast<unsigned char>(c.code))
                                    : dfa.NextState(state, c.code);
        if (next == NoState) break;
        state = next;
        p += c.len;
    }
    if ((c.len == 0 || IsLineSeparator(c.code)) && dfa.NextState(state, codes.tail) != NoState) {
        return p;
    }
    return result;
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
    for (const char* p = text; *p != 0;) {
        // Most positions cannot start a match: skip those without a walk.
        const auto b = static_cast<unsigned char>(*p);
        if (!emptyMatches && !lead_[b] && dfa.NextByte(initial, b) == NoState) {
            ++p;
            continue;
        }
        int state = initial;
        const char* q = p;
        for (;;) {
            if (dfa.Accepting(state)) {
                start = p;
                end = q;
            }
            const Char c = ReadChar(q);
            if (c.len == 0) break;
            state = c.len == 1 ? dfa.NextByte(state, static_cast<unsigned char>(c.code))
                               : dfa.NextState(state, c.code);
            if (state == NoState) break;
            q += c.len;
        }
        if (start != nullptr) return;
        p += ReadChar(p).len;
    }
}

void TMatchCORE::Scan(const TRE_DFA& dfa, const char* text, const char*& start, const char*& end,
                      Codes codes) const {
    start = end = nullptr;
    const int initial = dfa.Initial();
    const bool emptyMatches = dfa.Accepting(initial);
    const bool tailFirst = dfa.NextState(initial, codes.tail) != NoState;
    const char* p = text;
    for (; *p != 0; p += ReadChar(p).len) {
        // A one-byte character that the initial state cannot read, that is no
        // line separator it could end at and no LF, starts nothing.
        const auto b = static_cast<unsigned char>(*p);
        if (!emptyMatches && !lead_[b] && b != '\n' && dfa.NextByte(initial, b) == NoState &&
            !(tailFirst && IsLineSeparator(b))) {
            continue;
        }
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
