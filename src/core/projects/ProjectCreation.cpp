/*
 * Drives the New Project command and builds the folder it creates. CreateNewProject asks for the
 * name and checks it, then offers the first free bid number. After Yes it re-checks that number
 * under the counters lock, creates the bare folder and advances BNUM while still locked. It then
 * releases the lock and lets CreateProjectSkeleton add the sub-folders, copied files and
 * project-file keys. Failures after the folder exists are collected and reported together rather
 * than stopping the command.
 */
#include "projects/ProjectCreation.h"

#include "platform/CasePath.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "projects/DataFolderLayout.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectNames.h"
#include "projects/ProjectTexts.h"
#include "state/AppState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>
#include <vector>

namespace vant {
namespace {

const QString kCrLf2 = QStringLiteral("\r\n\r\n");

QString NewProjectTitle() {
    return QLatin1String(kMessageTitle) + QLatin1String(" - NEW PROJECT");
}

// Copies a file over an existing one.
bool CopyFile(const QString &from, const QString &to) {
    // An empty or missing source fails here, before the target is removed, so an existing target
    // survives a missing source.
    if (!QFileInfo(from).isFile())
        return false;
    // QFile::copy does not overwrite, so the old target is removed first; if it cannot be removed,
    // nothing is copied.
    if (QFileInfo::exists(to) && !QFile::remove(to))
        return false;
    return QFile::copy(from, to);
}

// The values of a new project file, in the order they are written.
std::vector<std::pair<ProjectSetting, QString>> NewProjectValues(const QString &bidNumber,
                                                                 const QString &name) {
    namespace pf = projectfile;
    // Fixed starting values: "?" for unknown text, "0" for the project number and the flags, "1"
    // for the first number of each log, and fixed dates.
    const QString unknown = QStringLiteral("?");
    const QString no = QStringLiteral("0");
    const QString one = QStringLiteral("1");
    return {
        {pf::BidNumber, bidNumber},
        {pf::ProjectNumber, no},
        {pf::Name, name},
        {pf::Address, unknown},
        {pf::City, unknown},
        {pf::ProvState, unknown},
        {pf::PostalCode, unknown},
        {pf::ContactName, unknown},
        {pf::ContactPhone, unknown},
        {pf::ContactEmail, unknown},
        {pf::PreBidMeeting, DateTimeText(QDateTime(QDate(2020, 1, 1), QTime(14, 0)))},
        {pf::PreBidMandatory, no},
        {pf::BidClose, DateTimeText(QDateTime(QDate(2020, 1, 15), QTime(14, 0)))},
        {pf::FaxAmended, no},
        {pf::StartDate, DateText(QDate(2020, 2, 1))},
        {pf::EndDate, DateText(QDate(2020, 3, 31))},
        {pf::ProjectManager, no},
        {pf::NextRfc, one},
        {pf::NextRfi, one},
        {pf::NextTransmittal, one},
        {pf::NextQuote, one},
        {pf::NextCreditExtra, one},
    };
}

} // namespace

QStringList CreateProjectSkeleton(AppState &state, const QString &folderName,
                                  const QString &bidNumber, const QString &projectName) {
    QStringList failures;
    const QString bidding =
        state.BiddingFolder.isEmpty() ? QString() : ResolveCase(state.BiddingFolder);
    // Both names become parts of paths: they must not lead anywhere else.
    const bool plainNames = IsPlainFolderName(folderName) && IsPlainFolderName(bidNumber);
    const QString project =
        bidding.isEmpty() || !plainNames ? QString() : JoinPath(bidding, folderName);
    // An existing folder is accepted, which lets this complete the folder CreateNewProject has
    // just made. With no bidding folder or an unsafe name, every later path would hang off an
    // empty project, so the function stops here.
    if (project.isEmpty() || !(QFileInfo(project).isDir() || QDir().mkdir(project))) {
        failures << QStringLiteral("Create the project folder ") +
                        (project.isEmpty() ? folderName : project);
        return failures;
    }

    // A sub-folder that cannot be made is listed and the loop goes on; the later steps still run.
    for (const char *sub : layout::kProjectSubFolders) {
        const QString path = JoinPath(project, QLatin1String(sub));
        if (!QFileInfo(path).isDir() && !QDir().mkdir(path))
            failures << QStringLiteral("Create the folder ") +
                            QDir::toNativeSeparators(QLatin1String(sub));
    }

    // An empty folder setting gives an empty source, which CopyFile rejects; the failure then
    // names only the file name.
    auto copy = [&](const QString &folder, const char *sourceName, const QString &target) {
        const QString source =
            folder.isEmpty() ? QString() : ResolveCase(JoinPath(folder, QLatin1String(sourceName)));
        if (!CopyFile(source, target))
            failures << QStringLiteral("Copy ") +
                            (source.isEmpty() ? QLatin1String(sourceName) : source);
    };
    copy(state.NewFoldersFolder, layout::kProjectFile,
         JoinPath(project, QLatin1String(layout::kProjectFile)));
    copy(state.NewFoldersFolder, layout::kNotesFile,
         JoinPath(project, QLatin1String(layout::kNotesFile)));
    // The workbook goes into the first standard sub-folder with the bid number in front, so bid
    // number 23001 gives "23001 - " followed by the template name.
    copy(state.TemplatesFolder, layout::kCostWorkbookTemplate,
         JoinPath(project, QLatin1String(layout::kProjectSubFolders[0]) + QLatin1Char('/') +
                               bidNumber + QLatin1String(" - ") +
                               QLatin1String(layout::kCostWorkbookTemplate)));

    // ProjectFile points at the new project even if the writes below fail.
    state.ProjectFile = JoinPath(project, QLatin1String(layout::kProjectFile));
    bool written = true;
    for (const auto &[setting, value] : NewProjectValues(bidNumber, projectName))
        written = WriteProjectSetting(state.ProjectFile, setting, value) != 0 && written;
    if (!written)
        failures << QStringLiteral("Write the project file ") + state.ProjectFile;
    return failures;
}

ProjectListUpdate CreateNewProject(AppState &state, Dialogs &dialogs, const Clock &clock,
                                   const ShowProjectList &showList, int lockTimeoutMs) {
    // Stage 0 is the bidding list, the only stage where a project can start.
    if (state.SelectedStage != 0) {
        dialogs.Notify(QStringLiteral("New Projects must be created under the BIDDING list."),
                       DialogIcon::Warning);
        return {};
    }
    // Cancelling gives an empty name, which ProjectNameRefusal refuses.
    const QString name = dialogs
                             .AskText(QStringLiteral("Enter NEW Project Name..."),
                                      NewProjectTitle(), QLatin1String(kProjectNamePlaceholder))
                             .value_or(QString());
    if (const auto refusal = ProjectNameRefusal(name)) {
        dialogs.Notify(*refusal, DialogIcon::Warning);
        return {};
    }

    // The number offered, then the same number fixed under the lock.
    auto freeBidNumber = [&]() {
        // Each call rescans every stage folder, so the check under the lock sees folders that
        // other workstations created after the number was offered.
        const int year = clock.Now().date().year();
        const auto numberOf = [year](std::int32_t c) { return BidNumber(year, c); };
        const std::int32_t counter =
            FirstFreeCounter(state.NextBidNumber, numberOf, NumbersInUse(state));
        return std::pair{counter, numberOf(counter)};
    };

    // Reloading before the first offer picks up advances made elsewhere since the counter was
    // cached.
    LoadCounter(state, settings::NextBidNumber, state.NextBidNumber);
    for (;;) {
        const auto [counter, bidNumber] = freeBidNumber();
        const QString folderName = BidFolderName(bidNumber, name);
        if (!dialogs.AskYesNo(QStringLiteral("Create NEW Project: ") + folderName,
                              DialogIcon::Question, true, NewProjectTitle()))
            return {};

        // The lock is taken only after Yes, so it is never held while a question waits for the
        // user.
        CountersLock lock(state, lockTimeoutMs);
        if (!lock.locked()) {
            dialogs.Notify(CountersBusyText(), DialogIcon::Warning);
            return {};
        }
        LoadCounter(state, settings::NextBidNumber, state.NextBidNumber);
        // Comparing the number texts rather than the counters also catches a change of year
        // between the offer and the check.
        if (freeBidNumber().second != bidNumber) {
            // The lock is released before the message so other workstations are not kept waiting;
            // the loop then offers the next free number.
            lock.unlock();
            dialogs.Notify(QStringLiteral("Bid number ") + bidNumber +
                               QStringLiteral(" is no longer available.") + kCrLf2 +
                               QStringLiteral("Please confirm the project under its new number."),
                           DialogIcon::Warning);
            continue;
        }

        // Creating the folder claims the number; only then does BNUM move on.
        const QString bidding =
            state.BiddingFolder.isEmpty() ? QString() : ResolveCase(state.BiddingFolder);
        const QString project = bidding.isEmpty() ? QString() : JoinPath(bidding, folderName);
        // Unlike the skeleton's check, mkdir fails on an existing folder, so a folder made
        // meanwhile under this name stops the command instead of being taken over.
        if (project.isEmpty() || !QDir().mkdir(project)) {
            lock.unlock();
            dialogs.Notify(QStringLiteral("The project folder could not be created:") + kCrLf2 +
                               (project.isEmpty() ? folderName : project),
                           DialogIcon::Warning);
            return {};
        }
        QStringList failures;
        // counter + 1 cannot overflow, because FirstFreeCounter stays below the largest value.
        state.NextBidNumber = counter + 1;
        // A failed write leaves the folder in place and is only listed; the folder already marks
        // the number as used for NumbersInUse.
        if (WriteSetting(state, settings::NextBidNumber, QString::number(state.NextBidNumber)) == 0)
            failures << QStringLiteral("Advance the bid counter in ") +
                            SettingsFilePath(state, SettingsFileKind::Counters);
        // The lock is released before the slower copies and writes, because the folder already
        // claims the number.
        lock.unlock();

        failures += CreateProjectSkeleton(state, folderName, bidNumber, name);
        state.SelectedStage = 0;
        // Refill stage 0 and select the new folder; the selection is not cleared.
        const ProjectListUpdate update{true, 0, folderName, false};
        if (showList)
            showList(update);
        if (failures.isEmpty())
            dialogs.Notify(QStringLiteral("New project ") + folderName +
                               QStringLiteral(" created successfully!"),
                           DialogIcon::Warning);
        else
            dialogs.Notify(QStringLiteral("New project ") + folderName +
                               QStringLiteral(" was created, but these steps failed:") + kCrLf2 +
                               failures.join(QLatin1String("\r\n")),
                           DialogIcon::Warning);
        return update;
    }
}

} // namespace vant
