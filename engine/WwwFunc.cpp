#include "engine/WwwFunc.h"

#include <shellapi.h>

#include <vector>

#include "classlib/DdeMan.h"
#include "classlib/FileUtils.h"
#include "engine/CommandLine.h"
#include "engine/MainWindowLink.h"

namespace {

// The window-enumeration callbacks collect every passing window, topmost first.
void CollectIfBrowser(Browser kind, HWND hwnd, LPARAM found) {
    char title[255] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    if (IsBrowserTitle(kind, title) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd))
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
}

BOOL CALLBACK IEWindowEnumProc(HWND hwnd, LPARAM found) {
    CollectIfBrowser(Browser::InternetExplorer, hwnd, found);
    return TRUE;
}

BOOL CALLBACK NetscapeWindowEnumProc(HWND hwnd, LPARAM found) {
    CollectIfBrowser(Browser::Netscape, hwnd, found);
    return TRUE;
}

HWND FindBrowserWindow(Browser kind) {
    std::vector<HWND> found;
    EnumWindows(kind == Browser::InternetExplorer ? IEWindowEnumProc : NetscapeWindowEnumProc,
                reinterpret_cast<LPARAM>(&found));
    return found.empty() ? nullptr : found.front();
}

// One conversation per request: the browser sees WWW_OpenURL, then WWW_Activate.
void ShowInRunningBrowser(Browser kind, HWND window, const std::string& exeFile, const std::string& path) {
    ShowWindow(window, IsZoomed(window) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    SetForegroundWindow(window);
    const BrowserRules& rules = RulesOf(kind);
    TDdeClientConv conv(nullptr);
    conv.ServiceApplication = StartCommandLine(kind, exeFile, path);
    if (conv.SetLink(rules.Service, OpenUrlTopic)) conv.RequestData(OpenUrlItem(kind, path));
    if (conv.SetLink(rules.Service, ActivateTopic)) conv.RequestData(ActivateItem);
    conv.CloseLink();
}

void Preview(Browser kind, const std::string& exeFile, const std::string& path) {
    if (path.empty()) return;
    if (!FileExists(exeFile)) {
        ShowEngineError(CannotRunMessage(kind));
        return;
    }
    if (HWND window = FindBrowserWindow(kind)) {
        ShowInRunningBrowser(kind, window, exeFile, path);
        return;
    }
    // Quoted, so that a path with blanks reaches the browser as one argument.
    const std::string params = QuoteArgument(path);
    const std::string folder = ExtractFileDir(path);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", exeFile.c_str(), params.c_str(), folder.c_str(), SW_SHOWNORMAL));
    if (result <= 32) ShowEngineError(CannotRunMessage(kind));
}

}  // namespace

HWND FindInternetExplorerWindow() { return FindBrowserWindow(Browser::InternetExplorer); }
HWND FindNetscapeWindow() { return FindBrowserWindow(Browser::Netscape); }

void PreviewInInternetExplorer(const std::string& htmlPath) { Preview(Browser::InternetExplorer, IeFile, htmlPath); }
void PreviewInNetscape(const std::string& htmlPath) { Preview(Browser::Netscape, NnFile, htmlPath); }
