#include <gtest/gtest.h>

#include "engine/EditorLaunchRules.h"

namespace {

TEST(EditorLaunchRules, FreeArea) {
    const WorkArea wa{0, 0, 1024, 738};
    struct Row {
        MainWindowFacts main;
        std::optional<FreeArea> want;
    };
    const Row rows[] = {
        {{true, true, false, false, 100}, FreeArea{0, 100, 1024, 638}},   // maximised strip at the top
        {{true, false, false, false, 100}, std::nullopt},                 // not maximised
        {{false, true, false, false, 100}, std::nullopt},                 // hidden
        {{true, true, true, false, 100}, std::nullopt},                   // application minimised
        {{true, false, false, true, 60}, FreeArea{0, 0, 1024, 738}},      // application bar: the work area
        {{true, true, true, true, 60}, FreeArea{0, 0, 1024, 738}},
        {{false, false, false, true, 60}, std::nullopt},
        {{true, true, false, false, 738}, std::nullopt},                  // no room below the main window
        {{true, true, false, false, 742}, std::nullopt},                  // a full-screen one
    };
    for (const Row& r : rows) EXPECT_EQ(FreeAreaOf(r.main, wa), r.want) << r.main.visible << r.main.maximised;
    // A work area that does not start at the origin (a task bar at the left).
    EXPECT_EQ(FreeAreaOf({true, true, false, false, 130}, {60, 30, 1280, 1000}), (FreeArea{60, 130, 1220, 870}));
}

TEST(EditorLaunchRules, HidemaruStartsLower) {
    const FreeArea a{0, 100, 1024, 638};
    EXPECT_EQ(LaunchAreaFor("C:\\Program Files\\Hidemaru\\HIDEMARU.EXE", a), (FreeArea{0, 101, 1024, 615}));
    EXPECT_EQ(LaunchAreaFor("hidemaru.exe", a), (FreeArea{0, 101, 1024, 615}));
    EXPECT_EQ(LaunchAreaFor("C:\\hidemaru.exe\\notepad.exe", a), a);
    EXPECT_EQ(LaunchAreaFor("C:\\Windows\\notepad.exe", a), a);
}

TEST(EditorLaunchRules, CommandLine) {
    const char* rows[][4] = {
        {"C:\\Windows\\notepad.exe", "", "", "\"C:\\Windows\\notepad.exe\""},
        {"C:\\Windows\\notepad.exe", "/a /b", "", "\"C:\\Windows\\notepad.exe\" /a /b"},
        {"C:\\Program Files\\ed.exe", "", "C:\\my web\\a b.html", "\"C:\\Program Files\\ed.exe\" \"C:\\my web\\a b.html\""},
        {"C:\\エディタ\\表.exe", "-x", "C:\\ソース\\表.html",
         "\"C:\\エディタ\\表.exe\" -x \"C:\\ソース\\表.html\""},
    };
    for (auto& r : rows) EXPECT_EQ(EditorCommandLine(r[0], r[1], r[2]), r[3]) << r[0];
}

TEST(EditorLaunchRules, FitsWithin) {
    struct Row {
        int w, h, sw, sh;
        bool want;
    };
    const Row rows[] = {
        {640, 480, 1024, 768, true},   {800, 600, 1024, 768, true},  {1024, 768, 1024, 768, false},
        {1024, 768, 800, 600, false},  {1024, 768, 1280, 720, false}, {800, 600, 800, 600, false},
        {640, 480, 641, 481, true},    {640, 480, 640, 1000, false},
    };
    for (const Row& r : rows) EXPECT_EQ(FitsWithin(r.w, r.h, r.sw, r.sh), r.want) << r.w << "x" << r.h << " on " << r.sw << "x" << r.sh;
}

TEST(EditorLaunchRules, EditorPlacement) {
    const std::string exe = "C:\\Windows\\NOTEPAD.EXE";
    auto w = [](const char* cls, const char* exePath, bool minimised = false, bool maximised = false) {
        TopWindowFacts f;
        f.className = cls;
        f.exe = exePath;
        f.minimised = minimised;
        f.maximised = maximised;
        return f;
    };
    struct Row {
        TopWindowFacts w;
        const char* cls;
        const char* os;
        bool area;
        Placement want;
    };
    const Row rows[] = {
        {w("Notepad", ""), "Notepad", "WinNT", true, Placement::Place},
        {w("Notepad", "", false, true), "Notepad", "WinNT", true, Placement::RestoreThenPlace},
        {w("Notepad", "", true), "Notepad", "WinNT", true, Placement::Leave},       // minimised
        {w("Notepad", ""), "Notepad", "WinNT", false, Placement::Leave},            // no free area
        {w("notepad", ""), "Notepad", "WinNT", true, Placement::Leave},             // class is case-sensitive
        {w("#32770", ""), "#32770", "WinNT", true, Placement::Leave},               // a dialog box
        {w("Notepad", "c:\\windows\\notepad.exe"), "", "WinNT", true, Placement::Leave},  // NT needs the class
        {w("Notepad", "c:\\windows\\notepad.exe"), "", "Win98", true, Placement::Place},
        {w("Notepad", "d:\\tools\\notepad.exe"), "", "Win98", true, Placement::Leave},    // whole path
        {w("Notepad", ""), "", "Win95", true, Placement::Leave},
    };
    for (const Row& r : rows)
        EXPECT_EQ(EditorPlacement(r.w, r.cls, exe, r.os, r.area), r.want) << r.w.className << " " << r.cls << " " << r.os;
}

TEST(EditorLaunchRules, BrowserPlacement) {
    auto w = [](const char* cls, const char* title, bool minimised, bool maximised, int top, int bottom) {
        TopWindowFacts f;
        f.className = cls;
        f.title = title;
        f.minimised = minimised;
        f.maximised = maximised;
        f.top = top;
        f.bottom = bottom;
        return f;
    };
    const char* ie = "Home - Microsoft Internet Explorer";
    struct Row {
        TopWindowFacts w;
        int width, height, sw, sh;
        Placement want;
    };
    const Row rows[] = {
        {w("IEFrame", ie, false, false, 10, 500), 640, 480, 1024, 768, Placement::Place},
        {w("IEFrame", "ホーム - Microsoft ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ", false, false, 0, 0), 640, 480, 1024, 768, Placement::Place},
        {w("MozillaWindowClass", "Page - Netscape", false, false, 0, 0), 800, 600, 1024, 768, Placement::Place},
        {w("Notepad", "a.html - メモ帳", false, false, 0, 0), 640, 480, 1024, 768, Placement::Leave},
        {w("#32770", "Netscape", false, false, 0, 0), 640, 480, 1024, 768, Placement::Leave},
        {w("IEFrame", ie, true, false, 0, 0), 640, 480, 1024, 768, Placement::Leave},
        {w("IEFrame", ie, false, true, -1, 769), 640, 480, 1024, 768, Placement::Leave},  // full screen
        {w("IEFrame", ie, false, true, -4, 772), 640, 480, 1024, 768, Placement::RestoreThenPlace},
        {w("N", "Page - Netscape", false, true, -1, 769), 640, 480, 1024, 768, Placement::RestoreThenPlace},
        {w("IEFrame", ie, false, false, 0, 0), 1024, 768, 1024, 768, Placement::Leave},  // no size fits
        {w("IEFrame", ie, false, false, 0, 0), 1024, 768, 800, 600, Placement::Leave},
        {w("IEFrame", ie, false, false, 0, 0), 1024, 768, 1280, 720, Placement::Place},  // the width fits
    };
    for (const Row& r : rows)
        EXPECT_EQ(BrowserPlacement(r.w, r.width, r.height, r.sw, r.sh), r.want) << r.w.title << " " << r.width;
    EXPECT_EQ(BrowserOuterSize(640, 480), (FreeArea{0, 0, 648, 460}));
}

}  // namespace

namespace {

TEST(EditorLaunchRules, StartFolder) {
    const std::string exe = "C:\\ツール\\ソ\\PlZorve.exe";
    EXPECT_EQ(EditorStartFolder("C:\\web", true, exe), "C:\\web");
    EXPECT_EQ(EditorStartFolder("C:\\gone", false, exe), "C:\\ツール\\ソ\\");
    EXPECT_EQ(EditorStartFolder("", true, exe), "C:\\ツール\\ソ\\");
}

}  // namespace
