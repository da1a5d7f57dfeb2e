// The clipboard as text (CF_TEXT, Shift-JIS). Failing to open it raises
// EClipboardException "クリップボードを開くことができません".
#pragma once

#include <string>

#include "classlib/SysUtils.h"

class EClipboardException : public Exception {
public:
    using Exception::Exception;
};

class TClipboard {
public:
    // Replaces the clipboard's contents by the text.
    void SetAsText(const std::string& text);
    // The CF_TEXT contents, "" when there are none.
    std::string AsText();
    bool HasText() const;
};

TClipboard& Clipboard();
