/*
 * Runs patterns through the parser and compares the trees, leaf lists and errors with expected
 * ones. A test builds a TREParser, calls Run, and only then reads Tree(). Dump renders the tree as
 * text, so such checks depend on its exact shape, while CharSet flattens a node to merged code
 * ranges, so those depend only on the characters accepted. Run also splits overlapping leaves, and
 * both forms show the tree after that split. Errors are compared as a message plus a one-based
 * byte position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "ERegExpParser.h"
#include "RegexpTestUtil.h"
#include "TREParser.h"
#include "TREPreProcessor.h"

using namespace rx;
using rxtest::Bytes;
using rxtest::Error;
using rxtest::ErrorOf;

namespace {

using Ranges = std::vector<std::pair<unsigned, unsigned>>;

// No padding in spite of the 4: 'a' gives 61 and 0xFCFC gives FCFC. The buffer takes seven digits
// and the terminator; snprintf would cut a longer value, not overrun.
std::string Hex4(unsigned c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%X", c);
    return buf;
}

// U(l,r) C(l,r) S(x) E N ^ $ and leaves as [lo-hi] or [c], codes in hex.
std::string Dump(const TREParseTree& t, NodeId id) {
    const RENode& n = t.Node(id);
    switch (n.op) {
    case REOp::Leaf:
        return n.low == n.high ? "[" + Hex4(n.low) + "]" : "[" + Hex4(n.low) + "-" + Hex4(n.high) + "]";
    // An anchor prints as its bare sign. The leaf it keeps in `left` is not shown here; the anchor
    // test below checks that one by itself.
    case REOp::LineHead: return "^";
    case REOp::LineTail: return "$";
    case REOp::Concat: return "C(" + Dump(t, n.left) + "," + Dump(t, n.right) + ")";
    case REOp::Union: return "U(" + Dump(t, n.left) + "," + Dump(t, n.right) + ")";
    case REOp::Star: return "S(" + Dump(t, n.left) + ")";
    case REOp::Empty: return "E";
    case REOp::Never: return "N";
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a new REOp. This return serves a value that matches no case.
    return "?";
}

// A pattern error leaves Run as an exception and fails the calling test. The text is returned by
// value, so it outlives the local parser and its tree.
std::string DumpPattern(const std::string& pattern) {
    TREParser p(pattern);
    p.Run();
    return Dump(p.Tree(), p.Tree().Root());
}

// The codes a one-character node (leaves under unions) accepts, merged.
void Collect(const TREParseTree& t, NodeId id, Ranges& out) {
    const RENode& n = t.Node(id);
    if (n.op == REOp::Leaf) {
        // Pushed in tree order, so the ranges may be unsorted, may touch and may repeat: `[aa]`
        // gives 61 twice. CharSet puts them in order.
        out.emplace_back(n.low, n.high);
    } else if (n.op == REOp::Union) {
        Collect(t, n.left, out);
        Collect(t, n.right, out);
    } else {
        // Never adds no range, so a class that matches nothing comes out as an empty set. ASSERT
        // needs a void function, hence the out parameter; on failure it leaves only this call, and
        // the caller goes on with what was gathered.
        ASSERT_EQ(n.op, REOp::Never) << "not a character node";
    }
}

Ranges CharSet(const TREParseTree& t, NodeId id) {
    Ranges r;
    Collect(t, id, r);
    // The merge below looks only at the last merged range, which is enough only when the ranges
    // come in ascending order of their low ends.
    std::sort(r.begin(), r.end());
    Ranges merged;
    for (const auto& [lo, hi] : r) {
        // The + 1 joins neighbours as well as overlaps: a-l, m-q and r-z become a-z, since 'm' <=
        // 'l' + 1. Taking the larger end keeps a contained range from shrinking its container: c-e
        // after a-z must leave a-z.
        if (!merged.empty() && lo <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, hi);
        else
            merged.emplace_back(lo, hi);
    }
    return merged;
}

Ranges CharSetOf(const std::string& pattern) {
    TREParser p(pattern);
    p.Run();
    return CharSet(p.Tree(), p.Tree().Root());
}

// Compares each pair of leaves once. EXPECT rather than ASSERT lets one run report all clashes of
// a pattern.
void ExpectLeavesDisjoint(const TREParseTree& t, const std::string& what) {
    const auto& leaves = t.Leaves();
    for (std::size_t a = 0; a < leaves.size(); ++a) {
        const RENode& x = t.Node(leaves[a]);
        EXPECT_EQ(x.op, REOp::Leaf) << what;
        EXPECT_LE(x.high, MaxPatternCode) << what;
        for (std::size_t b = a + 1; b < leaves.size(); ++b) {
            const RENode& y = t.Node(leaves[b]);
            // Both ends are inclusive, so the comparison is strict: a-c and c-e share 'c' and
            // would fail.
            EXPECT_TRUE(x.high < y.low || y.high < x.low)
                << what << ": [" << Hex4(x.low) << "-" << Hex4(x.high) << "] and [" << Hex4(y.low) << "-"
                << Hex4(y.high) << "]";
        }
    }
}

// What `.` accepts: the codes from 1 to 0xFCFC without 10 (\n) and 13 (\r). Code 0 is not in it
// either.
const Ranges kAnyChar = {{1, 9}, {11, 12}, {14, 0xFCFC}};

struct TreeCase {
    std::string pattern;
    std::string tree;
};

// Concatenation and union group to the left, and parentheses leave no node of their own. `a+`
// becomes the operand followed by its star, `a?` a union with the empty node. Braces are plain
// characters, so `a{2}` is four leaves in a row, and `^` and `$` are anchors wherever they stand
// outside a class.
TEST(TREParser, Grammar) {
    const std::vector<TreeCase> cases = {
        {"", "E"},
        {"a", "[61]"},
        {"a|", "U([61],E)"},
        {"|a", "U(E,[61])"},
        {"()", "E"},
        {"(a)", "[61]"},
        {"abc", "C(C([61],[62]),[63])"},
        {"a|b|c", "U(U([61],[62]),[63])"},
        {"ab|c", "U(C([61],[62]),[63])"},
        {"a(b|)c", "C(C([61],U([62],E)),[63])"},
        {"a*", "S([61])"},
        {"a+", "C([61],S([61]))"},
        {"a?", "U([61],E)"},
        {"(ab)*c", "C(S(C([61],[62])),[63])"},
        {"^a$", "C(C(^,[61]),$)"},
        {"a^b$c", "C(C(C(C([61],^),[62]),$),[63])"},
        {"\\^", "[5E]"},
        {"a{2}", "C(C(C([61],[7B]),[32]),[7D])"},
        {Bytes("82 A0"), "[82A0]"},
        {"[ab]", "U([61],[62])"},
        {"[aa]", "U([61],[61])"},
        {".", "U(U([1-9],[B-C]),[E-FCFC])"},
        {"\\0", "[0]"},
        {std::string("\0", 1), "[0]"},
    };
    for (const auto& c : cases) EXPECT_EQ(DumpPattern(c.pattern), c.tree) << c.pattern;
}

TEST(TREParser, PlusSharesItsOperand) {
    TREParser p("(ab)+");
    p.Run();
    const TREParseTree& t = p.Tree();
    const RENode& concat = t.Node(t.Root());
    ASSERT_EQ(concat.op, REOp::Concat);
    const RENode& star = t.Node(concat.right);
    ASSERT_EQ(star.op, REOp::Star);
    // Compares node ids, not shapes: Dump prints the operand twice and could not tell a shared
    // node from a copy. The result is thus not a strict tree, and a change to the operand node
    // shows in both places.
    EXPECT_EQ(concat.left, star.left);
}

TEST(TREParser, EqualRangesAreOneLeaf) {
    TREParser p("a[a]a|[b-c][b-c]");
    p.Run();
    // One leaf for the three places of 'a', written plain or as a class, and one for the two
    // places of b-c.
    EXPECT_EQ(p.Tree().Leaves().size(), 2u);
}

// For a token that does not fit, the position is one past that token: the second star of `a**` is
// byte 3, so 4 is reported. At the end of the pattern it is the length plus 1, counted in bytes,
// so `(` with a two-byte character gives 4. A broken two-byte character is reported at its own
// byte. A `]` right after `[` closes the class, so `x[]a]` fails at 4.
TEST(TREParser, ErrorsCarryTheirPosition) {
    const std::vector<std::pair<std::string, Error>> cases = {
        {"a**", {msg::NeedCharOrLParen, 4}},
        {"*a", {msg::NeedCharOrLParen, 2}},
        {"+", {msg::NeedCharOrLParen, 2}},
        {"a|?", {msg::NeedCharOrLParen, 4}},
        {"(*)", {msg::NeedCharOrLParen, 3}},
        {"a+?", {msg::NeedCharOrLParen, 4}},
        {"]", {msg::NeedCharOrLParen, 2}},
        {"a]", {msg::NeedCharOrLParen, 3}},
        {"a)b", {msg::ExtraChars, 3}},
        {")", {msg::ExtraChars, 2}},
        {"(a))", {msg::ExtraChars, 5}},
        {"(a", {msg::NeedRParen, 3}},
        {"((a)", {msg::NeedRParen, 5}},
        {"(" + Bytes("82 A0"), {msg::NeedRParen, 4}},
        {"[]", {msg::BadCharClass, 3}},
        {"[^]", {msg::BadCharClass, 4}},
        {"x[]a]", {msg::BadCharClass, 4}},
        {"[a", {msg::NeedRBracket, 3}},
        {"[z-a]", {msg::BadRange, 5}},
        {"ab\\", {msg::NeedCharAfterBackslash, 4}},
        {"\\xq", {msg::BadHex, 4}},
        {"\\200000", {msg::BadOct, 8}},
        {"ab" + Bytes("E0"), {msg::BadDbcs, 3}},
    };
    for (const auto& c : cases) {
        const std::string& pattern = c.first;
        const Error& error = c.second;
        // Built outside the lambda, so the expected error has to come from Run and not from the
        // constructor.
        TREParser p(pattern);
        EXPECT_EQ(ErrorOf([&] { p.Run(); }), error) << pattern;
    }
}

TEST(TREParser, ParserErrorsPointIntoTheKey) {
    TREPreProcessor pp("ab)");
    pp.FuzzyCharDics().push_back(&FuzzyCharDic());
    pp.UseFuzzyCharDic = true;
    pp.Run();
    // The letters are now groups, so the key is longer than the three bytes typed. The stray `)`
    // is its last byte, and the error one past it is key.size() + 1, not 4.
    const std::string key = pp.Output();
    TREParser p(key);
    EXPECT_EQ(ErrorOf([&] { p.Run(); }), (Error{msg::ExtraChars, static_cast<int>(key.size()) + 1}));
}

// `set` is compared with the result of CharSet by ==, so it must be written sorted and with
// touching ranges joined.
struct SetCase {
    std::string pattern;
    Ranges set;
};

// A negated class takes its members out of the set of `.`, so it leaves out \n, \r and 0 even when
// they are not listed. `[^<>]` removes 0x3C and 0x3E, which leaves 0x3D as a range of its own. The
// order of the members makes no difference, as `[^cab]` and `[^bca]` show.
TEST(TREParser, ClassesAndNegatedClasses) {
    const std::vector<SetCase> cases = {
        {"[a-c]", {{'a', 'c'}}},
        {"[a-cb-f]", {{'a', 'f'}}},
        {"[^<>]", {{1, 9}, {11, 12}, {14, 0x3B}, {0x3D, 0x3D}, {0x3F, 0xFCFC}}},
        {"[^cab]", {{1, 9}, {11, 12}, {14, 0x60}, {0x64, 0xFCFC}}},
        {"[^bca]", {{1, 9}, {11, 12}, {14, 0x60}, {0x64, 0xFCFC}}},
        {"[^\\n]", kAnyChar},
        {"[^\\r\\n\\x00]", kAnyChar},
        {"[^\\x01]", {{2, 9}, {11, 12}, {14, 0xFCFC}}},
        {"[^\\xFCFC]", {{1, 9}, {11, 12}, {14, 0xFCFB}}},
        {"[^a-z0-9]", {{1, 9}, {11, 12}, {14, 0x2F}, {0x3A, 0x60}, {0x7B, 0xFCFC}}},
        {"[^\\x0B-\\x0C]", {{1, 9}, {14, 0xFCFC}}},
        {"[^" + Bytes("82 A0") + "-" + Bytes("82 F1") + "]", {{1, 9}, {11, 12}, {14, 0x829F}, {0x82F2, 0xFCFC}}},
    };
    for (const auto& c : cases) EXPECT_EQ(CharSetOf(c.pattern), c.set) << c.pattern;
}

// Nothing left of `.` once the members are taken out: the class must still be
// a node, one that matches nothing.
TEST(TREParser, NegatedClassOfEverythingNeverMatches) {
    // The third pattern skips only 0x0A and 0x0D, which `.` lacks anyway, so nothing remains there
    // either. The fourth gives its ranges in descending order.
    const std::vector<std::string> patterns = {
        "[^\\x01-\\xFCFC]", "[^\\x00-\\xFFFF]", "[^\\x01-\\x09\\x0B\\x0C\\x0E-\\xFCFC]", "[^\\x0E-\\xFFFF\\x01-\\x0C]"};
    for (const auto& p : patterns) EXPECT_EQ(DumpPattern(p), "N") << p;
    // The empty class still serves as an operand: the star and the concatenation around it are
    // built as usual.
    EXPECT_EQ(DumpPattern("a[^\\x01-\\xFFFF]*b"), "C(C([61],S(N)),[62])");
    EXPECT_EQ(DumpPattern("[^\\x01-\\xFFFF]|x"), "U(N,[78])");
}

// The pseudo codes 0xFFFD-0xFFFF belong to the automata; no leaf may reach them.
TEST(TREParser, PatternCharactersStayBelowThePseudoCodes) {
    // A range that crosses the limit is cut to end at 0xFFFC, and one wholly above it becomes
    // Never. The octal \177776 is 0xFFFE, so it falls in the second group.
    const std::vector<TreeCase> cases = {
        {"\\xFFFF", "N"},
        {"\\xFFFD", "N"},
        {"\\177776", "N"},
        {"\\xFFFC", "[FFFC]"},
        {"[\\xFFFD-\\xFFFF]", "N"},
        {"[\\x41-\\xFFFF]", "[41-FFFC]"},
        {"[\\xFFFEa]", "U(N,[61])"},
        {"a\\xFFFF*", "C([61],S(N))"},
    };
    for (const auto& c : cases) EXPECT_EQ(DumpPattern(c.pattern), c.tree) << c.pattern;
    // Taking out a code that `.` does not contain changes nothing.
    EXPECT_EQ(CharSetOf("[^\\xFFFE]"), kAnyChar);
}

TEST(TREParser, OverlappingLeavesAreSplit) {
    TREParser p("[a-z]|[m-q]");
    p.Run();
    const TREParseTree& t = p.Tree();
    Ranges leaves;
    // The order of Leaves() is not relied on, hence the sort before comparing.
    for (NodeId id : t.Leaves()) leaves.emplace_back(t.Node(id).low, t.Node(id).high);
    std::sort(leaves.begin(), leaves.end());
    EXPECT_EQ(leaves, (Ranges{{'a', 'l'}, {'m', 'q'}, {'r', 'z'}}));
    const RENode& root = t.Node(t.Root());
    ASSERT_EQ(root.op, REOp::Union);
    EXPECT_EQ(CharSet(t, root.left), (Ranges{{'a', 'z'}}));
    // m-q lies inside a-z, so the left place becomes a union of three leaves: 61-6C, 6D-71 and
    // 72-7A. The right place stays a single leaf, equal to the middle one.
    EXPECT_EQ(Dump(t, root.left), "U(U([61-6C],[6D-71]),[72-7A])");
    EXPECT_EQ(Dump(t, root.right), "[6D-71]");
}

// Splitting must keep what each place of the pattern accepts and leave no two
// leaves overlapping.
TEST(TREParser, DisjointPassKeepsEveryClass) {
    // Each pattern has two alternatives, and `sets` holds what the left and the right one must
    // accept. The pairs cover partial overlap, a shared start, a shared end, containment in both
    // orders and a single shared code, 'c' in `[a-c]|[c-e]`.
    const std::vector<std::pair<std::string, std::vector<Ranges>>> cases = {
        {"[a-m]|[h-z]", {{{'a', 'm'}}, {{'h', 'z'}}}},
        {"[a-m]|[a-z]", {{{'a', 'm'}}, {{'a', 'z'}}}},
        {"[a-z]|[a-m]", {{{'a', 'z'}}, {{'a', 'm'}}}},
        {"[h-z]|[a-z]", {{{'h', 'z'}}, {{'a', 'z'}}}},
        {"[a-z]|[h-z]", {{{'a', 'z'}}, {{'h', 'z'}}}},
        {"[c-e]|[a-z]", {{{'c', 'e'}}, {{'a', 'z'}}}},
        {"[a-z]|[c-e]", {{{'a', 'z'}}, {{'c', 'e'}}}},
        {"[a-c]|[c-e]", {{{'a', 'c'}}, {{'c', 'e'}}}},
        {".|x", {kAnyChar, {{'x', 'x'}}}},
        {"[^a]|[a-c]", {{{1, 9}, {11, 12}, {14, 0x60}, {0x62, 0xFCFC}}, {{'a', 'c'}}}},
    };
    for (const auto& [pattern, sets] : cases) {
        TREParser p(pattern);
        p.Run();
        const TREParseTree& t = p.Tree();
        ExpectLeavesDisjoint(t, pattern);
        const RENode& root = t.Node(t.Root());
        // Split classes are unions too, but the root is the `|` of the pattern, so its children
        // are the two alternatives.
        ASSERT_EQ(root.op, REOp::Union) << pattern;
        EXPECT_EQ(CharSet(t, root.left), sets[0]) << pattern;
        EXPECT_EQ(CharSet(t, root.right), sets[1]) << pattern;
    }
    // Here several classes overlap at once, some under a star, and only the disjointness is
    // checked.
    for (const std::string pattern :
         {"[a-f][c-k][e-z][b-y]x.[^m]", "[\\x01-\\xFFFF][\\x80-\\x90][\\x85]", "(.|[^\\n]|[\\x20-\\x7e])*"}) {
        TREParser p(pattern);
        p.Run();
        ExpectLeavesDisjoint(p.Tree(), pattern);
    }
}

// A `^` or `$` that the automaton takes as its own character must not overlap a
// class at the same place, so its character is a leaf of the disjoint pass.
TEST(TREParser, LineHeadAndTailCharactersTakePartInTheDisjointPass) {
    TREParser p("a^b|a[\\x20-\\x7E]c|.$");
    p.Run();
    const TREParseTree& t = p.Tree();
    ExpectLeavesDisjoint(t, "anchors");
    EXPECT_TRUE(t.HasLineHeadNode());
    EXPECT_TRUE(t.HasLineTailNode());
    int heads = 0, tails = 0;
    // Ids run from 0 to NodeCount() - 1, so the loop finds the anchors without walking the tree.
    for (std::size_t id = 0; id < t.NodeCount(); ++id) {
        const RENode& n = t.Node(static_cast<NodeId>(id));
        if (n.op != REOp::LineHead && n.op != REOp::LineTail) continue;
        const WChar ch = n.op == REOp::LineHead ? '^' : '$';
        (n.op == REOp::LineHead ? heads : tails)++;
        EXPECT_EQ(n.low, ch);
        EXPECT_EQ(n.high, ch);
        // The anchor's own character stays one leaf, because a one-code range cannot be cut
        // further. The class \x20-\x7E has to be cut around it instead: `$` is 24 and `^` is 5E,
        // both inside.
        const RENode& leaf = t.Node(n.left);
        EXPECT_EQ(leaf.op, REOp::Leaf);
        EXPECT_EQ(leaf.low, ch);
        EXPECT_EQ(leaf.high, ch);
    }
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(tails, 1);

    TREParser plain("ab");
    plain.Run();
    EXPECT_FALSE(plain.Tree().HasLineHeadNode());
    EXPECT_FALSE(plain.Tree().HasLineTailNode());
}

TEST(TREParser, RunTwiceGivesTheSameTree) {
    TREParser p("[a-z]+|[m-q]");
    p.Run();
    // Kept as text, since the second Run builds the tree anew. Leaves left over from the first run
    // would show in the count below.
    const std::string first = Dump(p.Tree(), p.Tree().Root());
    const std::size_t leaves = p.Tree().Leaves().size();
    p.Run();
    EXPECT_EQ(Dump(p.Tree(), p.Tree().Root()), first);
    EXPECT_EQ(p.Tree().Leaves().size(), leaves);
}

TEST(TREParseTree, LeafToUnionNeedsBothParts) {
    TREParseTree t;
    const NodeId a = t.MakeLeaf('a', 'c');
    const NodeId b = t.MakeLeaf('a', 'a');
    EXPECT_THROW(t.LeafToUnion(a, b, NoNode), ExceptionBase);
    // The mirrored call, with the other part missing. Handlers are tried in order, so the one for
    // pattern errors stands before the general one.
    try {
        t.LeafToUnion(a, NoNode, b);
    } catch (const ERegExpParser&) {
        ADD_FAILURE() << "an internal error is no pattern error";
    } catch (const ExceptionBase& e) {
        EXPECT_STREQ(e.what(), msg::TreeFatal);
    }
    // An inverted range yields NoNode instead of an exception, while asking for a known range
    // again returns its existing id. The failed calls above have not disturbed the leaf a-c.
    EXPECT_EQ(t.MakeLeafIfValid('b', 'a'), NoNode);
    EXPECT_EQ(t.MakeLeafIfValid('a', 'c'), a);
}

}  // namespace
