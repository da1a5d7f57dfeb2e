#include "engine/EditorLaunchRules.h"

#include "classlib/SysUtils.h"

namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

constexpr const char* kIeTitle = " - Microsoft Internet Explorer";
// Titles that make a window a browser.
constexpr const char* kBrowserTitles[] = {kIeTitle, " - Microsoft ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ", "Netscape"};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::optional<FreeArea> FreeAreaOf(const MainWindowFacts& m, const WorkArea& wa) {
    std::optional<FreeArea> area;
    if (m.visible && !m.appbar && m.maximised && !m.appMinimised)
        area = FreeArea{wa.left, m.bottom, wa.right - wa.left, wa.bottom - m.bottom};
    else if (m.visible && m.appbar)
        area = FreeArea{wa.left, wa.top, wa.right - wa.left, wa.bottom - wa.top};
    // A main window that reaches the bottom of the work area leaves no room:
    // an editor sized to nothing would be lost below the screen.
    if (area && (area->width <= 0 || area->height <= 0)) return std::nullopt;
    return area;
}

FreeArea LaunchAreaFor(const std::string& editorFile, const FreeArea& area) {
    if (AsciiLowerCase(ExtractFileName(editorFile)) != "hidemaru.exe") return area;
    return {area.left, area.top + 1, area.width, area.height - 23};
}

std::string EditorCommandLine(const std::string& editorFile, const std::string& cmdLine, const std::string& file) {
    std::string line = Quoted(editorFile);
    if (!cmdLine.empty()) line += " " + cmdLine;
    if (!file.empty()) line += " " + Quoted(file);
    return line;
}

bool FitsWithin(int width, int height, int screenWidth, int screenHeight) {
    return width < screenWidth && height < screenHeight;
}

Placement EditorPlacement(const TopWindowFacts& w, const std::string& editorWindowClass,
                          const std::string& editorFile, const std::string& osName, bool haveArea) {
    if (w.className == "#32770") return Placement::Leave;  // a dialog box
    if (!editorWindowClass.empty()) {
        if (w.className != editorWindowClass) return Placement::Leave;
    } else if (osName == "WinNT" || AsciiLowerCase(w.exe) != AsciiLowerCase(editorFile)) {
        return Placement::Leave;
    }
    if (w.minimised || !haveArea) return Placement::Leave;
    return w.maximised ? Placement::RestoreThenPlace : Placement::Place;
}

Placement BrowserPlacement(const TopWindowFacts& w, int width, int height, int screenWidth, int screenHeight) {
    if (width >= screenWidth && height >= screenHeight) return Placement::Leave;
    if (w.className == "#32770") return Placement::Leave;
    bool browser = false;
    for (const char* t : kBrowserTitles) browser = browser || Contains(w.title, t);
    if (!browser || w.minimised) return Placement::Leave;
    if (!w.maximised) return Placement::Place;
    // Internet Explorer's full-screen window.
    if (Contains(w.title, kIeTitle) && w.top == -1 && w.bottom == screenHeight + 1) return Placement::Leave;
    return Placement::RestoreThenPlace;
}

FreeArea BrowserOuterSize(int width, int height) { return {0, 0, width + 8, height - 20}; }

std::string EditorStartFolder(const std::string& folder, bool folderExists, const std::string& exeName) {
    return !folder.empty() && folderExists ? folder : ExtractFilePath(exeName);
}
