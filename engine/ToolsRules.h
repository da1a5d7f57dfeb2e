// External tools without windows: what a tool's parameters ask for, the one
// pass that fills them in, the work folder and the failure message. Portable;
// engine/ToolsFunc reads the entry and starts the tool on Win32.
#pragma once

#include <string>

// Entry n of section Tools; missing keys are "".
struct ToolEntry {
    std::string Title;
    std::string File;
    std::string Param;
    std::string TmpDir;  // "" for the program's own folder
};

// "%f"/"%F" (the edited file) and "%d"/"%D" (its folder or the base folder)
// in the parameters as the user wrote them.
bool WantsFilePath(const std::string& param);
bool WantsFolder(const std::string& param);

// One left-to-right pass over param: each "%f"/"%F" becomes the quoted file
// path, each "%d"/"%D" the quoted folder (QuoteArgument, engine/CommandLine.h);
// text brought in is never searched again, so a path holding "%d" stays as it
// is.
std::string ExpandToolParams(const std::string& param, const std::string& filePath, const std::string& folder);

// TmpDir, or the folder part of File with its trailing "\" ("" when File
// names no folder).
std::string ToolWorkFolder(const ToolEntry& tool);

// File " の起動に失敗しました(" code ")。" CR LF "「" Title "」の設定を確認して下さい。"
std::string ToolFailureMessage(const ToolEntry& tool, long long code);
