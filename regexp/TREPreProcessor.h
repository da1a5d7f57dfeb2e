// Optional rewriting of a pattern before it is parsed: characters a dictionary
// knows become a group of all their forms. Its output is also the cache key.
#pragma once

#include <string>
#include <vector>

#include "TREScanner.h"

namespace rx {

// Rows of forms that count as the same; an item may be several characters.
using REDictionary = std::vector<std::vector<std::string>>;

// The 145-row fuzzy-character dictionary (width, case and kana variants),
// built on first use and shared by every component.
const REDictionary& FuzzyCharDic();

struct RETokenRecord {
    RETokenKind kind;
    WChar code;
    WChar rangeHigh;
    int start;  // position of the token's first byte
    int end;    // position after it
};

class TREPreProcessor {
public:
    explicit TREPreProcessor(const std::string& pattern = {});

    void SetInput(const std::string& pattern);
    // Output() := the pattern, rewritten when a switch is on. Scanner errors
    // propagate only with a switch on; with both off nothing is scanned.
    void Run();
    const std::string& Output() const { return output_; }

    bool UseFuzzyCharDic = false;
    bool UseSynonymDic = false;
    // The dictionaries are not owned.
    std::vector<const REDictionary*>& SynonymDics() { return synonymDics_; }
    std::vector<const REDictionary*>& FuzzyCharDics() { return fuzzyCharDics_; }

private:
    using DicProc = int (TREPreProcessor::*)(std::size_t, std::size_t);
    void Tokenize();
    void ExpandByDic(DicProc proc);
    int SynonymDicProc(std::size_t i, std::size_t j);
    int FuzzyCharDicProc(std::size_t i, std::size_t j);
    int MatchDic(std::size_t i, std::size_t j, const REDictionary& dic);
    std::string TokenText(const RETokenRecord& t) const;

    TREScanner scanner_;
    std::string output_;
    std::vector<const REDictionary*> synonymDics_;
    std::vector<const REDictionary*> fuzzyCharDics_;
    std::vector<RETokenRecord> tokens_;
    std::string group_;
};

}  // namespace rx
