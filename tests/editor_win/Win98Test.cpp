// Off the NT family (a prefix set to Windows 98): the editor is recognised by
// its executable through the Toolhelp process snapshot.
#include <gtest/gtest.h>

#include "Common.h"
#include "classlib/SysUtils.h"
#include "engine/EditorProcess.h"
#include "engine/EditorTitle.h"
#include "engine/OsName.h"

namespace {

TEST(Win98, TheEditorIsRecognisedByItsExecutable) {
    ASSERT_EQ(GetOsName(), "Win98") << "the prefix is not set to Windows 98";
    LinkTitlePatterns();
    SavedEditorSettings saved;
    TempTree tree{"ed98", {"表.html"}};
    TitleEditor e;
    ASSERT_TRUE(e.Start("/class=PzWin98Editor"));
    EXPECT_EQ(AsciiLowerCase(ExtractFileName(GetWindowProcessExe(e.Main()))), "titleeditor.exe")
        << GetWindowProcessExe(e.Main());
    EXPECT_EQ(GetWindowProcessExe(nullptr), "");

    EditorWindowClass = "";
    Public_Dir = "";
    e.SetTitle(tree.Path() + "\\表.html - TitleEditor");
    // Another folder, other letter case: only the file name counts.
    EditorFile = "C:\\Editors\\TITLEEDITOR.EXE";
    EXPECT_EQ(FindEditorWindow(), e.Main());
    std::string path;
    GetHtmlPathFromEditor(false, path);
    EXPECT_EQ(path, tree.Path() + "\\表.html");

    EditorFile = "C:\\Editors\\notepad.exe";
    EXPECT_EQ(FindEditorWindow(), nullptr);
}

}  // namespace
