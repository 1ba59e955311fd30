#pragma once
// The per-user settings store on Windows: the registry under
// HKEY_CURRENT_USER.

#include "settings/RegistryStore.h"

namespace vant {

class WinRegistryStore final : public RegistryStore {
public:
    QString QueryValue(const QString &keyPath, const QString &name) const override;
    void SetValue(const QString &keyPath, const QString &name, const RegistryValue &value) override;
    void CreateKey(const QString &keyPath) override;
    bool KeyExists(const QString &keyPath) const override;
};

} // namespace vant
