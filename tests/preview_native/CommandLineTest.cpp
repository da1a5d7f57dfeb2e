#include <gtest/gtest.h>

#include "engine/CommandLine.h"

namespace {

TEST(CommandLine, QuotedArguments) {
    struct Case {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"C:\\web\\a b.htm", "\"C:\\web\\a b.htm\""},
        {"C:\\", "\"C:\\\\\""},          // the closing quote is not escaped
        {"\\\\server\\share\\", "\"\\\\server\\share\\\\\""},
        {"C:\\web\\\\", "\"C:\\web\\\\\\\\\""},  // each trailing backslash doubled
        {"C:\\表", "\"C:\\表\""},          // 0x95 0x5C: the second byte is no backslash
        {"C:\\表\\", "\"C:\\表\\\\\""},
        {"", "\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteArgument(c.Text), c.Expected) << c.Text;
}

}  // namespace
