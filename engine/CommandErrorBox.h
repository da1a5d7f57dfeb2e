// The error box of a failed engine command: owned by the main window,
// captioned "Pellam Zorve", error icon and OK; our application is brought
// forward before it, and the editor after it when the main window is hidden
// or the application minimised.
#pragma once

#include <string>

void ShowCommandError(const std::string& text);
