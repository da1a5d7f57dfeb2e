// Shape of the automata: anchors, determinism, sorted disjoint transitions, the
// pseudo codes kept out of pattern characters, and the size limits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ERegExpParser.h"
#include "TAWKStr.h"
#include "TREParser.h"
#include "TRE_DFA.h"
#include "TRE_NFA.h"

namespace {

using namespace rx;

std::unique_ptr<TRE_DFA> Build(const std::string& pattern) {
    TREParser parser(pattern);
    parser.Run();
    TRE_NFA nfa(parser, LineHeadCode, LineTailCode);
    nfa.Run();
    auto dfa = std::make_unique<TRE_DFA>(nfa);
    dfa->Run();
    return dfa;
}

TEST(Automata, SmallShapes) {
    {
        auto d = Build("");
        ASSERT_EQ(d->StateCount(), 1);
        EXPECT_TRUE(d->Accepting(d->Initial()));
        EXPECT_TRUE(d->State(d->Initial()).transitions.empty());
    }
    {
        auto d = Build("a");
        const DFAState& init = d->State(d->Initial());
        EXPECT_FALSE(init.accepting);
        ASSERT_EQ(init.transitions.size(), 1u);
        EXPECT_EQ(init.transitions[0].cls, (RECharClass{'a', 'a'}));
        const DFAState& next = d->State(init.transitions[0].target);
        EXPECT_TRUE(next.accepting);
        EXPECT_TRUE(next.transitions.empty());
    }
    {
        auto d = Build("a*");
        const DFAState& init = d->State(d->Initial());
        EXPECT_TRUE(init.accepting);
        ASSERT_EQ(init.transitions.size(), 1u);
        const int loop = init.transitions[0].target;
        EXPECT_NE(loop, d->Initial());
        EXPECT_TRUE(d->Accepting(loop));
        EXPECT_EQ(d->NextState(loop, 'a'), loop);
        EXPECT_EQ(d->NextState(loop, 'b'), NoState);
    }
    {
        auto d = Build("^a");
        const DFAState& init = d->State(d->Initial());
        ASSERT_EQ(init.transitions.size(), 1u);
        EXPECT_EQ(init.transitions[0].cls, (RECharClass{LineHeadCode, LineHeadCode}));
    }
}

// Which `^` and `$` become anchors: only those generated from the entry state
// or into the exit state.
TEST(Automata, AnchorPlacement) {
    struct Case {
        const char* pattern;
        bool head;
        bool tail;
    };
    const Case cases[] = {
        {"^a", true, false},   {"a$", false, true},   {"a^b", false, false}, {"a$b", false, false},
        {"^^", true, false},   {"$$", false, true},   {"^$", true, true},    {"(^a)*", false, false},
        {"a?^b", false, false}, {"x|^y", true, false}, {"(^a|b)c", true, false}, {"^?a", true, false},
        {"a$?", false, true},  {"^+", true, false},   {"$+", false, false},  {"\\^a\\$", false, false},
        {"(a|b$)|c", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        auto d = Build(c.pattern);
        EXPECT_EQ(d->HasLineHead, c.head);
        EXPECT_EQ(d->HasLineTail, c.tail);
    }
}

// Every state's transitions are sorted by low code and pairwise disjoint, none is
// an empty transition, and the pseudo codes appear only as anchors.
TEST(Automata, TransitionsSortedDisjointAndFreeOfPseudoCodes) {
    const char* patterns[] = {
        "[<]([^<>]*)[>]|[<][!][-][-](.*)[-][-][>]",
        "[>]([^><]*)[<]|[>][-][-](.*)[-][-][!][<]",
        "[<][!][-][-][ 　]*|[ 　]*[-][-][>]",
        "[\\[].*[\\]]", "^.*[ ][-][ ]", "[ ][-][ ].*$", "[:][ ].*$",
        "[a-z]|[m-q]x|.y",
        // Literal ^ and $ beside classes and `.` that hold them.
        "x(^a|[!-~]b)", "x($a|[!-~]b)", "a.^|a^c", "(x|$)[$-%]*$",
        // Pattern characters at the pseudo codes.
        "\\xFFFF", "a\\xFFFE", "\\xFFFD|b", "[a-\\xFFFF]", "[\\xFFF0-\\xFFFF]x", "(\\xFFFF)*c",
    };
    for (const char* p : patterns) {
        SCOPED_TRACE(p);
        auto d = Build(p);
        for (int s = 0; s < d->StateCount(); ++s) {
            const auto& ts = d->State(s).transitions;
            for (std::size_t i = 0; i < ts.size(); ++i) {
                EXPECT_FALSE(ts[i].cls.IsEmpty());
                EXPECT_LE(ts[i].cls.low, ts[i].cls.high);
                if (ts[i].cls.high >= LineHeadCode) {
                    const bool anchor = (ts[i].cls == RECharClass{LineHeadCode, LineHeadCode} && d->HasLineHead) ||
                                        (ts[i].cls == RECharClass{LineTailCode, LineTailCode} && d->HasLineTail);
                    EXPECT_TRUE(anchor) << "state " << s << " reads " << std::hex << ts[i].cls.low << "-" << ts[i].cls.high;
                }
                if (i > 0) {
                    EXPECT_LT(ts[i - 1].cls.high, ts[i].cls.low) << "state " << s;
                }
            }
        }
    }
}

// Pattern characters at the pseudo codes neither act as empty transitions nor
// as anchors.
TEST(Automata, PseudoCodeCharactersAreNoAnchors) {
    for (const char* p : {"\\xFFFD", "a\\xFFFE", "[\\xFFFD-\\xFFFE]", "\\xFFFF"}) {
        SCOPED_TRACE(p);
        auto d = Build(p);
        EXPECT_FALSE(d->HasLineHead);
        EXPECT_FALSE(d->HasLineTail);
        EXPECT_FALSE(d->Accepting(d->Initial()));
    }
}

// A pattern whose automata would grow without bound is refused like an
// allocation failure, and the component stays usable.
TEST(Automata, SizeLimits) {
    std::string nested = "a";
    for (int i = 0; i < 18; ++i) nested = "(" + nested + ")+";  // 2^18 copies of `a`
    std::string wide = "(a|b)*a";
    for (int i = 0; i < 14; ++i) wide += "(a|b)";  // 2^15 DFA states
    // Thousands of nested groups would exhaust the parser's stack.
    const std::string deep = std::string(100000, '(') + "a" + std::string(100000, ')');
    const std::string deeper = std::string(MaxGroupDepth + 1, '(') + "a" + std::string(MaxGroupDepth + 1, ')');
    for (const std::string& p : {nested, wide, deep, deeper}) {
        TAWKStr awk;
        awk.SetRegExp("b");
        try {
            awk.SetRegExp(p);
            ADD_FAILURE() << "no error for " << p;
        } catch (const ERegExpParser&) {
            ADD_FAILURE() << "not a syntax error";
        } catch (const ExceptionBase& e) {
            EXPECT_STREQ(e.what(), msg::PatternTooLarge);
        }
        EXPECT_EQ(awk.GetRegExp(), "");
        EXPECT_EQ(awk.CurrentIndex(), 0);
        int start = -1, length = -1;
        EXPECT_EQ(awk.Match("abc", start, length), 1);
        EXPECT_EQ(length, 0);
    }
    TAWKStr awk;
    awk.SetRegExp(std::string(MaxGroupDepth, '(') + "a" + std::string(MaxGroupDepth, ')'));
    int start = -1, length = -1;
    EXPECT_EQ(awk.Match("xa", start, length), 2);
    EXPECT_EQ(length, 1);
}

}  // namespace
