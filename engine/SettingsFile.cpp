#include "engine/SettingsFile.h"

#include <algorithm>

#include "classlib/SysUtils.h"

// Every variable starts as false, 0 or "" until the settings are loaded.
bool WindowOnTop;
bool HasamiMode;
bool PasteHasamiOff;
bool InsTextLower;
bool UserTagNoLower;
bool CursorBak;
int SendMessage;
bool KeyUpPaste;
int SendKey_Cut;
int SendKey_Copy;
int SendKey_Paste;
int HasamiSelStr;
int HasamiTime;
bool AutoActive_OnTop;
int AutoActive_Margin;
bool SplashWindow;
bool NoSelStr_TagPaste;
std::string PMHotKey;
std::string PMHotKey_Mode;
std::string PMHotKey_S;
std::string PMHotKey_S_Mode;
std::string PMHotKey_Tool;
std::string PMHotKey_OuterTools;
bool TrayIcon;
bool StartNoForm;
bool EscClose;
bool Appbar;
bool NoMenuBar;
bool MenuImg;
int PMIti_S;
int PMIti_A;
int PMIti_Tool;
int PMIti_OuterTools;
bool MouseMove;
bool ImageSize;
std::string Public_Dir;
int KihonDirOpenStyle;
bool SoutaiPathIns;
std::string ActiveHotKey;
std::string ColorHotKey;
std::string FileHotKey;
std::string UrlHotKey;
std::string TextHotKey;
std::string W640HotKey;
std::string W800HotKey;
std::string W1024HotKey;
std::string HasamiHotKey;
std::string EditorNewHotKey;
std::string EditorOpenHotKey;
std::string EditorWinMaxHotKey;
std::string SetBaseDirHotKey;
std::string DelBaseDirHotKey;
std::string OpenBaseDirHotKey;
std::string OpenIEHotKey;
std::string OpenNNHotKey;
std::string EditorFile;
bool EditorWindowMax;
std::string EditorCmdLine;
std::string EditorWindowClass;
std::string IeFile;
std::string NnFile;

std::string FileNameInsDir;
std::string UrlInsDir;
std::string TextInsDir;
std::string HtmlOpenDir;

