// The executable behind a window, for recognising the editor off the NT family.
#pragma once

#include <string>

#include "engine/SettingsFile.h"

// Full path of the executable of the process that owns window, from the
// Toolhelp process snapshot; "" on the NT family (GetOsName "WinNT") and when
// the process is not in the snapshot.
std::string GetWindowProcessExe(HWND window);
