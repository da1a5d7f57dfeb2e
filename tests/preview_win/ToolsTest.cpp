// External tools started through the shell: our fake tool logs its arguments
// as its C runtime splits them and its work folder.
#include <gtest/gtest.h>

#include "Support.h"
#include "engine/ToolsFunc.h"
#include "engine/Winplace.h"

namespace {

const char* kQuitEvent = "PzFakeToolQuit";

// Each test gets a fresh log and an event that ends the fake tools. Both names reach the tools
// through environment variables, which must be set before RunTool. Message boxes are collected,
// and one that the test has not taken fails it in TearDown.
class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Paths go through the ANSI calls, which read their bytes in this code page; the Japanese
        // names below need 932.
        ASSERT_EQ(GetACP(), 932u);
        // Manual reset: one SetEvent releases every waiting tool and stays set for a tool that
        // starts to wait later.
        quit_ = CreateEventA(nullptr, TRUE, FALSE, kQuitEvent);
        ASSERT_TRUE(quit_);
        log_ = OwnFolder() + "faketool.log";
        SetEnvironmentVariableA("PZ_FAKE_TOOL_LOG", log_.c_str());
        SetEnvironmentVariableA("PZ_FAKE_TOOL_QUIT", kQuitEvent);
        Public_Dir.clear();
        EndTools();
    }
    void TearDown() override {
        EndTools();
        CloseHandle(quit_);
        EXPECT_EQ(boxes_.Take(), std::vector<std::string>{});
        DeleteFileA(SettingsFileName().c_str());
        // Null section, key and value flush the cached copy of the file, so that the next test
        // does not read settings from the deleted one.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, SettingsFileName().c_str());
    }
    // Lets every started fake tool end, and forgets what they logged.
    void EndTools() {
        SetEvent(quit_);
        EXPECT_TRUE(PumpUntil([] { return ProcessCount("FakeTool.exe") == 0; }));
        // Only once no tool runs: a tool that began to wait after an early reset would not end.
        // The log goes last, as a running tool could write it again.
        ResetEvent(quit_);
        DeleteFileA(log_.c_str());
    }
    static std::string FakeTool() { return OwnFolder() + "FakeTool.exe"; }

    // The lines the tool logged, once it has logged them all.
    std::vector<std::string> ToolLog() {
        std::string text;
        PumpUntil([&] {
            text = ReadSharedFile(log_);
            // The tool may still be writing, so the final "end" line marks a complete log. When
            // the wait runs out, the lines read so far are returned.
            return text.size() >= 4 && text.compare(text.size() - 4, 4, "end\n") == 0;
        });
        std::vector<std::string> lines = Lines(text);
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        if (!lines.empty() && lines.back() == "end") lines.pop_back();
        return lines;
    }

    // A path source that answers from the table and notes each question.
    HtmlPathSource Source(const std::string& file, const std::string& folder) {
        asked_.clear();
        // file and folder are copied, but the questions go to the fixture's asked_: "fd" means the
        // file was asked first, then the folder.
        return [=, this](bool wantFolder) {
            asked_ += wantFolder ? "d" : "f";
            return wantFolder ? folder : file;
        };
    }

    HANDLE quit_ = nullptr;
    std::string log_;
    std::string asked_;
    pzdriver::DialogCloser boxes_{IDOK, {}, "Pellam Zorve"};
};

std::string WithoutTrailingBackslash(std::string s) {
    // Keeps the backslash of a drive root: "C:\" has three characters and stays, "C:\web\" becomes
    // "C:\web".
    if (s.size() > 3 && s.back() == '\\') s.pop_back();
    return s;
}

