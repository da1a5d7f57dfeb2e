// Cuts a pattern into tokens, in two modes: outside and inside brackets.
#pragma once

#include <cstdint>
#include <string>

#include "SjisChar.h"

namespace rx {

enum class RETokenKind : std::uint8_t {
    Char = 0,      // an ordinary character or any escape
    Range = 1,     // a-b inside brackets: Code() low, RangeHigh() high
    Union = 2,     // the vertical bar
    LPar = 3,
    RPar = 4,
    Star = 5,
    Plus = 6,
    Query = 7,
    LBracket = 8,     // [
    NegLBracket = 9,  // [^
    RBracket = 10,    // ] closing a class, or standing outside one
    AnyChar = 11,     // .
    LineHead = 12,    // ^
    LineTail = 13,    // $
    End = 14,
};

class TREScanner {
public:
    explicit TREScanner(std::string source = {});
    virtual ~TREScanner() = default;

    // Index 1, outside brackets.
    void SetSource(std::string source);
    // Back to index 1 of the same source.
    void Restart();
    RETokenKind GetToken();

    const std::string& Source() const { return source_; }
    int Index() const { return index_; }  // position of the next byte to read
    RETokenKind Kind() const { return kind_; }
    WChar Code() const { return code_; }
    WChar RangeHigh() const { return rangeHigh_; }
    bool InBracket() const { return inBracket_; }

protected:
    virtual RETokenKind GetTokenStd();
    virtual RETokenKind GetTokenInBracket();

private:
    bool AtEnd() const;

    std::string source_;
    int index_ = 1;
    RETokenKind kind_ = RETokenKind::End;
    WChar code_ = 0;
    WChar rangeHigh_ = 0;
    bool inBracket_ = false;
};

}  // namespace rx
