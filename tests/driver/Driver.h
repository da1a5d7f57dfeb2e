// Driving a program from a separate test process as a user would: processes
// the test starts (and always ends), windows found by class, menu items found
// by their captions and chosen with the WM_COMMAND a click sends, tool buttons
// found by their hints and clicked, drop-downs opened with the mouse and their
// items chosen with the keyboard, held keys, and Wine's notepad as the editor
// whose text and caret are read back. It is also the one library of the
// Windows tests' process, window, key and picture helpers (screen captures as
// PNG files, waits that dispatch messages for code run in the test's thread,
// the test's own dialog boxes answered from a thread of their own).
//
// Menus, tool bars and tabs of another process are read through a probe
// library that a window-procedure hook loads into the driven program (Wine
// refuses to read another process's menus). Texts are Shift-JIS (the A
// functions); text positions count characters, a two-byte character as one.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pzdriver {

// Polls `done` until it holds; false when `ms` passed first.
bool WaitUntil(const std::function<bool()>& done, DWORD ms = 10000, DWORD pollMs = 5);

// The folder of the running executable, with its trailing "\".
std::string OwnFolder();

// ------------------------------------------------------------------ processes

// A process the test started. Ending the object ends the process; every process
// also sits in a job that ends it when the test process itself goes away.
class Process {
public:
    // Throws std::runtime_error when the start fails. A suspended start waits
    // for Resume, so that a test can let several go at the same moment.
    static Process Start(const std::string& commandLine, const std::string& workDir = {}, bool suspended = false);

    Process() = default;
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    ~Process();

    DWORD Id() const { return id_; }
    HANDLE Handle() const { return handle_; }
    bool Running() const;
    // True when it ended within `ms`.
    bool WaitForExit(DWORD ms) const;
    // STILL_ACTIVE while it runs.
    DWORD ExitCode() const;
    // Lets a suspended start go.
    void Resume();
    // Closes its visible top-level windows (WM_CLOSE) and waits up to graceMs,
    // then terminates it if it still runs. Nothing when it has already ended.
    void Stop(DWORD graceMs = 0);

private:
    HANDLE handle_ = nullptr;
    HANDLE thread_ = nullptr;  // kept only for a suspended start
    DWORD id_ = 0;
};

// PlZorve.exe and what lies beside it: its templates and, when asked, its hook
// library. The executable first, as ProgramCopy wants it.
std::vector<std::string> PlZorveFiles(bool withHookLibrary = true);

// The program copied with its companion files into a fresh folder of its own
// (it keeps its settings beside itself); the folder goes with the object, with
// whatever a test put into it, after the processes it started have been ended.
class ProgramCopy {
public:
    // Files are taken from `fromFolder` (default: OwnFolder()); the first is the executable.
    explicit ProgramCopy(const std::vector<std::string>& files, const std::string& fromFolder = {});
    ~ProgramCopy();
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    const std::string& Folder() const { return folder_; }
    std::string Path(const std::string& file) const { return folder_ + file; }
    void WriteFile(const std::string& file, const std::string& contents) const;
    // Starts the executable in its folder; the copy keeps the process.
    Process& Start(const std::string& arguments = {});
    // The same in another working folder, and suspended when asked.
    Process& StartIn(const std::string& workDir, bool suspended = false, const std::string& arguments = {});
    // A value of a settings file in the folder, `missing` when there is none.
    std::string ReadProfile(const std::string& file, const char* section, const char* key,
                            const char* missing = "<none>") const;

private:
    std::string folder_;
    std::vector<std::string> files_;
    std::deque<Process> started_;  // references to them stay valid
};

// How many processes run an executable of this file name now; -1 when the
// processes cannot be listed.
int ProcessCount(const char* exeName);

// ------------------------------------------------------------------- windows

