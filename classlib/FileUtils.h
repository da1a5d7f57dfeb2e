// Files and the program's own path (Win32, ANSI paths).
#pragma once

#include <cstdint>
#include <string>

#include "classlib/SysUtils.h"

// "ファイル %s は開けません"
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// Full path of the running executable.
std::string ExeName();
// The command line's parameters: 0 is the program, then 1..ParamCount();
// blanks separate them, double quotes group, "" for an index out of range.
int ParamCount();
std::string ParamStr(int index);

// An existing file (not a folder).
bool FileExists(const std::string& path);
// An existing folder (not a file).
bool DirectoryExists(const std::string& path);
// Size from the directory entry, without opening the file; -1 when missing.
int64_t FileSizeOf(const std::string& path);
// The file byte for byte, its first maxBytes bytes at most. Raises
// EFOpenError when it cannot be opened and EReadError when reading fails.
std::string ReadFileBytes(const std::string& path, std::size_t maxBytes = std::string::npos);
