#include <gtest/gtest.h>

#include "engine/WwwRules.h"

namespace {

struct TitleCase {
    const char* Title;
    bool Ie;
    bool Netscape;
};

const TitleCase kTitles[] = {
    {"index.html - Microsoft Internet Explorer", true, false},
    {"ページ - Microsoft ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ", true, false},
    {"Microsoft Internet Explorer", false, false},       // the blank and dash belong to the text
    {"page - microsoft internet explorer", false, false},  // case-sensitive
    {"page - Microsoft インターネット エクスプローラ", false, false},  // full-width is another text
    {"Netscape - [index.html]", false, true},
    {"Netscape Navigator", false, true},
    {"netscape", false, false},
    {"Netscape フォルダ", false, false},
    {"Netscape ニュースグループ - 受信箱", false, false},
    {"Netscape Composer - [a.html]", false, false},
    {"Netscape - Microsoft Internet Explorer", true, true},
    {"", false, false},
};

TEST(BrowserTitle, EachTitleCountsForTheRightBrowsers) {
    for (const TitleCase& c : kTitles) {
        EXPECT_EQ(IsBrowserTitle(Browser::InternetExplorer, c.Title), c.Ie) << c.Title;
        EXPECT_EQ(IsBrowserTitle(Browser::Netscape, c.Title), c.Netscape) << c.Title;
    }
}

TEST(BrowserTitle, TextsMatchOnlyFromACharacterStart) {
    // 0x8A 0x4E is one two-byte character whose second byte is 'N'.
    EXPECT_FALSE(IsBrowserTitle(Browser::Netscape, "\x8A" "Netscape"));
    EXPECT_TRUE(IsBrowserTitle(Browser::Netscape, "\x8A" "\x4E" " Netscape"));
    // An exclusion that starts inside a two-byte character does not exclude.
    EXPECT_TRUE(IsBrowserTitle(Browser::Netscape, "Netscape \x8A" "Netscape フォルダ"));
}

TEST(BrowserDde, ServicesAndItems) {
    EXPECT_STREQ(RulesOf(Browser::InternetExplorer).Service, "Iexplore");
    EXPECT_STREQ(RulesOf(Browser::Netscape).Service, "Netscape");
    EXPECT_STREQ(OpenUrlTopic, "WWW_OpenURL");
    EXPECT_STREQ(ActivateTopic, "WWW_Activate");
    EXPECT_STREQ(ActivateItem, "0xFFFFFFFF,0x0");
    EXPECT_EQ(OpenUrlItem(Browser::InternetExplorer, "C:\\web\\index.html"), "\"file:C:\\web\\index.html\",,-1,,,,,");
    EXPECT_EQ(OpenUrlItem(Browser::Netscape, "C:\\web\\index.html"),
              "\"file:///C:\\web\\index.html\",,0xFFFFFFFF,0x3,,,");
    // The path goes in byte for byte, blanks and two-byte characters included.
    EXPECT_EQ(OpenUrlItem(Browser::InternetExplorer, "D:\\表 示\\ソ.htm"), "\"file:D:\\表 示\\ソ.htm\",,-1,,,,,");
}

TEST(BrowserStart, CommandLines) {
    struct Case {
        Browser Kind;
        const char* Exe;
        const char* Path;
        const char* Expected;
    } cases[] = {
        {Browser::InternetExplorer, "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE", "C:\\web\\a.html",
         "\"c:\\program files\\internet explorer\\iexplore\" -nohome"},
        {Browser::Netscape, "C:\\Program Files\\Netscape\\Communicator\\Program\\netscape.exe",
         "C:\\web\\a b.html",
         "\"c:\\program files\\netscape\\communicator\\program\\netscape\" \"file:///C:\\web\\a b.html\""},
        // Every ".exe", not only the last; the path keeps its case and its own ".exe".
        {Browser::Netscape, "C:\\x.exe\\NS.Exe", "C:\\A.EXE\\p.htm", "\"c:\\x\\ns\" \"file:///C:\\A.EXE\\p.htm\""},
        // Only single-byte letters are lowered; a trail byte 'A'-'Z' stays.
        {Browser::InternetExplorer, "C:\\ＡＢ\\\x83\x41IE.EXE", "", "\"c:\\ＡＢ\\\x83\x41ie\" -nohome"},
    };
    for (const Case& c : cases) EXPECT_EQ(StartCommandLine(c.Kind, c.Exe, c.Path), c.Expected) << c.Exe;
}

TEST(BrowserMessages, CannotRun) {
    EXPECT_EQ(CannotRunMessage(Browser::InternetExplorer),
              "Internet Explorer を実行できませんでした。パス設定を確認して下さい。");
    EXPECT_EQ(CannotRunMessage(Browser::Netscape),
              "Netscape Navigator を実行できませんでした。パス設定を確認して下さい。");
}

}  // namespace
