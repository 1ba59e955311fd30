#include "projects/ProjectNames.h"

#include "platform/FileNames.h"
#include "settings/Ansi.h"

#include <QList>

namespace vant {

std::optional<QString> ProjectNameRefusal(const QString &name) {
    if (name.isEmpty() || name == QLatin1String(kProjectNamePlaceholder))
        return QStringLiteral("Not a valid project name.");
    // What any file name must respect: no separators, no reserved characters,
    // no device names, no trailing blank or dot.
    if (auto refusal = FileNameRefusal(
            name, {QStringLiteral("A project name"), QStringLiteral("a project name")}))
        return refusal;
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
    // The project file would drop such a pair of apostrophes.
    if (name.size() >= 2 && name.front() == QLatin1Char('\'') && name.back() == QLatin1Char('\''))
        return QStringLiteral("A project name cannot both begin and end with an apostrophe.");
    if (name.size() > kMaxProjectNameLength)
        return QStringLiteral("A project name can have at most %1 characters.")
            .arg(kMaxProjectNameLength);
    return std::nullopt;
}

} // namespace vant
