/*
 * Opens documents, folders and web pages through QDesktopServices, and starts everyday programs by
 * searching the executable path for known program names. Candidates lists the commands to try for
 * each kind of program, FindProgram picks the first one installed, and StartDetached runs it with
 * any extra arguments added after its own.
 */
#include "platform/QtDesktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vant {
namespace {

// Each entry is a program name followed by its leading arguments, tried in list order; an unlisted
// value gives an empty list.
QList<QStringList> Candidates(DesktopApplication app) {
    using L = QStringList;
    switch (app) {
    case DesktopApplication::Mail:
        return {L{QStringLiteral("thunderbird")}, L{QStringLiteral("evolution")},
                L{QStringLiteral("kmail")}, L{QStringLiteral("geary")},
                L{QStringLiteral("claws-mail")}};
    case DesktopApplication::Scheduler:
        return {L{QStringLiteral("projectlibre")}, L{QStringLiteral("planner")},
                L{QStringLiteral("gnome-calendar")}, L{QStringLiteral("korganizer")}};
    case DesktopApplication::Spreadsheet:
        // LibreOffice is started with --calc so the spreadsheet component opens.
        return {L{QStringLiteral("libreoffice"), QStringLiteral("--calc")},
                L{QStringLiteral("localc")}, L{QStringLiteral("gnumeric")},
                L{QStringLiteral("onlyoffice-desktopeditors")}};
    case DesktopApplication::WordProcessor:
        return {L{QStringLiteral("libreoffice"), QStringLiteral("--writer")},
                L{QStringLiteral("lowriter")}, L{QStringLiteral("abiword")},
                L{QStringLiteral("onlyoffice-desktopeditors")}};
    case DesktopApplication::Calculator:
        return {L{QStringLiteral("gnome-calculator")}, L{QStringLiteral("kcalc")},
                L{QStringLiteral("galculator")},       L{QStringLiteral("mate-calc")},
                L{QStringLiteral("qalculate-gtk")},    L{QStringLiteral("xcalc")}};
    }
    return {};
}

bool StartDetached(QStringList command, const QStringList &extra = {}) {
    if (command.isEmpty())
        return false;
    // The first element is the program; the rest plus extra become its arguments, so
    // {"libreoffice","--calc"} with {path} runs libreoffice --calc path.
    const QString program = command.takeFirst();
    return QProcess::startDetached(program, command + extra);
}

} // namespace

QStringList QtDesktop::FindProgram(const QList<QStringList> &candidates) {
    for (const QStringList &c : candidates) {
        const QString found = QStandardPaths::findExecutable(c.first());
        if (!found.isEmpty()) {
            QStringList command = c;
            // Replaces the name with the full path found, keeping the arguments.
            command[0] = found;
            return command;
        }
    }
    return {};
}

bool QtDesktop::OpenPath(const QString &path) {
    // A missing path returns false without asking the desktop.
    if (!QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktop::OpenUrl(const QUrl &url) {
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool QtDesktop::OpenSpreadsheet(const QString &path) {
    if (!QFileInfo::exists(path))
        return false;
    const QStringList program = FindProgram(Candidates(DesktopApplication::Spreadsheet));
    // A found program is run directly with the file as its last argument.
    if (!program.isEmpty())
        return StartDetached(program, {path});
#ifdef Q_OS_UNIX
    // Without a known spreadsheet program only an association can help, and
    // xdg-open reports success even when it has none to use.
    return false;
#else
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#endif
}

bool QtDesktop::StartApplication(DesktopApplication app) {
    // When no candidate is installed, FindProgram returns an empty list and StartDetached returns
    // false.
    return StartDetached(FindProgram(Candidates(app)));
}

} // namespace vant
