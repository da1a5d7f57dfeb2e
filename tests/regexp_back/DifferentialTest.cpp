// The engine against the brute-force reference on random short patterns and
// texts: ASCII, a few two-byte characters (one whose second byte is `a`, one
// whose second byte is a backslash), `^`, `$`, CR and LF, in both line modes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "ShowBytes.h"
#include "BruteForce.h"
#include "ERegExpParser.h"
#include "TAWKStr.h"

namespace {

using bf::Node;

// Every random choice comes from the one generator, so a seed fixes the whole run. An added,
// dropped or reordered Pick changes all patterns and texts after it.
class Gen {
public:
    explicit Gen(std::uint32_t seed) : rng_(seed) {}

    // Returns 0 to n - 1; n must be above zero. The plain remainder gives the same sequence with
    // any standard library, which the standard distributions do not promise.
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

    Node Pattern(int depth) {
        Node n;
        // At depth 0 only cases 0 to 5 can come up. These are leaves, so the recursion ends.
        const int k = depth <= 0 ? Pick(6) : Pick(12);
        switch (k) {
        case 0:
        case 1: n.kind = Node::Char; n.code = kChars[Pick(kCharCount)]; break;
        case 2: n.kind = Pick(2) ? Node::Head : Node::Tail; break;
        case 3: n.kind = Node::Any; break;
        case 4:
        case 5:
            n.kind = Pick(3) ? Node::Class : Node::NegClass;
            for (int i = 1 + Pick(2); i > 0; --i) {
                const std::uint16_t a = kChars[Pick(kCharCount)];
                const std::uint16_t b = Pick(3) ? a : kChars[Pick(kCharCount)];
                // Ordered so that the low end comes first: 'c' drawn before 'a' still gives the
                // range a-c.
                n.ranges.push_back({std::min(a, b), std::max(a, b)});
            }
            break;
        case 6:
        case 7:
        case 8:
            n.kind = Node::Seq;
            for (int i = 2 + Pick(2); i > 0; --i) n.kids.push_back(Pattern(depth - 1));
            break;
        case 9:
            n.kind = Node::Alt;
            // One alternative in eight is a default Node, which is Empty.
            for (int i = 2 + Pick(2); i > 0; --i) n.kids.push_back(Pick(8) ? Pattern(depth - 1) : Node{});
            break;
        case 10:
            // Each operator gets a third: 1/3 for Star, then half of the remaining 2/3 for Plus
            // and for Opt.
            n.kind = Pick(3) == 0 ? Node::Star : Pick(2) ? Node::Plus : Node::Opt;
            n.kids.push_back(Pattern(depth - 1));
            break;
        default: n.kind = Node::Empty; break;
        }
        return n;
    }

    std::string Text() {
        static const char* const pieces[] = {"a", "b", "c", "^", "$", "\r", "\n", "あ", "ア", "\x83\x61", "表"};
        std::string t;
        for (int i = Pick(9); i > 0; --i) t += pieces[Pick(11)];
        // Added after the loop, since any piece behind it could be taken as its second byte.
        if (Pick(12) == 0) t += "\x82";  // a lead byte at the very end
        return t;
    }

    // Longer texts with runs of one character and of two-byte characters, which
    // the searches pass over in stretches rather than a step at a time. At most
    // 30 characters: the reference keeps match ends in a 32-bit mask.
    std::string LongText() {
        struct Piece {
            const char* text;
            // Counts characters, not bytes: four あ are 8 bytes but 4 here.
            int chars;
        };
        static const Piece pieces[] = {{"aaaaaaa", 7}, {"bcbcbc", 6}, {"ああああ", 4}, {"アアア", 3},
                                       {"表表", 2},     {"\r\n", 2},  {"\n", 1},       {"^", 1},
                                       {"$", 1},       {"a", 1},      {"c", 1},        {"\x83\x61\x83\x61", 2}};
        std::string t;
        int chars = 0;
        for (int i = Pick(12); i > 0; --i) {
            const Piece& p = pieces[Pick(12)];
            // Stopping at 29 leaves room for the lone lead byte below. 30 characters have 31
            // possible match ends, 0 to 30, which fit the mask.
            if (chars + p.chars > 29) break;
            t += p.text;
            chars += p.chars;
        }
        if (Pick(8) == 0) t += "\x82";
        return t;
    }

private:
    // No text piece holds a backslash of its own, so a literal one in a pattern could match only
    // by wrongly splitting 表.
    static constexpr std::uint16_t kChars[] = {'a', 'b', 'c', '^', '$', '\r', '\n', 0x82A0, 0x8341, 0x8361, '\\'};
    // Must equal the number of entries in kChars, as Pick uses it to choose an index.
    static constexpr int kCharCount = 11;
    std::mt19937 rng_;
};


void CompareWithBruteForce(std::uint32_t seed, int rounds, bool longTexts) {
    Gen gen(seed);
    int failures = 0;
    // The limit is tested only between rounds, so a last round can still add up to 12 failures: 2
    // modes with 6 texts each.
    for (int round = 0; round < rounds && failures < 10; ++round) {
        const Node tree = gen.Pattern(3);
        // The reference takes the tree and the engine its rendered text, so the engine's pattern
        // parser is tested too.
        const std::string pattern = bf::Render(tree);
        for (bool lf : {false, true}) {
            const bf::Matcher ref(tree, lf);
            rx::TAWKStr awk;
            awk.LineSeparator = lf ? rx::mcls_LF : rx::mcls_CRLF;
            try {
                awk.SetRegExp(pattern);
            } catch (const rx::ExceptionBase& e) {
                // Generated patterns are meant to be valid, so an exception is a failure in
                // itself.
                ADD_FAILURE() << "pattern " << Show(pattern) << " raised " << Show(e.what());
                ++failures;
                continue;
            }
            for (int i = 0; i < 6; ++i) {
                const std::string text = longTexts ? gen.LongText() : gen.Text();
                const std::string where = "pattern " + Show(pattern) + " text " + Show(text) + (lf ? " LF" : " CRLF");
                int s1 = 0, l1 = 0, s2 = 0, l2 = 0;
                awk.Match(text, s1, l1);
                ref.Match(text, s2, l2);
                std::string g1 = text, g2 = text;
                // The brackets make even an empty match visible, as <>.
                const int n1 = awk.GSub("<&>", g1);
                const int n2 = ref.GSub("<&>", g2);
                std::string u1 = text, u2 = text;
                awk.Sub("[&]", u1);
                ref.Sub("[&]", u2);
                // Sub's result needs no check of its own: a replacement adds two brackets, so an
                // unchanged text means no match.
                if (s1 != s2 || l1 != l2 || n1 != n2 || g1 != g2 || u1 != u2) {
                    ADD_FAILURE() << where << "\n  Match " << s1 << "," << l1 << " want " << s2 << "," << l2
                                  << "\n  GSub " << n1 << " " << Show(g1) << " want " << n2 << " " << Show(g2)
                                  << "\n  Sub " << Show(u1) << " want " << Show(u2);
                    ++failures;
                }
            }
        }
    }
}

TEST(Differential, RandomPatternsAgreeWithBruteForce) { CompareWithBruteForce(20240611, 8000, false); }

TEST(Differential, LongRunsAgreeWithBruteForce) { CompareWithBruteForce(20261222, 1500, true); }

}  // namespace
