#include "projects/ProjectNames.h"

#include "settings/Ansi.h"

#include <QList>

#include <array>
#include <cstring>

namespace vant {
namespace {

// Characters no Windows file name may hold; '/' and '\' would also change
// the path on every platform.
constexpr char kForbidden[] = "\\/:*?\"<>|";

QString ForbiddenList() {
    QString list;
    for (const char *c = kForbidden; *c; ++c) {
        if (!list.isEmpty())
            list += QLatin1Char(' ');
        list += QLatin1Char(*c);
    }
    return list;
}

// Device names Windows reserves, with or without an extension.
bool IsReservedDeviceName(const QString &name) {
    QString base = name.section(QLatin1Char('.'), 0, 0);
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    base = base.toUpper();
    static const std::array<const char *, 6> plain = {"CON", "PRN",    "AUX",
                                                      "NUL", "CONIN$", "CONOUT$"};
    for (const char *p : plain) {
        if (base == QLatin1String(p))
            return true;
    }
    if (base.size() != 4 ||
        !(base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar last = base.at(3);
    // Windows also treats the superscript digits as device numbers.
    return (last >= QLatin1Char('1') && last <= QLatin1Char('9')) || last == QChar(0x00B9) ||
           last == QChar(0x00B2) || last == QChar(0x00B3);
}

} // namespace

std::optional<QString> ProjectNameRefusal(const QString &name) {
    if (name.isEmpty() || name == QLatin1String(kProjectNamePlaceholder))
        return QStringLiteral("Not a valid project name.");

    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral(
                "A project name cannot contain control characters such as tabs or line breaks.");
    }
    for (const QChar c : name) {
        if (c.unicode() < 0x80 && std::strchr(kForbidden, c.toLatin1()) != nullptr)
            return QStringLiteral("A project name cannot contain any of these characters:") +
                   QLatin1String("\r\n\r\n") + ForbiddenList();
    }
    // Project files are Windows-1252 text: other characters would come back
    // as '?' and no longer match the folder name.
    for (const uint code : name.toUcs4()) {
        const char32_t cp = code;
        const QString c = QString::fromUcs4(&cp, 1);
        if (!IsAnsiRepresentable(c))
            return QStringLiteral("A project name can only use characters of the Western "
                                  "European (Windows-1252) character set; \"") +
                   c + QStringLiteral("\" is not one of them.");
    }
    if (name.front() == QLatin1Char(' '))
        return QStringLiteral("A project name cannot begin with a blank.");
    if (name.back() == QLatin1Char(' ') || name.back() == QLatin1Char('.'))
        return QStringLiteral("A project name cannot end with a blank or a dot.");
    // The project file would drop such a pair of apostrophes.
    if (name.size() >= 2 && name.front() == QLatin1Char('\'') && name.back() == QLatin1Char('\''))
        return QStringLiteral("A project name cannot both begin and end with an apostrophe.");
    if (IsReservedDeviceName(name))
        return QLatin1Char('"') + name +
               QStringLiteral("\" is a device name reserved by Windows and cannot be used as a "
                              "project name.");
    if (name.size() > kMaxProjectNameLength)
        return QStringLiteral("A project name can have at most %1 characters.")
            .arg(kMaxProjectNameLength);
    return std::nullopt;
}

} // namespace vant