std::string ClassOf(HWND w);
std::string TextOf(HWND w);
// The first top-level window of the process (0: any process) with the class.
HWND FindWindowOf(DWORD pid, const char* className, bool visibleOnly = true);
// The shown standard dialog box ("#32770") of the process with the title ("" for any).
HWND FindDialogOf(DWORD pid, const std::string& title = {});
// Every such dialog box, topmost first.
std::vector<HWND> DialogsOf(DWORD pid, const std::string& title = {});
HWND WaitForWindowOf(DWORD pid, const char* className, DWORD ms = 20000);
// PlZorve.exe's tab control in its main window, or 0.
HWND TabsOf(HWND main);
// The tool bar of the tab page the main window shows now, or 0.
HWND ShownToolBarOf(HWND main);
// Waits until PlZorve.exe's main window shows a tab page: it has its final size then.
bool WaitForFirstPage(HWND main, DWORD ms = 20000);
// Every top-level window of the process, hidden ones included.
std::vector<HWND> WindowsOf(DWORD pid);
// The text of a message box: its first static control that carries text.
std::string MessageBoxText(HWND box);
// The texts of the dialog's shown static controls, in their order.
std::vector<std::string> StaticTexts(HWND dialog);
// Whether a shown static control of the dialog reads exactly the text.
bool HasStaticText(HWND dialog, const std::string& text);
// The text of the tree view's selected item, "" without one.
std::string SelectedTreeText(HWND tree);
// FindDialogOf, waited for; 0 when none showed within `ms`.
HWND WaitForDialogOf(DWORD pid, const std::string& title = {}, DWORD ms = 15000);
// What a click on the dialog's button of this control id sends.
void PressDialogButton(HWND dialog, int id);

// A dialog box that a DialogCloser answered.
struct SeenDialog {
    std::string title;
    std::string text;                // MessageBoxText
    std::vector<std::string> texts;  // StaticTexts, once `look` had run
    HWND owner = nullptr;
    bool closed = false;  // it went once answered
    bool Has(const std::string& staticText) const;
};

// Answers every dialog box of this process (of the title, when one is given)
// that shows while the object lives, from a thread of its own: the code that
// shows it runs in the test's thread, inside the dialog's modal loop. `look`
// runs on each dialog first, on the closer's thread; then the command is
// posted and the closer waits (bounded) until the dialog has gone.
class DialogCloser {
public:
    explicit DialogCloser(WPARAM command = IDOK, std::function<void(HWND)> look = {}, std::string title = {});
    ~DialogCloser() { Stop(); }
    DialogCloser(const DialogCloser&) = delete;
    DialogCloser& operator=(const DialogCloser&) = delete;
    // Ends the watch: every dialog answered, in order. Call once the code that
    // showed them has returned.
    const std::vector<SeenDialog>& Stop();
    // Stop, and the first dialog answered (an empty record when none came).
    SeenDialog First();
    // The messages of the dialogs answered since the last Take; the watch goes on.
    std::vector<std::string> Take();

private:
    void Run();

