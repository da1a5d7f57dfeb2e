// The settings file a section at a time, for the load and the save of the
// settings: some seventy keys, where each profile call opens the file anew.
//
// A value is taken from the section's text only where the profile functions
// would give it unchanged (one line of that name, plain ASCII, no quotes, no
// blanks at the ends, not overlong); anything else is asked of them as before.
// A write is left out only where the section already holds exactly that line
// ("Key=value", the only one of its name) and the file could be written: the
// file then stays byte for byte what the write would have left. After the
// first real write into a section, every later one there goes through.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Winplace.h"

class SectionProfile : public Profile {
public:
    explicit SectionProfile(const std::string& fileName = SettingsFileName());
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    void EraseSection(const std::string& section) override;

private:
    struct Line {
        std::string name;
        std::optional<std::string> value;  // none: a line without "="
    };
    struct Section {
        std::optional<std::vector<Line>> lines;  // none: not readable whole
        bool written = false;
    };
    Section& Load(const std::string& section) const;
    // The only line of the name (without regard to case), or nullptr.
    static const Line* Only(const std::vector<Line>& lines, const std::string& key);
    bool Writable() const;

    std::string fileName_;
    IniProfile ini_;
    mutable std::map<std::string, Section> sections_;
    mutable std::optional<bool> writable_;
};
