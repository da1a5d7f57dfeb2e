/*
 * Checks number parsing and formatting, ASCII case conversion, path splitting and exception
 * messages. Most tests run a table of inputs through plain functions and compare the exact result.
 * The two-byte characters matter throughout: their second byte can equal a letter or a backslash,
 * so byte-wise code would corrupt them or split a path inside a character.
 */
#include "classlib/SysUtils.h"

#include <gtest/gtest.h>

namespace {

struct IntCase {
    const char* text;
    int expected;  // with default -7
};

TEST(StrToIntDef, DecimalAndBothHexForms) {
    // Hex digits fill all 32 bits, so $FFFFFFFF reads as -1, while a decimal must fit the signed
    // range and 2147483648 gives the default. Leading blanks are skipped, a trailing one is
    // refused.
    const IntCase cases[] = {
        {"0", 0},
        {"123", 123},
        {"-45", -45},
        {"+8", 8},
        {"  12", 12},
        {"$1F", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"$FFFFFFFF", -1},
        {"0x7FFFFFFF", INT32_MAX},
        {"-$10", -16},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        // invalid: the default comes back
        {"", -7},
        {" ", -7},
        {"12 ", -7},
        {"1a", -7},
        {"$", -7},
        {"0x", -7},
        {"$1G", -7},
        {"2147483648", -7},
        {"$100000000", -7},
        {"--1", -7},
        {"１２", -7},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToIntDef(c.text, -7), c.expected) << '"' << c.text << '"';
}

TEST(IntTexts, DecimalAndUpperCaseHex) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-123), "-123");
    EXPECT_EQ(IntToHex(0x12, 2), "12");
    EXPECT_EQ(IntToHex(0xAB, 2), "AB");
    EXPECT_EQ(IntToHex(5, 2), "05");
    EXPECT_EQ(IntToHex(0x1234, 2), "1234");  // never cut
    // A negative number is written as its 32-bit pattern, so -1 takes eight digits although only
    // two were asked for.
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
}

TEST(AsciiCase, LettersOnlyAndNeverATrailByte) {
    // "ア" (83 41) and "表" (95 5C): trail bytes in the letter range stay as they are.
    const std::string text =
        "AbC"
        "\x83\x41"
        "Z\x95\x5c"
        "x";
    // 0x41 after the lead byte 0x83 has the value of 'A'; lowering it to 0x61 would turn the pair
    // into another character.
    EXPECT_EQ(AsciiLowerCase(text),
              "abc"
              "\x83\x41"
              "z\x95\x5c"
              "x");
    EXPECT_EQ(AsciiUpperCase(text),
              "ABC"
              "\x83\x41"
              "Z\x95\x5c"
              "X");
    EXPECT_EQ(AsciiLowerCase("<TD ALIGN=\"LEFT\">"), "<td align=\"left\">");
    // Half-width katakana are single bytes; a lone lead byte at the end is harmless.
    EXPECT_EQ(AsciiLowerCase("\xb1"
                             "A\x83"),
              "\xb1"
              "a\x83");
    // A caller's own lead-byte test is used.
    EXPECT_EQ(AsciiLowerCase("\x83\x41", [](unsigned char) { return false; }), "\x83\x61");
}

// filePath keeps the final separator; fileDir drops it except where it marks a root, as in "C:\".
// fileExt includes its dot.
struct PathCase {
    const char* path;
    const char* filePath;
    const char* fileDir;
    const char* fileName;
    const char* fileExt;
};

TEST(PathHelpers, SplitAtTheLastBackslashOrColon) {
    const PathCase cases[] = {
        {"C:\\dir\\file.txt", "C:\\dir\\", "C:\\dir", "file.txt", ".txt"},
        {"C:\\file.txt", "C:\\", "C:\\", "file.txt", ".txt"},
        {"C:\\", "C:\\", "C:\\", "", ""},
        {"C:file", "C:", "C:", "file", ""},
        {"\\file", "\\", "\\", "file", ""},
        {"\\\\srv\\share\\f", "\\\\srv\\share\\", "\\\\srv\\share", "f", ""},
        {"file", "", "", "file", ""},
        {"C:\\d.x\\file", "C:\\d.x\\", "C:\\d.x", "file", ""},
        {"C:\\a\\.htaccess", "C:\\a\\", "C:\\a", ".htaccess", ".htaccess"},
        {"C:\\dir\\", "C:\\dir\\", "C:\\dir", "", ""},
        // "表" ends in 0x5C and "ソ" in 0x5C: neither is a separator.
        {"C:\\表\\ソ.htm", "C:\\表\\", "C:\\表", "ソ.htm", ".htm"},
        {"C:\\表ソ", "C:\\", "C:\\", "表ソ", ""},
        {"表", "", "", "表", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ExtractFilePath(c.path), c.filePath);
        EXPECT_EQ(ExtractFileDir(c.path), c.fileDir);
        EXPECT_EQ(ExtractFileName(c.path), c.fileName);
        EXPECT_EQ(ExtractFileExt(c.path), c.fileExt);
    }
}

TEST(PathHelpers, ChangeFileExt) {
    EXPECT_EQ(ChangeFileExt("C:\\P\\PlZorve.exe", ".INI"), "C:\\P\\PlZorve.INI");
    // The dot in the folder name is no extension, so the new one is appended.
    EXPECT_EQ(ChangeFileExt("C:\\P.d\\PlZorve", ".hlp"), "C:\\P.d\\PlZorve.hlp");
    // Just the last extension goes: "a.b.c" with an empty one becomes "a.b".
    EXPECT_EQ(ChangeFileExt("a.b.c", ""), "a.b");
    EXPECT_EQ(ChangeFileExt("C:\\表\\ソ", ".ini"), "C:\\表\\ソ.ini");
}

TEST(Exceptions, CarryTheirMessage) {
    try {
        throw EInvalidOperation("トレイ");
    } catch (const Exception& e) {
        // The message is read through a reference to the base class, so it must survive a catch
        // that doesn't name the thrown type.
        EXPECT_EQ(e.Message(), "トレイ");
    }
    EXPECT_EQ(FormatS("%s に書き込めません", "C:\\a.ini"), "C:\\a.ini に書き込めません");
}

}  // namespace
