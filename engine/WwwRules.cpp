#include "engine/WwwRules.h"

#include "classlib/SysUtils.h"
#include "engine/HtmlText.h"

namespace {

constexpr const char* kIeTitles[] = {" - Microsoft Internet Explorer", " - Microsoft ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ"};
constexpr const char* kNetscapeTitles[] = {"Netscape"};
constexpr const char* kNetscapeNotTitles[] = {"Netscape フォルダ", "Netscape ニュースグループ", "Netscape Composer"};

const BrowserRules kInternetExplorer{"Internet Explorer", "Iexplore", kIeTitles, {}, "file:", ",,-1,,,,,"};
const BrowserRules kNetscape{"Netscape Navigator", "Netscape", kNetscapeTitles, kNetscapeNotTitles, "file:///",
                             ",,0xFFFFFFFF,0x3,,,"};

bool Contains(const std::string& text, const char* part) { return FindAtBoundary(text, part) != std::string::npos; }

std::string LowerWithoutExe(const std::string& s) { return ReplaceAll(".exe", "", AsciiLowerCase(s, IsSjisLeadByte)); }

}  // namespace

const BrowserRules& RulesOf(Browser browser) {
    return browser == Browser::InternetExplorer ? kInternetExplorer : kNetscape;
}

bool IsBrowserTitle(Browser browser, const std::string& title) {
    const BrowserRules& r = RulesOf(browser);
    bool any = false;
    for (const char* t : r.TitleHasAnyOf) any = any || Contains(title, t);
    if (!any) return false;
    for (const char* t : r.TitleHasNoneOf)
        if (Contains(title, t)) return false;
    return true;
}

std::string OpenUrlItem(Browser browser, const std::string& path) {
    const BrowserRules& r = RulesOf(browser);
    return std::string("\"") + r.OpenItemPrefix + path + "\"" + r.OpenItemSuffix;
}

std::string StartCommandLine(Browser browser, const std::string& exeFile, const std::string& path) {
    if (browser == Browser::InternetExplorer) return LowerWithoutExe("\"" + exeFile + "\" -nohome");
    return "\"" + LowerWithoutExe(exeFile) + "\" \"file:///" + path + "\"";
}

std::string CannotRunMessage(Browser browser) {
    return std::string(RulesOf(browser).DisplayName) + " を実行できませんでした。パス設定を確認して下さい。";
}
