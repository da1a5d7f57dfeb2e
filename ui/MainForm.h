// The main window: its component tree (built from ui/MainLayout.def and
// ui/TagMenus.def, one field per component under the component's name), the
// tag commands of ui/TagCommands.def, creation, destruction and the end of a
// session, and the binding of the mouse-hook library.
#pragma once

#include <windows.h>
#include <shellapi.h>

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
#include "components/TaskTray.h"
#include "engine/TagDelFunc.h"
#include "components/HookHotKey.h"
#include "engine/TagInsertion.h"
#include "ui/AWKStr.h"
#include "ui/BusyFlags.h"
#include "ui/FormBuilder.h"

// Heights from the system metrics, set by InitWindowMetrics at start-up.
extern int FormHeight;          // the main window's fixed height; the settings may replace it
extern int AppBarHeight;        // application bar with a menu bar
extern int AppBarHeightNoMenu;  // application bar without one
void InitWindowMetrics();

// The window runs as an application bar for this whole run; fixed when its
// handle is created.
extern bool AppbarActive;

// From the hook library for every mouse event, and the application bar's callback.
constexpr UINT WM_MOUSEHOOKNOTIFY = WM_USER + 100;
constexpr UINT WM_APPBARNOTIFY = WM_USER + 110;
// The home page could not be opened (posted by the thread that asked the shell).
constexpr UINT WM_HOMEPAGEFAILED = WM_USER + 120;

struct ListMenu;

template <layout::MenuKind K>
using MenuRootClass = std::conditional_t<K == layout::MAIN, TMainMenu, TPopupMenu>;

class TPlZorveMain : public TForm, public InsertionHost, public RemovalHost {
public:
    explicit TPlZorveMain(TComponent* owner);
    ~TPlZorveMain() override;

    // ---- components, named as at run time
#define FORM(...)
#define IMAGE_LIST(Name, ...) TImageList* Name = nullptr;
#define TIMER(Name, ...) TTimer* Name = nullptr;
#define TASK_TRAY(Name, ...) TTaskTray* Name = nullptr;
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

    // ---- creation, destruction and the window's own commands (ui/MainForm.cpp)
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void Exit1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    void H3Click(TObject* Sender);
    void PellamW1Click(TObject* Sender);
    // The hook library was loaded and both of its functions were found.
    bool HookLibraryBound() const { return setHookProc_ && unHookProc_; }
    // What building the window did: components by name, the events bound, the
    // handlers that rows name but that do not exist yet, the components whose
    // classes come later.
    const FormBuild& Layout() const { return layout_; }

    // ---- the tag insertion's two timers (ui/MainForm.cpp)
    void PasteTimerTimer(TObject* Sender);
    void Timer1Timer(TObject* Sender);

    // ---- tag commands, one per row of ui/TagCommands.def (ui/TagCommands.cpp)
#define TAGCMD(Handler, Kind, Arg) void Handler(TObject* Sender);
#include "ui/TagCommands.def"
#undef TAGCMD

    // ---- menus built from the settings (ui/SettingsMenus.cpp)
    // The builders, in the order the window's creation runs them.
    void LoadSettingsMenus();
    void LoadUserTagMainMenu();
    void LoadUserTagPopupMenu();
    void LoadUserTagShortPopupMenu();
    void LoadUserTagToolMenu();
    void UserTagMainClick(TObject* Sender);
    void UserTagToolClick(TObject* Sender);
    void UserTagPopClick(TObject* Sender);
    void LoadToolsMainMenu();
    void LoadToolsToolMenu();
    void LoadToolsTrayMenu();
    void LoadToolsHotKeyMenu();
    void ToolsMainClick(TObject* Sender);
    void ToolsPopMenuClick(TObject* Sender);
    void ToolsTaskMenuClick(TObject* Sender);
    void ToolButton38Click(TObject* Sender);
    void ToolButton44Click(TObject* Sender);
    void ToolButton47Click(TObject* Sender);

    // ---- dialog commands (ui/DialogCommands.cpp)
    void Color2Click(TObject* Sender);
    void T5Click(TObject* Sender);
    void F2Click(TObject* Sender);
    void URLA1Click(TObject* Sender);
    void ToolButton39Click(TObject* Sender);
    void ToolButton41Click(TObject* Sender);
    void ToolButton36Click(TObject* Sender);
    void ToolButton42Click(TObject* Sender);
    void OpenDialog1Show(TObject* Sender);

    // ---- tag removal and its two timers (ui/TagRemovalCommands.cpp)
    void H2Click(TObject* Sender);
    void A1Click(TObject* Sender);
    void N135Click(TObject* Sender);
    void T11Click(TObject* Sender);
    void A4Click(TObject* Sender);
    void C3Click(TObject* Sender);
    void Timer2Timer(TObject* Sender);
    void PasteTimer2Timer(TObject* Sender);
    rx::TAWKStr& RemovalAWKStr() override;
    void SetTimer2Enabled(bool enabled) override;
    void SetPasteTimer2Enabled(bool enabled) override;

    // ---- editor launch and placement, browser sizes (ui/EditorCommands.cpp)
    void New1Click(TObject* Sender);
    void ToolButton34Click(TObject* Sender);
    void Open2Click(TObject* Sender);
    void ToolButton35Click(TObject* Sender);
    void N128Click(TObject* Sender);
    void ToolButton54Click(TObject* Sender);
    void N129Click(TObject* Sender);
    void B1Click(TObject* Sender);
    void PopupMenu_BWSIZEPopup(TObject* Sender);
    void N640x4801Click(TObject* Sender);
    void N800x6001Click(TObject* Sender);
    void N1024x7681Click(TObject* Sender);
    void N640x4803Click(TObject* Sender);
    void N800x6003Click(TObject* Sender);
    void N1024x7683Click(TObject* Sender);

