/*
 * Turns the icon table text into entries plus error messages. Parse checks the text line by line.
 * Read loads the file and puts its path in front of each message. Each message carries its line
 * number, and bad lines are skipped or partly kept so that one pass reports every problem.
 */
#include "IconManifest.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// Large enough for any window icon; anything bigger is a typing error.
constexpr int kMaxSide = 2048;

bool IsValidName(const QString &name) {
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
    return pattern.match(name).hasMatch();
}

} // namespace

std::optional<QSize> ParseIconSize(const QString &token) {
    // One to four digits each: "99999" fails the pattern, "2049" passes it but fails the kMaxSide
    // check, and "0" fails the lower bound.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,4})(?:x([0-9]{1,4}))?$"));
    const auto match = pattern.match(token);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int width = match.captured(1).toInt();
    // A single number means a square, so "32" gives 32x32.
    const int height = match.captured(2).isEmpty() ? width : match.captured(2).toInt();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return std::nullopt;
    }
    return QSize(width, height);
}

QString RenderedFileName(const QString &name, QSize size) {
    // A square gives one number, so tool-mail at 32x32 becomes tool-mail-32.png; otherwise both
    // sides are written, as in -480x270.png.
    const QString suffix = size.width() == size.height() ? QString::number(size.width())
                                                         : QString::number(size.width()) + u'x' +
                                                               QString::number(size.height());
    return name + u'-' + suffix + QStringLiteral(".png");
}

IconManifest IconManifest::Read(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        IconManifest manifest;
        manifest.errors << QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return manifest;
    }
    IconManifest manifest = Parse(QString::fromUtf8(file.readAll()));
    for (QString &error : manifest.errors) {
        // Parse's "3: message" becomes "path:3: message".
        error = path + QStringLiteral(":") + error;
    }
    return manifest;
}

IconManifest IconManifest::Parse(const QString &text) {
    IconManifest manifest;
    QSet<QString> names;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        QString line = lines[i];
        // Everything from the first '#' is dropped, so a line holding only a comment or spaces
        // yields no fields and is skipped.
        const auto hash = line.indexOf(u'#');
        if (hash >= 0) {
            line.truncate(hash);
        }
        const QStringList fields = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (fields.isEmpty()) {
            continue;
        }
        const auto fail = [&](const QString &message) {
            manifest.errors << QStringLiteral("%1: %2").arg(lineNumber).arg(message);
        };
        IconEntry entry;
        entry.name = fields[0];
        entry.line = lineNumber;
        if (!IsValidName(entry.name)) {
            fail(QStringLiteral("'%1' is not an icon name (lower-case words joined by '-')")
                     .arg(entry.name));
            continue;
        }
        // A repeated name is refused before its sizes are read; the first occurrence stays in
        // entries.
        if (names.contains(entry.name)) {
            fail(QStringLiteral("'%1' is listed twice").arg(entry.name));
            continue;
        }
        // The name is recorded even if it then has no sizes, so a later repeat still counts as a
        // duplicate.
        names.insert(entry.name);
        if (fields.size() == 1) {
            fail(QStringLiteral("'%1' has no sizes").arg(entry.name));
            continue;
        }
        for (qsizetype f = 1; f < fields.size(); ++f) {
            const auto size = ParseIconSize(fields[f]);
            if (!size) {
                fail(QStringLiteral("'%1' is not a size (32 or 480x270)").arg(fields[f]));
            } else if (entry.sizes.contains(*size)) {
                fail(QStringLiteral("size %1 of '%2' is listed twice").arg(fields[f], entry.name));
            } else {
                entry.sizes << *size;
            }
        }
        // The entry keeps whichever sizes parsed, even when some tokens failed; it can end up with
        // no sizes at all, next to its errors.
        manifest.entries << entry;
    }
    // Only a table with no icons and no other complaint gets this message, for example a file
    // holding only comments.
    if (manifest.entries.isEmpty() && manifest.errors.isEmpty()) {
        manifest.errors << QStringLiteral("no icons listed");
    }
    return manifest;
}
