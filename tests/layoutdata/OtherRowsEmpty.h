// Every row macro of the layout tables that is not defined yet expands to
// nothing: a test that reads some kinds of rows defines their macros, includes
// this, then the tables, then ui/LayoutMacrosUndef.h. Included once per
// expansion, so it has no include guard.
#ifndef FORM
#define FORM(...)
#endif
#ifndef IMAGE_LIST
#define IMAGE_LIST(...)
#endif
#ifndef TIMER
#define TIMER(...)
#endif
#ifndef TASK_TRAY
#define TASK_TRAY(...)
#endif
#ifndef HOOK_HOTKEY
#define HOOK_HOTKEY(...)
#endif
#ifndef AWK_STR
#define AWK_STR(...)
#endif
#ifndef OPEN_DIALOG
#define OPEN_DIALOG(...)
#endif
#ifndef MENU_ROOT
#define MENU_ROOT(...)
#endif
#ifndef MENU_ITEM
#define MENU_ITEM(...)
#endif
#ifndef MENU_SEP
#define MENU_SEP(...)
#endif
#ifndef MENU_UNNAMED
#define MENU_UNNAMED(...)
#endif
#ifndef BEVEL
#define BEVEL(...)
#endif
#ifndef PANEL
#define PANEL(...)
#endif
#ifndef IMAGE
#define IMAGE(...)
#endif
#ifndef LABEL
#define LABEL(...)
#endif
#ifndef TOOLBAR
#define TOOLBAR(...)
#endif
#ifndef TOOL_BUTTON
#define TOOL_BUTTON(...)
#endif
#ifndef TOOL_SEP
#define TOOL_SEP(...)
#endif
#ifndef PAGE_CONTROL
#define PAGE_CONTROL(...)
#endif
#ifndef TAB_SHEET
#define TAB_SHEET(...)
#endif
