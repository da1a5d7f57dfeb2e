// PlZorve.exe's placement and settings as the program writes them at the end,
// and a screenshot of the started window.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "PlZorveCopy.h"

namespace {

using namespace plzcopy;

const std::string kPlacement = "[TPlZorveMain]\r\nWindowMax=0\r\nWindowLeft=40\r\nWindowTop=50\r\nWindowWidth=700\r\n";

// ---- placement and settings

struct PlacementCase {
    const char* ini;
    RECT expected;  // {0,0,0,0}: maximised
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, IsRestoredFromTheSettingsFile) {
    PlZorveCopy copy;
    copy.WriteIni(GetParam().ini);
    Process& p = copy.Start();
    HWND main = WaitForMainWindow(p);
    ASSERT_NE(main, nullptr);
    RECT expected = GetParam().expected;
    if (expected.right == 0) {
        EXPECT_TRUE(IsZoomed(main));
    } else {
        if (expected.bottom < 0)  // the fixed height from the system metrics
            expected.bottom = expected.top + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) +
                              2 * GetSystemMetrics(SM_CYFRAME) + 54;
        RECT r;
        GetWindowRect(main, &r);
        EXPECT_FALSE(IsZoomed(main));
        EXPECT_EQ(r.left, expected.left);
        EXPECT_EQ(r.top, expected.top);
        EXPECT_EQ(r.right, expected.right);
        EXPECT_EQ(r.bottom, expected.bottom);
    }
    CloseAndWait(p, main);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Placement,
    ::testing::Values(
        PlacementCase{"[TPlZorveMain]\r\nWindowMax=0\r\nWindowLeft=45\r\nWindowTop=123\r\nWindowWidth=700\r\n"
                      "[Window]\r\nFormHeight=90\r\n",
                      {45, 123, 745, 213}},
        PlacementCase{"[TPlZorveMain]\r\nWindowMax=0\r\nWindowLeft=10\r\nWindowTop=20\r\nWindowWidth=650\r\n",
                      {10, 20, 660, -1}},
        // Without a placement the window starts maximised.
        PlacementCase{"", {0, 0, 0, 0}}));

TEST(Settings, AreSavedWhenTheWindowCloses) {
    PlZorveCopy copy;
    copy.WriteIni(kPlacement);
    Process& p = copy.Start();
    HWND main = WaitForMainWindow(p);
    ASSERT_NE(main, nullptr);
    SetWindowPos(main, nullptr, 60, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CloseAndWait(p, main);
    EXPECT_EQ(copy.ReadIni("TPlZorveMain", "WindowLeft"), "60");
    EXPECT_EQ(copy.ReadIni("TPlZorveMain", "WindowTop"), "70");
    EXPECT_EQ(copy.ReadIni("TPlZorveMain", "WindowWidth"), "700");
    EXPECT_EQ(copy.ReadIni("TPlZorveMain", "WindowMax"), "0");
    EXPECT_EQ(copy.ReadIni("Option", "SplashWindow"), "1");
}

TEST(Settings, AreSavedAtTheEndOfASessionAlsoWhenItWasCancelled) {
    PlZorveCopy copy;
    copy.WriteIni(kPlacement);
    Process& p = copy.Start();
    HWND main = WaitForMainWindow(p);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(copy.ReadIni("Option", "HasamiTime"), "<none>");
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutA(main, WM_ENDSESSION, FALSE, 0, SMTO_NORMAL, 30000, &result));
    EXPECT_NE(copy.ReadIni("Option", "HasamiTime"), "<none>");
    EXPECT_EQ(copy.ReadIni("TPlZorveMain", "WindowMax"), "0");
    // Nothing else: the program goes on.
    EXPECT_TRUE(p.Running());
    EXPECT_TRUE(IsWindowVisible(main));
    CloseAndWait(p, main);
}

// ---- the artefact

std::string ArtifactPath(const char* file) {
    std::string dir = PZ_ARTIFACT_DIR;
    if (!dir.empty() && dir[0] == '/') {  // a path of the build host, seen through Wine's drive Z:
        for (char& c : dir)
            if (c == '/') c = '\\';
        dir = "Z:" + dir;
    }
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir + "\\" + file;
}

TEST(Screenshot, OfTheStartedWindowIsSaved) {
    PlZorveCopy copy;
    copy.WriteIni("[TPlZorveMain]\r\nWindowMax=0\r\nWindowLeft=0\r\nWindowTop=0\r\nWindowWidth=803\r\n"
                  "[Option]\r\nSplashWindow=0\r\n");
    Process& p = copy.Start();
    HWND main = WaitForMainWindow(p);
    ASSERT_NE(main, nullptr);
    SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    WaitForInputIdle(p.Handle(), 30000);
    DWORD_PTR result = 0;
    SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result);  // painted by now
    Sleep(300);  // and shown by the display server
    bool uniform = true;
    const std::string path = ArtifactPath("mainwindow.png");
    ASSERT_TRUE(SaveWindowPng(main, path, &uniform)) << path;
    EXPECT_FALSE(uniform);
    std::printf("screenshot: %s\n", path.c_str());
    CloseAndWait(p, main);
}

}  // namespace
