#include "engine/ProfileSections.h"

#include <windows.h>

#include <cstring>

namespace {

// The profile functions give at most 2047 bytes of a value.
constexpr std::size_t kLongestPlain = 2000;
constexpr DWORD kSectionBuffer = 65536;

bool Plain(const std::string& value) {
    if (value.size() > kLongestPlain) return false;
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) return false;
    if (!value.empty() && (static_cast<unsigned char>(value.front()) <= ' ' ||
                           static_cast<unsigned char>(value.back()) <= ' '))
        return false;
    for (unsigned char c : value)
        if (c >= 0x80 || c < ' ') return false;
    return true;
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x -= 'a' - 'A';
        if (y >= 'a' && y <= 'z') y -= 'a' - 'A';
        if (x != y) return false;
    }
    return true;
}

}  // namespace

SectionProfile::SectionProfile(const std::string& fileName) : fileName_(fileName), ini_(fileName) {}

SectionProfile::Section& SectionProfile::Load(const std::string& section) const {
    auto [it, added] = sections_.try_emplace(section);
    if (!added) return it->second;
    std::vector<char> buffer(kSectionBuffer);
    const DWORD n = GetPrivateProfileSectionA(section.c_str(), buffer.data(), kSectionBuffer, fileName_.c_str());
    if (n >= kSectionBuffer - 2) return it->second;  // cut: ask key by key
    std::vector<Line> lines;
    for (const char* p = buffer.data(); p < buffer.data() + n && *p; p += std::strlen(p) + 1) {
        const std::string entry(p);
        const std::size_t eq = entry.find('=');
        if (eq == std::string::npos)
            lines.push_back({entry, std::nullopt});
        else
            lines.push_back({entry.substr(0, eq), entry.substr(eq + 1)});
    }
    it->second.lines = std::move(lines);
    return it->second;
}

const SectionProfile::Line* SectionProfile::Only(const std::vector<Line>& lines, const std::string& key) {
    const Line* found = nullptr;
    for (const Line& l : lines) {
        if (!SameName(l.name, key)) continue;
        if (found) return nullptr;
        found = &l;
    }
    return found;
}

// As the profile functions open the file for a write: a file that cannot be
// written raises at every save, changed or not.
bool SectionProfile::Writable() const {
    if (!writable_) {
        HANDLE h = CreateFileA(fileName_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        writable_ = h != INVALID_HANDLE_VALUE;
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    return *writable_;
}

std::string SectionProfile::ReadString(const std::string& section, const std::string& key,
                                       const std::string& def) const {
    const Section& s = Load(section);
    if (s.lines && !s.written) {
        const Line* l = Only(*s.lines, key);
        if (l && l->value && Plain(*l->value)) return *l->value;
    }
    return ini_.ReadString(section, key, def);
}

void SectionProfile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    Section& s = Load(section);
    if (s.lines && !s.written && Plain(value)) {
        const Line* l = Only(*s.lines, key);
        if (l && l->name == key && l->value == value && Writable()) return;
    }
    s.written = true;
    ini_.WriteString(section, key, value);
}

void SectionProfile::EraseSection(const std::string& section) {
    Load(section).written = true;
    ini_.EraseSection(section);
}
