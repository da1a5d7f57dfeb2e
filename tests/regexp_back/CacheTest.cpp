// The 30-entry cache: entry 0 is the empty pattern, new patterns go in at 1,
// the last entry is evicted, hits stay in place, errors fall back to entry 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ERegExpParser.h"
#include "TAWKStr.h"

namespace {

using namespace rx;

// Counts the compiles, by key.
class CountingAWK : public TAWKStr {
public:
    std::vector<std::string> compiled;

protected:
    void Compile(const std::string& key) override {
        compiled.push_back(key);
        TAWKStr::Compile(key);
    }
};

std::string Pat(int i) { return "p" + std::to_string(i); }

TEST(Cache, NewComponentHoldsOnlyTheEmptyPattern) {
    TAWKStr awk;
    EXPECT_EQ(awk.GetRegExp(), "");
    EXPECT_EQ(awk.CacheCount(), 1);
    EXPECT_EQ(awk.CacheKey(0), "");
    EXPECT_EQ(awk.CurrentIndex(), 0);
    int start = -1, length = -1;
    EXPECT_EQ(awk.Match("xyz", start, length), 1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(awk.Match("", start, length), 1);
    EXPECT_EQ(length, 0);
}

TEST(Cache, HitsCompileOnceAndKeepTheirPlace) {
    CountingAWK awk;
    awk.SetRegExp("a");
    awk.SetRegExp("b");
    awk.SetRegExp("a");
    awk.SetRegExp("");
    awk.SetRegExp("b");
    EXPECT_EQ(awk.compiled, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(awk.CacheKey(1), "b");  // newest first
    EXPECT_EQ(awk.CacheKey(2), "a");
    awk.SetRegExp("a");
    EXPECT_EQ(awk.CurrentIndex(), 2);
    EXPECT_EQ(awk.GetRegExp(), "a");
    awk.SetRegExp("");
    EXPECT_EQ(awk.CurrentIndex(), 0);
}

TEST(Cache, EvictsTheOldestInsertionEvenWhenJustUsed) {
    CountingAWK awk;
    for (int i = 0; i < 29; ++i) awk.SetRegExp(Pat(i));
    EXPECT_EQ(awk.CacheCount(), TRegularExpression::Capacity);
    awk.SetRegExp(Pat(0));  // a hit: no compile, and p0 stays last
    EXPECT_EQ(awk.compiled.size(), 29u);
    EXPECT_EQ(awk.CacheKey(29), Pat(0));
    awk.SetRegExp(Pat(29));  // the 30th pattern drops p0
    EXPECT_EQ(awk.CacheCount(), TRegularExpression::Capacity);
    EXPECT_EQ(awk.CacheKey(0), "");
    EXPECT_EQ(awk.CacheKey(1), Pat(29));
    EXPECT_EQ(awk.CacheKey(29), Pat(1));
    awk.compiled.clear();
    awk.SetRegExp(Pat(0));
    EXPECT_EQ(awk.compiled, (std::vector<std::string>{Pat(0)}));
    int start = 0, length = 0;
    EXPECT_EQ(awk.Match("xp0", start, length), 2);
    EXPECT_EQ(length, 2);
}

TEST(Cache, InvalidPatternFallsBackToTheEmptyPattern) {
    TAWKStr awk;
    awk.SetRegExp("x");
    awk.SetRegExp("a$");  // its anchored search stays chosen after the error
    EXPECT_THROW(awk.SetRegExp("(a"), ERegExpParser);
    EXPECT_EQ(awk.GetRegExp(), "");
    EXPECT_EQ(awk.CurrentIndex(), 0);
    EXPECT_EQ(awk.CacheCount(), 3);  // nothing kept for "(a"
    int start = 0, length = 0;
    EXPECT_EQ(awk.Match("zzx", start, length), 1);  // the empty pattern, searched as such
    EXPECT_EQ(length, 0);
    awk.SetRegExp("a$");  // still cached, and its search chosen again
    EXPECT_EQ(awk.Match("ab\r\na", start, length), 5);
}

TEST(Cache, PrePassErrorKeepsThePreviousPattern) {
    TAWKStr awk;
    awk.SetRegExp("b");
    awk.SetUseFuzzyCharDic(true);
    EXPECT_THROW(awk.SetRegExp("[b"), ERegExpParser);
    EXPECT_EQ(awk.GetRegExp(), "b");
    int start = 0, length = 0;
    EXPECT_EQ(awk.Match("aＢ", start, length), 2);
    EXPECT_EQ(length, 2);
}

TEST(Cache, KeyIsThePrePassedText) {
    CountingAWK awk;
    awk.SetRegExp("a");
    awk.SetRegExp("A");  // letter case counts
    EXPECT_EQ(awk.compiled.size(), 2u);
    awk.SetUseFuzzyCharDic(true);  // applies "A" again, now as its fuzzy group
    EXPECT_EQ(awk.compiled.size(), 3u);
    EXPECT_EQ(awk.GetRegExp(), "A");
    awk.SetRegExp("a");  // the same group
    EXPECT_EQ(awk.compiled.size(), 3u);
    EXPECT_EQ(awk.CacheKey(awk.CurrentIndex()), "(Ａ|ａ|A|a)");
    awk.SetUseFuzzyCharDic(false);
    awk.SetRegExp("(Ａ|ａ|A|a)");  // written out, it is that key too
    EXPECT_EQ(awk.compiled.size(), 3u);
}

}  // namespace
