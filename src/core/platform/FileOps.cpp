/*
 * File helpers that resolve each path's letter case before using it and describe failures as a
 * FileError number and text. CopyFile streams the data through a QSaveFile, so the target is
 * replaced only on commit. DeleteFile reports its own failure through Dialogs, while CopyFile
 * leaves the reporting to the caller through its optional error output.
 */
#include "platform/FileOps.h"

#include "platform/CasePath.h"
#include "platform/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vant {

// Maps Qt's error kinds to the numbers and texts that messages show, with several kinds sharing
// one number. NoError gives number 0 and empty text. A detail is appended in parentheses, as in
// "Disk full (detail)".
FileError DescribeFileError(QFileDevice::FileError error, const QString &detail) {
    FileError e;
    switch (error) {
    case QFileDevice::NoError:
        return e;
    case QFileDevice::PermissionsError:
    case QFileDevice::OpenError:
        e = {70, QStringLiteral("Permission denied")};
        break;
    case QFileDevice::ResourceError:
        e = {61, QStringLiteral("Disk full")};
        break;
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
        e = {57, QStringLiteral("Device I/O error")};
        break;
    default:
        e = {75, QStringLiteral("Path/File access error")};
        break;
    }
    if (!detail.isEmpty())
        e.description += QStringLiteral(" (") + detail + QLatin1Char(')');
    return e;
}

bool FileExists(const QString &path) {
    const QFileInfo info(ResolveCase(path));
    // Hidden files count as missing, so on Linux a name that starts with a dot is never reported
    // as existing.
    return info.exists() && info.isFile() && !info.isHidden();
}

bool CopyFile(const QString &existing, const QString &target, FileError *error) {
    auto fail = [&](const FileError &e) {
        if (error)
            *error = e;
        return false;
    };
    QFile source(ResolveCase(existing));
    // This is checked before opening so that a missing source gets number 53 instead of the
    // open-error mapping.
    if (!source.exists())
        return fail({53, QStringLiteral("File not found")});
    if (!source.open(QIODevice::ReadOnly))
        return fail(DescribeFileError(source.error(), source.errorString()));

    QSaveFile out(ResolveCase(target));
    // With the fallback off, a target whose folder cannot hold a temporary file beside it fails to
    // open instead of being written in place.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return fail(DescribeFileError(out.error(), out.errorString()));
    // The copy uses a 64 KiB buffer on the stack.
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0) {
            // cancelWriting discards the temporary file, so the old target stays as it was.
            out.cancelWriting();
            return fail(DescribeFileError(source.error(), source.errorString()));
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            // The error is read before cancelWriting so that the message describes the failed
            // write.
            const FileError e = DescribeFileError(out.error(), out.errorString());
            out.cancelWriting();
            return fail(e);
        }
    }
    if (!out.commit())
        return fail(DescribeFileError(out.error(), out.errorString()));
    // Copies the source's permission bits onto the committed target. The result is not checked, so
    // a failure here still returns true.
    QFile::setPermissions(ResolveCase(target), source.permissions());
    return true;
}

bool DeleteFile(Dialogs &dialogs, const QString &path) {
    QFile file(ResolveCase(path));
    if (file.remove())
        return true;
    // If remove failed and the file is no longer there, the message says 53 "File not found";
    // otherwise it uses Qt's error for the remove.
    const FileError e = file.exists() ? DescribeFileError(file.error(), file.errorString())
                                      : FileError{53, QStringLiteral("File not found")};
    // Example message: "DeleteFile Error: 70 - Permission denied (detail)", then a blank line and
    // " - " with the path as passed, not the resolved one.
    dialogs.Notify(QStringLiteral("DeleteFile Error: ") + QString::number(e.number) +
                       QStringLiteral(" - ") + e.description + QStringLiteral("\r\n\r\n - ") + path,
                   DialogIcon::Warning);
    return false;
}

} // namespace vant