    WPARAM command_;
    std::function<void(HWND)> look_;
    std::string title_;
    std::mutex mutex_;
    std::vector<SeenDialog> seen_;
    size_t taken_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
// Runs `action` with a DialogCloser watching; the dialogs it answered.
std::vector<SeenDialog> AnswerDialogsWhile(const std::function<void()>& action, WPARAM command = IDOK,
                                           std::function<void(HWND)> look = {});

// The edit field of a file-open dialog's file-name box (on its own or inside
// its combo box), or 0.
HWND FileNameBox(HWND dialog);
// Writes the path into the file-open dialog's file-name box and presses OK;
// true once the dialog has gone within `ms`.
bool ChooseFileInDialog(HWND dialog, const std::string& path, DWORD ms = 10000);
// Every descendant of `parent` with the class, in the order EnumChildWindows gives.
std::vector<HWND> ChildrenOf(HWND parent, const char* className);
// The visible pop-up menu window ("#32768") of the thread that holds a menu, or 0.
HWND OpenPopupMenuOf(DWORD threadId);
// The visible pop-up menu window of the thread that shows `menu`, or 0.
HWND MenuWindowOf(DWORD threadId, HMENU menu);

// The visible top-level windows of the class, any process's.
std::vector<HWND> WindowsOfClass(const char* className);
// Moves and sizes a window of any process.
void PlaceWindow(HWND w, int x, int y, int width, int height);
// The window's rectangle on the screen.
RECT WindowRect(HWND w);
bool SameRect(const RECT& a, const RECT& b);
// "left,top - right,bottom", for messages.
std::string Shown(const RECT& r);
// The screen's work area: what the task bar and the application bars leave.
RECT WorkArea();

// A window that a thread of its own makes (`make` runs there) and serves
// until the object goes.
class WindowOfItsOwnThread {
public:
    explicit WindowOfItsOwnThread(std::function<HWND()> make);
    ~WindowOfItsOwnThread();
    WindowOfItsOwnThread(const WindowOfItsOwnThread&) = delete;
    WindowOfItsOwnThread& operator=(const WindowOfItsOwnThread&) = delete;
    HWND Window() const { return window_; }

private:
    std::thread thread_;
    std::atomic<HWND> window_ = nullptr;
    std::atomic<DWORD> threadId_ = 0;
};

// A visible window of a thread of its own (as another program's would be),
// brought to the front.
class OtherThreadWindowInFront : public WindowOfItsOwnThread {
public:
    OtherThreadWindowInFront();
};
// Brings a window of another process to the front and gives it the keyboard.
void Activate(HWND w);
// Waits until the top-level window is the foreground window, active (and its
// control `focus` focused, when given) as its own thread sees it, and that
// thread has run its pending events twice (the X focus events that come with
// an activation among them: taken in late, inside a menu the program has
// opened meanwhile, they close it). False when it did not come forward within `ms`.
bool WaitSettledInFront(HWND window, HWND focus = nullptr, DWORD ms = 5000);

// --------------------------------------------------------------------- input

class Probe;

void KeyDown(BYTE vk);
void KeyUp(BYTE vk);
void PressKey(BYTE vk, int times = 1);
// The modifiers down in order, the key pressed, the modifiers up in reverse
// order, as a hand types a chord; returns once the desktop's key state shows
// them all up.
void TypeChord(std::initializer_list<BYTE> modifiers, BYTE key);
// The same with the modifiers held (pressed again as a HeldKey's are) until
// every probed thread reads them all down: typed right after an activation, a
// chord would lose them to the late focus events of the window that came
// forward. Throws std::runtime_error when they were not held within 5 s.
void TypeChord(std::initializer_list<BYTE> modifiers, BYTE key, std::initializer_list<Probe*> programs);
// Whether the desktop's key state shows the key down, as this thread reads it.
bool KeyIsDown(BYTE vk);
// "Shift", "Ctrl", "Alt" or the virtual key in hex, for messages.
std::string KeyName(BYTE vk);

struct ToolButtonInfo;

// A key held down for the object's lifetime (or until Release). The
// constructor throws std::runtime_error when the desktop's key state does not
// show the key down within `ms`; given probes, also until the thread of each
// probed program reads it down, and the message says which side saw what.
// Release waits (bounded) until the key reads up.
//
// Under Wine a synthesised key is known to Wine only: when a window gets the X
// input focus or the pointer crosses into one, its thread matches Wine's key
// state to the X keyboard, and the key reads up again. A thread does so when
// it handles its X events, which a probe's question makes it do (an
// activation's focus events come some time after the activation itself): the
// key is pressed again until every probed thread reads it down. Check Down()
// after the command.
class HeldKey {
public:
    explicit HeldKey(BYTE vk, DWORD ms = 2000);
    HeldKey(BYTE vk, Probe& program, DWORD ms = 5000);
    HeldKey(BYTE vk, std::initializer_list<Probe*> programs, DWORD ms = 5000);
    ~HeldKey() { Release(); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;
    void Release();
    // Held and still read down by this thread.
    bool Down() const { return down_ && KeyIsDown(vk_); }

private:
    void Press(DWORD ms);
    BYTE vk_;
    bool down_ = true;
};
// Releases the key from a thread timer `ms` from now, while this thread
// processes messages (PumpUntil). One at a time.
void ReleaseAfter(HeldKey& key, UINT ms);

// Polls `done` while dispatching this thread's messages, for tests that run the
// program's code in their own thread; false when `ms` passed first.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 5000);
void Pump(DWORD ms);

// A real left click (cursor moved there, button down and up) at a point of
// the window's client area.
void ClickClient(HWND w, POINT client);
// A real click on a control that holds the mouse capture while its button is
// down (an edit control): the button goes up once the control's thread holds
// the capture (it has taken the press in), and the call returns once that
// thread has let it go (it has taken the release in). A click elsewhere sent
// before a slow thread has taken its own click in lands in that thread's
// capture and is lost, or that thread takes the activation back after it.
// False when the capture was not taken or not let go within `ms`.
bool ClickCapturing(HWND w, POINT client, DWORD ms = 5000);
// The same at a point of the screen that shows window `w` (its menu bar, say),
// with the left button or the right one.
void ClickScreen(HWND w, POINT screen, bool rightButton = false);
// The same on whatever lies at the point (a tray icon, the desktop).
void ClickScreen(POINT screen, bool rightButton = false);
// The real pointer moved to a point of the window's client area, no button.
void PointAt(HWND w, POINT client);
// The middle of a tool button (left of a drop-down's arrow), in the bar's client area.
POINT ButtonPoint(const ToolButtonInfo& button);
// Moves the pointer to the screen's lower-right corner, off the windows, as a
// hand goes back to the keyboard. A pointer left resting on a tool button makes
// its tooltip (a topmost window) come up later.
void ParkPointer();

// ------------------------------------------------- menus, tool bars and tabs

struct MenuEntry {
    std::string caption;  // as the menu holds it, "&" marks included
    UINT id = 0;
    UINT type = 0;
    UINT state = 0;
    HMENU submenu = nullptr;
    int position = 0;  // in the native menu
    bool picture = false;  // room for a picture beside the caption (a bitmap, or one its owner draws)
    RECT rect{};  // on the screen, while its menu is shown (the menu bar's always)
    std::vector<MenuEntry> items;
    bool IsSeparator() const { return (type & MFT_SEPARATOR) != 0; }
    bool IsSubmenu() const { return submenu != nullptr; }
    bool Disabled() const { return (state & MFS_DISABLED) != 0; }
    bool Highlighted() const { return (state & MFS_HILITE) != 0; }
};

// "&" marks taken out ("&&" stays one "&").
std::string StripAccessKeys(const std::string& caption);
// The item reached by captions, one per level, each compared as written or
// without its "&" marks; nullptr when a step is missing.
const MenuEntry* FindMenuItem(const MenuEntry& menu, const std::vector<std::string>& path);

struct ToolButtonInfo {
    int index = 0;
    int id = 0;
    BYTE style = 0;
    BYTE state = 0;
    RECT rect{};       // in the bar's client area
    std::string hint;  // the tooltip text, or the button's text
    bool IsSeparator() const { return (style & BTNS_SEP) != 0; }
    bool HasArrow() const { return (style & BTNS_DROPDOWN) != 0; }
};

struct TabInfo {
    int index = 0;
    bool selected = false;
    RECT rect{};  // in the tab control's client area
    std::string caption;
};

// Reads a program's menus, tool bars and tabs from inside it: hooks the thread
// of `window` (any window of the program's user-interface thread) for the
// object's lifetime.
class Probe {
public:
    explicit Probe(HWND window, const std::string& libraryPath = {});
    ~Probe();
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    DWORD ThreadId() const { return thread_; }
    // The root entry holds the top-level items.
    MenuEntry MenuBar(HWND w);
    MenuEntry Menu(HMENU menu);
    std::vector<ToolButtonInfo> ToolButtons(HWND bar);
    std::vector<TabInfo> Tabs(HWND tabControl);
    // Where each item of a shown pop-up menu lies on the screen, by position;
    // empty rectangles for items the screen does not show.
    std::vector<RECT> MenuItemRects(HMENU menu);
    // Whether the program's thread reads the key down (GetAsyncKeyState there).
    bool KeyDown(BYTE vk);
    // Has the program's thread take in every event the window system has sent
    // it so far, and waits until it has handled the input queued for it (the
    // pointer's moves over its windows, the crossings those events report).
    // Under Wine a thread takes in its X events only while it waits for
    // messages. Taken in late, by a busy program, they move its window back
    // above windows placed over it since (Wine matches the window order to each
    // exposure and pointer crossing) and set the pointer where they had it.
    // False when input was still queued after `ms`.
    bool Settle(DWORD ms = 5000);

private:
    std::string Ask(const char* verb, UINT_PTR handle);

