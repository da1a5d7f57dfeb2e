/*
 * Reads a numbered tool entry from the settings and starts its program through ShellExecuteA.
 * RunExternalTool joins the two steps and supplies the editor's path as a callback, so RunTool
 * itself doesn't depend on where paths come from. Paths are fetched before the parameters are
 * expanded, and an empty one ends the run silently.
 */
#include "engine/ToolsFunc.h"

#include <windows.h>
#include <shellapi.h>

#include "classlib/SysUtils.h"
#include "engine/EditorTitle.h"
#include "engine/MainWindowLink.h"
#include "engine/SettingsFile.h"
#include "engine/Winplace.h"

ToolEntry ReadToolEntry(int n) {
    const IniProfile ini;
    // The number is appended to each key: n = 3 reads Title3, File3, Param3 and TmpDir3.
    const std::string i = IntToStr(n);
    return {ini.ReadString("Tools", "Title" + i, ""), ini.ReadString("Tools", "File" + i, ""),
            ini.ReadString("Tools", "Param" + i, ""), ini.ReadString("Tools", "TmpDir" + i, "")};
}

void RunTool(const ToolEntry& tool, const HtmlPathSource& htmlPath) {
    std::string file, folder;
    if (WantsFilePath(tool.Param)) {
        file = htmlPath(false);
        if (file.empty()) return;
    }
    if (WantsFolder(tool.Param)) {
        folder = Public_Dir.empty() ? htmlPath(true) : Public_Dir;
        if (folder.empty()) return;
    }
    const std::string params = ExpandToolParams(tool.Param, file, folder);
    const std::string workFolder = ToolWorkFolder(tool);
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", tool.File.c_str(), params.c_str(),
                                                                workFolder.empty() ? nullptr : workFolder.c_str(),
                                                                SW_SHOWNORMAL));
    // ShellExecuteA reports success with a value above 32; lower ones are error codes, such as 2
    // for a file not found.
    if (result <= 32) ShowEngineError(ToolFailureMessage(tool, result));
}

void RunExternalTool(int n) {
    RunTool(ReadToolEntry(n), [](bool wantFolder) {
        std::string path;
        GetHtmlPathFromEditor(wantFolder, path);
        return path;
    });
}
