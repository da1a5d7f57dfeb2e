#include "engine/HtmlFunc.h"

#include "classlib/Clipbrd.h"
#include "classlib/FileUtils.h"
#include "classlib/IniFiles.h"
#include "classlib/SysUtils.h"
#include "engine/TagInsertion.h"
#include "engine/TargetWindow.h"
#include "engine/Winplace.h"

std::string TagText;
std::string SelText;
std::string TagTemplate;
int CursorBackCount;

namespace {

void PastePart(const std::optional<std::string>& part) {
    if (!part || part->empty()) {
        InsertionBeep();
        return;
    }
    Clipboard().SetAsText(*part);
    SendPaste();
}

}  // namespace

// ---- Templates -------------------------------------------------------------

std::string HtmlDatFileName() { return ExtractFilePath(ExeName()) + "Html.dat"; }

std::string ReadTagTemplate(const std::string& tagId) {
    const TIniFile ini(HtmlDatFileName());
    return ini.ReadString("Html", tagId, "");
}

std::string ReadUserTagTemplate(int n) {
    const IniProfile ini;
    return ini.ReadString(UserTagSection.Name, ListKey("Tag", n), "");
}

void PrepareTagTemplate(const std::string& raw, bool userTag) {
    PreparedTemplate p = PrepareTemplate(raw, LowerCaseTemplate(userTag, InsTextLower, UserTagNoLower));
    CursorBackCount = p.CursorBackCount;
    TagText = std::move(p.TagText);
    TagTemplate = std::move(p.TagTemplate);
}

// ---- Opening and closing parts, caret ------------------------------------

void PasteOpeningPart() { PastePart(OpeningPart(TagTemplate)); }

void PasteClosingPart() { PastePart(ClosingPart(TagTemplate)); }

void MoveCaretLeft(int n) {
    for (int i = 0; i < n; ++i) TapKey(VK_LEFT);
    WaitForKeysTaken(2 * n);
}

// ---- Keys ------------------------------------------------------------------

void SendKeyEvent(BYTE vk, BYTE scan, bool up) { keybd_event(vk, scan, up ? KEYEVENTF_KEYUP : 0, 0); }

void TapKey(BYTE vk) {
    const BYTE scan = static_cast<BYTE>(MapVirtualKeyA(vk, 0));
    SendKeyEvent(vk, scan, false);
    SendKeyEvent(vk, scan, true);
}
