// A slow reference matcher for the differential test. It knows nothing of
// automata: a pattern is a small syntax tree, and "the DFA has a transition"
// is read as "what was read so far is a prefix of some word of the pattern's
// language", "accepting" as "is a word". The searches follow the engine's rules
// for anchors, line separators, leftmost-longest and GSub's empty matches.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bf {

struct Node {
    enum Kind { Char, Any, Class, NegClass, Head, Tail, Seq, Alt, Star, Plus, Opt, Empty };
    Kind kind = Empty;
    std::uint16_t code = 0;                                          // Char
    std::vector<std::pair<std::uint16_t, std::uint16_t>> ranges;  // Class, NegClass
    std::vector<Node> kids;
};

// The pattern text (Shift-JIS bytes) that parses to this tree.
std::string Render(const Node& n);

class Matcher {
public:
    Matcher(Node root, bool lfMode) : root_(std::move(root)), lf_(lfMode) { FindAnchors(root_, true, true); }

    int Match(const std::string& text, int& rstart, int& rlength) const;
    // `&` in subText is the match; no other escapes.
    bool Sub(const std::string& subText, std::string& text) const;
    int GSub(const std::string& subText, std::string& text) const;

private:
    using Word = std::vector<std::uint32_t>;
    struct Span {
        int start = -1;
        int end = -1;
    };

    void FindAnchors(const Node& n, bool entry, bool exit);
    std::uint32_t Ends(const Node& n, bool entry, bool exit, const Word& w, int i) const;
    std::uint32_t StarEnds(const Node& k, const Word& w, std::uint32_t from) const;
    bool Viable(const Node& n, bool entry, bool exit, const Word& w, int i) const;
    bool IsWord(const Word& w) const;
    bool IsPrefix(const Word& w) const;

    // Code and length of the character at byte p (0, 0 at the end).
    std::pair<std::uint32_t, int> CharAt(const std::string& t, int p) const;
    int RunFrom(const std::string& t, int p, bool afterHead) const;  // end or -1
    int RunHead(const std::string& t, int p) const;
    Span Std(const std::string& t, int from) const;
    Span Scan(const std::string& t, int from) const;
    Span EX(const std::string& t, int from) const;
    Span Proc(const std::string& t, int from) const { return hasHead_ || hasTail_ ? EX(t, from) : Std(t, from); }
    static std::string Expand(const std::string& subText, const std::string& matched);

    Node root_;
    bool lf_;
    bool hasHead_ = false;
    bool hasTail_ = false;
};

}  // namespace bf
