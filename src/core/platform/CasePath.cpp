/*
 * Maps a path to the letter case found on disk and joins folder paths with one separator.
 * ResolveCase walks the path one component at a time and asks FindEntry for a match that ignores
 * case in each folder. JoinPath and WithTrailingSeparator work with '/' internally and return
 * native separators.
 */
#include "platform/CasePath.h"

#include <QDir>
#include <QFileInfo>

namespace vant {
namespace {

// Returns the first entry, in name order, whose name matches ignoring case, with hidden and system
// entries included; returns empty when nothing matches. An empty dir means the root, because the
// part before the first '/' of "/x" is empty.
QString FindEntry(const QString &dir, const QString &name) {
    const QDir d(dir.isEmpty() ? QStringLiteral("/") : dir);
    const QStringList entries = d.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString ResolveCase(const QString &path) {
#ifdef Q_OS_WIN
    // The file system already ignores case.
    return path;
#else
    // A path that already exists is returned unchanged, without scanning any folder.
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;

    const QString clean = QDir::fromNativeSeparators(path);
    const bool trailing = clean.endsWith(QLatin1Char('/'));
    const QStringList parts = clean.split(QLatin1Char('/'));

    // The first part is the root: empty for "/x", "C:" or a relative name.
    QString current = parts.first();
    // Once a component cannot be found in any case, the remaining components are appended as
    // given, because there is no folder left to search.
    bool resolving = true;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part.isEmpty())
            continue;
        // Example: for "/home/u/Data/projects" when disk holds "/home/u/data/PROJECTS", the lookup
        // of "Data" in "/home/u" finds "data", and the lookup of "projects" then finds "PROJECTS".
        const QString candidate = current + QLatin1Char('/') + part;
        // "." and ".." are kept exactly as written.
        if (resolving && !QFileInfo::exists(candidate) && part != QLatin1String(".") &&
            part != QLatin1String("..")) {
            const QString found = FindEntry(current, part);
            if (!found.isEmpty()) {
                current += QLatin1Char('/') + found;
                continue;
            }
            resolving = false;
        }
        current = candidate;
    }
    // Restores the trailing '/' that split turned into an empty last part, which the loop skipped.
    if (trailing && !current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    return QDir::toNativeSeparators(current);
#endif
}

QString JoinPath(const QString &folder, const QString &relative) {
    QString rel = QDir::fromNativeSeparators(relative);
    // Leading separators are removed so the part is joined as relative: "/40 - Documentation" is
    // appended after "folder/".
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    if (folder.isEmpty())
        return QDir::toNativeSeparators(rel);
    return QDir::toNativeSeparators(WithTrailingSeparator(folder) + rel);
}

QString WithTrailingSeparator(const QString &folder) {
    // An empty folder stays empty instead of becoming "/".
    if (folder.isEmpty())
        return folder;
    QString f = QDir::fromNativeSeparators(folder);
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return QDir::toNativeSeparators(f);
}

} // namespace vant
