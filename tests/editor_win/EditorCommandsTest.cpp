// The main window's editor and browser-size commands, with the real main
// window (maximised, so that the free area is the strip below it) created in
// this process and our stand-in editor beside it.
#include <gtest/gtest.h>

#include <memory>

#include "Common.h"
#include "classlib/FileUtils.h"
#include "engine/EditorLaunch.h"
#include "engine/EditorTitle.h"
#include "tests/mainwindow_fixture/MainWindowFixture.h"
#include "ui/MainForm.h"

namespace {

constexpr const char* kClass = "PzCommandEditorT";

// While our own window's messages are processed (the main window lives here).
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 20000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms) return false;
        Application->ProcessMessages();
        Sleep(20);
    }
    return true;
}

class EditorCommands : public MainWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start("[TPlZorveMain]\r\nWindowMax=1\r\n[Option]\r\nEditorFile=" + TitleEditorExe() +
                                      "\r\nEditorCmdLine=/class=" + kClass + "\r\nEditorWindowMax=1\r\nEditorWindowClass=" +
                                      kClass + "\r\n[System]\r\nHtmlOpenDir=" + tree.Path() + "\r\n"));
        Main().Show();
        ASSERT_TRUE(PumpUntil([] { return IsZoomed(PlZorveMain->Handle()) && IsWindowVisible(PlZorveMain->Handle()); }));
        // The maximised tool window is a strip at the top of the work area;
        // its shape is not this test's concern, so it is given here.
        const RECT wa = GetWorkArea();
        SetWindowPos(Main().Handle(), nullptr, wa.left, wa.top, wa.right - wa.left, 100, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(PumpUntil([&] { return WindowRect(Main().Handle()).bottom == wa.top + 100; }));
        ASSERT_TRUE(IsZoomed(Main().Handle()));
    }
    // The strip of the work area below the main window.
    RECT FreeRect() {
        const RECT wa = GetWorkArea();
        return {wa.left, WindowRect(Main().Handle()).bottom, wa.right, wa.bottom};
    }
    static void Fire(TMenuItem* item) { item->OnClick(item); }
    static void Fire(TToolButton* button) { button->OnClick(button); }

    TempTree tree{"edcmds", {}};
};

TEST_F(EditorCommands, NewFileStartsTheEditorBelowTheMainWindow) {
    EditorMainWnd = nullptr;
    Fire(Main().ToolButton34);
    EXPECT_FALSE(Main().ToolButton34->Down());
    TitleEditor e;
    ASSERT_TRUE(EditorMainWnd && e.Adopt([] {
        DWORD pid = 0;
        GetWindowThreadProcessId(EditorMainWnd, &pid);
        return pid;
    }()));
    EXPECT_EQ(e.Folder(), tree.Path());
    EXPECT_EQ(TextOf(e.Main()), "(無題) - TitleEditor");
    EXPECT_TRUE(PumpUntil([&] { return SameRect(WindowRect(e.Main()), FreeRect()); }))
        << Shown(WindowRect(e.Main())) << " want " << Shown(FreeRect());
}

TEST_F(EditorCommands, NewAndOpenWithoutAnEditorSaySo) {
    EditorFile = "";
    for (TMenuItem* item : {Main().New2, Main().Open3}) {
        pzdriver::DialogCloser box(IDOK, {}, "Pellam Zorve");
        Fire(item);
        EXPECT_EQ(box.First().text, "テキストエディタの実行ファイルを指定して下さい。") << item->Name();
        EXPECT_EQ(box.First().owner, Main().Handle());
        EXPECT_FALSE(HtmlOpenDialogBusy);
        EXPECT_TRUE(IsWindowEnabled(Main().Handle()));
    }
}

TEST_F(EditorCommands, PlaceEditorMovesTheTopmostEditor) {
    TitleEditor e;
    ASSERT_TRUE(e.Start(std::string("/class=") + kClass));
    ShowWindow(e.Main(), SW_MAXIMIZE);
    SetForegroundWindow(e.Main());
    ASSERT_TRUE(PumpUntil([&] { return IsZoomed(e.Main()) && GetForegroundWindow() == e.Main(); }));
    Fire(Main().ToolButton54);
    EXPECT_TRUE(PumpUntil([&] { return SameRect(WindowRect(e.Main()), FreeRect()); })) << Shown(WindowRect(e.Main()));
    EXPECT_FALSE(IsZoomed(e.Main()));
}

TEST_F(EditorCommands, SizeMenusOfferTheSizesThatFit) {
    TMenuItem* const groups[][3] = {{Main().N640x4801, Main().N800x6001, Main().N1024x7681},
                                    {Main().N640x4802, Main().N800x6002, Main().N1024x7682},
                                    {Main().N640x4803, Main().N800x6003, Main().N1024x7683}};
    const int sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}};
    for (auto& g : groups)
        for (TMenuItem* item : g) item->SetEnabled(false);
    Fire(Main().N129);
    Fire(Main().N143);
    Main().PopupMenu_BWSIZE->OnPopup(Main().PopupMenu_BWSIZE);
    for (auto& g : groups)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(g[i]->Enabled(), FitsScreen(sizes[i][0], sizes[i][1])) << g[i]->Name();

    // The size commands act on the target window.
    TitleEditor b;
    ASSERT_TRUE(b.Start("/class=PzBrowserC"));
    b.SetTitle("ホーム - Microsoft Internet Explorer");
    SetForegroundWindow(b.Main());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == b.Main(); }));
    Fire(Main().N800x6003);
    EXPECT_TRUE(PumpUntil([&] {
        const RECT r = WindowRect(b.Main());
        return r.right - r.left == 808 && r.bottom - r.top == 580;
    })) << Shown(WindowRect(b.Main()));
}

}  // namespace

namespace {

// The title patterns run on the main window's own component, and the boxes
// belong to the main window.
TEST_F(EditorCommands, TitleReadThroughTheMainWindow) {
    TempTree files{"edcmds2", {"ソ表.html"}};
    TitleEditor e;
    ASSERT_TRUE(e.Start(std::string("/class=") + kClass));
    e.SetTitle(files.Path() + "\\ソ表.html - TitleEditor");
    std::string path;
    GetHtmlPathFromEditor(true, path);
    EXPECT_EQ(path, files.Path());
    Main().AWKStr1->SetRegExp("x");  // the routine sets its own patterns
    GetHtmlPathFromEditor(false, path);
    EXPECT_EQ(path, files.Path() + "\\ソ表.html");

    e.SetTitle("(無題) - TitleEditor");
    pzdriver::DialogCloser box(IDOK, {}, "Pellam Zorve");
    GetHtmlPathFromEditor(false, path);
    EXPECT_EQ(box.First().text, "HTMLファイルのパスを取得できませんでした。");
    EXPECT_EQ(box.First().owner, Main().Handle());
    EXPECT_EQ(path, "");
}

}  // namespace
