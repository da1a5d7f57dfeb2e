#include "ui/MainForm.h"

#include <map>
#include <thread>

#include <objbase.h>
#include <shellapi.h>

#include "classlib/Application.h"
#include "classlib/FileUtils.h"
#include "engine/DeliveryRules.h"
#include "engine/MainWindowLink.h"
#include "engine/TargetWindow.h"
#include "engine/Winplace.h"
#include "ui/BaseFolder.h"
#include "ui/EditorLink.h"
#include "ui/HotKeys.h"
#include "ui/WinHelpers.h"

TPlZorveMain* PlZorveMain = nullptr;
int FormHeight = 0;
int AppBarHeight = 0;
int AppBarHeightNoMenu = 0;
bool AppbarActive = false;

void InitWindowMetrics() {
    FormHeight = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) + 2 * GetSystemMetrics(SM_CYFRAME) + 54;
    AppBarHeight = GetSystemMetrics(SM_CYMENU) + 2 * GetSystemMetrics(SM_CYEDGE) + 55;
    AppBarHeightNoMenu = 2 * GetSystemMetrics(SM_CYBORDER) + 54;
}

namespace {

// Start-up code of this unit: the heights are known before any window exists.
[[maybe_unused]] const bool kMetricsReady = (InitWindowMetrics(), true);

const char kAboutText[] =
    "Pellam Zorve  Ver.1.54\r\n"
    "HTMLタグ入力支援ツール\r\n"
    "フリーソフトウェア";

const char kHomePageAddress[] = "https://pellamzorve.example/";

// ---- the rows of the window -------------------------------------------------

using namespace layout;

template <auto Field>
void SetField(TForm& form, TComponent* component) {
    auto& field = static_cast<TPlZorveMain&>(form).*Field;
    using T = std::remove_pointer_t<std::remove_reference_t<decltype(field)>>;
    field = dynamic_cast<T*>(component);
    if (!field) throw EInvalidOperation("レイアウト: 部品の型が違います: " + component->Name());
    component->BindField(field);
}

// Columns the class library has no property for must hold its behaviour;
// anything else fails to compile.
consteval int FormDefaults(int borderIcons, bool horzScroll, bool vertScroll, bool keyPreview) {
    if (borderIcons != (biSystemMenu | biMinimize | biMaximize) || horzScroll || vertScroll || keyPreview)
        throw "a form column the class library cannot show";
    return 0;
}
consteval int NoEdges(EdgeBorders edges) {
    if (edges != ebNone) throw "tool bars have no edge borders";
    return 0;
}

#define PZ_F(Name) &SetField<&TPlZorveMain::Name>
#define FORM(Name, Class, Caption, L, T, W, H, BS, BI, HSV, VSV, Col, FN, FCS, FH, FCol, Menu, KP, OnCreate, \
             OnDestroy, OnClose, OnKeyDown)                                                               \
    {.kind = RowKind::Form, .name = #Name, .className = #Class, .text = Caption, .menu = #Menu,           \
     .fontName = FN, .events = {#OnCreate, #OnDestroy, #OnClose, #OnKeyDown},                             \
     .style = FormDefaults(BI, HSV, VSV, KP) + BS, .left = L, .top = T, .width = W, .height = H,          \
     .fontCharset = FCS, .fontHeight = FH, .color = Col, .fontColor = FCol},
#define IMAGE_LIST(Name, W, H, Count) \
    {.kind = RowKind::ImageList, .name = #Name, .field = PZ_F(Name), .width = W, .height = H, .number = Count},
#define TIMER(Name, Interval, Enabled, OnTimer)                                                    \
    {.kind = RowKind::Timer, .name = #Name, .events = {#OnTimer}, .field = PZ_F(Name), .number = Interval, \
     .enabled = Enabled},
#define TASK_TRAY(Name, TipString, IconID, Icon, Registered, PopupMenuL, PopupMenuR, OnMouseDown)             \
    {.kind = RowKind::TaskTray, .name = #Name, .text = TipString, .menu = #PopupMenuL, .menuR = #PopupMenuR,    \
     .events = {#OnMouseDown}, .field = PZ_F(Name), .image = Icon, .number = IconID, .enabled = Registered},
#define HOOK_HOTKEY(Name, Activate, OnHotKey)                                                          \
    {.kind = RowKind::HookHotKey, .name = #Name, .events = {#OnHotKey}, .field = PZ_F(Name), .enabled = Activate},
#define AWK_STR(Name, LineSeparator, UseFuzzyCharDic, UseSynonymDic, RegExp)                       \
    {.kind = RowKind::AwkStr, .name = #Name, .text = RegExp, .field = PZ_F(Name),                  \
     .flags = (UseFuzzyCharDic ? 1u : 0u) | (UseSynonymDic ? 2u : 0u), .number = rx::LineSeparator},
#define OPEN_DIALOG(Name, Options, Title, InitialDir, DefaultExt, Filter, OnShow)                                 \
    {.kind = RowKind::OpenDialog, .name = #Name, .text = Title, .filter = Filter, .initialDir = InitialDir,         \
     .defaultExt = DefaultExt, .events = {#OnShow}, .field = PZ_F(Name), .flags = Options},
#define MENU_ROOT(Name, Kind, Images, OnPopup)                                                     \
    {.kind = RowKind::MenuRoot, .name = #Name, .images = #Images, .events = {#OnPopup}, .field = PZ_F(Name), \
     .style = Kind},
#define MENU_ITEM(Name, Parent, Caption, Image, OnClick, Flags)                                    \
    {.kind = RowKind::MenuItem, .name = #Name, .parent = #Parent, .text = Caption, .events = {#OnClick}, \
     .field = PZ_F(Name), .image = Image, .flags = Flags},
#define MENU_SEP(Name, Parent) {.kind = RowKind::MenuSep, .name = #Name, .parent = #Parent, .field = PZ_F(Name)},
#define MENU_UNNAMED(Parent) {.kind = RowKind::MenuUnnamed, .parent = #Parent},
#define BEVEL(Name, Parent, Al, W, H, Shape, Visible)                                               \
    {.kind = RowKind::Bevel, .name = #Name, .parent = #Parent, .field = PZ_F(Name), .style = Shape, \
     .align = Al, .width = W, .height = H, .visible = Visible},
#define PANEL(Name, Parent, Al, L, T, W, H, BW, BvOuter, BvInner, Caption, Hint, ShowHint, Popup, OnDblClick, \
              Visible, TabOrder)                                                                          \
    {.kind = RowKind::Panel, .name = #Name, .parent = #Parent, .text = Caption, .hint = Hint, .menu = #Popup,  \
     .events = {#OnDblClick}, .field = PZ_F(Name), .align = Al, .left = L, .top = T, .width = W, .height = H, \
     .borderWidth = BW, .bevelOuter = BvOuter, .bevelInner = BvInner, .number = TabOrder, .visible = Visible, \
     .showHint = ShowHint},
#define IMAGE(Name, Parent, L, T, W, H, Center, Transparent, Picture, Hint, ShowHint, OnClick)            \
    {.kind = RowKind::Image, .name = #Name, .parent = #Parent, .hint = Hint, .events = {#OnClick},        \
     .field = PZ_F(Name), .image = Picture, .left = L, .top = T, .width = W, .height = H,                \
     .showHint = ShowHint, .center = Center, .transparent = Transparent},
#define LABEL(Name, Parent, Al, Alignment, Caption, FontColor, ShowHint, OnDblClick)                       \
    {.kind = RowKind::Label, .name = #Name, .parent = #Parent, .text = Caption, .events = {#OnDblClick},   \
     .field = PZ_F(Name), .style = Alignment, .align = Al, .fontColor = FontColor, .showHint = ShowHint},
#define TOOLBAR(Name, Parent, Al, L, T, W, H, Flat, AutoSize, Indent, ButtonWidth, EdgeBorders, ShowHint, Images) \
    {.kind = RowKind::ToolBar, .name = #Name, .parent = #Parent, .images = #Images, .field = PZ_F(Name),         \
     .style = NoEdges(EdgeBorders), .align = Al, .left = L, .top = T, .width = W, .height = H,                  \
     .indent = Indent, .buttonWidth = ButtonWidth, .showHint = ShowHint, .flat = Flat, .autoSize = AutoSize},
#define TOOL_BUTTON(Name, Parent, Hint, Caption, Image, Style, DropdownMenu, OnClick)                     \
    {.kind = RowKind::ToolButton, .name = #Name, .parent = #Parent, .text = Caption, .hint = Hint,        \
     .menu = #DropdownMenu, .events = {#OnClick}, .field = PZ_F(Name), .image = Image, .style = Style},
#define TOOL_SEP(Name, Parent, Width) \
    {.kind = RowKind::ToolSep, .name = #Name, .parent = #Parent, .field = PZ_F(Name), .width = Width},
#define PAGE_CONTROL(Name, Parent, Al, Height, TabStop, ActivePageIndex)                             \
    {.kind = RowKind::PageControl, .name = #Name, .parent = #Parent, .field = PZ_F(Name), .align = Al, \
     .height = Height, .number = ActivePageIndex, .tabStop = TabStop},
#define TAB_SHEET(Name, Parent, Caption) \
    {.kind = RowKind::TabSheet, .name = #Name, .parent = #Parent, .text = Caption, .field = PZ_F(Name)},

constexpr LayoutRow kRows[] = {
#include "ui/MainLayout.def"
#include "ui/TagMenus.def"
};
#include "ui/LayoutMacrosUndef.h"
#undef PZ_F

// ---- the handlers the rows can bind -------------------------------------------

using Handler = void (TPlZorveMain::*)(TObject*);
struct HandlerEntry {
    std::string_view name;
    Handler method;
};

#define PZ_H(Name) {#Name, &TPlZorveMain::Name},
constexpr HandlerEntry kHandlers[] = {
    PZ_H(FormCreate) PZ_H(FormDestroy) PZ_H(Exit1Click) PZ_H(About1Click) PZ_H(H3Click) PZ_H(PellamW1Click)
    PZ_H(PasteTimerTimer) PZ_H(Timer1Timer)
    PZ_H(Window1Click) PZ_H(Menu_OnTopClick) PZ_H(PopupMenu3Popup) PZ_H(Pop_OnTopClick)
    // menus built from the settings
    PZ_H(ToolButton38Click) PZ_H(ToolButton44Click) PZ_H(ToolButton47Click)
    // hot keys and the hot-key pop-up menus
    PZ_H(PopupMenu1Popup) PZ_H(PopupMenu4Popup) PZ_H(PopupMenu6Popup) PZ_H(PopupMenu7Popup)
    // dialog commands
    PZ_H(Color2Click) PZ_H(T5Click) PZ_H(ToolButton36Click) PZ_H(ToolButton42Click) PZ_H(OpenDialog1Show)
    PZ_H(F2Click) PZ_H(URLA1Click) PZ_H(ToolButton39Click) PZ_H(ToolButton41Click)
    PZ_H(H2Click) PZ_H(A1Click) PZ_H(N135Click) PZ_H(T11Click) PZ_H(A4Click) PZ_H(C3Click)
    PZ_H(Timer2Timer) PZ_H(PasteTimer2Timer)
    // tray icon, wrap mode and closing to the tray
    PZ_H(File1Click)
    PZ_H(Menu_HasamiClick)
    PZ_H(Pop_HasamiClick)
    PZ_H(TaskMenu_HasamiClick)
    PZ_H(TB_Hasami_OnClick)
    PZ_H(TB_Hasami_OffClick)
    PZ_H(PopupMenu2Popup)
    PZ_H(Open1Click)
    PZ_H(TrayExitClick)
    // base folder
    PZ_H(B2Click)
    PZ_H(D2Click)
    PZ_H(O2Click)
    PZ_H(P6Click)
    PZ_H(E4Click)
    PZ_H(B5Click)
    PZ_H(E5Click)
    PZ_H(PopupMenu5Popup)
#define TAGCMD(Handler, Kind, Arg) PZ_H(Handler)
#include "ui/TagCommands.def"
#undef TAGCMD
    PZ_H(New1Click)
    PZ_H(ToolButton34Click)
    PZ_H(Open2Click)
    PZ_H(ToolButton35Click)
    PZ_H(N128Click)
    PZ_H(ToolButton54Click)
    PZ_H(N129Click)
    PZ_H(B1Click)
    PZ_H(PopupMenu_BWSIZEPopup)
    PZ_H(N640x4801Click)
    PZ_H(N800x6001Click)
    PZ_H(N1024x7681Click)
    PZ_H(N640x4803Click)
    PZ_H(N800x6003Click)
    PZ_H(N1024x7683Click)
    PZ_H(InternetExplorerI1Click)
    PZ_H(NetscapeNavigatorN1Click)
    PZ_H(ToolButton48Click)
    PZ_H(ToolButton55Click)
    // the options dialog's openers
    PZ_H(Menu_OptionClick)
    PZ_H(S3Click)
    PZ_H(Menu_UserTagEditClick)
    PZ_H(E6Click)
    PZ_H(E2Click)
    PZ_H(E7Click)
    PZ_H(ToolButton49Click)
};
#undef PZ_H

HandlerLookup Handlers(TPlZorveMain* form) {
    return [form](std::string_view name) -> TNotifyEvent {
        static const std::map<std::string_view, Handler> byName = [] {
            std::map<std::string_view, Handler> m;
            for (const HandlerEntry& h : kHandlers) m.emplace(h.name, h.method);
            return m;
        }();
        auto it = byName.find(name);
        if (it == byName.end()) return {};
        return [form, method = it->second](TObject* sender) { (form->*method)(sender); };
    };
}

// ---- handlers of events that pass more than the sender, by name ------------------

template <class Target, auto Event, auto Method>
bool BindEvent(TPlZorveMain* form, TComponent* component) {
    auto* target = dynamic_cast<Target*>(component);
    if (!target) return false;
    target->*Event = Bind(form, Method);
    return true;
}

struct TypedHandlerEntry {
    std::string_view name;
    bool (*bind)(TPlZorveMain*, TComponent*);
};

#define PZ_TH(Target, Event, Name) {#Name, &BindEvent<Target, &Target::Event, &TPlZorveMain::Name>},
constexpr TypedHandlerEntry kTypedHandlers[] = {
    // tray icon, wrap mode and closing to the tray
    PZ_TH(TForm, OnClose, FormClose)
    PZ_TH(TWinControl, OnKeyDown, FormKeyDown)
    PZ_TH(TTaskTray, OnMouseDown, TaskTray1MouseDown)
    // hot keys
    PZ_TH(THookHotKey, OnHotKey, HookHotKey1HotKey)
};
#undef PZ_TH

TypedBinder TypedHandlers(TPlZorveMain* form) {
    return [form](TComponent* component, std::string_view, std::string_view name) {
        for (const TypedHandlerEntry& h : kTypedHandlers)
            if (h.name == name) return h.bind(form, component);
        return false;
    };
}

}  // namespace

TPlZorveMain::TPlZorveMain(TComponent* owner) : TForm(owner) {
    layout_ = BuildForm(*this, kRows, Handlers(this), TypedHandlers(this));
    SetInsertionHost(this);
    SetRemovalHost(this);
    LinkEngineToMainWindow();
}

TPlZorveMain::~TPlZorveMain() {
    // Whatever way the window went, no system-wide hook outlives it.
    StopMouseHook();
    RemoveAppBar();
    SetInsertionHost(nullptr);
    SetRemovalHost(nullptr);
    if (PlZorveMain == this) PlZorveMain = nullptr;
}

void TPlZorveMain::FormCreate(TObject*) {
    Application->HelpFile = ChangeFileExt(ExeName(), ".hlp");
    Application->OnHelp = AppHelpHandler;
    LoadThroughWindowList();
    ApplyPlacement();
    PageControl1->SetActivePageIndex(0);
    PasteTimer->SetInterval(PasteTimerInterval(HasamiTime));
    PasteTimer2->SetInterval(PasteTimerInterval(HasamiTime));
    ShowBaseFolder();
    if (!AppbarActive && WindowOnTop) SetMainFormOnTop(true);
    if (Appbar) SetUpAppBar();
    InstallMenuClickHook();
    BindHookLibrary();
    if (AutoActive_OnTop) StartMouseHook();
    if (PasteHasamiOff) HasamiMode = false;
    UpdateHasamiModeUI();
    // A refused tray icon is reported once in the run; the rest of the start still runs.
    if (!Appbar) {
        try {
            TaskTray1->SetRegistered(TrayIcon);
        } catch (...) {
            trayRefusalTold_ = true;
            Application->HandleException(this);
        }
    }
    LoadSettingsMenus();
    RegisterAllHotKeys();
    ApplyMenuImages();
    BringToTopAttached(Application->Handle());
}

// The hook goes first and the bar last, also when the save fails.
void TPlZorveMain::FormDestroy(TObject*) {
    StopMouseHook();
    RemoveMenuClickHook();
    struct BarRemoval {
        TPlZorveMain* form;
        ~BarRemoval() { form->RemoveAppBar(); }
    } removal{this};
    SaveAllSettings();
}

void TPlZorveMain::WndProc(TMessage& m) {
    // Also when the shut-down was cancelled (wParam 0).
    if (m.Msg == WM_ENDSESSION) {
        SaveAllSettings();
        m.Result = 0;
        return;
    }
    if (m.Msg == WM_HOMEPAGEFAILED) {
        ShowEngineError("ホームページを開けませんでした。");  // framed as every failure box
        return;
    }
    if (ShapeMessage(m)) return;
    TForm::WndProc(m);
}

void TPlZorveMain::ApplyPlacement() {
    MainFormPlacement place;
    place.ClassName = ClassName();
    place.FormHeight = FormHeight;
    LoadSettings(place);
    SetWidth(place.Width);
    SetTop(place.Top);
    SetLeft(place.Left);
    SetWindowState(wsNormal);
    if (place.Maximized) SetWindowState(wsMaximized);
    FormHeight = place.FormHeight;
    SetHeight(FormHeight);
}

void TPlZorveMain::SaveAllSettings() {
    MainFormPlacement place;
    place.ClassName = ClassName();
    place.Width = Width();
    place.Top = Top();
    place.Left = Left();
    place.Maximized = HandleAllocated() && IsZoomed(HandleIfAllocated());
    place.FormHeight = FormHeight;
    place.AppbarActive = AppbarActive;
    SaveSettings(place);
}

// By full path from our own folder, so that no other folder's copy is taken.
void TPlZorveMain::BindHookLibrary() {
    const std::string path = ExtractFilePath(ExeName()) + "Plzhovlet.dll";
    hookLib_ = LoadLibraryA(path.c_str());
    if (hookLib_) {
        setHookProc_ = reinterpret_cast<SetHookFunc>(reinterpret_cast<void*>(GetProcAddress(hookLib_, "SetHook")));
        unHookProc_ = reinterpret_cast<UnHookFunc>(reinterpret_cast<void*>(GetProcAddress(hookLib_, "UnHook")));
    }
    if (HookLibraryBound()) return;
    MessageBoxA(Application->Handle(), "Plzhovlet.dll のオープンに失敗しました。", "Pellam Zorve",
                MB_OK | MB_ICONERROR);
    Application->Terminate();
}

void TPlZorveMain::Exit1Click(TObject*) { Close(); }

void TPlZorveMain::About1Click(TObject*) {
    AboutBusy = true;
    MessageBoxA(Handle(), kAboutText, "バージョン情報 - Pellam Zorve", MB_OK | MB_ICONINFORMATION);
    AboutBusy = false;
}

void TPlZorveMain::H3Click(TObject*) { Application->HelpCommand(HELP_FINDER, 0); }

// The shell can take long to start a browser, or wait on a box of its own when
// there is none: it is asked from a thread of its own, without its boxes, and a
// failure comes back to be told once.
void TPlZorveMain::PellamW1Click(TObject*) {
    std::thread([window = Handle()] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        SHELLEXECUTEINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
        info.lpVerb = "open";
        info.lpFile = kHomePageAddress;
        info.nShow = SW_SHOW;
        if (!ShellExecuteExA(&info)) PostMessageA(window, WM_HOMEPAGEFAILED, 0, 0);
        CoUninitialize();
    }).detach();
}

void TPlZorveMain::PasteTimerTimer(TObject*) { WrapPasteStep(); }

void TPlZorveMain::Timer1Timer(TObject*) { WrapWaitStep(); }

void TPlZorveMain::SetTimer1Enabled(bool enabled) {
    if (Timer1) Timer1->SetEnabled(enabled);
}

void TPlZorveMain::SetPasteTimerEnabled(bool enabled) {
    if (PasteTimer) PasteTimer->SetEnabled(enabled);
}