namespace {

using enum DefaultRule;

const SettingKey kOptionKeys[] = {
    {"WindowOnTop", &WindowOnTop, false},
    {"HasamiMode", &HasamiMode, false},
    {"PasteHasamiOff", &PasteHasamiOff, true},
    {"InsTextLower", &InsTextLower, false},
    {"UserTagNoLower", &UserTagNoLower, false},
    {"CursorBak", &CursorBak, true},
    {"SendMessage", &SendMessage, 0},
    {"KeyUpPaste", &KeyUpPaste, true},
    {"SendKey_Cut", &SendKey_Cut, 0},
    {"SendKey_Copy", &SendKey_Copy, 0},
    {"SendKey_Paste", &SendKey_Paste, 0},
    {"HasamiSelStr", &HasamiSelStr, 0},
    {"HasamiTime", &HasamiTime, 100},
    {"AutoActive_OnTop", &AutoActive_OnTop, false},
    {"AutoActive_Margin", &AutoActive_Margin, 100},
    {"SplashWindow", &SplashWindow, true},
    {"NoSelStr_TagPaste", &NoSelStr_TagPaste, false},
    {"PMHotKey", &PMHotKey},
    {"PMHotKey_Mode", &PMHotKey_Mode},
    {"PMHotKey_S", &PMHotKey_S},
    {"PMHotKey_S_Mode", &PMHotKey_S_Mode},
    {"PMHotKey_Tool", &PMHotKey_Tool},
    {"PMHotKey_OuterTools", &PMHotKey_OuterTools},
    {"TrayIcon", &TrayIcon, false},
    {"StartNoForm", &StartNoForm, false},
    {"EscClose", &EscClose, false},
    {"Appbar", &Appbar, false},
    {"NoMenuBar", &NoMenuBar, NoMenuBarDefault},
    {"MenuImg", &MenuImg, true},
    {"PMIti_S", &PMIti_S, 0},
    {"PMIti_A", &PMIti_A, 1},
    {"PMIti_Tool", &PMIti_Tool, 0},
    {"PMIti_OuterTools", &PMIti_OuterTools, 2},
    {"MouseMove", &MouseMove, false},
    {"ImageSize", &ImageSize, false},
    {"Public_Dir", &Public_Dir},
    {"KihonDirOpenStyle", &KihonDirOpenStyle, 0},
    {"SoutaiPathIns", &SoutaiPathIns, true},
    {"ActiveHotKey", &ActiveHotKey},
    {"ColorHotKey", &ColorHotKey},
    {"FileHotKey", &FileHotKey},
    {"UrlHotKey", &UrlHotKey},
    {"TextHotKey", &TextHotKey},
    {"W640HotKey", &W640HotKey},
    {"W800HotKey", &W800HotKey},
    {"W1024HotKey", &W1024HotKey},
    {"HasamiHotKey", &HasamiHotKey},
    {"EditorNewHotKey", &EditorNewHotKey},
    {"EditorOpenHotKey", &EditorOpenHotKey},
    {"EditorWinMaxHotKey", &EditorWinMaxHotKey},
    {"SetBaseDirHotKey", &SetBaseDirHotKey},
    {"DelBaseDirHotKey", &DelBaseDirHotKey},
    {"OpenBaseDirHotKey", &OpenBaseDirHotKey},
    {"OpenIEHotKey", &OpenIEHotKey},
    {"OpenNNHotKey", &OpenNNHotKey},
    {"EditorFile", &EditorFile, 0, "", WindowsNotepad},
    {"EditorWindowMax", &EditorWindowMax, true},
    {"EditorCmdLine", &EditorCmdLine},
    {"EditorWindowClass", &EditorWindowClass, 0, "Notepad", NtOnly},
    {"IeFile", &IeFile, 0, "", IExplorePath},
    {"NnFile", &NnFile, 0, "", NetscapePath},
};
static_assert(std::size(kOptionKeys) == 61);

const SettingKey kSystemKeys[] = {
    {"FileNameInsDir", &FileNameInsDir},
    {"UrlInsDir", &UrlInsDir},
    {"TextInsDir", &TextInsDir},
    {"HtmlOpenDir", &HtmlOpenDir},
};

const char* const kOption = "Option";
const char* const kSystem = "System";

// The default text of a string key; the look-ups run at every load.
std::string TextDefault(const SettingKey& k, const SettingsEnvironment& env) {
    switch (k.Rule) {
        case WindowsNotepad: return env.WindowsDir + "\\NOTEPAD.EXE";
        case IExplorePath: return env.IExplorePath ? env.IExplorePath() : std::string();
        case NetscapePath: return env.NetscapePath ? env.NetscapePath() : std::string();
        default: return k.Text;
    }
}

void LoadKeys(const Profile& ini, const char* section, std::span<const SettingKey> keys,
              const SettingsEnvironment& env) {
    for (const SettingKey& k : keys) {
        if (k.Rule == NtOnly && env.OsName != "WinNT") {
            *std::get<std::string*>(k.Var) = "";
            continue;
        }
        std::visit(
            [&](auto* var) {
                using T = std::remove_pointer_t<decltype(var)>;
                if constexpr (std::is_same_v<T, bool>)
                    *var = ini.ReadBool(section, k.Key, k.Default != 0);
                else if constexpr (std::is_same_v<T, int>)
                    *var = ini.ReadInteger(section, k.Key, k.Default);
                else
                    *var = ini.ReadString(section, k.Key, TextDefault(k, env));
            },
            k.Var);
    }
}

// With quoted, a string that a read would change is written in quotes (EncodeString).
void SaveKeys(Profile& ini, const char* section, std::span<const SettingKey> keys, bool quoted) {
    for (const SettingKey& k : keys) {
        std::visit(
            [&](auto* var) {
                using T = std::remove_pointer_t<decltype(var)>;
                if constexpr (std::is_same_v<T, bool>)
                    ini.WriteBool(section, k.Key, *var);
                else if constexpr (std::is_same_v<T, int>)
                    ini.WriteInteger(section, k.Key, *var);
                else
                    ini.WriteString(section, k.Key, quoted ? EncodeString(*var) : *var);
            },
            k.Var);
    }
}

}  // namespace

