#pragma once
// The file browser's commands on the files selected in its list: open,
// rename and delete act on exactly one file.

#include <QString>
#include <QStringList>

namespace vant {

class Desktop;
class Dialogs;

// Opens the one selected file with its application.
void OpenSelectedFile(Dialogs &dialogs, Desktop &desktop, const QString &folder,
                      const QStringList &selected);

// Asks for a new name and renames the one selected file within its folder:
// the file is copied to the new name, the copy checked, then the old file
// deleted. A name that could leave the folder is refused; replacing another
// file is asked first; a change of letter case only renames in place.
// True when the folder's files changed.
bool RenameSelectedFile(Dialogs &dialogs, const QString &folder, const QStringList &selected);

// Deletes the one selected file after asking. True when it was deleted.
bool DeleteSelectedFile(Dialogs &dialogs, const QString &folder, const QStringList &selected);

} // namespace vant
