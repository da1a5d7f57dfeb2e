// The 299 tag commands of the main window, one line each from
// ui/TagCommands.def: which identifier goes to which insertion entry point.
#include "classlib/Menus.h"
#include "engine/HtmlText.h"
#include "engine/TagInsertion.h"
#include "ui/MainForm.h"

namespace {

enum TagKind { TAG_FIXED, TAG_ITEMNAME, TAG_STRIP, TAG_POPUP_FIXED };

// Kinds that read the firing item's name are bound to menu items only.
const std::string& ItemName(TObject* sender) { return dynamic_cast<TMenuItem&>(*sender).Name(); }

void RunTagCommand(TagKind kind, const char* arg, TObject* sender) {
    switch (kind) {
    case TAG_FIXED:
        InsertHtmlTag(arg);
        break;
    case TAG_ITEMNAME:
        InsertHtmlTag(ItemName(sender));
        break;
    case TAG_STRIP:
        InsertHtmlTagFromPopup(ReplaceAllKeepSelStr(arg, "", ItemName(sender)));
        break;
    case TAG_POPUP_FIXED:
        InsertHtmlTagFromPopup(arg);
        break;
    }
}

}  // namespace

#define TAGCMD(Handler, Kind, Arg) \
    void TPlZorveMain::Handler(TObject* Sender) { RunTagCommand(Kind, Arg, Sender); }
#include "ui/TagCommands.def"
#undef TAGCMD
