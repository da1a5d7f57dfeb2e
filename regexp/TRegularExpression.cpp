#include "TRegularExpression.h"

#include <algorithm>

#include "TREParser.h"
#include "TRE_NFA.h"

namespace rx {

TRegularExpression::TRegularExpression() {
    cache_.push_back({std::string(), nullptr});
    current_ = 0;
    Compile(cache_[0].key);
}

void TRegularExpression::SetRegExp(const std::string& pattern) {
    // The argument may be pattern_ itself (the dictionary switches re-apply it).
    const std::string passed = pattern;
    pre_.SetInput(passed);
    pre_.Run();
    const std::string key = pre_.Output();
    try {
        const auto hit = std::find_if(cache_.begin(), cache_.end(),
                                      [&](const Entry& e) { return e.key == key; });
        if (hit != cache_.end()) {
            current_ = static_cast<int>(hit - cache_.begin());
        } else {
            if (cache_.size() >= static_cast<std::size_t>(Capacity)) cache_.pop_back();
            cache_.insert(cache_.begin() + 1, Entry{key, nullptr});
            current_ = 1;
            Compile(cache_[1].key);
        }
    } catch (...) {
        current_ = 0;
        pattern_.clear();
        throw;
    }
    pattern_ = passed;
}

void TRegularExpression::Compile(const std::string& key) {
    try {
        TREParser parser(key);
        parser.Run();
        TRE_NFA nfa(parser, GetLineHeadCode(), GetLineTailCode());
        nfa.Run();
        auto dfa = std::make_unique<TRE_DFA>(nfa);
        dfa->Run();
        cache_[static_cast<std::size_t>(current_)].dfa = std::move(dfa);
    } catch (...) {
        // Entry 0 always compiles (the empty pattern), so an error never drops it.
        if (current_ != 0) cache_.erase(cache_.begin() + current_);
        current_ = 0;
        throw;
    }
}

}  // namespace rx
