#pragma once
// Start-up: from the check against a second running copy to the splash
// window, then the main window.

#include <QString>

namespace vant {

// The program folder is where the program file lies. When that folder cannot
// be written (installed for all users), the files the program writes there
// (vant.ini, SAMPLEDATA) live in the user's data folder instead, seeded from
// the installed copy.
struct ProgramFolders {
    QString program; // writable: vant.ini, SAMPLEDATA
    QString install; // where the program file and setupfiles/ lie
};
ProgramFolders FindProgramFolders(const QString &executableFolder, const QString &userDataFolder);

int RunApplication(int argc, char **argv);

} // namespace vant
