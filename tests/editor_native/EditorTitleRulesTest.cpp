#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TAWKStr.h"
#include "engine/EditorTitleRules.h"

namespace {

// The program's matcher: one component, the pattern set before each search.
struct Matcher {
    rx::TAWKStr awk;
    int operator()(const std::string& pattern, const std::string& text, int& start, int& length) {
        awk.SetRegExp(pattern);
        return awk.Match(text, start, length);
    }
};

struct Disk {
    std::set<std::string> files;
    std::vector<std::string> asked;
    bool operator()(const std::string& p) {
        asked.push_back(p);
        return files.count(p) > 0;
    }
};

struct Row {
    const char* title;
    const char* base;
    const char* teraPad;
    std::vector<std::string> files;
    const char* want;
};

TEST(EditorTitleRules, TitleForms) {
    const Row rows[] = {
        // file - program, with and without a base folder
        {"index.html - メモ帳", "C:\\web", "", {"C:\\web\\index.html"}, "C:\\web\\index.html"},
        {"index.html - メモ帳", "", "", {"C:\\web\\index.html", "index.html"}, ""},
        {"C:\\web\\index.html - Editor", "", "", {"C:\\web\\index.html"}, "C:\\web\\index.html"},
        {"C:/web/page.htm - Editor", "", "", {"C:\\web\\page.htm"}, "C:\\web\\page.htm"},
        // the base folder takes only the file name of the title's path
        {"D:\\other\\index.html - Editor", "C:\\web", "", {"C:\\web\\index.html"}, "C:\\web\\index.html"},
        // program - file and program: file
        {"Editor - C:\\web\\index.html", "", "", {"C:\\web\\index.html"}, "C:\\web\\index.html"},
        {"Editor - C:\\web\\index.html", "C:\\base", "", {"C:\\base\\index.html"}, "C:\\base\\index.html"},
        {"Editor: C:\\web\\index.html", "", "", {"C:\\web\\index.html"}, "C:\\web\\index.html"},
        {"Editor: index.html", "C:\\web", "", {"C:\\web\\index.html"}, ""},  // rule 8 has no base form
        // [path] in brackets
        {"秀丸 - [C:\\web\\index.html]", "", "", {"C:\\web\\index.html"}, "C:\\web\\index.html"},
        {"Ed [C:\\web\\index.html] (更新)", "C:\\b", "", {"C:\\b\\index.html"}, "C:\\b\\index.html"},
        {"[C:\\web\\a[1].html]", "", "", {"C:\\web\\a[1].html"}, "C:\\web\\a[1].html"},
        // a " - " inside the file name stays
        {"C:\\web\\a - b.html - Editor", "", "", {"C:\\web\\a - b.html", "C:\\web\\ab.html"}, "C:\\web\\a - b.html"},
        {"Editor - C:\\web\\a - b.html", "", "", {"C:\\web\\a - b.html"}, "C:\\web\\a - b.html"},
        {"Ed: C:\\web\\x: y.html", "", "", {"C:\\web\\x: y.html"}, "C:\\web\\x: y.html"},
        // other extensions and none
        {"C:\\web\\page.txt - Editor", "", "", {"C:\\web\\page.html"}, "C:\\web\\page.html"},
        {"C:\\web\\page.txt - Editor", "", "", {"C:\\web\\page.htm", "C:\\web\\page.html"}, "C:\\web\\page.htm"},
        {"C:\\web\\page.txt - Editor", "", "", {"C:\\web\\page.txt"}, ""},
        {"C:\\web\\page - Editor", "", "", {"C:\\web\\page.html"}, "C:\\web\\page.html"},
        {"C:\\web\\page.HTML - Editor", "", "", {"C:\\web\\page.HTML"}, "C:\\web\\page.HTML"},
        {"C:\\web\\page.html - Editor", "", "", {}, ""},
        // two-byte names: ソ and 表 end in 0x5C, ー in 0x5B; none is a separator or bracket
        {"C:\\ソース\\表.html - メモ帳", "", "", {"C:\\ソース\\表.html"}, "C:\\ソース\\表.html"},
        {"C:\\ソース\\表.html - メモ帳", "C:\\web", "", {"C:\\web\\表.html"}, "C:\\web\\表.html"},
        {"C:\\データ\\ソ.html - Editor", "C:\\web", "", {"C:\\web\\ソ.html"}, "C:\\web\\ソ.html"},
        {"[C:\\ソ\\データ表.htm]", "", "", {"C:\\ソ\\データ表.htm"}, "C:\\ソ\\データ表.htm"},
        {"C:\\my web\\a b.html - Editor", "", "", {"C:\\my web\\a b.html"}, "C:\\my web\\a b.html"},
        {"  C:\\web\\index.html   - Editor", "", "", {"C:\\web\\index.html"}, "C:\\web\\index.html"},
        // TeraPad's path field, without a base folder only
        {"TeraPad", "", "C:\\web\\t.html", {"C:\\web\\t.html"}, "C:\\web\\t.html"},
        {"t.html - TeraPad", "C:\\web", "C:\\x\\t.html", {"C:\\x\\t.html", "C:\\web\\t.html"}, "C:\\web\\t.html"},
        {"C:\\web\\u.html - TeraPad", "", "C:\\web\\gone.html", {"C:\\web\\u.html"}, "C:\\web\\u.html"},
        {"(無題) - メモ帳", "", "", {}, ""},
        {"", "", "", {}, ""},
    };
    for (const Row& r : rows) {
        Matcher m;
        Disk d{{r.files.begin(), r.files.end()}, {}};
        EXPECT_EQ(HtmlFileFromTitle(r.title, r.base, r.teraPad, std::ref(m), std::ref(d)), r.want)
            << r.title << " | base " << r.base;
    }
}

TEST(EditorTitleRules, NoPathWithoutMatcher) {
    Disk d{{"C:\\web\\index.html"}, {}};
    EXPECT_EQ(HtmlFileFromTitle("C:\\web\\index.html - E", "", "", nullptr, std::ref(d)), "");
}

TEST(EditorTitleRules, ExistingHtmlFileTriesInOrder) {
    Disk d{{}, {}};
    EXPECT_EQ(ExistingHtmlFile(" C:\\web\\page.txt\t", std::ref(d)), "");
    EXPECT_EQ(d.asked, (std::vector<std::string>{"C:\\web\\page.htm", "C:\\web\\page.html"}));
    d.asked.clear();
    EXPECT_EQ(ExistingHtmlFile("C:\\web.d\\page", std::ref(d)), "");
    EXPECT_EQ(d.asked, (std::vector<std::string>{"C:\\web.d\\page.htm", "C:\\web.d\\page.html"}));
    d.asked.clear();
    EXPECT_EQ(ExistingHtmlFile("C:\\web\\p.htm", std::ref(d)), "");
    EXPECT_EQ(d.asked, (std::vector<std::string>{"C:\\web\\p.htm"}));
    d.asked.clear();
    EXPECT_EQ(ExistingHtmlFile("", std::ref(d)), "");
    EXPECT_TRUE(d.asked.empty());
}

TEST(EditorTitleRules, FolderForm) {
    const char* rows[][2] = {
        {"C:\\index.html", "C:\\"},
        {"C:\\web\\index.html", "C:\\web"},
        {"C:\\web\\sub\\a b.htm", "C:\\web\\sub"},
        {"C:\\ソ\\表.html", "C:\\ソ"},
        {"C:\\表\\ソ.html", "C:\\表"},
        {"\\\\host\\share\\a.html", "\\\\host\\share"},
    };
    for (auto& r : rows) EXPECT_EQ(HtmlFolderOf(r[0]), r[1]) << r[0];
}

}  // namespace