    // ---- browser preview (ui/PreviewCommands.cpp)
    void InternetExplorerI1Click(TObject* Sender);
    void NetscapeNavigatorN1Click(TObject* Sender);
    void ToolButton48Click(TObject* Sender);
    void ToolButton55Click(TObject* Sender);

    // ---- the options dialog's openers (ui/OptionCommands.cpp)
    void Menu_OptionClick(TObject* Sender);
    void S3Click(TObject* Sender);
    void Menu_UserTagEditClick(TObject* Sender);
    void E6Click(TObject* Sender);
    void E2Click(TObject* Sender);
    void E7Click(TObject* Sender);
    void ToolButton49Click(TObject* Sender);
    // Creates the dialog on the page, shows it modally and releases it.
    void OpenOptionsDialog(int page);

    // ---- base folder (ui/BaseFolder.cpp)
    void B2Click(TObject* Sender);
    void D2Click(TObject* Sender);
    void O2Click(TObject* Sender);
    void P6Click(TObject* Sender);
    void E4Click(TObject* Sender);
    void B5Click(TObject* Sender);
    void E5Click(TObject* Sender);
    void PopupMenu5Popup(TObject* Sender);

    // ---- tray icon, wrap-mode indicators and closing to the tray (ui/Tray.cpp)
    // The wrap-mode tool buttons and the mode icon (tray and application) follow HasamiMode.
    void UpdateHasamiModeUI() override;
    void UpdateModeIcon();
    void File1Click(TObject* Sender);
    void Menu_HasamiClick(TObject* Sender);
    void Pop_HasamiClick(TObject* Sender);
    void TaskMenu_HasamiClick(TObject* Sender);
    void TB_Hasami_OnClick(TObject* Sender);
    void TB_Hasami_OffClick(TObject* Sender);
    void TaskTray1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PopupMenu2Popup(TObject* Sender);
    void Open1Click(TObject* Sender);
    void TrayExitClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    // Set by the tray menu's exit item: the next close request ends the program.
    bool ExitRequested = false;
    // Closing and Escape hide the window to the tray: with the option, not as an
    // application bar, and only while the shell holds the icon that brings it back.
    bool HidesToTray() const;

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

    // ---- shape, application bar, topmost and edge activation (ui/WindowShape.cpp)
    void Window1Click(TObject* Sender);
    void Menu_OnTopClick(TObject* Sender);
    void PopupMenu3Popup(TObject* Sender);
    void Pop_OnTopClick(TObject* Sender);
    void SetAppBarPos();
    void ShowAppBarLogo();
    // The system-wide mouse hook of the hook library, for edge activation.
    void StartMouseHook();
    void StopMouseHook();
    bool MouseHookInstalled() const { return mouseHookInstalled_; }
    const APPBARDATA& AppBarData() const { return appBarData_; }

protected:
    void WndProc(TMessage& message) override;          // ui/MainForm.cpp
    void CreateParams(TCreateParams& params) override;  // ui/WindowShape.cpp

private:
    // ---- creation, destruction and the hook library (ui/MainForm.cpp)
    using SetHookFunc = BOOL(__cdecl*)(HWND);
    using UnHookFunc = BOOL(__cdecl*)();
    void ApplyPlacement();
    void SaveAllSettings();
    void BindHookLibrary();
    FormBuild layout_;
    HMODULE hookLib_ = nullptr;  // never unloaded
    SetHookFunc setHookProc_ = nullptr;
    UnHookFunc unHookProc_ = nullptr;

    // ---- the tag insertion's two timers (ui/MainForm.cpp)
    void SetTimer1Enabled(bool enabled) override;
    void SetPasteTimerEnabled(bool enabled) override;

    // ---- menus built from the settings (ui/SettingsMenus.cpp)
    void BuildListMenu(const ListMenu& row);

    // ---- dialog commands (ui/DialogCommands.cpp)
    // Runs a dialog command with the clicked tool button drawn pressed.
    void RunPressed(TObject* Sender, void (TPlZorveMain::*command)(TObject*));

    // ---- tray icon (ui/Tray.cpp)
    // The shell refused the last refresh of the tray icon: shows its message,
    // unless a refusal was told already in this run.
    void TellTrayRefusal();
    std::string trayRefusal_;  // the last refresh's refusal, empty when it went through
    bool trayRefusalTold_ = false;

    // ---- hot-key pop-up menus (ui/HotKeys.cpp)
    bool PopupMode() const override { return popupMode_; }
    void HotKeyPopupOpening();
    // On while a hot-key tag pop-up menu is open over the editor.
    bool popupMode_ = false;

    // ---- shape, application bar, topmost and edge activation (ui/WindowShape.cpp)
    void SetUpAppBar();
    void RemoveAppBar();
    // The window messages of the shape; true when handled.
    bool ShapeMessage(TMessage& m);
    void WMGetMinMaxInfo(TMessage& m);
    void WMMouseHookNotify();
    APPBARDATA appBarData_{};
    bool appBarRegistered_ = false;
    bool mouseHookInstalled_ = false;
    bool hookRefusalReported_ = false;
};

extern TPlZorveMain* PlZorveMain;
