// Random patterns, replacement texts and texts through compile, Match, Sub and
// GSub. Input: a flags byte (bit 0 LF mode, bit 1 fuzzy dictionary), then the
// pattern, the replacement and the text, separated by zero bytes.
// Asserts only what must always hold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ERegExpParser.h"
#include "TAWKStr.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_regexp_match: %s\n", what);
    std::abort();
}

std::string Next(const std::uint8_t*& p, const std::uint8_t* end) {
    const std::uint8_t* q = p;
    while (q < end && *q != 0) ++q;
    std::string s(reinterpret_cast<const char*>(p), static_cast<std::size_t>(q - p));
    p = q < end ? q + 1 : q;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t flags = data[0];
    const std::uint8_t* p = data + 1;
    const std::uint8_t* end = data + size;
    const std::string pattern = Next(p, end);
    const std::string subText = Next(p, end);
    const std::string text = Next(p, end);

    rx::TAWKStr awk;
    awk.LineSeparator = flags & 1 ? rx::mcls_LF : rx::mcls_CRLF;
    try {
        if (flags & 2) awk.SetUseFuzzyCharDic(true);
        awk.SetRegExp(pattern);
        if (awk.GetRegExp() != pattern) Fail("RegExp differs from the pattern set");
    } catch (const rx::ExceptionBase&) {
        if (!awk.GetRegExp().empty() && awk.GetRegExp() != pattern) Fail("RegExp changed by a failed set");
    }

    int start = -1, length = -1;
    const int r = awk.Match(text, start, length);
    if (r != start) Fail("Match result is not RStart");
    if (r == 0 ? length != 0 : (start < 1 || length < 0 || start - 1 + length > static_cast<int>(text.size())))
        Fail("match outside the text");

    // `&` puts every match back: the text comes out as it went in.
    std::string same = text;
    const int n = awk.GSub("&", same);
    if (same != text) Fail("GSub with & changed the text");
    if ((n == 0) != (r == 0)) Fail("GSub and Match disagree on whether there is a match");

    std::string sub = text;
    std::string gsub = text;
    try {
        const std::string replacement =
            r == 0 ? std::string() : awk.Substitute(subText, std::string_view(text).substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length)));
        if (awk.Sub(subText, sub) != (r != 0)) Fail("Sub and Match disagree");
        if (r != 0 && sub != text.substr(0, static_cast<std::size_t>(start - 1)) + replacement +
                                 text.substr(static_cast<std::size_t>(start - 1 + length)))
            Fail("Sub did not replace the first match");
        if (awk.GSub(subText, gsub) != n) Fail("GSub counts differ");
    } catch (const rx::ERegExpParser&) {
        if (sub != text || gsub != text) Fail("a bad replacement damaged the text");
    }
    return 0;
}
