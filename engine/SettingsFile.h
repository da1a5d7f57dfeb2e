// The settings file: its keys, their process-wide variables, the value
// encodings, loading and saving over any profile store, and the list sections.
// No Windows file access here; engine/Winplace binds it to the real file.
#pragma once

#ifdef _WIN32
// The key "SendMessage" names a variable (and the options dialog's control);
// the Win32 macro of that name must not rename it. Here is the one place that
// removes the macro: <windows.h> comes in first, so it cannot bring the macro
// back later in the unit. Units that include this header call SendMessageA by
// its own name.
#include <windows.h>
#undef SendMessage
#endif

#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

// ---- Section Option (61 keys, in file order) ------------------------------
extern bool WindowOnTop;
extern bool HasamiMode;
extern bool PasteHasamiOff;
extern bool InsTextLower;
extern bool UserTagNoLower;
extern bool CursorBak;
extern int SendMessage;  // 0 simulated key chords, 1 WM_CUT/WM_COPY/WM_PASTE
extern bool KeyUpPaste;
extern int SendKey_Cut;
extern int SendKey_Copy;
extern int SendKey_Paste;
extern int HasamiSelStr;  // 0 cut, 1 copy
extern int HasamiTime;    // milliseconds
extern bool AutoActive_OnTop;
extern int AutoActive_Margin;
extern bool SplashWindow;
extern bool NoSelStr_TagPaste;
extern std::string PMHotKey;
extern std::string PMHotKey_Mode;
extern std::string PMHotKey_S;
extern std::string PMHotKey_S_Mode;
extern std::string PMHotKey_Tool;
extern std::string PMHotKey_OuterTools;
extern bool TrayIcon;
extern bool StartNoForm;
extern bool EscClose;
extern bool Appbar;
extern bool NoMenuBar;
extern bool MenuImg;
extern int PMIti_S;
extern int PMIti_A;
extern int PMIti_Tool;
extern int PMIti_OuterTools;
extern bool MouseMove;
extern bool ImageSize;
extern std::string Public_Dir;
extern int KihonDirOpenStyle;
extern bool SoutaiPathIns;
extern std::string ActiveHotKey;
extern std::string ColorHotKey;
extern std::string FileHotKey;
extern std::string UrlHotKey;
extern std::string TextHotKey;
extern std::string W640HotKey;
extern std::string W800HotKey;
extern std::string W1024HotKey;
extern std::string HasamiHotKey;
extern std::string EditorNewHotKey;
extern std::string EditorOpenHotKey;
extern std::string EditorWinMaxHotKey;
extern std::string SetBaseDirHotKey;
extern std::string DelBaseDirHotKey;
extern std::string OpenBaseDirHotKey;
extern std::string OpenIEHotKey;
extern std::string OpenNNHotKey;
extern std::string EditorFile;
extern bool EditorWindowMax;
extern std::string EditorCmdLine;
extern std::string EditorWindowClass;  // read only on the NT family
extern std::string IeFile;
extern std::string NnFile;

// ---- Section System -------------------------------------------------------
extern std::string FileNameInsDir;
extern std::string UrlInsDir;
extern std::string TextInsDir;
extern std::string HtmlOpenDir;

// Default of a missing NoMenuBar for every reader (the settings load and the
// main window's early reading of Appbar/NoMenuBar): true, the value the load
// has always given, so a file saved by any run agrees with a fresh start.
inline constexpr bool NoMenuBarDefault = true;

// Default width of the main window, its minimum width too.
inline constexpr int MinFormWidth = 617;

// ---- Value encodings ------------------------------------------------------
// int: decimal with leading blanks, or "$"/"0x" hexadecimal; anything else,
// also "", gives def. bool: such an integer, any value but 0 is true.
int DecodeInt(const std::string& value, int def);
bool DecodeBool(const std::string& value, bool def);
std::string EncodeInt(int value);
std::string EncodeBool(bool value);  // "1" / "0"
// string: the profile functions drop blanks at both ends of a value and one
// pair of enclosing quotes when they read it. A value that would lose either
// is written inside a pair of double quotes, so it reads back as typed; every
// other value is written unchanged, and no reader changes. Used for the list
// sections and the strings of Option, which the options dialog takes as typed.
bool NeedsQuotes(const std::string& value);
std::string EncodeString(const std::string& value);

