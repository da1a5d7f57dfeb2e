// The settings file beside the executable: loading and saving the settings
// variables (engine/SettingsFile.h) and the main window's placement, and the
// default browser paths from the registry.
//
// The main window owns its placement: in FormCreate it puts its class name and
// the FormHeight computed from the system metrics into a MainFormPlacement,
// calls LoadSettings and applies Width, Top, Left, the normal state and then,
// when Maximized, the maximised state, and takes FormHeight back. Before
// SaveSettings it fills in its current Width, Top, Left, IsZoomed(Handle) as
// Maximized and AppbarActive.
#pragma once

#include <string>

#include "classlib/IniFiles.h"
#include "engine/SettingsFile.h"

// The executable's full path with the extension ".INI".
std::string SettingsFileName();

// A Profile over a fresh INI-file object; every reader makes one, uses it and
// frees it at once. Writes raise the class library's "%s に書き込めません".
class IniProfile : public Profile {
public:
    explicit IniProfile(const std::string& fileName = SettingsFileName()) : ini_(fileName) {}
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    void EraseSection(const std::string& section) override;

private:
    TIniFile ini_;
};

// The placement section named after form.ClassName, then Option, System and
// Window/FormHeight.
void LoadSettings(MainFormPlacement& form);
// The placement (not in application-bar mode; only WindowMax when maximised),
// then Option and System. A failed write raises and stops the save there.
void SaveSettings(const MainFormPlacement& form);

// Appbar and NoMenuBar alone, for the main window before its first handle,
// with the same defaults as LoadSettings.
void LoadAppbarOptions();

// Default values of the App Paths keys under HKEY_LOCAL_MACHINE, opened for
// reading only; "" when the key or a string value is missing.
std::string GetIExplorePath();
std::string GetNetscapePath();
