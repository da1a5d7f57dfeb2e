// The table-driven form builder: one row per component, in pre-order, as the
// X-macro tables (ui/MainLayout.def, ui/TagMenus.def) describe them. The
// builder creates every row's component with the form as owner, names it,
// sets its properties, stores it in the form's field of the same name, then
// resolves the references (menus, image lists) and binds the events by
// handler name, so a table row may name a component defined further down.
#pragma once

#include <array>
#include <climits>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/Forms.h"

enum class RowKind : unsigned char {
    Form,
    ImageList,
    Timer,
    AwkStr,
    MenuRoot,
    MenuItem,
    MenuSep,
    MenuUnnamed,
    Bevel,
    Panel,
    Image,
    Label,
    ToolBar,
    ToolButton,
    ToolSep,
    PageControl,
    TabSheet,
    HookHotKey,  // enabled: Activate
    OpenDialog,
    TaskTray,
    // A component whose class comes with a later part of the program: not
    // created, its events stay unbound.
    Later,
};

// The table tokens the rows use.
namespace layout {
// A bound the alignment decides, or the class's default: left as it is.
constexpr int ByAlign = INT_MIN;
constexpr int ByDefault = INT_MIN + 1;
enum MenuKind { MAIN, POPUP };
enum ToolStyle { TBS_Button, TBS_Check, TBS_CheckGrouped, TBS_DropDown, TBS_ButtonWithMenu };
enum Picture { imgNone, imgWhite, icoDesign };
enum EdgeBorders { ebNone };
enum BorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
constexpr unsigned MIF_Disabled = 1, MIF_Hidden = 2, MIF_Checked = 4, MIF_Default = 8;
}  // namespace layout

// Stores a created component in the form's field of the row's name.
using FieldSetter = void (*)(TForm& form, TComponent* component);

// Every column any kind of row needs; a kind reads only its own.
struct LayoutRow {
    RowKind kind;
    const char* name = "";       // "" for an unnamed menu item
    const char* className = "";  // Later rows: the class still to come
    const char* parent = "";     // a component's name, or the form's
    const char* text = "";       // caption; the pattern of an AWK row
    const char* hint = "";
    const char* menu = "";     // form: menu bar; tool button: drop-down; panel: context menu; tray: PopupMenuL
    const char* menuR = "";    // tray: PopupMenuR
    const char* images = "";   // menus and tool bars
    const char* fontName = "";
    const char* filter = "";      // open dialogs: "description|patterns|..."
    const char* initialDir = "";  // open dialogs
    const char* defaultExt = "";  // open dialogs
    // Handler names by event; "NoHandler" or "" for none. Form: OnCreate,
    // OnDestroy, OnClose, OnKeyDown; the other kinds use the first.
    std::array<const char*, 4> events = {};
    FieldSetter field = nullptr;
    int image = -1;         // picture index, or an IMAGE or tray row's picture
    int style = 0;          // tool-button style, bevel shape, menu kind, form border, label alignment
    unsigned flags = 0;     // menu-item flags; AWK row: bit 0 fuzzy, bit 1 synonym dictionary; open-dialog options
    int align = alNone;
    int left = layout::ByDefault, top = layout::ByDefault, width = layout::ByDefault, height = layout::ByDefault;
    int borderWidth = 0, bevelOuter = 0, bevelInner = 0;
    int indent = layout::ByDefault, buttonWidth = layout::ByDefault;
    int number = 0;         // timer interval, image count, active page, tab order, line separator, icon id
    int fontCharset = 0, fontHeight = 0;
    TColor color = clNone, fontColor = clNone;
    bool visible = true, enabled = true /* tray: Registered */, showHint = false, flat = false, autoSize = false;
    bool center = false, transparent = false, tabStop = false;
};

// A handler of the form by name; an empty function when the form has none.
using HandlerLookup = std::function<TNotifyEvent(std::string_view name)>;
// Events whose handlers take more than the sender (the form's OnClose and
// OnKeyDown, a tray icon's OnMouseDown, the hot keys' OnHotKey): the form binds the handler of that
// name to the component's event itself (the component is the form for its own
// events) and answers whether it has it.
using TypedBinder = std::function<bool(TComponent* component, std::string_view event, std::string_view handler)>;

struct EventBinding {
    const TComponent* component;  // nullptr: the form itself
    std::string event;            // "OnClick", "OnPopup", "OnTimer", "OnDblClick", "OnCreate", ...
    std::string handler;
};

struct FormBuild {
    std::map<std::string, TComponent*, std::less<>> byName;
    std::vector<EventBinding> bound;
    // Handler names a row asks for that the form does not have (yet), once each.
    std::vector<std::string> unbound;
    // Components of the Later rows.
    std::vector<std::string> notCreated;
    int created = 0;  // components created, unnamed items included
};

// Builds the rows into `form`. Throws EInvalidOperation for a row whose parent
// or reference is unknown, or for a duplicate name.
FormBuild BuildForm(TForm& form, std::span<const LayoutRow> rows, const HandlerLookup& handlers,
                    const TypedBinder& typed = {});
