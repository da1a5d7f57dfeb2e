/*
 * Matches text by walking the pattern tree itself, and renders the same tree as pattern text.
 * Match, Sub and GSub get a span of byte offsets from a search that tries one start after another.
 * Each try grows a word of character codes and asks IsWord and IsPrefix, which rest on Ends and
 * Viable. These keep positions in a word as bits of a 32-bit mask, so a word may hold at most 31
 * codes, pseudo characters included.
 */
#include "BruteForce.h"

namespace bf {

namespace {

// Both pseudo characters lie above 0xFFFF, so no character of one or two bytes can equal them.
constexpr std::uint32_t H = 0x10000;  // the line-head pseudo character
constexpr std::uint32_t T = 0x10001;  // the line-tail pseudo character

bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Leaves out 0, line feed (10) and carriage return (13), and with its upper bound also H and T.
bool InAny(std::uint32_t c) { return (c >= 1 && c <= 9) || c == 11 || c == 12 || (c >= 14 && c <= 0xFCFC); }

bool InRanges(const Node& n, std::uint32_t c) {
    for (auto [lo, hi] : n.ranges) {
        if (c >= lo && c <= hi) return true;
    }
    return false;
}

bool Reads(const Node& n, bool entry, bool exit, std::uint32_t c) {
    switch (n.kind) {
    case Node::Char: return c == n.code;
    case Node::Any: return InAny(c);
    case Node::Class: return InRanges(n, c);
    case Node::NegClass: return InAny(c) && !InRanges(n, c);
    // An anchor reads only the pseudo character, elsewhere `^` is a plain character: in "a^b" it
    // reads '^'.
    case Node::Head: return c == (entry ? H : '^');
    case Node::Tail: return c == (exit ? T : '$');
    default: return false;
    }
}

// Relies on the order of the kinds: those up to Tail read exactly one code.
bool IsSingle(const Node& n) { return n.kind <= Node::Tail; }

std::string CodeText(std::uint16_t c, bool inClass) {
    if (c == '\r') return "\\r";
    if (c == '\n') return "\\n";
    // Returned before the escaping below: a second byte may equal a character such as '\\', but
    // belongs to its two-byte character.
    if (c > 0xFF) return std::string{static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
    const std::string meta = inClass ? "]\\^-[" : "^(|)+*?.[]$\\";
    std::string s(1, static_cast<char>(c));
    return meta.find(static_cast<char>(c)) != std::string::npos ? "\\" + s : s;
}

}  // namespace

std::string Render(const Node& n) {
    switch (n.kind) {
    case Node::Char: return CodeText(n.code, false);
    case Node::Any: return ".";
    case Node::Class:
    case Node::NegClass: {
        std::string s = n.kind == Node::Class ? "[" : "[^";
        for (auto [lo, hi] : n.ranges) {
            s += CodeText(lo, true);
            if (hi != lo) s += "-" + CodeText(hi, true);
        }
        return s + "]";
    }
    case Node::Head: return "^";
    case Node::Tail: return "$";
    case Node::Seq: {
        std::string s;
        // Without the parentheses, a followed by (b|c) would render as "ab|c", which is another
        // pattern.
        for (const Node& k : n.kids) s += k.kind == Node::Alt ? "(" + Render(k) + ")" : Render(k);
        return s;
    }
    case Node::Alt: {
        std::string s;
        for (std::size_t i = 0; i < n.kids.size(); ++i) s += (i ? "|" : "") + Render(n.kids[i]);
        return s;
    }
    case Node::Star:
    case Node::Plus:
    case Node::Opt: {
        const Node& k = n.kids[0];
        const std::string inner = IsSingle(k) ? Render(k) : "(" + Render(k) + ")";
        return inner + (n.kind == Node::Star ? "*" : n.kind == Node::Plus ? "+" : "?");
    }
    case Node::Empty: return "()";
    }
    return {};
}

// Where `^` and `$` are anchors: `^` read first from the pattern's start, `$`
// read last into its end, as the automaton generates them.
void Matcher::FindAnchors(const Node& n, bool entry, bool exit) {
    switch (n.kind) {
    case Node::Head: hasHead_ |= entry; break;
    case Node::Tail: hasTail_ |= exit; break;
    case Node::Seq:
        for (std::size_t i = 0; i < n.kids.size(); ++i)
            FindAnchors(n.kids[i], entry && i == 0, exit && i + 1 == n.kids.size());
        break;
    case Node::Alt:
        for (const Node& k : n.kids) FindAnchors(k, entry, exit);
        break;
    case Node::Star: FindAnchors(n.kids[0], false, false); break;
    case Node::Plus:
        // Only the first copy can start the pattern, and no copy counts as its end: "^+" has a
        // head anchor, "$+" no tail anchor.
        FindAnchors(n.kids[0], entry, false);
        FindAnchors(n.kids[0], false, false);
        break;
    case Node::Opt: FindAnchors(n.kids[0], entry, exit); break;
    default: break;
    }
}

// Bit j set: w[i, j) is a word of n.
std::uint32_t Matcher::Ends(const Node& n, bool entry, bool exit, const Word& w, int i) const {
    const int size = static_cast<int>(w.size());
    if (IsSingle(n)) {
        return i < size && Reads(n, entry, exit, w[static_cast<std::size_t>(i)]) ? 1u << (i + 1) : 0u;
    }
    switch (n.kind) {
    case Node::Seq: {
        // cur holds the positions reached so far. For "a?b" on the word "ab" from 0, `a?` gives
        // bits 0 and 1, then `b` reads only from 1 and gives bit 2.
        std::uint32_t cur = 1u << i;
        for (std::size_t t = 0; t < n.kids.size(); ++t) {
            std::uint32_t next = 0;
            for (int j = 0; j <= size; ++j) {
                if (cur >> j & 1u) next |= Ends(n.kids[t], entry && t == 0, exit && t + 1 == n.kids.size(), w, j);
            }
            cur = next;
        }
        return cur;
    }
    case Node::Alt: {
        std::uint32_t m = 0;
        for (const Node& k : n.kids) m |= Ends(k, entry, exit, w, i);
        return m;
    }
    case Node::Star: return StarEnds(n.kids[0], w, 1u << i);
    case Node::Plus: return StarEnds(n.kids[0], w, Ends(n.kids[0], entry, false, w, i));
    case Node::Opt: return Ends(n.kids[0], entry, exit, w, i) | 1u << i;
    default: return 1u << i;  // Empty
    }
}

std::uint32_t Matcher::StarEnds(const Node& k, const Word& w, std::uint32_t from) const {
    // The start positions stay in the result, for no further copy. With k = `a`, the word "aab"
    // and from = 1, the frontier runs 1, 2, 4, 0 and reach ends as 7.
    std::uint32_t reach = from;
    std::uint32_t frontier = from;
    while (frontier != 0) {
        std::uint32_t next = 0;
        for (int j = 0; j <= static_cast<int>(w.size()); ++j) {
            if (frontier >> j & 1u) next |= Ends(k, false, false, w, j);
        }
        // Only new positions go on, so the loop ends even when k can be empty. This must come
        // before reach takes in next, or nothing would look new.
        frontier = next & ~reach;
        reach |= next;
    }
    return reach;
}

// w[i, end) is the start of some word of n (every language here is non-empty).
bool Matcher::Viable(const Node& n, bool entry, bool exit, const Word& w, int i) const {
    const int size = static_cast<int>(w.size());
    if (i == size) return true;
    if (IsSingle(n)) return size - i == 1 && Reads(n, entry, exit, w[static_cast<std::size_t>(i)]);
    auto anyViable = [&](std::uint32_t at, const Node& k, bool e, bool x) {
        for (int j = 0; j <= size; ++j) {
            if ((at >> j & 1u) && Viable(k, e, x, w, j)) return true;
        }
        return false;
    };
    switch (n.kind) {
    case Node::Seq: {
        std::uint32_t cur = 1u << i;
        for (std::size_t t = 0; t < n.kids.size(); ++t) {
            const bool e = entry && t == 0;
            const bool x = exit && t + 1 == n.kids.size();
            // The word may run out inside this kid, begun at a position where the kids before it
            // can end. For "ab" and the word "a" that is already the first kid.
            if (anyViable(cur, n.kids[t], e, x)) return true;
            std::uint32_t next = 0;
            for (int j = 0; j <= size; ++j) {
                if (cur >> j & 1u) next |= Ends(n.kids[t], e, x, w, j);
            }
            cur = next;
        }
        return (cur >> size & 1u) != 0;
    }
    case Node::Alt:
        for (const Node& k : n.kids) {
            if (Viable(k, entry, exit, w, i)) return true;
        }
        return false;
    // The word may run out in one more copy, begun wherever whole copies can end.
    case Node::Star: return anyViable(StarEnds(n.kids[0], w, 1u << i), n.kids[0], false, false);
    case Node::Plus:
        return Viable(n.kids[0], entry, false, w, i) ||
               anyViable(StarEnds(n.kids[0], w, Ends(n.kids[0], entry, false, w, i)), n.kids[0], false, false);
    case Node::Opt: return Viable(n.kids[0], entry, exit, w, i);
    default: return false;  // Empty, and i < size
    }
}

bool Matcher::IsWord(const Word& w) const { return (Ends(root_, true, true, w, 0) >> w.size() & 1u) != 0; }
bool Matcher::IsPrefix(const Word& w) const { return Viable(root_, true, true, w, 0); }

std::pair<std::uint32_t, int> Matcher::CharAt(const std::string& t, int p) const {
    // Length 0 marks the end of the text; a zero byte inside it has code 0 too, but length 1.
    if (p >= static_cast<int>(t.size())) return {0, 0};
    const auto b = static_cast<unsigned char>(t[static_cast<std::size_t>(p)]);
    if (IsLead(b) && p + 1 < static_cast<int>(t.size())) {
        return {b << 8 | static_cast<unsigned char>(t[static_cast<std::size_t>(p) + 1]), 2};
    }
    return {b, 1};
}

// Returns the end of the longest match that starts at p, or -1. With afterHead, only words that
// begin with the line head count.
int Matcher::RunFrom(const std::string& t, int p, bool afterHead) const {
    Word w;
    if (afterHead) {
        w.push_back(H);
        if (!IsPrefix(w)) return -1;
    }
    int result = -1;
    std::uint32_t c = 0;
    for (;;) {
        if (IsWord(w)) result = p;
        const auto [code, len] = CharAt(t, p);
        c = code;
        if (len == 0) break;
        w.push_back(c);
        if (!IsPrefix(w)) {
            // w goes back to what was read, while c keeps the character that stopped the run for
            // the separator test.
            w.pop_back();
            break;
        }
        p += len;
    }
    const bool separator = c == 0 || c == (lf_ ? 10u : 13u);
    w.push_back(T);
    // T is read only by a `$` at the pattern's end, so a prefix ending in T is a whole word. For
    // "a$" on "a\n" with lf_ set, the run stops at code 10 and returns 1.
    if (separator && IsPrefix(w)) return p;
    return result;
}

int Matcher::RunHead(const std::string& t, int p) const {
    if (!hasHead_) return RunFrom(t, p, false);
    const int e1 = RunFrom(t, p, true);
    // No word starts with the line head here. EX then goes on to Scan, which tries the plain run
    // from the same place.
    if (e1 < 0) return -1;
    const int e2 = RunFrom(t, p, false);
    return e2 >= e1 ? e2 : e1;
}

Matcher::Span Matcher::Std(const std::string& t, int from) const {
    Span s;
    // The loop below does not run at the end of the text, where only an empty match is possible.
    if (from == static_cast<int>(t.size())) {
        if (IsWord({})) s = {from, from};
        return s;
    }
    for (int p = from; p < static_cast<int>(t.size()); p += CharAt(t, p).second) {
        Word w;
        for (int q = p;;) {
            if (IsWord(w)) s = {p, q};
            const auto [c, len] = CharAt(t, q);
            if (len == 0) break;
            w.push_back(c);
            if (!IsPrefix(w)) break;
            q += len;
        }
        // The leftmost start wins, then the longest end, and an empty match counts: "a*" on "ba"
        // gives {0, 0}.
        if (s.start >= 0) return s;
    }
    return s;
}

Matcher::Span Matcher::Scan(const std::string& t, int from) const {
    int p = from;
    for (; p < static_cast<int>(t.size()); p += CharAt(t, p).second) {
        if (const int e = RunFrom(t, p, false); e >= 0) return {p, e};
        // A match that starts with the '\n' itself comes first; only then is the next line's start
        // tried with the head anchor.
        if (t[static_cast<std::size_t>(p)] == '\n' && hasHead_) {
            if (const int e = RunHead(t, p + 1); e >= 0) return {p + 1, e};
        }
    }
    // A lone `$` still matches, with length 0, at the end of the text.
    if (hasTail_ && IsPrefix({T})) return {p, p};
    return {};
}

Matcher::Span Matcher::EX(const std::string& t, int from) const {
    if (const int e = RunHead(t, from); e >= 0) return {from, e};
    return Scan(t, from);
}

int Matcher::Match(const std::string& text, int& rstart, int& rlength) const {
    const Span s = Proc(text, 0);
    if (s.start < 0) {
        rstart = rlength = 0;
        return 0;
    }
    // Positions count bytes from 1, so that 0 can mean no match: the span {1, 3} gives start 2 and
    // length 2.
    rstart = s.start + 1;
    rlength = s.end - s.start;
    return rstart;
}

std::string Matcher::Expand(const std::string& subText, const std::string& matched) {
    std::string out;
    // Going byte by byte is enough, as '&' (0x26) lies below the second bytes of two-byte
    // characters.
    for (char c : subText) {
        if (c == '&') {
            out += matched;
        } else {
            out += c;
        }
    }
    return out;
}

bool Matcher::Sub(const std::string& subText, std::string& text) const {
    const Span s = Proc(text, 0);
    if (s.start < 0) return false;
    const auto at = static_cast<std::size_t>(s.start);
    const auto len = static_cast<std::size_t>(s.end - s.start);
    text = text.substr(0, at) + Expand(subText, text.substr(at, len)) + text.substr(at + len);
    return true;
}

int Matcher::GSub(const std::string& subText, std::string& text) const {
    Span s = Proc(text, 0);
    if (s.start < 0) return 0;
    if (text.empty()) {
        text = Expand(subText, "");
        return 1;
    }
    std::string result;
    int rest = 0;
    int count = 0;
    const int size = static_cast<int>(text.size());
    // rest is the first byte not yet copied. For "x*" on "ab" with "-", the empty matches at 0 and
    // 1 each copy one character after them, which gives "-a-b" and a count of 2.
    for (;;) {
        result += text.substr(static_cast<std::size_t>(rest), static_cast<std::size_t>(s.start - rest));
        result += Expand(subText, text.substr(static_cast<std::size_t>(s.start), static_cast<std::size_t>(s.end - s.start)));
        int next = s.end;
        if (s.end == s.start && next < size) {
            const auto b = static_cast<unsigned char>(text[static_cast<std::size_t>(next)]);
            // After an empty match one character is copied unmatched, or the search would find the
            // same place again. Two-byte characters, and "\r\n" when lf_ is off, are not split.
            int step = IsLead(b) || (!lf_ && b == '\r') ? 2 : 1;
            if (next + step > size) step = size - next;
            result += text.substr(static_cast<std::size_t>(next), static_cast<std::size_t>(step));
            next += step;
        }
        ++count;
        rest = next;
        if (rest >= size) break;
        // Only a place right after '\n' is a line start where the head anchor may match. The
        // search runs on the old text, so replacements are not matched again.
        s = text[static_cast<std::size_t>(rest) - 1] == '\n' ? Proc(text, rest) : Scan(text, rest);
        if (s.start < 0) break;
    }
    text = result + text.substr(static_cast<std::size_t>(rest));
    return count;
}

}  // namespace bf
