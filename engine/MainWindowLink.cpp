#include "engine/MainWindowLink.h"

void ShowEngineError(const std::string& text) {
    const MainWindowLink& m = MainWindowLinks;
    if (m.beforeErrorBox) m.beforeErrorBox();
    MessageBoxA(m.owner ? m.owner() : nullptr, text.c_str(), "Pellam Zorve", MB_OK | MB_ICONERROR);
    if (m.afterErrorBox) m.afterErrorBox();
}
