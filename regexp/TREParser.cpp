#include "TREParser.h"

#include <algorithm>
#include <utility>

#include "ERegExpParser.h"
#include "TRE_NFA.h"

namespace rx {

// ---- TREParseTree ----

NodeId TREParseTree::NewNode(const RENode& n) {
    nodes_.push_back(n);
    return static_cast<NodeId>(nodes_.size() - 1);
}

NodeId TREParseTree::MakeInternalNode(REOp op, NodeId left, NodeId right) {
    RENode n;
    n.op = op;
    n.left = left;
    n.right = right;
    return NewNode(n);
}

void TREParseTree::Reserve(std::size_t nodes, std::size_t leaves) {
    nodes_.reserve(nodes);
    leaves_.reserve(leaves);
    leafRanges_.reserve(leaves);
}

NodeId TREParseTree::MakeLeaf(WChar low, WChar high) {
    const std::uint32_t range = RangeKey(low, high);
    for (std::size_t i = 0; i < leafRanges_.size(); ++i) {
        if (leafRanges_[i] == range) return leaves_[i];
    }
    RENode n;
    n.op = REOp::Leaf;
    n.low = low;
    n.high = high;
    const NodeId id = NewNode(n);
    leaves_.push_back(id);
    leafRanges_.push_back(range);
    return id;
}

NodeId TREParseTree::MakeLeafIfValid(WChar low, WChar high) {
    return high < low ? NoNode : MakeLeaf(low, high);
}

NodeId TREParseTree::MakeLHeadNode(WChar code) {
    const NodeId leaf = MakeLeaf(code, code);
    RENode n;
    n.op = REOp::LineHead;
    n.low = n.high = code;
    n.left = leaf;
    ++lineHeads_;
    return NewNode(n);
}

NodeId TREParseTree::MakeLTailNode(WChar code) {
    const NodeId leaf = MakeLeaf(code, code);
    RENode n;
    n.op = REOp::LineTail;
    n.low = n.high = code;
    n.left = leaf;
    ++lineTails_;
    return NewNode(n);
}

NodeId TREParseTree::MakeAnyCharsNode() {
    const NodeId lfToCr = MakeLeaf(11, 12);
    const NodeId belowLf = MakeLeaf(1, 9);
    const NodeId aboveCr = MakeLeaf(14, MaxTextCode);
    const NodeId low = MakeInternalNode(REOp::Union, belowLf, lfToCr);
    return MakeInternalNode(REOp::Union, low, aboveCr);
}

NodeId TREParseTree::MakeNeverNode() { return MakeInternalNode(REOp::Never, NoNode, NoNode); }

void TREParseTree::LeafToUnion(NodeId leaf, NodeId left, NodeId right) {
    if (left == NoNode || right == NoNode) throw ExceptionBase(msg::TreeFatal);
    const auto it = std::find(leaves_.begin(), leaves_.end(), leaf);
    if (it == leaves_.end()) throw ExceptionBase(msg::TreeFatal);
    leafRanges_.erase(leafRanges_.begin() + (it - leaves_.begin()));
    leaves_.erase(it);
    RENode& n = nodes_[static_cast<std::size_t>(leaf)];
    n.op = REOp::Union;
    n.low = n.high = 0;
    n.left = left;
    n.right = right;
}

// Splits leaf j and leaf i when they overlap; true when the leaf list changed.
bool TREParseTree::SplitPair(NodeId j, NodeId i) {
    const RENode nj = nodes_[static_cast<std::size_t>(j)];
    const RENode ni = nodes_[static_cast<std::size_t>(i)];
    const bool jLower = nj.low <= ni.low;
    const NodeId lId = jLower ? j : i;
    const NodeId hId = jLower ? i : j;
    const RENode l = jLower ? nj : ni;
    const RENode h = jLower ? ni : nj;
    if (h.low > l.high) return false;
    if (l.low == h.low && l.high == h.high) return false;

    const WChar m = std::min(l.high, h.high);
    const WChar bigM = std::max(l.high, h.high);
    const NodeId below = l.low < h.low ? MakeLeafIfValid(l.low, static_cast<WChar>(h.low - 1)) : NoNode;
    const NodeId middle = MakeLeafIfValid(h.low, m);
    const NodeId above = m < bigM ? MakeLeafIfValid(static_cast<WChar>(m + 1), bigM) : NoNode;

    if (below == NoNode) {
        LeafToUnion(l.high == bigM ? lId : hId, middle, above);
    } else if (above == NoNode) {
        LeafToUnion(lId, below, middle);
    } else if (l.high == bigM) {
        const NodeId lower = MakeInternalNode(REOp::Union, below, middle);
        LeafToUnion(lId, lower, above);
    } else {
        LeafToUnion(lId, below, middle);
        LeafToUnion(hId, middle, above);
    }
    return true;
}

// Pairs that cannot overlap are passed over by their ranges alone.
void TREParseTree::MakeLeavesDisjoint() {
    std::size_t i = 0;
    while (i < leaves_.size()) {
        bool split = false;
        for (std::size_t j = i + 1; j < leaves_.size(); ++j) {
            const std::uint32_t a = leafRanges_[i];
            const std::uint32_t b = leafRanges_[j];
            if ((a >> 16) > (b & 0xFFFF) || (b >> 16) > (a & 0xFFFF)) continue;
            if (SplitPair(leaves_[j], leaves_[i])) {
                split = true;
                break;
            }
        }
        if (!split) ++i;
    }
}

void TREParseTree::DisposeTree() {
    root_ = NoNode;
    nodes_.clear();
    leaves_.clear();
    leafRanges_.clear();
    lineHeads_ = lineTails_ = 0;
}

// ---- TREParser ----

TREParser::TREParser(const std::string& pattern) : scanner_(pattern) {}

void TREParser::Fail(const char* message) const { throw ERegExpParser(message, scanner_.Index()); }

void TREParser::Run() {
    tree_.DisposeTree();
    groupDepth_ = 0;
    // A second Run parses the pattern again from its start.
    scanner_.Restart();
    const std::size_t length = scanner_.Source().size();
    tree_.Reserve(2 * length + 16, length + 8);
    scanner_.GetToken();
    const NodeId root = Regex();
    if (scanner_.Kind() != RETokenKind::End) Fail(msg::ExtraChars);
    tree_.SetRoot(root);
    tree_.MakeLeavesDisjoint();
}

NodeId TREParser::Regex() {
    NodeId t = Term();
    while (scanner_.Kind() == RETokenKind::Union) {
        scanner_.GetToken();
        const NodeId right = Term();
        t = tree_.MakeInternalNode(REOp::Union, t, right);
    }
    return t;
}

namespace {
bool EndsTerm(RETokenKind k) {
    return k == RETokenKind::Union || k == RETokenKind::RPar || k == RETokenKind::End;
}
}  // namespace

NodeId TREParser::Term() {
    if (EndsTerm(scanner_.Kind())) return tree_.MakeInternalNode(REOp::Empty, NoNode, NoNode);
    NodeId t = Factor();
    while (!EndsTerm(scanner_.Kind())) {
        const NodeId next = Factor();
        t = tree_.MakeInternalNode(REOp::Concat, t, next);
    }
    return t;
}

NodeId TREParser::Factor() {
    const NodeId p = Primary();
    switch (scanner_.Kind()) {
    case RETokenKind::Star:
        scanner_.GetToken();
        return tree_.MakeInternalNode(REOp::Star, p, NoNode);
    case RETokenKind::Plus: {
        scanner_.GetToken();
        const NodeId star = tree_.MakeInternalNode(REOp::Star, p, NoNode);
        return tree_.MakeInternalNode(REOp::Concat, p, star);
    }
    case RETokenKind::Query: {
        scanner_.GetToken();
        const NodeId empty = tree_.MakeInternalNode(REOp::Empty, NoNode, NoNode);
        return tree_.MakeInternalNode(REOp::Union, p, empty);
    }
    default: return p;
    }
}

NodeId TREParser::Primary() {
    NodeId n = NoNode;
    switch (scanner_.Kind()) {
    case RETokenKind::Char:
        n = MemberLeaf(tree_, scanner_.Code(), scanner_.Code());
        break;
    case RETokenKind::LPar:
        if (++groupDepth_ > MaxGroupDepth) throw ExceptionBase(msg::PatternTooLarge);
        scanner_.GetToken();
        n = Regex();
        if (scanner_.Kind() != RETokenKind::RPar) Fail(msg::NeedRParen);
        --groupDepth_;
        break;
    case RETokenKind::LBracket:
    case RETokenKind::NegLBracket:
        n = scanner_.Kind() == RETokenKind::LBracket ? CharClass(tree_) : NegCharClass();
        if (scanner_.Kind() != RETokenKind::RBracket) Fail(msg::NeedRBracket);
        break;
    case RETokenKind::AnyChar: n = tree_.MakeAnyCharsNode(); break;
    case RETokenKind::LineHead: n = tree_.MakeLHeadNode(scanner_.Code()); break;
    case RETokenKind::LineTail: n = tree_.MakeLTailNode(scanner_.Code()); break;
    default: Fail(msg::NeedCharOrLParen);
    }
    scanner_.GetToken();
    return n;
}

// No leaf may reach the pseudo codes: a character of those codes can match no
// text character, so it is a never-matching node; a range ends below them.
NodeId TREParser::MemberLeaf(TREParseTree& tree, WChar low, WChar high) {
    if (low > MaxPatternCode) return tree.MakeNeverNode();
    return tree.MakeLeaf(low, std::min(high, MaxPatternCode));
}

NodeId TREParser::CharClass(TREParseTree& tree) {
    auto member = [&] {
        const WChar high =
            scanner_.Kind() == RETokenKind::Range ? scanner_.RangeHigh() : scanner_.Code();
        return MemberLeaf(tree, scanner_.Code(), high);
    };
    if (scanner_.GetToken() == RETokenKind::RBracket) Fail(msg::BadCharClass);
    NodeId m = member();
    while (scanner_.GetToken() != RETokenKind::RBracket) {
        const NodeId next = member();
        m = tree.MakeInternalNode(REOp::Union, m, next);
    }
    return m;
}

NodeId TREParser::NegCharClass() {
    TREParseTree members;
    members.Reserve(16, 8);
    CharClass(members);
    members.MakeLeavesDisjoint();

    TREParseTree any;
    any.Reserve(8, 4);
    any.MakeAnyCharsNode();
    std::vector<std::pair<WChar, WChar>> rest;
    rest.reserve(8);
    for (NodeId id : any.Leaves()) rest.emplace_back(any.Node(id).low, any.Node(id).high);
    auto add = [&rest](WChar low, WChar high) {
        if (std::find(rest.begin(), rest.end(), std::pair{low, high}) == rest.end())
            rest.emplace_back(low, high);
    };

    for (NodeId id : members.Leaves()) {
        const RENode& m = members.Node(id);
        for (std::size_t k = 0; k < rest.size();) {
            const auto [low, high] = rest[k];
            if (low > m.high || m.low > high) {
                ++k;
                continue;
            }
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
            if (m.low > low) add(low, static_cast<WChar>(m.low - 1));
            if (m.high < high) add(static_cast<WChar>(m.high + 1), high);
        }
    }

    // A class that excludes everything still needs a node: one that never matches.
    if (rest.empty()) return tree_.MakeNeverNode();
    NodeId n = tree_.MakeLeaf(rest[0].first, rest[0].second);
    for (std::size_t k = 1; k < rest.size(); ++k) {
        const NodeId next = tree_.MakeLeaf(rest[k].first, rest[k].second);
        n = tree_.MakeInternalNode(REOp::Union, n, next);
    }
    return n;
}

}  // namespace rx
