/*
 * Writes a byte array to a path by one of two routes, chosen by whether the target exists. A new
 * target gets a uniquely named temporary file beside it, which is renamed into place. An existing
 * target is replaced through QSaveFile.
 */
#include "documents/AtomicFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace vant {

bool WriteFileAtomically(const QString &target, const QByteArray &bytes, QString *error) {
    if (!QFileInfo::exists(target)) {
        // The temporary name looks like "Job.xlsm.~00a3f91c": eight zero-padded hex digits from a
        // random 32-bit value.
        const QString temporary =
            target + QStringLiteral(".~%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                QLatin1Char('0'));
        QFile file(temporary);
        // NewOnly fails rather than open a file that already exists, so no other file is ever
        // overwritten here.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            *error = file.errorString();
            return false;
        }
        const bool written = file.write(bytes) == bytes.size() && file.flush();
        file.close();
        // rename() never replaces a file, so one that another workstation
        // created meanwhile is kept.
        if (written && file.error() == QFileDevice::NoError && file.rename(target))
            return true;
        *error = QFileInfo::exists(target)
                     ? QStringLiteral("another file of that name was created meanwhile")
                     : file.errorString();
        QFile::remove(temporary);
        return false;
    }
    QSaveFile file(target);
    // When QSaveFile cannot create its temporary file, this makes the write fail instead of going
    // straight into the target.
    file.setDirectWriteFallback(false);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = file.errorString();
    return false;
}

} // namespace vant
