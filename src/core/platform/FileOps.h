#pragma once
// File operations shared across the program, with the error numbers and
// descriptions the messages show.

#include <QFileDevice>
#include <QString>

namespace vant {

class Dialogs;

struct FileError {
    int number = 0;
    QString description;
};

// The number and description a message shows for a failed file operation.
FileError DescribeFileError(QFileDevice::FileError error, const QString &detail = {});

// True when path names a normal file: folders and hidden files do not count.
bool FileExists(const QString &path);

// Copies a file, replacing an existing target; the target is written beside
// itself first and renamed into place, so it is either the old or the whole
// new file. False on any failure; never throws.
bool CopyFile(const QString &existing, const QString &target, FileError *error = nullptr);

// Deletes a file; a failure shows "DeleteFile Error: " with the number,
// description and path. True when the file is gone.
bool DeleteFile(Dialogs &dialogs, const QString &path);

} // namespace vant
