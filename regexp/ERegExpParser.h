// The engine's exception and the texts of its messages.
#pragma once

#include <string>

#include "classlib/SysUtils.h"

namespace rx {

// The class library's base exception, which carries the message text.
using ExceptionBase = ::Exception;

// A syntax error of a pattern or a bad escape. ErrorPos is the 1-based byte
// position in the text being read, taken modulo 65536.
class ERegExpParser : public ExceptionBase {
public:
    ERegExpParser(const std::string& message, int errorPos)
        : ExceptionBase(message), ErrorPos(errorPos & 0xFFFF) {}
    int ErrorPos;
};

// Message texts, Shift-JIS through the project's execution character set.
namespace msg {
inline constexpr char BadDbcs[] = "不正な２バイト文字コードです。";
inline constexpr char NeedCharAfterBackslash[] = "\"\\\"の次には文字が必要です。";
inline constexpr char BadHex[] = "不正な１６進数コード表記です。";
inline constexpr char BadOct[] = "不正な８進数コード表記です。";
inline constexpr char NeedRBracket[] = "右ブラケット\"]\"が必要です";
inline constexpr char BadRange[] = "不正なキャラクタ範囲です";
inline constexpr char ExtraChars[] = "正規表現に余分な文字があります";
inline constexpr char NeedRParen[] = "右(閉じ)括弧が必要です";
inline constexpr char NeedCharOrLParen[] = "普通の文字、または左括弧\"(\"が必要です";
inline constexpr char BadCharClass[] = "不正なキャラクタクラス指定です。";
// Internal error of the parse tree (raised as ExceptionBase, not ERegExpParser).
inline constexpr char TreeFatal[] = "TREParseTree : 致命的エラー";
}  // namespace msg

}  // namespace rx
