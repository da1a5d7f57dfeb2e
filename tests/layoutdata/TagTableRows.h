// The tag menus and the tag commands as the tests read them: one row per line
// of ui/TagMenus.def and of ui/TagCommands.def.
#pragma once

namespace tagtables {

constexpr unsigned MIF_Disabled = 1, MIF_Hidden = 2, MIF_Checked = 4, MIF_Default = 8;

struct MenuRow {
    const char* name;
    const char* parent;
    const char* caption;
    const char* handler;
    unsigned flags;
    bool separator;
};

constexpr MenuRow kMenuRows[] = {
#define MENU_ROOT(Name, Kind, Images, OnPopup) {#Name, "", "", "NoHandler", 0, false},
#define MENU_ITEM(Name, Parent, Caption, Image, OnClick, Flags) {#Name, #Parent, Caption, #OnClick, Flags, false},
#define MENU_SEP(Name, Parent) {#Name, #Parent, "-", "NoHandler", 0, true},
#define MENU_UNNAMED(Parent) {"", #Parent, "", "NoHandler", 0, false},
#include "ui/TagMenus.def"
#undef MENU_ROOT
#undef MENU_ITEM
#undef MENU_SEP
#undef MENU_UNNAMED
};

// How a command finds its identifier, as ui/TagCommands.cpp reads the kinds.
enum TagKind { TAG_FIXED, TAG_ITEMNAME, TAG_STRIP, TAG_POPUP_FIXED };

struct CommandRow {
    const char* handler;
    TagKind kind;
    const char* arg;
};

constexpr CommandRow kCommandRows[] = {
#define TAGCMD(Handler, Kind, Arg) {#Handler, Kind, Arg},
#include "ui/TagCommands.def"
#undef TAGCMD
};

}  // namespace tagtables
