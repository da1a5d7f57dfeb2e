/*
 * Runs two tables of cases: OsNameOf picks a name from a switch, a platform number and a minor
 * version, and CommandLineParam cuts one argument out of a command line.
 */
#include <gtest/gtest.h>

#include "engine/OsName.h"

namespace {

TEST(OsName, FromVersionAndSwitch) {
    struct Row {
        const char* param;
        unsigned long platform, minor;
        const char* want;
    };
    // Only "/nt", in either letter case, overrules the version; "/nt4" and "nt" are ignored.
    const Row rows[] = {
        {"", 0, 0, "Win3.1"},  {"", 1, 0, "Win95"},    {"", 1, 10, "Win98"},   {"", 1, 90, ""},
        {"", 2, 1, "WinNT"},   {"", 3, 0, ""},         {"/nt", 1, 10, "WinNT"}, {"/NT", 1, 0, "WinNT"},
        {"/Nt", 0, 0, "WinNT"}, {"/nt4", 1, 10, "Win98"}, {"nt", 1, 0, "Win95"},
    };
    for (const auto& r : rows) EXPECT_EQ(OsNameOf(r.param, r.platform, r.minor), r.want) << r.param << r.platform << r.minor;
}

}  // namespace

namespace {

TEST(OsName, CommandLineParam) {
    struct Row {
        const char* line;
        int index;
        const char* want;
    };
    // Quotes hold blanks together and are dropped, even inside a word. An index past the last
    // argument gives "".
    const Row rows[] = {
        {"PlZorve.exe /nt", 1, "/nt"},
        {"\"C:\\Program Files\\表示\\PlZorve.exe\"  /NT", 0, "C:\\Program Files\\表示\\PlZorve.exe"},
        {"\"C:\\Program Files\\表示\\PlZorve.exe\"  /NT", 1, "/NT"},
        {"PlZorve.exe \"/nt\" x", 1, "/nt"},
        {"PlZorve.exe \"/n\"t", 1, "/nt"},
        {"PlZorve.exe", 1, ""},
        {"PlZorve.exe   ", 1, ""},
        {"", 0, ""},
        {"a\tb c", 2, "c"},
    };
    for (const auto& r : rows) EXPECT_EQ(CommandLineParam(r.line, r.index), r.want) << r.line << " #" << r.index;
}

}  // namespace
