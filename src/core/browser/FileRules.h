#pragma once
// Which files of a project folder the file browser may touch. The class of a
// file follows from the end of its name, compared without regard to case:
// system files (the project file, settings files, the database and its lock
// file) are never renamed, mailed or deleted; the cost workbook and the notes
// file may only be opened.

#include <QString>

namespace vant {

enum class FileClass { System, OpenOnly, Ordinary };

FileClass ClassifyFile(const QString &fileName);

// A double-click opens any file except project and settings files.
bool OpensOnDoubleClick(const QString &fileName);

// Which of the five file commands (0 open, 1 rename, 2 mail, 3 reserved,
// 4 delete) a file of that class enables.
bool FileCommandEnabled(FileClass fileClass, int command);

} // namespace vant