TEST_F(ToolsTest, ParametersReachTheToolAsItsArguments) {
    const std::string work = OwnFolder() + "作業 表示";
    CreateDirectoryA(work.c_str(), nullptr);
    struct Case {
        const char* Name;
        std::string Param;
        std::string PublicDir;
        std::string File;    // what the editor's title gives
        std::string Folder;
        std::string TmpDir;
        std::string Asked;   // which paths were asked for
        std::vector<std::string> Args;
        std::string Cwd;     // "" for the tool's own folder
    } cases[] = {
        {"file", "-v %f", "", "C:\\web\\a b.htm", "", "", "f", {"-v", "C:\\web\\a b.htm"}, ""},
        {"file and base folder", "%F %D", "C:\\web", "C:\\web\\i.htm", "", "", "f", {"C:\\web\\i.htm", "C:\\web"}, ""},
        {"editor's folder", "%d", "", "", "D:\\ウェブ", "", "d", {"D:\\ウェブ"}, ""},
        {"both from the editor", "%f %d", "", "D:\\w\\x.htm", "D:\\w", "", "fd", {"D:\\w\\x.htm", "D:\\w"}, ""},
        {"neither", "plain -x", "", "", "", "", "", {"plain", "-x"}, ""},
        {"blanks and two-byte", "%f", "", "C:\\ウェブ サイト\\表示 ページ.html", "", "", "f",
         {"C:\\ウェブ サイト\\表示 ページ.html"}, ""},
        {"drive root", "%d -r", "C:\\", "", "", "", "", {"C:\\", "-r"}, ""},
        {"drive root of the editor", "%D", "", "", "E:\\", "", "d", {"E:\\"}, ""},
        {"file name with %d", "%f", "", "C:\\w\\a%db.htm", "", "", "f", {"C:\\w\\a%db.htm"}, ""},
        {"file name with %d, and %d", "%f %d", "", "C:\\w\\a%db.htm", "C:\\w", "", "fd",
         {"C:\\w\\a%db.htm", "C:\\w"}, ""},
        {"twice", "%f %f", "", "C:\\a.htm", "", "", "f", {"C:\\a.htm", "C:\\a.htm"}, ""},
        {"work folder", "x", "", "", "", work, "", {"x"}, work},
    };
    // A path is asked once however often it is used, and the folder is not asked when Public_Dir
    // gives it. A "%d" inside a file name is no parameter: "a%db.htm" arrives unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Public_Dir = c.PublicDir;
        RunTool({"Fake", FakeTool(), c.Param, c.TmpDir}, Source(c.File, c.Folder));
        EXPECT_EQ(asked_, c.Asked);
        std::vector<std::string> expected{"cwd=" + WithoutTrailingBackslash(c.Cwd.empty() ? OwnFolder() : c.Cwd)};
        for (const std::string& a : c.Args) expected.push_back("arg=" + a);
        std::vector<std::string> got = ToolLog();
        if (!got.empty()) got[0] = "cwd=" + WithoutTrailingBackslash(got[0].substr(4));
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(lstrcmpiA(got[0].c_str(), expected[0].c_str()), 0) << got[0];
        // The folder was compared without regard to case, so it is made equal here and the next
        // check covers the arguments, their number and order.
        got[0] = expected[0];
        EXPECT_EQ(got, expected);
        // Without this the next ToolLog would find the old "end" line and return this case's log.
        EndTools();
    }
}

TEST_F(ToolsTest, NoPathMeansNoStart) {
    struct Case {
        const char* Param;
        std::string File;
        std::string Folder;
        const char* Asked;
    } cases[] = {
        {"%f", "", "", "f"},
        {"%f %d", "", "D:\\w", "f"},  // the folder is not asked once the file failed
        {"%d", "", "", "d"},
        {"%F %D", "C:\\a.htm", "", "fd"},
    };
    for (const Case& c : cases) {
        RunTool({"Fake", FakeTool(), c.Param, ""}, Source(c.File, c.Folder));
        EXPECT_EQ(asked_, c.Asked) << c.Param;
        EXPECT_EQ(ProcessCount("FakeTool.exe"), 0) << c.Param;
    }
}

TEST_F(ToolsTest, FailedStartNamesTheToolAndItsTitle) {
    const ToolEntry missing{"検証ツール", OwnFolder() + "check-missing.exe", "", ""};
    RunTool(missing, Source("", ""));
    EXPECT_EQ(boxes_.Take(), std::vector<std::string>{ToolFailureMessage(missing, 2)});
}

TEST_F(ToolsTest, EntryIsReadAfreshFromTheSettingsFile) {
    WriteBytes(SettingsFileName(),
               "[Tools]\r\nItemCount=2\r\nTitle0=検証\r\nFile0=C:\\Tools\\check.exe\r\nParam0=-v %f\r\nTmpDir0=\r\n"
               "title1=アップ\r\nfile1=D:\\up.exe\r\nparam1=%d\r\ntmpdir1=D:\\作業\r\n");
    // The file was written past the profile functions, so their cached copy is flushed before the
    // first read.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, SettingsFileName().c_str());
    const ToolEntry t0 = ReadToolEntry(0);
    EXPECT_EQ(t0.Title, "検証");
    EXPECT_EQ(t0.File, "C:\\Tools\\check.exe");
    EXPECT_EQ(t0.Param, "-v %f");
    EXPECT_EQ(t0.TmpDir, "");
    // The lower-case keys of this entry are found too, as profile key names ignore case.
    const ToolEntry t1 = ReadToolEntry(1);
    EXPECT_EQ(t1.Title + "|" + t1.File + "|" + t1.Param + "|" + t1.TmpDir, "アップ|D:\\up.exe|%d|D:\\作業");
    const ToolEntry t5 = ReadToolEntry(5);
    EXPECT_EQ(t5.Title + t5.File + t5.Param + t5.TmpDir, "");
    // Changed after entry 0 was read: a kept copy would still give "-v %f".
    WritePrivateProfileStringA("Tools", "Param0", "%F", SettingsFileName().c_str());
    EXPECT_EQ(ReadToolEntry(0).Param, "%F");
}

}  // namespace
