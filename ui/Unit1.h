// The main window: its component tree (built from ui/MainLayout.def and
// ui/TagMenus.def, one field per component under the component's name), the
// tag commands of ui/TagCommands.def, creation, destruction and the end of a
// session, and the binding of the mouse-hook library.
#pragma once

#include <windows.h>

#include <string>
#include <type_traits>
#include <vector>

#include "classlib/Dialogs.h"
#include "classlib/Forms.h"
#include "classlib/ImageCtrl.h"
#include "classlib/ImgList.h"
#include "classlib/Labels.h"
#include "classlib/Menus.h"
#include "classlib/PageControl.h"
#include "classlib/Panels.h"
#include "classlib/Timer.h"
#include "classlib/ToolBar.h"
#include "components/HookHotKey.h"
#include "engine/TagInsertion.h"
#include "ui/AWKStr.h"
#include "ui/BusyFlags.h"
#include "ui/FormBuilder.h"
#undef SendMessage

// Heights from the system metrics, set by InitWindowMetrics at start-up.
extern int FormHeight;          // the main window's fixed height; the settings may replace it
extern int AppBarHeight;        // application bar with a menu bar
extern int AppBarHeightNoMenu;  // application bar without one
void InitWindowMetrics();

// The window runs as an application bar for this whole run; fixed when its
// handle is created.
extern bool AppbarActive;

template <layout::MenuKind K>
using MenuRootClass = std::conditional_t<K == layout::MAIN, TMainMenu, TPopupMenu>;

class TPlZorveMain : public TForm, public InsertionHost {
public:
    explicit TPlZorveMain(TComponent* owner);
    ~TPlZorveMain() override;

    // ---- components, named as at run time
#define FORM(...)
#define IMAGE_LIST(Name, ...) TImageList* Name = nullptr;
#define TIMER(Name, ...) TTimer* Name = nullptr;
#define TASK_TRAY(...)
#define HOOK_HOTKEY(Name, ...) THookHotKey* Name = nullptr;
#define AWK_STR(Name, ...) TAWKStr* Name = nullptr;
#define OPEN_DIALOG(Name, ...) TOpenDialog* Name = nullptr;
#define MENU_ROOT(Name, Kind, ...) MenuRootClass<layout::Kind>* Name = nullptr;
#define MENU_ITEM(Name, ...) TMenuItem* Name = nullptr;
#define MENU_SEP(Name, ...) TMenuItem* Name = nullptr;
#define MENU_UNNAMED(...)
#define BEVEL(Name, ...) TBevel* Name = nullptr;
#define PANEL(Name, ...) TPanel* Name = nullptr;
#define IMAGE(Name, ...) TImage* Name = nullptr;
#define LABEL(Name, ...) TLabel* Name = nullptr;
#define TOOLBAR(Name, ...) TToolBar* Name = nullptr;
#define TOOL_BUTTON(Name, ...) TToolButton* Name = nullptr;
#define TOOL_SEP(Name, ...) TToolButton* Name = nullptr;
#define PAGE_CONTROL(Name, ...) TPageControl* Name = nullptr;
#define TAB_SHEET(Name, ...) TTabSheet* Name = nullptr;
#include "ui/MainLayout.def"
#include "ui/TagMenus.def"
#include "ui/LayoutMacrosUndef.h"

    // ---- event handlers
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void Exit1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    void H3Click(TObject* Sender);
    void PasteTimerTimer(TObject* Sender);
    void Timer1Timer(TObject* Sender);
#define TAGCMD(Handler, Kind, Arg) void Handler(TObject* Sender);
#include "ui/TagCommands.def"
#undef TAGCMD

    // ---- dialog commands (ui/DialogCommands.cpp)
    void Color2Click(TObject* Sender);
    void T5Click(TObject* Sender);
    void ToolButton36Click(TObject* Sender);
    void ToolButton42Click(TObject* Sender);
    void OpenDialog1Show(TObject* Sender);

    // The wrap-mode tool buttons and the application's icon follow HasamiMode.
    void UpdateHasamiModeUI() override;
    void UpdateModeIcon();

    // ---- hot keys and the hot-key pop-up menus (ui/HotKeys.cpp)
    void HookHotKey1HotKey(TObject* Sender, int Index);
    void PopupMenu1Popup(TObject* Sender);
    void PopupMenu4Popup(TObject* Sender);
    void PopupMenu6Popup(TObject* Sender);
    void PopupMenu7Popup(TObject* Sender);
    // The actions of the hot keys that have one of the main window.
    void PopupAllTagsMenu();
    void ActivateMainWindow();
    void PopupFrequentTagsMenu();
    void ToggleHasamiMode();
    void PopupToolMenu();
    void PopupFrequentTagsMenuToggled();
    void PopupAllTagsMenuToggled();
    void PopupOuterToolsMenu();
    // The menu over the editor at the placement (0 caret, 1 client corner,
    // 2 pointer); with processBeforeCancel off a mouse capture is cancelled
    // before any other message runs.
    void ShowHotKeyPopup(TPopupMenu* menu, int placement, bool processBeforeCancel = true);

    // The hook library was loaded and both of its functions were found.
    bool HookLibraryBound() const { return setHookProc_ && unHookProc_; }

    // What building the window did: components by name, the events bound, the
    // handlers that rows name but that do not exist yet, the components whose
    // classes come later.
    const FormBuild& Layout() const { return layout_; }

protected:
    void WndProc(TMessage& message) override;

private:
    using SetHookFunc = BOOL(__cdecl*)(HWND);
    using UnHookFunc = BOOL(__cdecl*)();

    bool PopupMode() const override { return popupMode_; }
    void SetTimer1Enabled(bool enabled) override;
    void SetPasteTimerEnabled(bool enabled) override;

    // Runs a dialog command with the clicked tool button drawn pressed.
    void RunPressed(TObject* Sender, void (TPlZorveMain::*command)(TObject*));

    void ApplyPlacement();
    void SaveAllSettings();
    void BindHookLibrary();
    void HotKeyPopupOpening();

    FormBuild layout_;
    HMODULE hookLib_ = nullptr;  // never unloaded
    SetHookFunc setHookProc_ = nullptr;
    UnHookFunc unHookProc_ = nullptr;
    // On while a hot-key tag pop-up menu is open over the editor.
    bool popupMode_ = false;
};

extern TPlZorveMain* PlZorveMain;
