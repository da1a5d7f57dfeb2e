// The edited file read from real editor windows: our stand-in editor titled as
// each editor form, real files on disk, and the error boxes the user sees.
#include <gtest/gtest.h>

#include "Common.h"
#include "engine/EditorTitle.h"
#include "engine/MainWindowLink.h"

namespace {

constexpr const char* kClass = "PzTitleEditorT";

class EditorTitle : public ::testing::Test {
protected:
    void SetUp() override {
        LinkTitlePatterns();
        ASSERT_TRUE(editor.Start(std::string("/class=") + kClass));
        EditorFile = TitleEditorExe();
        EditorWindowClass = kClass;
        Public_Dir = "";
    }
    // Path given by the routine, and the text of the box it showed ("" for none).
    std::pair<std::string, std::string> Read(bool wantFolder) {
        pzdriver::DialogCloser box(IDOK, {}, "Pellam Zorve");
        std::string path = "stale";
        GetHtmlPathFromEditor(wantFolder, path);
        return {path, box.First().text};
    }

    SavedEditorSettings saved;
    TempTree tree{"edtitle", {"index.html", "a - b.html", "ab.html", "page.html", "ソース\\表.html", "x.htm",
                              "sub\\[1].htm", "sub\\w.htm"}};
    TitleEditor editor;
};

TEST_F(EditorTitle, EachTitleFormGivesTheFile) {
    const std::string r = tree.Path();  // e.g. Z:\...\edtitle
    struct Row {
        std::string title, base, want, wantFolder;
    };
    const Row rows[] = {
        {r + "\\index.html - メモ帳", "", r + "\\index.html", r},
        {"index.html - メモ帳", r, r + "\\index.html", r},
        {"メモ帳 - " + r + "\\index.html", "", r + "\\index.html", r},
        {"Editor: " + r + "\\page.txt", "", r + "\\page.html", r},
        {"秀丸 - [" + r + "\\ソース\\表.html]", "", r + "\\ソース\\表.html", r + "\\ソース"},
        {"[" + r + "/sub/[1].htm] (更新)", "", r + "\\sub\\[1].htm", r + "\\sub"},
        {r + "\\a - b.html - Editor", "", r + "\\a - b.html", r},
        {"Editor - D:\\elsewhere\\w.htm", r + "\\sub", r + "\\sub\\w.htm", r + "\\sub"},
        {r + "\\x - Editor", "", r + "\\x.htm", r},
    };
    for (const Row& row : rows) {
        editor.SetTitle(row.title);
        Public_Dir = row.base;
        EXPECT_EQ(Read(false), std::make_pair(row.want, std::string())) << row.title;
        EXPECT_EQ(Read(true), std::make_pair(row.wantFolder, std::string())) << row.title;
    }
}

TEST_F(EditorTitle, TeraPadPathField) {
    TitleEditor teraPad;
    ASSERT_TRUE(teraPad.Start("/class=TTeraPadMainForm"));
    EditorWindowClass = "TTeraPadMainForm";
    teraPad.SetTitle("TeraPad");
    teraPad.SetPathField(tree.Path() + "\\ソース\\表.html");
    EXPECT_EQ(Read(false).first, tree.Path() + "\\ソース\\表.html");
    // With a base folder the field is not read and the title has no file.
    Public_Dir = tree.Path();
    EXPECT_EQ(Read(false).second, "HTMLファイルのパスを取得できませんでした。");
}

// A TeraPad that has stopped answering gives no path, and the message, within
// the bound of the field's reading instead of freezing us until it answers.
TEST_F(EditorTitle, AHungTeraPadGivesNoPathInsteadOfFreezingUs) {
    HANDLE answer = CreateEventA(nullptr, TRUE, FALSE, "PzTeraPadAnswerT");
    HANDLE hung = CreateEventA(nullptr, TRUE, FALSE, "PzTeraPadAnswerT.hung");
    ASSERT_TRUE(answer && hung);
    TitleEditor teraPad;
    ASSERT_TRUE(teraPad.Start("/class=TTeraPadMainForm /hang=PzTeraPadAnswerT"));
    EditorWindowClass = "TTeraPadMainForm";
    teraPad.SetTitle("TeraPad");
    teraPad.SetPathField(tree.Path() + "\\index.html");
    EXPECT_EQ(Read(false).first, tree.Path() + "\\index.html") << "the field reads while TeraPad answers";
    PostMessageA(teraPad.Main(), WM_APP, 0, 0);
    ASSERT_EQ(WaitForSingleObject(hung, 10000), WAIT_OBJECT_0) << "TeraPad did not stop answering";
    EXPECT_EQ(Read(false), std::make_pair(std::string(), std::string("HTMLファイルのパスを取得できませんでした。")));
    SetEvent(answer);
    CloseHandle(hung);
    CloseHandle(answer);
}

TEST_F(EditorTitle, MessagesWhereNothingIsFound) {
    const std::string noWindow =
        "HTMLファイル、又は、基本フォルダを取得できませんでした。\r\n"
        "テキストエディタが起動していないか、ウィンドウが最小化されています。";
    editor.SetTitle("(無題) - メモ帳");
    EXPECT_EQ(Read(false), std::make_pair(std::string(), std::string("HTMLファイルのパスを取得できませんでした。")));
    EXPECT_EQ(Read(true), std::make_pair(std::string(), std::string("基本フォルダのパスを取得できませんでした。")));
    // A path to a file that is not there reads as no path.
    editor.SetTitle(tree.Path() + "\\gone.html - Editor");
    EXPECT_EQ(Read(false).second, "HTMLファイルのパスを取得できませんでした。");

    EditorFile = "";
    EXPECT_EQ(Read(false), std::make_pair(std::string(), std::string("テキストエディタの実行ファイルを指定して下さい。")));
    EditorFile = TitleEditorExe();

    ShowWindow(editor.Main(), SW_MINIMIZE);
    EXPECT_EQ(Read(true), std::make_pair(std::string(), noWindow));
    ShowWindow(editor.Main(), SW_RESTORE);

    // Without a window class the NT family never recognises the editor.
    EditorWindowClass = "";
    EXPECT_EQ(Read(false).second, noWindow);
}

}  // namespace
