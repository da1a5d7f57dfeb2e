// Preview of the edited HTML file in Internet Explorer or Netscape Navigator:
// a running browser is brought forward and shown the file through DDE, or the
// browser is started with it. The rules are in engine/WwwRules.h.
#pragma once

#include <string>

#include "engine/SettingsFile.h"
#include "engine/WwwRules.h"

// The topmost visible, enabled top-level window (minimised or not) whose title
// is the browser's; 0 when there is none.
HWND FindInternetExplorerWindow();
HWND FindNetscapeWindow();

// Nothing for an empty path. The browser's message when IeFile / NnFile names
// no file or the browser cannot be started.
void PreviewInInternetExplorer(const std::string& htmlPath);
void PreviewInNetscape(const std::string& htmlPath);
