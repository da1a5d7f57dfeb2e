#include "IniFiles.h"

#include <windows.h>

namespace {

constexpr DWORD kBufferSize = 2048;

[[noreturn]] void WriteFailed(const std::string& fileName) {
    throw EIniFileException(FormatS("%s に書き込めません", fileName));
}

// Drops a lead byte that lost its trail byte to the buffer's end.
void DropLoneLeadByte(std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        if (IsDBCSLeadByte(static_cast<BYTE>(s[i]))) {
            if (i + 1 >= s.size()) {
                s.resize(i);
                return;
            }
            i += 2;
        } else {
            ++i;
        }
    }
}

}  // namespace

std::string TIniFile::ReadString(const std::string& section, const std::string& ident, const std::string& def) const {
    char buffer[kBufferSize] = {};  // zeroed: a cut inside a two-byte character may leave a byte untouched
    GetPrivateProfileStringA(section.c_str(), ident.c_str(), def.c_str(), buffer, kBufferSize, fileName_.c_str());
    buffer[kBufferSize - 1] = '\0';
    std::string value(buffer);
    DropLoneLeadByte(value);
    return value;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& ident, int def) const {
    std::string text = ReadString(section, ident, "");
    return text.empty() ? def : StrToIntDef(text, def);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& ident, bool def) const {
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
    if (!WritePrivateProfileStringA(section.c_str(), ident.c_str(), value.c_str(), fileName_.c_str()))
        WriteFailed(fileName_);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
    WriteString(section, ident, IntToStr(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

void TIniFile::EraseSection(const std::string& section) {
    if (!WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, fileName_.c_str())) WriteFailed(fileName_);
}
