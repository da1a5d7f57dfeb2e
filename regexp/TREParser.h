// stable interface: the parse tree read by the NFA construction.
// A pattern (after the pre-pass) becomes a graph of seven kinds of node plus a
// never-matching one; every character, class and `.` ends as a union of leaves,
// each an inclusive code range, and after Run() no two leaves overlap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SjisChar.h"
#include "TREScanner.h"

namespace rx {

enum class REOp : std::uint8_t {
    Leaf = 0,      // low..high
    LineHead = 1,  // `^`: low = high = its character; left = the leaf of that character
    LineTail = 2,  // `$`: likewise
    Concat = 3,    // left, then right
    Union = 4,     // left | right
    Star = 5,      // left only
    Empty = 6,     // matches the empty string
    Never = 7,     // matches nothing: generate no transition for it
};

// Index into the tree's node table; stable for the tree's life.
using NodeId = std::int32_t;
inline constexpr NodeId NoNode = -1;

struct RENode {
    REOp op = REOp::Empty;
    WChar low = 0;
    WChar high = 0;
    NodeId left = NoNode;
    NodeId right = NoNode;
};

// Leaves are shared: one leaf may be reached from many places, and `+` refers to
// its operand twice (concat(p, star(p))), so the tree is a DAG to be walked as a
// tree, once per reference.
//
// Pseudo codes: no leaf reaches LineHeadCode..EmptyTransitionCode. A pattern
// character of those codes is a Never node and a range reaching them ends at
// MaxPatternCode, so a leaf can always become an ordinary transition.
//
// `^` and `$` nodes are anchors or their own characters depending on where the
// NFA generates them. Their character's leaf (left) is in the leaf list, so every
// other leaf is disjoint from it too: a class or `.` beside a literal `^`/`$`
// gives identical or disjoint transition classes.
class TREParseTree {
public:
    TREParseTree() = default;
    virtual ~TREParseTree() = default;
    TREParseTree(const TREParseTree&) = delete;
    TREParseTree& operator=(const TREParseTree&) = delete;

    NodeId Root() const { return root_; }
    void SetRoot(NodeId root) { root_ = root; }
    const RENode& Node(NodeId id) const { return nodes_.at(static_cast<std::size_t>(id)); }
    std::size_t NodeCount() const { return nodes_.size(); }
    // The current leaves, each (low, high) pair at most once, in creation order.
    const std::vector<NodeId>& Leaves() const { return leaves_; }
    // Whether any `^` / `$` node exists (anchor or not is the NFA's decision).
    bool HasLineHeadNode() const { return lineHeads_ > 0; }
    bool HasLineTailNode() const { return lineTails_ > 0; }

    NodeId MakeInternalNode(REOp op, NodeId left, NodeId right);
    // The existing leaf of exactly this range, else a new one.
    NodeId MakeLeaf(WChar low, WChar high);
    NodeId MakeLeafIfValid(WChar low, WChar high);  // NoNode when high < low
    NodeId MakeLHeadNode(WChar code);
    NodeId MakeLTailNode(WChar code);
    // `.`: [1,9] | [11,12] | [14,0xFCFC]: no NUL, LF or CR.
    virtual NodeId MakeAnyCharsNode();
    NodeId MakeNeverNode();
    // The leaf becomes, in place, union(left, right); every reference to it now
    // reaches the union. Raises ExceptionBase(msg::TreeFatal) for a missing child.
    void LeafToUnion(NodeId leaf, NodeId left, NodeId right);
    // Splits overlapping leaves until all are pairwise disjoint.
    void MakeLeavesDisjoint();
    void DisposeTree();
    void Reserve(std::size_t nodes, std::size_t leaves);

private:
    static std::uint32_t RangeKey(WChar low, WChar high) { return std::uint32_t{low} << 16 | high; }
    NodeId NewNode(const RENode& n);
    bool SplitPair(NodeId j, NodeId i);

    NodeId root_ = NoNode;
    std::vector<RENode> nodes_;
    std::vector<NodeId> leaves_;
    std::vector<std::uint32_t> leafRanges_;  // (low, high) of each leaf, parallel to leaves_
    int lineHeads_ = 0;
    int lineTails_ = 0;
};

// Recursive descent over the scanner's tokens:
//   Regex = Term ('|' Term)*          unions nest to the left
//   Term  = empty before '|', ')' or the end; else Factor+
//   Factor = Primary ['*' | '+' | '?']
//   Primary = char | '(' Regex ')' | class | '.' | '^' | '$'
// Errors are ERegExpParser with the scanner's index after the offending token.
class TREParser {
public:
    explicit TREParser(const std::string& pattern);

    // Parses the whole pattern; Tree().Root() is then the pattern's tree.
    void Run();
    const TREParseTree& Tree() const { return tree_; }
    TREParseTree& Tree() { return tree_; }

private:
    NodeId Regex();
    NodeId Term();
    NodeId Factor();
    NodeId Primary();
    NodeId CharClass(TREParseTree& tree);
    NodeId NegCharClass();
    NodeId MemberLeaf(TREParseTree& tree, WChar low, WChar high);
    [[noreturn]] void Fail(const char* message) const;

    TREParseTree tree_;
    TREScanner scanner_;
    int groupDepth_ = 0;  // open parentheses around the current token
};

// Deeper nesting is refused as too large: the parser recurses per group, and
// thousands of them would exhaust the stack.
inline constexpr int MaxGroupDepth = 500;

}  // namespace rx