    HWND target_;
    DWORD thread_ = 0;
    HMODULE library_ = nullptr;
    HHOOK hook_ = nullptr;
    HWND replyWindow_ = nullptr;
};

// The button with this hint, or nullptr.
const ToolButtonInfo* FindToolButton(const std::vector<ToolButtonInfo>& buttons, const std::string& hint);

// The command id of the menu-bar item of `w` reached by the captions, read once
// the program has brought its native menus up to date (it does so with a later
// message after its start); 0 when none showed within `ms`.
UINT WaitForMenuCommand(Probe& probe, HWND w, const std::vector<std::string>& path, DWORD ms = 10000);
// What a click on a menu item sends its window.
void ChooseMenuCommand(HWND w, UINT id);
// What a click on a tool button sends: WM_COMMAND from the bar to its parent.
void ClickToolButton(HWND bar, const ToolButtonInfo& button);
// A real click on the middle of the button (left of a drop-down's arrow); the
// pointer is parked afterwards.
void ClickToolButtonWithMouse(HWND bar, const ToolButtonInfo& button);
// A real click on the button's arrow; returns the pop-up menu window that
// opened, or 0 when none opened within `ms`. The pointer is parked once the
// menu is open, so that it never rests on the menu's items.
HWND OpenDropDown(HWND bar, const ToolButtonInfo& button, DWORD ms = 5000);
// Chooses the item reached by captions in the open pop-up menu with the
// keyboard (Down to it, Right into a submenu, Enter on the item). Throws
// std::runtime_error when a step is missing or does not respond.
void ChooseFromPopupMenu(Probe& probe, HWND popupWindow, const std::vector<std::string>& path, DWORD ms = 5000);
// The same with real clicks: each step's item is clicked where the screen shows
// it (an item with a submenu opens it), and the pointer is parked at the end.
void ClickFromPopupMenu(Probe& probe, HWND popupWindow, const std::vector<std::string>& path, DWORD ms = 5000);
// A real click on the tab, the pointer parked afterwards; true when the tab
// control shows it selected.
bool SelectTab(Probe& probe, HWND tabControl, int index, DWORD ms = 5000);

// ----------------------------------------------------------------- clipboard

// The clipboard's text as CF_TEXT, "<none>" without text, "<busy>" while
// another window holds it open; read only once the program is done with it.
std::string ClipboardText();
// Puts a text on the clipboard (waiting, bounded, until it can be opened).
bool SetClipboardText(const std::string& text);

// ------------------------------------------------------------------- notepad

// Wine's notepad, started by the test; its edit control is the editor.
class Notepad {
public:
    explicit Notepad(DWORD ms = 20000);
    // Notepad with the file open: its title names the file.
    explicit Notepad(const std::string& file, DWORD ms = 20000);
    HWND Window() const { return window_; }
    HWND Edit() const { return edit_; }
    const Process& Proc() const { return process_; }
    void Stop() { process_.Stop(); }

