// External tools: entry n of section Tools read afresh from the settings file,
// its parameters filled in (engine/ToolsRules.h) and the program started.
#pragma once

#include <functional>
#include <string>

#include "engine/ToolsRules.h"

// Entry n of section Tools of the settings file (one file object for the four
// reads); missing keys read as "".
ToolEntry ReadToolEntry(int n);

// Where the edited file's path (wantFolder false) or its folder (true) comes
// from; "" after the source has shown its own message.
using HtmlPathSource = std::function<std::string(bool wantFolder)>;

// Starts the tool with its parameters filled in: "%f" from the source, "%d"
// from Public_Dir or else the source; stops without starting when a wanted
// path is "". A failed start shows ToolFailureMessage. The source is asked
// only for what the parameters want.
void RunTool(const ToolEntry& tool, const HtmlPathSource& htmlPath);

// Tool n of the settings file, its paths from the editor's title
// (GetHtmlPathFromEditor).
void RunExternalTool(int n);
