#include "TREScanner.h"

#include <utility>

#include "ERegExpParser.h"

namespace rx {

TREScanner::TREScanner(std::string source) { SetSource(std::move(source)); }

void TREScanner::SetSource(std::string source) {
    source_ = std::move(source);
    Restart();
}

void TREScanner::Restart() {
    index_ = 1;
    kind_ = RETokenKind::End;
    code_ = 0;
    rangeHigh_ = 0;
    inBracket_ = false;
}

// By position, not by code: a NUL byte inside the pattern is the character 0.
bool TREScanner::AtEnd() const { return index_ > static_cast<int>(source_.size()); }

RETokenKind TREScanner::GetToken() {
    if (inBracket_) {
        kind_ = GetTokenInBracket();
        if (kind_ == RETokenKind::RBracket) inBracket_ = false;
    } else {
        kind_ = GetTokenStd();
        if (kind_ == RETokenKind::LBracket || kind_ == RETokenKind::NegLBracket) inBracket_ = true;
    }
    return kind_;
}

RETokenKind TREScanner::GetTokenStd() {
    rangeHigh_ = 0;
    if (AtEnd()) {
        code_ = 0;
        return RETokenKind::End;
    }
    code_ = GetWChar(source_, index_);
    switch (code_) {
    case '$': return RETokenKind::LineTail;
    case '(': return RETokenKind::LPar;
    case ')': return RETokenKind::RPar;
    case '*': return RETokenKind::Star;
    case '+': return RETokenKind::Plus;
    case '.': return RETokenKind::AnyChar;
    case '?': return RETokenKind::Query;
    case '|': return RETokenKind::Union;
    case ']': return RETokenKind::RBracket;
    case '^': return RETokenKind::LineHead;
    case '\\':
        code_ = GetEscapedChar(source_, index_);
        return RETokenKind::Char;
    case '[': {
        if (AtEnd()) throw ERegExpParser(msg::NeedRBracket, index_);
        if (GetWChar(source_, index_) == '^') return RETokenKind::NegLBracket;
        UnGetWChar(source_, index_);
        return RETokenKind::LBracket;
    }
    default: return RETokenKind::Char;
    }
}

RETokenKind TREScanner::GetTokenInBracket() {
    rangeHigh_ = 0;
    if (AtEnd()) throw ERegExpParser(msg::NeedRBracket, index_);
    WChar a = GetWChar(source_, index_);
    code_ = a;
    if (a == ']') return RETokenKind::RBracket;
    if (a == '\\') a = GetEscapedChar(source_, index_);
    code_ = a;

    if (AtEnd()) throw ERegExpParser(msg::NeedRBracket, index_);
    if (GetWChar(source_, index_) != '-') {
        UnGetWChar(source_, index_);
        return RETokenKind::Char;
    }
    if (AtEnd()) throw ERegExpParser(msg::NeedRBracket, index_);
    WChar c = GetWChar(source_, index_);
    if (c == ']') {
        // A `-` before the closing `]` is a member of its own.
        UnGetWChar(source_, index_);
        UnGetWChar(source_, index_);
        return RETokenKind::Char;
    }
    if (c == '\\') c = GetEscapedChar(source_, index_);
    rangeHigh_ = c;
    if (c < a) throw ERegExpParser(msg::BadRange, index_);
    return RETokenKind::Range;
}

}  // namespace rx