    std::string Text() const;
    // Start and end of the selection, in characters; equal for a bare caret.
    std::pair<int, int> Selection() const;
    void SetText(const std::string& text);
    void Select(int from, int to);
    void Activate();
    // Waits until the text and the selection are as given.
    bool WaitFor(const std::string& text, std::pair<int, int> selection, DWORD ms = 3000) const;
    // Waits until the text has not changed for `quietMs` (bounded by `ms`).
    void WaitQuiet(DWORD quietMs = 300, DWORD ms = 3000) const;
    // WaitSettledInFront for notepad with its edit control focused.
    bool WaitSettled(DWORD ms = 5000) const;

private:
    void FindWindows(DWORD ms);

    Process process_;
    HWND window_ = nullptr;
    HWND edit_ = nullptr;
};

// A top-level window of a process that the driven program started (an editor,
// a browser): the object ends that process as its user would, by closing the
// window, and by force when it does not end.
struct StartedByProgram {
    HWND window = nullptr;
    StartedByProgram() = default;
    explicit StartedByProgram(HWND w) : window(w) {}
    ~StartedByProgram();
    StartedByProgram(const StartedByProgram&) = delete;
    StartedByProgram& operator=(const StartedByProgram&) = delete;
};

// PlZorve.exe run from a copy of its files beside Wine's notepad. The copy and
// notepad exist from the start, so that settings can name the copy's folder;
// Start writes the settings, starts the program, waits until its window shows
// its first page (it has its final size then) and puts notepad below it, so
// that a click on the program never lands on notepad, and in front. The program ends first,
// so that nothing types into a closing notepad.
struct EditorSession {
    EditorSession();
    virtual ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;
    // Throws std::runtime_error when the program shows no window or no page, or
    // notepad does not come forward.
    void Start(const std::string& settings);