// ---- Profile store --------------------------------------------------------
// Key-by-key access to an INI-format file: names match without regard to case;
// a missing key reads as def, a present empty key as "". Writes may throw.
class Profile {
public:
    virtual ~Profile() = default;
    virtual std::string ReadString(const std::string& section, const std::string& key,
                                   const std::string& def) const = 0;
    virtual void WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
    virtual void EraseSection(const std::string& section) = 0;

    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
};

// ---- The key tables -------------------------------------------------------
using SettingVar = std::variant<bool*, int*, std::string*>;
enum class DefaultRule {
    Fixed,           // Default / Text of the row
    WindowsNotepad,  // the Windows folder + "\NOTEPAD.EXE"
    NtOnly,          // read (default Text) only on "WinNT", else ""
    IExplorePath,    // the registry's Internet Explorer path
    NetscapePath,    // the registry's Netscape path
};
struct SettingKey {
    const char* Key;
    SettingVar Var;
    int Default = 0;         // bool and int keys
    const char* Text = "";   // string keys
    DefaultRule Rule = DefaultRule::Fixed;
};
std::span<const SettingKey> OptionKeys();  // 61 rows, file order
std::span<const SettingKey> SystemKeys();  // 4 rows

// ---- Main-window placement ------------------------------------------------
// The main window owns these values; it hands them to LoadSettings and applies
// the result in this order: Width, Top, Left, window state normal, then
// maximised when Maximized. Before SaveSettings it fills in its current state.
struct MainFormPlacement {
    std::string ClassName = "TPlZorveMain";  // names the placement section
    int Width = MinFormWidth;
    int Top = 0;
    int Left = 0;
    bool Maximized = false;    // load: start maximised; save: the handle is zoomed
    int FormHeight = 0;        // in: the height from the system metrics; out: Window/FormHeight
    bool AppbarActive = false; // save: application-bar mode leaves the placement alone
};

// What the defaults depend on, gathered by the caller.
struct SettingsEnvironment {
    std::string WindowsDir;  // GetWindowsDirectoryA
    std::string OsName;      // GetOsName
    std::function<std::string()> IExplorePath;
    std::function<std::string()> NetscapePath;
};

void LoadSettingsSection(const Profile& ini, MainFormPlacement& form, const SettingsEnvironment& env);
void SaveSettingsSection(Profile& ini, const MainFormPlacement& form);

// ---- List sections --------------------------------------------------------
// ItemCount and, per entry n from 0, one key per field: prefix + n in decimal.
struct ListSection {
    const char* Name;
    std::vector<const char*> Fields;  // in the order written
};
extern const ListSection UserTagSection;        // Title, Tag
extern const ListSection ThroughWindowSection;  // ItemName, ClassName
extern const ListSection ToolsSection;          // Title, File, Param, TmpDir

using ListRow = std::vector<std::string>;  // one text per field
std::string ListKey(const char* prefix, int n);
// Entries a list section can hold: a hand-edited huge count would read the
// file once per index at every start and fill the menus with empty items.
constexpr int MaxListItems = 1000;
// ItemCount held to 0..MaxListItems; 0 for a missing or negative count.
int ReadListCount(const Profile& ini, const ListSection& list);
// Exactly ItemCount entries; a missing field reads as "".
std::vector<ListRow> ReadListSection(const Profile& ini, const ListSection& list);
// The options dialog's save: erase the section when the count read at load was
// above 0, then ItemCount and each row's fields in order.
void WriteListSection(Profile& ini, const ListSection& list, const std::vector<ListRow>& rows, int countAtLoad);
