// RemoveTags in its three modes on the component the main window holds, the
// character-wise reversal behind mode 0, and the paste step's choices.
#include <gtest/gtest.h>

#include <string>

#include "TAWKStr.h"
#include "engine/TagRemoval.h"
#include "tests/regexp_back/ShowBytes.h"

namespace {

struct Case {
    int mode;
    std::string in;
    std::string out;
};

class Removal : public ::testing::Test {
protected:
    // As AWKStr1 is set up: CR ends a line, no dictionaries.
    rx::TAWKStr awk;

    void Expect(const Case& c) {
        EXPECT_EQ(Show(RemoveTags(awk, c.mode, c.in)), Show(c.out)) << "mode " << c.mode << " on " << Show(c.in);
    }
};

TEST_F(Removal, OutermostTagOrCommentGoes) {
    const Case cases[] = {
        {0, "<P><B>text</B></P>", "<B>text</B>"},
        {0, "<B>text</B>", "text"},
        {0, "x<B>text</B>y", "xtexty"},
        // One tag or none: the selection as it was.
        {0, "<BR>", "<BR>"},
        {0, "no tag at all", "no tag at all"},
        {0, "", ""},
        // The comment alternative reaches the last "-->": one match only.
        {0, "<!-- a -->text<!-- b -->", "<!-- a -->text<!-- b -->"},
        {0, "<P><!-- a --></P>", "<!-- a -->"},
        {0, "<!-- a --><P>x</P>", "<P>x"},
        // Several lines: the line breaks and TABs stay where they were.
        {0, "<UL>\r\n\t<LI>one\r\n\t<LI>two\r\n</UL>", "\r\n\t<LI>one\r\n\t<LI>two\r\n"},
        // A tag split over lines goes as one, with the break inside it.
        {0, "<A\r\nHREF=\"x.html\">link</A>", "link"},
        {0, "<TD\tALIGN=\"right\">1</TD\r\n>", "1"},
    };
    for (const Case& c : cases) Expect(c);
}

TEST_F(Removal, AllTagsGoInTwoPasses) {
    const Case cases[] = {
        {1, "<I><B>bold</B></I>", "bold"},
        {1, "<<B>>", ""},
        {1, "a<<B>>b", "ab"},
        {1, "<P>one</P>\r\n\t<P>two</P>\r\n", "one\r\n\ttwo\r\n"},
        {1, "<IMG\r\nSRC=\"a.gif\">", ""},
        // A tag without its end is no tag.
        {1, "a < b and <c", "a < b and <c"},
        {1, "<!-- note -->", ""},
        {1, "plain", "plain"},
    };
    for (const Case& c : cases) Expect(c);
}

TEST_F(Removal, CommentMarkersGoWithTheBlanksInside) {
    const Case cases[] = {
        {2, "<!-- note -->", "note"},
        {2, "<!--note-->", "note"},
        {2, "<!--　 note 　-->", "note"},
        {2, "<!-- a -->text<!-- b -->", "atextb"},
        // Blanks outside the markers, and tags, stay.
        {2, " <!-- <B>x</B> --> ", " <B>x</B> "},
        {2, "<!--\r\nnote\r\n-->", "\r\nnote\r\n"},
        {2, "<B>no comment</B>", "<B>no comment</B>"},
    };
    for (const Case& c : cases) Expect(c);
}

// "表" is 95 5C, "ソ" 83 5C, "ー" 81 5B, "ゾ" 83 5D: second bytes that are
// backslash and brackets in one byte.
TEST_F(Removal, TwoByteTextStaysWholeInAllModes) {
    const Case cases[] = {
        {0, "<P>表ソー</P>", "表ソー"},
        {0, "前<A TITLE=\"ソゾー表\">表示</A>後", "前表示後"},
        {0, "ソ<B>ー</B>ゾ<I>表</I>ソ", "ソー</B>ゾ<I>表ソ"},
        {0, "<P>\r\n　全角の空白と表\r\n</P>", "\r\n　全角の空白と表\r\n"},
        {1, "前<A TITLE=\"ソゾー表\">表示</A>後", "前表示後"},
        {1, "<表>ソ<ゾ>", "ソ"},
        {2, "<!--　表ソゾー　-->", "表ソゾー"},
        {2, "ソ<!-- ー -->ゾ", "ソーゾ"},
    };
    for (const Case& c : cases) Expect(c);
}

// A UTF-16 trip would change these bytes: NEC's "≒" (87 90) comes back as 81 E0,
// and the lone lead byte at the end would be lost.
TEST_F(Removal, BytesOutsideTheRemovedTagsComeBackUnchanged) {
    const std::string nec = "\x87\x90\x87\x40";
    const Case cases[] = {
        {0, "<B>" + nec + "</B>" + nec, nec + nec},
        {0, nec + "<P><B>x</B></P>" + nec, nec + "<B>x</B>" + nec},
        {1, "<B>" + nec + "</B>", nec},
        {0, "<B>x</B>y\x82", "xy\x82"},
        // Halfwidth katakana are one byte each.
        {0, "<B>\xB1\xB2</B>\xB3", "\xB1\xB2\xB3"},
    };
    for (const Case& c : cases) Expect(c);
}

TEST_F(Removal, MarkerTextsInTheSelectionComeBackAsControlCharacters) {
    const Case cases[] = {
        {1, "a#####TAB#####b", "a\tb"},
        {1, "<B>#####CR##########LF#####</B>", "\r\n"},
        {0, "<B>#####TAB#####</B>", "\t"},
        {2, "<!-- #####LF##### -->", "\n"},
        // Mode 0 with one tag gives the selection itself back.
        {0, "<B>#####TAB#####", "<B>#####TAB#####"},
    };
    for (const Case& c : cases) Expect(c);
}

TEST_F(Removal, OtherModesChangeNothing) {
    Expect({3, "<B>x\tz</B>", "<B>x\tz</B>"});
    Expect({-1, "<B>x</B>", "<B>x</B>"});
}

TEST_F(Removal, SelectionsUpToTheLimitAreProcessed) {
    // Exactly 10000 bytes, tags at both ends.
    const std::string inner(TagDelMaxLength - 7, 'x');
    const std::string at = "<B>" + inner + "</B>";
    ASSERT_EQ(at.size(), TagDelMaxLength);
    EXPECT_EQ(PlanRemovalStep(true, at), RemovalStep::PasteRemoved);
    EXPECT_EQ(RemoveTags(awk, 0, at), inner);
    EXPECT_EQ(PlanRemovalStep(true, at + "x"), RemovalStep::PasteUnchanged);

    // Many tags and line breaks, in every mode.
    std::string many;
    while (many.size() + 20 <= TagDelMaxLength) many += "<LI>表ソ\r\n<!-- c -->";
    ASSERT_LE(many.size(), TagDelMaxLength);
    EXPECT_EQ(PlanRemovalStep(true, many), RemovalStep::PasteRemoved);
    std::string allGone;
    for (std::size_t i = 0; i < many.size() / 20; ++i) allGone += "表ソ\r\n";
    EXPECT_EQ(Show(RemoveTags(awk, 1, many)), Show(allGone));
    const std::string mode0 = RemoveTags(awk, 0, many);
    // The comment alternative takes everything from the first "<!--" to the last "-->".
    EXPECT_EQ(Show(mode0), Show("表ソ\r\n"));
    const std::string mode2 = RemoveTags(awk, 2, many);
    EXPECT_EQ(mode2.find("<!--"), std::string::npos);
    // "<!-- " and " -->" of each comment.
    EXPECT_EQ(mode2.size(), many.size() - (many.size() / 20) * 9);
}

TEST(RemovalStep, ClipboardDecides) {
    EXPECT_EQ(PlanRemovalStep(false, ""), RemovalStep::EscapeAndBeep);
    EXPECT_EQ(PlanRemovalStep(false, "<B>x</B>"), RemovalStep::EscapeAndBeep);
    EXPECT_EQ(PlanRemovalStep(true, ""), RemovalStep::Beep);
    EXPECT_EQ(PlanRemovalStep(true, "x"), RemovalStep::PasteRemoved);
}

TEST(ReverseText, ReversesByCharactersKeepingEachCharactersBytes) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"abc", "cba"},
        {"aソb", "bソa"},
        {"表示", "示表"},
        {"<A>表ー]", "]ー表>A<"},
        {"\x87\x90x\xB1", "\xB1x\x87\x90"},
        // A lead byte without its second byte stays last.
        {"\x82", "\x82"},
        {"AB\x82", "BA\x82"},
        {"ソ\x83", "ソ\x83"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Show(ReverseText(c.in)), Show(c.out)) << Show(c.in);
        EXPECT_EQ(Show(ReverseText(ReverseText(c.in))), Show(c.in));
    }
}

}  // namespace
