// What the browser preview decides without windows: which window titles are
// a browser's, and the DDE strings and start command lines of each browser.
// Portable; engine/WwwFunc carries them out on Win32.
#pragma once

#include <span>
#include <string>

enum class Browser { InternetExplorer, Netscape };

struct BrowserRules {
    const char* DisplayName;            // in the failure message
    const char* Service;                // DDE service name
    std::span<const char* const> TitleHasAnyOf;
    std::span<const char* const> TitleHasNoneOf;
    const char* OpenItemPrefix;         // before the path, after the quote
    const char* OpenItemSuffix;         // after the closing quote
};
const BrowserRules& RulesOf(Browser browser);

inline constexpr const char* OpenUrlTopic = "WWW_OpenURL";
inline constexpr const char* ActivateTopic = "WWW_Activate";
inline constexpr const char* ActivateItem = "0xFFFFFFFF,0x0";

// A title (as GetWindowTextA gives it) of one of the browser's windows: it
// contains one of the texts and none of the others, exactly and on character
// boundaries.
bool IsBrowserTitle(Browser browser, const std::string& title);

// The item requested on topic WWW_OpenURL for the HTML file at path.
std::string OpenUrlItem(Browser browser, const std::string& path);
// The command line that starts the browser when no server answers: the
// executable lower-cased, every ".exe" removed, in double quotes, then
// " -nohome" (Internet Explorer) or the file's URL in double quotes.
std::string StartCommandLine(Browser browser, const std::string& exeFile, const std::string& path);

// "Internet Explorer を実行できませんでした。パス設定を確認して下さい。" and
// Netscape's twin.
std::string CannotRunMessage(Browser browser);
