// Tag insertion into the editor: template lookup and preparation, the opening
// and closing part pastes, caret moves and the key sending they use. The text rules themselves live in engine/HtmlText.h.
#pragma once

#include <string>

#include "engine/HtmlText.h"
#include "engine/SettingsFile.h"

// ---- Insertion state -------------------------------------------------------
extern std::string TagText;      // text last put on the clipboard for a paste
extern std::string SelText;      // selection read back from the clipboard
extern std::string TagTemplate;  // prepared template of the insertion under way
extern int CursorBackCount;      // Left presses after a normal paste

// ---- Templates -------------------------------------------------------------
// "Html.dat" in the executable's folder.
std::string HtmlDatFileName();
// Template of a tag identifier from section Html of "Html.dat"; "" when the
// file, section or key is missing. Read anew on every call.
std::string ReadTagTemplate(const std::string& tagId);
// Tag n of section UserTag of the settings file; "" when missing.
std::string ReadUserTagTemplate(int n);
// Sets CursorBackCount, TagText and TagTemplate from a raw template, lower-cased
// by InsTextLower (and, for a user tag, UserTagNoLower).
void PrepareTagTemplate(const std::string& raw, bool userTag);

// ---- Opening and closing parts, caret ------------------------------------
// The part of TagTemplate before / after its first "%SELSTR%" onto the
// clipboard, then SendPaste (engine/TargetWindow.h); a beep when there is no
// placeholder or the part is empty.
void PasteOpeningPart();
void PasteClosingPart();
// n presses of Left in the window with the keyboard focus; none for n <= 0.
// Returns once the editor has taken them (WaitForKeysTaken).
void MoveCaretLeft(int n);

// ---- Keys ------------------------------------------------------------------
// One keybd_event: flags 0 or KEYEVENTF_KEYUP, never the extended-key flag.
void SendKeyEvent(BYTE vk, BYTE scan, bool up);
// Press and release with the scan code of MapVirtualKeyA(vk, 0).
void TapKey(BYTE vk);
