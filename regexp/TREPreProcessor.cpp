#include "TREPreProcessor.h"

#include <utility>

namespace rx {

TREPreProcessor::TREPreProcessor(const std::string& pattern) : scanner_(pattern) {}

void TREPreProcessor::SetInput(const std::string& pattern) { scanner_.SetSource(pattern); }

void TREPreProcessor::Run() {
    output_ = scanner_.Source();
    if (UseSynonymDic) {
        ExpandByDic(&TREPreProcessor::SynonymDicProc);
        scanner_.SetSource(output_);
    }
    if (UseFuzzyCharDic) ExpandByDic(&TREPreProcessor::FuzzyCharDicProc);
}

void TREPreProcessor::Tokenize() {
    tokens_.clear();
    // From the pattern's start, so that Run may be repeated without SetInput.
    scanner_.SetSource(scanner_.Source());
    int start = scanner_.Index();
    while (scanner_.GetToken() != RETokenKind::End) {
        tokens_.push_back({scanner_.Kind(), scanner_.Code(), scanner_.RangeHigh(), start, scanner_.Index()});
        start = scanner_.Index();
    }
    tokens_.push_back({RETokenKind::End, 0, 0, 0, 0});
}

std::string TREPreProcessor::TokenText(const RETokenRecord& t) const {
    if (t.end <= t.start) return {};
    return scanner_.Source().substr(static_cast<std::size_t>(t.start - 1),
                                    static_cast<std::size_t>(t.end - t.start));
}

void TREPreProcessor::ExpandByDic(DicProc proc) {
    output_.clear();
    Tokenize();
    bool inside = false;
    std::size_t i = 0;
    while (i < tokens_.size()) {
        const RETokenKind kind = tokens_[i].kind;
        if (kind == RETokenKind::LBracket || kind == RETokenKind::NegLBracket) inside = true;
        if (kind == RETokenKind::RBracket) inside = false;
        if (kind != RETokenKind::Char || inside) {
            output_ += TokenText(tokens_[i]);
            ++i;
            continue;
        }
        // A run of ordinary characters, rewritten left to right.
        std::size_t j = i + 1;
        while (tokens_[j].kind == RETokenKind::Char) ++j;
        while (i < j) {
            const int r = (this->*proc)(i, j);
            if (r < 0) {
                output_ += TokenText(tokens_[i]);
                ++i;
            } else {
                output_ += group_;
                i = static_cast<std::size_t>(r);
            }
        }
    }
}

int TREPreProcessor::SynonymDicProc(std::size_t i, std::size_t j) {
    for (const REDictionary* dic : synonymDics_) {
        const int r = MatchDic(i, j, *dic);
        if (r >= 0) return r;
    }
    return -1;
}

int TREPreProcessor::FuzzyCharDicProc(std::size_t i, std::size_t j) {
    for (const REDictionary* dic : fuzzyCharDics_) {
        const int r = MatchDic(i, j, *dic);
        if (r >= 0) return r;
    }
    return -1;
}

// The first item (rows in order, items in order) whose characters equal the codes
// of tokens i, i+1, ... before j; the result is the index after them, or -1.
int TREPreProcessor::MatchDic(std::size_t i, std::size_t j, const REDictionary& dic) {
    for (const auto& row : dic) {
        for (const std::string& item : row) {
            if (item.empty()) continue;
            std::size_t k = i;
            int pos = 1;
            bool equal = true;
            while (pos <= static_cast<int>(item.size())) {
                if (k >= j || GetWChar(item, pos) != tokens_[k].code) {
                    equal = false;
                    break;
                }
                ++k;
            }
            if (!equal) continue;
            std::string group(1, '(');
            for (std::size_t n = 0; n < row.size(); ++n) {
                if (n > 0) group += '|';
                group += QuoteMetaWStr(row[n]);
            }
            group += ')';
            group_ = std::move(group);
            return static_cast<int>(k);
        }
    }
    return -1;
}

}  // namespace rx
