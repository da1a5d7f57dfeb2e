#include "engine/Winplace.h"

#include "classlib/FileUtils.h"
#include "classlib/Registry.h"
#include "classlib/SysUtils.h"
#include "engine/OsName.h"
#include "engine/ProfileSections.h"

namespace {

// Read-only access: full access fails for users without administrator rights
// and reads the same value.
std::string ReadAppPath(const char* key) {
    std::string result;
    TRegistry reg(HKEY_LOCAL_MACHINE);
    if (reg.OpenKeyReadOnly(key)) {
        result = reg.ReadString("");  // "" also for a value that is not a string
        reg.CloseKey();
    }
    return result;
}

}  // namespace

std::string SettingsFileName() { return ChangeFileExt(ExeName(), ".INI"); }

std::string IniProfile::ReadString(const std::string& section, const std::string& key,
                                   const std::string& def) const {
    return ini_.ReadString(section, key, def);
}

void IniProfile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    ini_.WriteString(section, key, value);
}

void IniProfile::EraseSection(const std::string& section) { ini_.EraseSection(section); }

void LoadSettings(MainFormPlacement& form) {
    const SectionProfile ini;
    char windowsDir[256] = {};
    GetWindowsDirectoryA(windowsDir, sizeof windowsDir);
    const SettingsEnvironment env{windowsDir, GetOsName(), GetIExplorePath, GetNetscapePath};
    LoadSettingsSection(ini, form, env);
}

void SaveSettings(const MainFormPlacement& form) {
    SectionProfile ini;
    SaveSettingsSection(ini, form);
}

void LoadAppbarOptions() {
    const IniProfile ini;
    Appbar = ini.ReadBool("Option", "Appbar", false);
    NoMenuBar = ini.ReadBool("Option", "NoMenuBar", NoMenuBarDefault);
}

std::string GetIExplorePath() {
    return ReadAppPath("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE");
}

std::string GetNetscapePath() {
    return ReadAppPath("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Netscape.exe");
}
