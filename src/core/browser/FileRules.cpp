/*
 * Sorts file names into three classes by their case-insensitive trailing letters and decides from
 * the class whether a numbered file command is enabled. Command 3 is never enabled. System files
 * enable none, OpenOnly files only 0, and Ordinary files 0 to 4 except 3. Any other index is off.
 */
#include "browser/FileRules.h"

namespace vant {
namespace {

bool EndsWith(const QString &name, const char *tail) {
    return name.endsWith(QLatin1String(tail), Qt::CaseInsensitive);
}

} // namespace

FileClass ClassifyFile(const QString &fileName) {
    // Trailing letters count, not an extension after a dot: "backupprj" too.
    for (const char *tail : {"prj", "ini", "mdb", "ldb"}) {
        if (EndsWith(fileName, tail))
            return FileClass::System;
    }
    // "Q1pcws.XLSM" is OpenOnly, while "prjNotes.txt" must match the whole name.
    if (EndsWith(fileName, "pcws.xlsm") ||
        fileName.compare(QLatin1String("prjNotes.txt"), Qt::CaseInsensitive) == 0)
        return FileClass::OpenOnly;
    return FileClass::Ordinary;
}

bool OpensOnDoubleClick(const QString &fileName) {
    return !EndsWith(fileName, "prj") && !EndsWith(fileName, "ini");
}

bool FileCommandEnabled(FileClass fileClass, int command) {
    if (command == 3)
        return false;
    switch (fileClass) {
    case FileClass::System:
        return false;
    case FileClass::OpenOnly:
        return command == 0;
    case FileClass::Ordinary:
        return command >= 0 && command <= 4;
    }
    return false;
}

} // namespace vant
