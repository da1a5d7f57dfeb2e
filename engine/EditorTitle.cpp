#include "engine/EditorTitle.h"

#include <vector>

#include "classlib/FileUtils.h"
#include "engine/EditorProcess.h"
#include "engine/EditorTitleRules.h"
#include "engine/MainWindowLink.h"
#include "engine/OsName.h"
#include "engine/TargetWindow.h"

namespace {

std::string TitleOf(HWND hwnd) {
    char title[255] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    return title;
}

std::string LowerFileName(const std::string& path) { return AsciiLowerCase(ExtractFileName(path)); }

}  // namespace

BOOL CALLBACK EditorWindowEnumProc(HWND hwnd, LPARAM lParam) {
    if (EditorFile.empty()) return TRUE;
    if (!EditorWindowClass.empty()) {
        if (WindowClassName(hwnd) != EditorWindowClass) return TRUE;
    } else {
        if (GetOsName() == "WinNT") return TRUE;
        if (LowerFileName(GetWindowProcessExe(hwnd)) != LowerFileName(EditorFile)) return TRUE;
    }
    if (!IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd) || IsIconic(hwnd)) return TRUE;
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

HWND FindEditorWindow() {
    std::vector<HWND> found;
    EnumWindows(EditorWindowEnumProc, reinterpret_cast<LPARAM>(&found));
    return found.empty() ? nullptr : found.front();
}

void GetTeraPadFilePath(HWND hwnd, std::string& path) {
    path.clear();
    if (WindowClassName(hwnd) != "TTeraPadMainForm") return;
    HWND edit = FindWindowExA(hwnd, nullptr, "TEdit", nullptr);
    if (!edit) return;
    char text[256] = {};
    DWORD_PTR copied = 0;
    // The field belongs to another program: a hung editor must not freeze us.
    if (!SendMessageTimeoutA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                             SMTO_NORMAL | SMTO_ABORTIFHUNG, TeraPadTextLimitMs, &copied))
        return;
    text[sizeof text - 1] = '\0';
    path = text;
}

void ResolveHtmlFile(const std::string& name, std::string& path) {
    path = ExistingHtmlFile(name, [](const std::string& p) { return FileExists(p); });
}

void GetHtmlPathFromEditor(bool wantFolder, std::string& path) {
    path.clear();
    const HWND editor = FindEditorWindow();
    if (EditorFile.empty()) {
        ShowEngineError("テキストエディタの実行ファイルを指定して下さい。");
        return;
    }
    if (!editor) {
        ShowEngineError("HTMLファイル、又は、基本フォルダを取得できませんでした。\r\n"
                        "テキストエディタが起動していないか、ウィンドウが最小化されています。");
        return;
    }
    std::string teraPad;
    GetTeraPadFilePath(editor, teraPad);
    TitlePatternMatch match;
    if (MainWindowLinks.match) match = MainWindowLinks.match;
    const std::string file = HtmlFileFromTitle(TitleOf(editor), Public_Dir, teraPad, match,
                                               [](const std::string& p) { return FileExists(p); });
    if (file.empty()) {
        ShowEngineError(wantFolder ? "基本フォルダのパスを取得できませんでした。" : "HTMLファイルのパスを取得できませんでした。");
        return;
    }
    path = wantFolder ? HtmlFolderOf(file) : file;
}