    std::unique_ptr<Notepad> pad;
    std::unique_ptr<ProgramCopy> copy;
    std::unique_ptr<Probe> probe;
    HWND main = nullptr;
    DWORD pid = 0;
};

// ------------------------------------------------------------------ pictures

// The header of a 32-bit DIB of width x height whose rows run from the top.
BITMAPINFO TopDownDibInfo(int width, int height);
// A bitmap's pixels, row by row from the top; empty when they cannot be read.
std::vector<COLORREF> BitmapPixels(HBITMAP bitmap, int width, int height);
// The screen inside `area` (screen coordinates), row by row from the top;
// empty when the capture failed.
std::vector<COLORREF> CaptureScreen(const RECT& area);
// `pixels` holds width * height values, row by row from the top, written as a
// 24-bit PNG file. False when the file could not be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<COLORREF>& pixels);
// The window's rectangle as the screen shows it, as a PNG file; `uniform`
// tells whether every pixel had one colour. False when the capture or the file failed.
bool SaveWindowPng(HWND window, const std::string& path, bool* uniform = nullptr);

// ----------------------------------------------------------------- templates

// The value of the key in section Html of the template file, read as the
// program reads it (the profile functions, 2048-byte buffer).
std::string ReadTemplate(const std::string& htmlDatPath, const std::string& identifier);
// A file's bytes while another process may hold it open; "" when it cannot be read.
std::string ReadSharedFile(const std::string& path);

// What a plain insertion of a template leaves in an empty editor: the text with
// every "%SELSTR%" removed, "%CR%" as CR LF and "%TAB%" as TAB, and the caret
// where the first "%SELSTR%" was (at the end without one), in characters.
struct Insertion {
    std::string text;
    int caret = 0;
};
Insertion ExpectedInsertion(const std::string& tmpl);
// The template with every "%SELSTR%" replaced by `selection` and expanded.
std::string ExpectedWrap(const std::string& tmpl, const std::string& selection);
// Characters of a Shift-JIS text (a two-byte character counts one).
int CharCount(const std::string& sjis);
std::wstring Wide(const std::string& sjis);
// The text in the code page (932, or CP_UTF8).
std::string Narrow(const std::wstring& text, UINT codePage);
// A Shift-JIS text as UTF-8 for the test's messages, line breaks and tabs shown.
std::string Shown(const std::string& sjis);

}  // namespace pzdriver
