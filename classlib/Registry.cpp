#include "Registry.h"

#include <vector>

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
    CloseKey();
    std::string path = key;
    while (!path.empty() && path.front() == '\\') path.erase(0, 1);  // relative to the root either way
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root_, path.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    key_ = opened;
    return true;
}

std::string TRegistry::ReadString(const std::string& name) {
    if (!key_) return std::string();
    const char* valueName = name.empty() ? nullptr : name.c_str();
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(key_, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::string();
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || size == 0) return std::string();
    std::vector<char> data(size + 1, '\0');
    if (RegQueryValueExA(key_, valueName, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
        return std::string();
    return std::string(data.data());  // up to the first NUL
}

void TRegistry::CloseKey() {
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
}
