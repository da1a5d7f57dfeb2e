// Random bytes as patterns through the pre-pass and the parser. The first byte
// picks the switches (bit 0 fuzzy, bit 1 synonym); the rest is the pattern.
// Asserts only what must always hold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ERegExpParser.h"
#include "TREParser.h"
#include "TREPreProcessor.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_regexp_parse: %s\n", what);
    std::abort();
}

void CheckPos(const rx::ERegExpParser& e, const std::string& text) {
    if (e.ErrorPos < 1 || static_cast<std::size_t>(e.ErrorPos) > text.size() + 1)
        Fail("error position outside the text + 1");
}

// Children exist, the graph has no cycle, the leaf list holds exactly the
// leaves, and no two leaves overlap or reach the pseudo codes.
void CheckTree(const rx::TREParseTree& t) {
    using namespace rx;
    const auto count = static_cast<NodeId>(t.NodeCount());
    if (t.Root() < 0 || t.Root() >= count) Fail("no root");
    auto children = [&t](NodeId id) {
        const RENode& n = t.Node(id);
        switch (n.op) {
        case REOp::Concat:
        case REOp::Union: return std::vector<NodeId>{n.left, n.right};
        case REOp::Star:
        case REOp::LineHead:
        case REOp::LineTail: return std::vector<NodeId>{n.left};
        default: return std::vector<NodeId>{};
        }
    };
    std::vector<int> colour(t.NodeCount(), 0);  // 0 unseen, 1 on the path, 2 done
    struct Frame {
        NodeId id;
        std::size_t next;
    };
    std::vector<Frame> stack{{t.Root(), 0}};
    colour[static_cast<std::size_t>(t.Root())] = 1;
    while (!stack.empty()) {
        const NodeId id = stack.back().id;
        const std::vector<NodeId> kids = children(id);
        if (stack.back().next == kids.size()) {
            colour[static_cast<std::size_t>(id)] = 2;
            stack.pop_back();
            continue;
        }
        const NodeId c = kids[stack.back().next++];
        if (c < 0 || c >= count) Fail("child out of range");
        if (colour[static_cast<std::size_t>(c)] == 1) Fail("cycle");
        if (colour[static_cast<std::size_t>(c)] == 0) {
            colour[static_cast<std::size_t>(c)] = 1;
            stack.push_back({c, 0});
        }
    }
    std::size_t leafNodes = 0;
    for (NodeId id = 0; id < count; ++id) leafNodes += t.Node(id).op == REOp::Leaf;
    const auto& leaves = t.Leaves();
    if (leaves.size() != leafNodes) Fail("leaf list out of step with the nodes");
    for (std::size_t a = 0; a < leaves.size(); ++a) {
        const RENode& x = t.Node(leaves[a]);
        if (x.op != REOp::Leaf || x.high < x.low || x.high > MaxPatternCode) Fail("bad leaf");
        for (std::size_t b = a + 1; b < leaves.size(); ++b) {
            const RENode& y = t.Node(leaves[b]);
            if (!(x.high < y.low || y.high < x.low)) Fail("overlapping leaves");
        }
    }
}

// True when the text parses; checks the error or the tree.
bool Parses(const std::string& text) {
    rx::TREParser parser(text);
    try {
        parser.Run();
    } catch (const rx::ERegExpParser& e) {
        CheckPos(e, text);
        return false;
    }
    CheckTree(parser.Tree());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool fuzzy = data[0] & 1;
    const bool synonym = data[0] & 2;
    const std::string pattern(reinterpret_cast<const char*>(data + 1), size - 1);

    static const rx::REDictionary synonyms = {{"ab", "x|y"}, {"[", "]"}};
    rx::TREPreProcessor pp;
    pp.FuzzyCharDics().push_back(&rx::FuzzyCharDic());
    pp.SynonymDics().push_back(&synonyms);
    pp.UseFuzzyCharDic = fuzzy;
    pp.UseSynonymDic = synonym;
    pp.SetInput(pattern);
    try {
        pp.Run();
    } catch (const rx::ERegExpParser& e) {
        if (!fuzzy && !synonym) Fail("pre-pass raised with both switches off");
        CheckPos(e, pattern);
        // The pre-pass meets only scanner errors, which the parser meets too.
        if (Parses(pattern)) Fail("pre-pass rejected a pattern the parser accepts");
        return 0;
    }
    const std::string& key = pp.Output();
    if (!fuzzy && !synonym) {
        if (key != pattern) Fail("pre-pass changed the pattern with both switches off");
        Parses(key);
        return 0;
    }
    // A group stands where a run of ordinary characters stood, so rewriting
    // never changes whether the pattern is valid.
    if (Parses(key) != Parses(pattern)) Fail("pre-pass changed whether the pattern parses");
    return 0;
}
