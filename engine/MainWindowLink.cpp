#include "engine/MainWindowLink.h"

void ShowEngineError(const std::string& text, BoxFraming framing) {
    const MainWindowLink& m = MainWindowLinks;
    const bool framed = framing == BoxFraming::Framed;
    if (framed && m.beforeErrorBox) m.beforeErrorBox();
    MessageBoxA(m.owner ? m.owner() : nullptr, text.c_str(), "Pellam Zorve", MB_OK | MB_ICONERROR);
    if (framed && m.afterErrorBox) m.afterErrorBox();
}
