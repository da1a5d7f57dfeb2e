// The class library's DDE client conversation against our fake browser's
// server in a second process.
#include <gtest/gtest.h>

#include "Support.h"
#include "classlib/DdeMan.h"

namespace {

class DdeClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), 932u);
        ASSERT_TRUE(CloseFakeBrowsers());
        log_ = OwnFolder() + "fakebrowser-dde.log";
        DeleteFileA(log_.c_str());
        SetEnvironmentVariableA("PZ_FAKE_BROWSER_LOG", log_.c_str());
        SetEnvironmentVariableA("PZ_FAKE_BROWSER_SERVICE", "Iexplore");
        SetEnvironmentVariableA("PZ_FAKE_BROWSER_NODDE", nullptr);
    }
    void TearDown() override { EXPECT_TRUE(CloseFakeBrowsers()); }
    int Starts() const {
        int n = 0;
        for (const std::string& line : Lines(ReadSharedFile(log_))) n += line.rfind("start ", 0) == 0;
        return n;
    }
    std::string log_;
};

TEST_F(DdeClientTest, RequestsOnFreshConversationsAreAllAnswered) {
    ASSERT_TRUE(StartFakeBrowser("dde server"));
    TDdeClientConv conv(nullptr);
    // Shift-JIS both ways, byte for byte, with 0x5C second bytes.
    const std::string item = "\"file:C:\\表示\\ソース ページ.htm\",,-1,,,,,";
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(conv.SetLink("Iexplore", i % 2 ? "WWW_Activate" : "WWW_OpenURL"));
        EXPECT_TRUE(conv.Connected());
        EXPECT_EQ(conv.RequestData(item + std::to_string(i)), "ok:" + item + std::to_string(i));
    }
    conv.CloseLink();
    EXPECT_FALSE(conv.Connected());
    EXPECT_EQ(conv.RequestData(item), std::nullopt) << "no conversation, no request";
    EXPECT_FALSE(conv.ServiceStarted());
}

TEST_F(DdeClientTest, NoServerAndNothingToStart) {
    TDdeClientConv conv(nullptr);
    EXPECT_FALSE(conv.SetLink("PzNoSuchService", "WWW_OpenURL"));
    EXPECT_FALSE(conv.Connected());
    EXPECT_EQ(conv.RequestData("x"), std::nullopt);
    EXPECT_FALSE(conv.ServiceStarted());
    // A running server refuses a topic it does not know.
    ASSERT_TRUE(StartFakeBrowser("dde server"));
    EXPECT_FALSE(conv.SetLink("Iexplore", "PzNoSuchTopic"));
}

TEST_F(DdeClientTest, TheServiceApplicationIsStartedOnceAndThenAnswers) {
    TDdeClientConv conv(nullptr);
    conv.ServiceApplication = "\"" + OwnFolder() + "FakeBrowser.exe\" --title \"started by dde\"";
    ASSERT_TRUE(conv.SetLink("Iexplore", "WWW_OpenURL"));
    EXPECT_TRUE(conv.ServiceStarted());
    EXPECT_EQ(conv.RequestData("a"), "ok:a");
    EXPECT_EQ(Starts(), 1);
    HWND w = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (w = FindWindowA("PzFakeBrowser", "started by dde")) && IsWindowVisible(w); }));
    EXPECT_TRUE(IsIconic(w)) << "started minimised";
    // A refused link does not start the application again.
    EXPECT_FALSE(conv.SetLink("Iexplore", "PzNoSuchTopic"));
    EXPECT_TRUE(conv.SetLink("Iexplore", "WWW_Activate"));
    EXPECT_EQ(Starts(), 1);
}

// A timer of this thread counts while the start is waited for.
int Ticks = 0;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { ++Ticks; }

// A browser slow to start: the wait for it ends at its bound, handling our
// messages meanwhile; once up, it answers the next link without a second start.
TEST_F(DdeClientTest, AServerSlowToStartLeavesOurWindowsAnswering) {
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, "PzFakeBrowserReadyT");
    ASSERT_TRUE(ready);
    TDdeClientConv conv(nullptr);
    conv.ServiceApplication = "\"" + OwnFolder() + "FakeBrowser.exe\" --wait PzFakeBrowserReadyT --title late";
    conv.StartIdleTimeout = 1000;
    Ticks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, Tick);
    EXPECT_FALSE(conv.SetLink("Iexplore", "WWW_OpenURL"));
    KillTimer(nullptr, timer);
    EXPECT_TRUE(conv.ServiceStarted());
    EXPECT_GT(Ticks, 0) << "our messages waited for the started browser";
    SetEvent(ready);
    ASSERT_TRUE(PumpUntil([] { return FindWindowA("PzFakeBrowser", "late") != nullptr; }));
    EXPECT_TRUE(conv.SetLink("Iexplore", "WWW_OpenURL"));
    EXPECT_EQ(conv.RequestData("a"), "ok:a");
    EXPECT_EQ(Starts(), 1);
    CloseHandle(ready);
}

TEST_F(DdeClientTest, ServerThatNeverAnswersIsStartedOnlyOnce) {
    SetEnvironmentVariableA("PZ_FAKE_BROWSER_NODDE", "1");
    TDdeClientConv conv(nullptr);
    conv.ServiceApplication = "\"" + OwnFolder() + "FakeBrowser.exe\" --title \"mute\"";
    EXPECT_FALSE(conv.SetLink("Iexplore", "WWW_OpenURL"));
    EXPECT_FALSE(conv.SetLink("Iexplore", "WWW_Activate"));
    EXPECT_EQ(Starts(), 1);
    // A command line that starts nothing leaves the conversation closed.
    TDdeClientConv other(nullptr);
    other.ServiceApplication = "\"" + OwnFolder() + "missing\\nothing.exe\"";
    EXPECT_FALSE(other.SetLink("Iexplore", "WWW_OpenURL"));
    EXPECT_TRUE(other.ServiceStarted());
}

}  // namespace
