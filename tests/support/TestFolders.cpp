/*
 * Gives tests a throwaway folder and small file helpers. Paths come back with native separators,
 * and failures show as an empty result or false rather than as exceptions.
 */
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vant::test {

// QTemporaryDir replaces the XXXXXX with random characters and deletes the folder, with its
// contents, when the object is destroyed.
TempFolder::TempFolder() : m_dir(QDir::tempPath() + QStringLiteral("/vant-test-XXXXXX")) {}

QString TempFolder::path() const {
    return QDir::toNativeSeparators(m_dir.path() + QLatin1Char('/'));
}

QString TempFolder::file(const QString &relative) const {
    return QDir::toNativeSeparators(m_dir.path() + QLatin1Char('/') + relative);
}

QByteArray ReadBytes(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool WriteBytes(const QString &path, const QByteArray &bytes) {
    // Parent folders are made first, so one call can write a nested path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure.
    return f.write(bytes) == bytes.size();
}

bool MakeFolder(const QString &path) {
    return QDir().mkpath(path);
}

} // namespace vant::test
