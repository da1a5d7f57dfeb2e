// TIniFile: the settings-file format through the Windows profile functions.
// Each value read is at most 2047 bytes (a 2048-byte buffer) and never ends in
// half a two-byte character; section and key names match without case.
#pragma once

#include <string>

#include "classlib/SysUtils.h"

class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

class TIniFile {
public:
    explicit TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

    std::string ReadString(const std::string& section, const std::string& ident, const std::string& def) const;
    // Decimal, "$" or "0x" hexadecimal; def when missing or not a number.
    int ReadInteger(const std::string& section, const std::string& ident, int def) const;
    // True for any integer other than 0.
    bool ReadBool(const std::string& section, const std::string& ident, bool def) const;
    // A failed write raises EIniFileException "%s に書き込めません" with the file's path.
    void WriteString(const std::string& section, const std::string& ident, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& ident, int value);
    void WriteBool(const std::string& section, const std::string& ident, bool value);  // "1" / "0"
    void EraseSection(const std::string& section);
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
};
