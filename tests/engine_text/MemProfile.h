// An in-memory profile with the file's rules: names without regard to case,
// sections and keys in the order first written, values cut at 2047 bytes.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "classlib/SysUtils.h"
#include "engine/SettingsFile.h"

class MemProfile : public Profile {
public:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    std::vector<Section> sections;
    mutable std::vector<std::string> reads;  // "section/key"
    std::vector<std::string> writes;         // "section/key=value"
    int failAtWrite = -1;                    // the write with this index throws

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const override {
        reads.push_back(section + "/" + key);
        if (auto v = Find(section, key)) return v->substr(0, 2047);
        return def;
    }
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override {
        if (static_cast<int>(writes.size()) == failAtWrite) throw Exception("PlZorve.INI に書き込めません");
        writes.push_back(section + "/" + key + "=" + value);
        Section* s = FindSection(section);
        if (!s) s = &sections.emplace_back(Section{section, {}});
        for (auto& kv : s->keys)
            if (Same(kv.first, key)) {
                kv.second = value;
                return;
            }
        s->keys.emplace_back(key, value);
    }
    void EraseSection(const std::string& section) override {
        std::erase_if(sections, [&](const Section& s) { return Same(s.name, section); });
    }

    void Set(const std::string& section, const std::string& key, const std::string& value) {
        const int fail = failAtWrite;
        failAtWrite = -1;
        WriteString(section, key, value);
        writes.pop_back();
        failAtWrite = fail;
    }
    std::optional<std::string> Find(const std::string& section, const std::string& key) const {
        for (const auto& s : sections)
            if (Same(s.name, section))
                for (const auto& kv : s.keys)
                    if (Same(kv.first, key)) return kv.second;
        return std::nullopt;
    }
    const Section* FindSection(const std::string& section) const {
        for (const auto& s : sections)
            if (Same(s.name, section)) return &s;
        return nullptr;
    }
    Section* FindSection(const std::string& section) {
        return const_cast<Section*>(std::as_const(*this).FindSection(section));
    }

private:
    static bool Same(const std::string& a, const std::string& b) { return AsciiLowerCase(a) == AsciiLowerCase(b); }
};
