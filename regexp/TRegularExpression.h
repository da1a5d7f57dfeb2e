// The current pattern and a cache of up to 30 compiled patterns, keyed by the
// pre-passed pattern text. Entry 0 is the empty pattern and is never evicted; a
// new pattern goes in at entry 1 and, when the cache is full, the last entry (the
// one inserted longest ago) is dropped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TREPreProcessor.h"
#include "TRE_DFA.h"

namespace rx {

class TRegularExpression {
public:
    TRegularExpression();
    virtual ~TRegularExpression() = default;
    TRegularExpression(const TRegularExpression&) = delete;
    TRegularExpression& operator=(const TRegularExpression&) = delete;

    // Makes the pattern current, compiling it on a cache miss. A pre-pass error
    // changes nothing; any later error leaves the empty pattern current and the
    // pattern text empty, and propagates.
    virtual void SetRegExp(const std::string& pattern);
    // The pattern last set (not its key); empty after an error.
    const std::string& GetRegExp() const { return pattern_; }

    const TRE_DFA& GetCurrentDFA() const { return *cache_[static_cast<std::size_t>(current_)].dfa; }
    bool GetHasLineHead() const { return GetCurrentDFA().HasLineHead; }
    bool GetHasLineTail() const { return GetCurrentDFA().HasLineTail; }
    virtual WChar GetLineHeadCode() const { return LineHeadCode; }
    virtual WChar GetLineTailCode() const { return LineTailCode; }
    std::vector<const REDictionary*>& GetFuzzyCharDicList() { return pre_.FuzzyCharDics(); }

    static constexpr int Capacity = 30;
    int CacheCount() const { return static_cast<int>(cache_.size()); }
    const std::string& CacheKey(int i) const { return cache_[static_cast<std::size_t>(i)].key; }
    int CurrentIndex() const { return current_; }

protected:
    // Builds the DFA of the current entry; on an error drops that entry.
    virtual void Compile(const std::string& key);
    TREPreProcessor& PreProcessor() { return pre_; }
    const TREPreProcessor& PreProcessor() const { return pre_; }

private:
    struct Entry {
        std::string key;
        std::unique_ptr<TRE_DFA> dfa;
    };

    std::string pattern_;
    std::vector<Entry> cache_;
    int current_ = 0;
    TREPreProcessor pre_;
};

}  // namespace rx
