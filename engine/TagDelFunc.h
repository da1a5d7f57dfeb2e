// Tag removal from the editor's selection: the selection is taken through the
// clipboard (cut, copy or nothing by HasamiSelStr), the main window's Timer2
// waits for the clipboard, PasteTimer2 runs RemoveTags (engine/TagRemoval.h)
// over it and pastes the result back. Failures only beep.
#pragma once

#include "engine/SettingsFile.h"
#include "engine/TagRemoval.h"

// What the removal needs from the main window, which implements it and
// registers itself with SetRemovalHost for its lifetime.
class RemovalHost {
public:
    virtual ~RemovalHost() = default;
    // The window's regular-expression component (AWKStr1).
    virtual rx::TAWKStr& RemovalAWKStr() = 0;
    // Timer2 (interval 1 ms) and PasteTimer2 (interval HasamiTime); their
    // events call RemovalWaitStep and RemovalPasteStep below.
    virtual void SetTimer2Enabled(bool enabled) = 0;
    virtual void SetPasteTimer2Enabled(bool enabled) = 0;
};
// nullptr detaches; a removal started then only beeps, so that no selection is
// cut that nothing would paste back.
void SetRemovalHost(RemovalHost* host);

// In its turn among the commands (InTurn), kept until PasteTimer2 has pasted:
// sets TagDelMode, activates the target window when asked (otherwise the
// control a pop-up recorded in TargetFocusWnd is used), empties the clipboard,
// sends the cut or copy and enables Timer2.
void StartTagRemoval(int mode, bool activateTarget);

// Timer2's event: waits until no window holds the clipboard open (the
// insertion's WaitForClipboardClosed), then enables PasteTimer2.
void RemovalWaitStep();
// PasteTimer2's event: reads the selection, removes the tags and pastes it back.
void RemovalPasteStep();