int DecodeInt(const std::string& value, int def) { return StrToIntDef(value, def); }
bool DecodeBool(const std::string& value, bool def) { return DecodeInt(value, def ? 1 : 0) != 0; }
std::string EncodeInt(int value) { return IntToStr(value); }
std::string EncodeBool(bool value) { return value ? "1" : "0"; }

namespace {

// Blanks the profile functions trim from both ends of a value. None of them
// is a trail byte of a two-byte character, so the end byte alone tells.
bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

}  // namespace

bool NeedsQuotes(const std::string& value) {
    if (value.empty()) return false;
    if (IsBlankByte(value.front()) || IsBlankByte(value.back())) return true;
    const char q = value.front();
    return value.size() >= 2 && (q == '"' || q == '\'') && value.back() == q;
}

std::string EncodeString(const std::string& value) { return NeedsQuotes(value) ? "\"" + value + "\"" : value; }

int Profile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    return DecodeInt(ReadString(section, key, ""), def);
}
bool Profile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    return DecodeBool(ReadString(section, key, ""), def);
}
void Profile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, EncodeInt(value));
}
void Profile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, EncodeBool(value));
}

std::span<const SettingKey> OptionKeys() { return kOptionKeys; }
std::span<const SettingKey> SystemKeys() { return kSystemKeys; }

void LoadSettingsSection(const Profile& ini, MainFormPlacement& form, const SettingsEnvironment& env) {
    const std::string& place = form.ClassName;
    form.Width = ini.ReadInteger(place, "WindowWidth", MinFormWidth);
    form.Top = ini.ReadInteger(place, "WindowTop", 0);
    form.Left = ini.ReadInteger(place, "WindowLeft", 0);
    form.Maximized = ini.ReadBool(place, "WindowMax", true);
    LoadKeys(ini, kOption, kOptionKeys, env);
    LoadKeys(ini, kSystem, kSystemKeys, env);
    form.FormHeight = ini.ReadInteger("Window", "FormHeight", form.FormHeight);
}

void SaveSettingsSection(Profile& ini, const MainFormPlacement& form) {
    const std::string& place = form.ClassName;
    if (!form.AppbarActive) {
        if (form.Maximized) {
            // The normal-state width and position of the last save stay in the file.
            ini.WriteBool(place, "WindowMax", true);
        } else {
            ini.WriteInteger(place, "WindowWidth", form.Width);
            ini.WriteInteger(place, "WindowTop", form.Top);
            ini.WriteInteger(place, "WindowLeft", form.Left);
            ini.WriteBool(place, "WindowMax", false);
        }
    }
    // What the options dialog takes as typed reads back as typed.
    SaveKeys(ini, kOption, kOptionKeys, true);
    SaveKeys(ini, kSystem, kSystemKeys, false);
}

const ListSection UserTagSection{"UserTag", {"Title", "Tag"}};
const ListSection ThroughWindowSection{"ThroughWindow", {"ItemName", "ClassName"}};
const ListSection ToolsSection{"Tools", {"Title", "File", "Param", "TmpDir"}};

std::string ListKey(const char* prefix, int n) { return prefix + IntToStr(n); }

int ReadListCount(const Profile& ini, const ListSection& list) {
    return std::clamp(ini.ReadInteger(list.Name, "ItemCount", 0), 0, MaxListItems);
}

std::vector<ListRow> ReadListSection(const Profile& ini, const ListSection& list) {
    std::vector<ListRow> rows;
    const int count = ReadListCount(ini, list);
    for (int n = 0; n < count; ++n) {
        ListRow& row = rows.emplace_back();
        for (const char* field : list.Fields) row.push_back(ini.ReadString(list.Name, ListKey(field, n), ""));
    }
    return rows;
}

void WriteListSection(Profile& ini, const ListSection& list, const std::vector<ListRow>& rows, int countAtLoad) {
    if (countAtLoad > 0) ini.EraseSection(list.Name);
    ini.WriteInteger(list.Name, "ItemCount", static_cast<int>(rows.size()));
    for (int n = 0; n < static_cast<int>(rows.size()); ++n)
        for (std::size_t f = 0; f < list.Fields.size(); ++f)
            ini.WriteString(list.Name, ListKey(list.Fields[f], n), f < rows[n].size() ? rows[n][f] : std::string());
}
