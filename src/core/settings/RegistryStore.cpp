/*
 * Sorts text into a number or text and routes SetValueByLook through the virtual SetValue, so each
 * store only ever receives typed values.
 */
#include "settings/RegistryStore.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace vant {

// Only plain decimals match: "007", "1e3" and ".5" stay text, "2.6" gives 3 and "-2.5" gives -3 by
// rounding away from zero.
RegistryValue ValueByLook(const QString &text) {
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(0|[1-9][0-9]*)(\\.[0-9]+)?\\s*$"));
    if (!number.match(text).hasMatch())
        return text;
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    const double r = std::round(d);
    if (!ok || r < std::numeric_limits<std::int32_t>::min() ||
        r > std::numeric_limits<std::int32_t>::max())
        return std::int32_t{0};
    return static_cast<std::int32_t>(r);
}

void RegistryStore::SetValueByLook(const QString &keyPath, const QString &name,
                                   const QString &text) {
    SetValue(keyPath, name, ValueByLook(text));
}

} // namespace vant
