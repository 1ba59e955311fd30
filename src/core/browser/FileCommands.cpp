/*
 * Carries out the file browser's open, rename and delete commands on a folder and the names
 * selected in it. Each command refuses with a warning unless exactly one name is selected. Rename
 * asks for the new name and vets it with FileNameRefusal. When only the letter case differs it
 * renames in place; otherwise it copies the file onto the target (spelled as any existing file of
 * that name is, through ResolveCase), compares the copy byte for byte with SameContent, and only
 * then deletes the original. Failures reach the user through ShowFileError as a numbered FileError
 * in a warning box.
 */
#include "browser/FileCommands.h"

#include "platform/CasePath.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/FileOps.h"
#include "state/ProductInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vant {
namespace {

// Shows the number, then the description: {53, "File not found"} shows "File error: 53 File not
// found".
void ShowFileError(Dialogs &dialogs, const FileError &e) {
    dialogs.Notify(QStringLiteral("File error: ") + QString::number(e.number) + QLatin1Char(' ') +
                       e.description,
                   DialogIcon::Warning);
}

// A file that cannot be opened, or a difference in size, counts as different, so the rename keeps
// its original.
bool SameContent(const QString &a, const QString &b) {
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    // Equal sizes mean both files end on the same chunk. Two empty files skip the loop and compare
    // equal.
    while (!fa.atEnd()) {
        if (fa.read(64 * 1024) != fb.read(64 * 1024))
            return false;
    }
    return true;
}

} // namespace

void OpenSelectedFile(Dialogs &dialogs, Desktop &desktop, const QString &folder,
                      const QStringList &selected) {
    if (selected.size() != 1) {
        dialogs.Notify(QStringLiteral("Cannot select multiple files to open."),
                       DialogIcon::Warning);
        return;
    }
    desktop.OpenPath(JoinPath(folder, selected.first()));
}

bool RenameSelectedFile(Dialogs &dialogs, const QString &folder, const QStringList &selected) {
    if (selected.size() != 1) {
        dialogs.Notify(QStringLiteral("Cannot select multiple files to rename."),
                       DialogIcon::Warning);
        return false;
    }
    const QString oldName = selected.first();
    // A cancelled prompt gives an empty name through value_or, and the emptiness check below then
    // ends the command without a message.
    const QString newName =
        dialogs
            .AskText(QStringLiteral("Enter NEW filename..."), QLatin1String(kMessageTitle), oldName)
            .value_or(QString());
    // The comparison is exact, so "a.txt" to "A.txt" passes on to the case-only branch.
    if (newName == oldName) {
        dialogs.Notify(QStringLiteral("No change made!"), DialogIcon::Warning);
        return false;
    }
    if (newName.isEmpty())
        return false;
    if (const auto refusal = FileNameRefusal(
            newName, {QStringLiteral("A file name"), QStringLiteral("a file name")})) {
        dialogs.Notify(*refusal, DialogIcon::Warning);
        return false;
    }

    const QString oldPath = JoinPath(folder, oldName);
    const QString newPath = JoinPath(folder, newName);
    // isFile is also false for a folder, which gets the same error.
    if (!QFileInfo(oldPath).isFile()) {
        ShowFileError(dialogs, {53, QStringLiteral("File not found")});
        return false;
    }

    // Only the letter case changes: the same file, renamed where it is.
    if (newName.compare(oldName, Qt::CaseInsensitive) == 0) {
        QFile file(oldPath);
        if (!file.rename(newPath)) {
            ShowFileError(dialogs, DescribeFileError(file.error(), file.errorString()));
            return false;
        }
        return true;
    }

    // Another file already carries the name (in any letter case).
    const QString existing = ResolveCase(newPath);
    // existing is the copy target below whether or not a file is there. Declining the replacement
    // leaves both files as they were.
    if (QFileInfo::exists(existing)) {
        if (!QFileInfo(existing).isFile()) {
            ShowFileError(dialogs, {58, QStringLiteral("File already exists")});
            return false;
        }
        if (!dialogs.AskYesNo(QStringLiteral("A file named ") + QFileInfo(existing).fileName() +
                                  QStringLiteral(" already exists in this folder.\r\n\r\n"
                                                 "Do you want to replace it?"),
                              DialogIcon::Question, false))
            return false;
    }

    // Copying first keeps the original until the copy has been verified.
    FileError error;
    if (!CopyFile(oldPath, existing, &error)) {
        ShowFileError(dialogs, error);
        return false;
    }
    // On a mismatch the copy stays at the target and the original is not deleted.
    if (!SameContent(oldPath, existing)) {
        ShowFileError(dialogs, {75, QStringLiteral("Path/File access error (the copy does not "
                                                   "match the original, which is kept)")});
        return false;
    }
    // The result stays true whatever DeleteFile reports, because the copy has already changed the
    // folder.
    DeleteFile(dialogs, oldPath);
    // A replaced file of another letter case takes the name as typed.
    if (QFileInfo(existing).fileName() != newName)
        QFile::rename(existing, newPath);
    return true;
}

bool DeleteSelectedFile(Dialogs &dialogs, const QString &folder, const QStringList &selected) {
    if (selected.size() != 1) {
        dialogs.Notify(QStringLiteral("Cannot delete multiple files."), DialogIcon::Warning);
        return false;
    }
    if (!dialogs.AskYesNo(QStringLiteral("DELETE FILE:\r\n\r\n") + selected.first(),
                          DialogIcon::Question, false))
        return false;
    // The dialogs go along with the path, and DeleteFile's result becomes the command's result.
    return DeleteFile(dialogs, JoinPath(folder, selected.first()));
}

} // namespace vant
