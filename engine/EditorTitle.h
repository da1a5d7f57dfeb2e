// The HTML file being edited, read from the editor window's title.
#pragma once

#include <string>

// The edited file's full path, or its folder with wantFolder; "" after the
// routine has shown its own message box.
void GetHtmlPathFromEditor(bool wantFolder, std::string& path);
