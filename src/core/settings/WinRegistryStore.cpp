/*
 * Maps the store onto the Windows registry under HKEY_CURRENT_USER. Each call opens or creates its
 * key, does one query or set, and closes the handle before it returns, so no handle outlives a
 * call. Failures are not reported: reads give "" and writes do nothing.
 */
#include "settings/WinRegistryStore.h"

#include "settings/Ansi.h"

#include <windows.h>

#include <vector>

namespace vant {
namespace {

std::wstring Wide(const QString &s) {
    return s.toStdWString();
}

} // namespace

QString WinRegistryStore::QueryValue(const QString &keyPath, const QString &name) const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(keyPath).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    QString result;
    DWORD type = 0;
    DWORD size = 0;
    const std::wstring valueName = Wide(name);
    // The first query passes no buffer, to learn the type and byte size; only REG_SZ and REG_DWORD
    // are read, and any other type gives "".
    if (RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        if (type == REG_SZ) {
            // One extra zero character ends the text even when the stored string has no terminator
            // of its own.
            std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
            if (RegQueryValueExW(key, valueName.c_str(), nullptr, nullptr,
                                 reinterpret_cast<BYTE *>(buffer.data()), &size) == ERROR_SUCCESS)
                result = QString::fromWCharArray(buffer.data()); // up to the first zero
        } else if (type == REG_DWORD) {
            DWORD number = 0;
            DWORD len = sizeof(number);
            if (RegQueryValueExW(key, valueName.c_str(), nullptr, nullptr,
                                 reinterpret_cast<BYTE *>(&number), &len) == ERROR_SUCCESS)
                result = QString::number(static_cast<std::int32_t>(number));
        }
    }
    RegCloseKey(key);
    return result;
}

void WinRegistryStore::SetValue(const QString &keyPath, const QString &name,
                                const RegistryValue &value) {
    HKEY key = nullptr;
    // RegCreateKeyExW opens the key or creates it with any missing parents; if that fails, the
    // value is dropped.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, Wide(keyPath).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return;
    const std::wstring valueName = Wide(name);
    if (const auto *n = std::get_if<std::int32_t>(&value)) {
        // A negative number is stored as its two's-complement DWORD, so -1 is stored as 0xFFFFFFFF
        // and reads back as "-1".
        const DWORD number = static_cast<DWORD>(*n);
        RegSetValueExW(key, valueName.c_str(), 0, REG_DWORD,
                       reinterpret_cast<const BYTE *>(&number), sizeof(number));
    } else {
        // The trip through ToAnsi and FromAnsi limits the text to what the single-byte code page
        // can hold, after trimming.
        const std::wstring text = Wide(FromAnsi(ToAnsi(std::get<QString>(value).trimmed())));
        // The byte size includes the terminating zero.
        RegSetValueExW(key, valueName.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE *>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(key);
}

void WinRegistryStore::CreateKey(const QString &keyPath) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, Wide(keyPath).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) == ERROR_SUCCESS)
        RegCloseKey(key);
}

bool WinRegistryStore::KeyExists(const QString &keyPath) const {
    HKEY key = nullptr;
    // A key counts as existing when it can be opened for reading.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(keyPath).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

} // namespace vant
