#pragma once
// Per-user store of the program's own settings (business information, data
// folder paths, desk clock), addressed like the registry under the current
// user: a key path such as "Software\Quillmark\VANT\BI" and a value name.
// Values are text or 32-bit numbers; reads never fail, they give "".

#include <QString>
#include <cstdint>
#include <variant>

namespace vant {

// A stored value: text or a 32-bit number.
using RegistryValue = std::variant<QString, std::int32_t>;

class RegistryStore {
public:
    virtual ~RegistryStore() = default;

    // The value as text (a number as its decimal text); "" for a missing key,
    // a missing value or a value of another kind.
    virtual QString QueryValue(const QString &keyPath, const QString &name) const = 0;

    // Writes text (trimmed, in the single-byte code page) or a number, creating
    // the key with every missing parent.
    virtual void SetValue(const QString &keyPath, const QString &name,
                          const RegistryValue &value) = 0;

    virtual void CreateKey(const QString &keyPath) = 0;
    virtual bool KeyExists(const QString &keyPath) const = 0;

    // Writes text as a number when it looks like one ("0", "16", "-3", "2.6")
    // and as text otherwise, as the program's plain settings are stored.
    void SetValueByLook(const QString &keyPath, const QString &name, const QString &text);
};

// Decides how SetValueByLook stores text: a number (rounded to the nearest
// whole number, 0 when outside the 32-bit range) or the text itself.
RegistryValue ValueByLook(const QString &text);

} // namespace vant
