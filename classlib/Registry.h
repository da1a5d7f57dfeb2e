// TRegistry: read-only access to one key at a time; the key is closed again
// by CloseKey, by the next open or by the destructor.
#pragma once

#include <windows.h>

#include <string>

class TRegistry {
public:
    explicit TRegistry(HKEY root = HKEY_LOCAL_MACHINE) : root_(root) {}
    ~TRegistry() { CloseKey(); }
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // Opens an existing key for reading (never creates it); a leading "\" is
    // allowed. False when the key is missing or cannot be read.
    bool OpenKeyReadOnly(const std::string& key);
    // The text of a string value (REG_SZ, REG_EXPAND_SZ, not expanded) up to
    // its first NUL; "" for the default value when name is "", and "" when the
    // value is missing, empty or not a string.
    std::string ReadString(const std::string& name);
    void CloseKey();
    bool KeyOpen() const { return key_ != nullptr; }

private:
    HKEY root_;
    HKEY key_ = nullptr;
};
