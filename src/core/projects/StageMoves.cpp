/*
 * Moves project folders between the stage folders and numbers a project when it becomes active
 * from bidding or lost. Each public command checks the selected stage and the entry name, asks for
 * confirmation through Dialogs, and moves the folder with MoveFolder, which refuses to overwrite.
 * It then returns a ProjectListUpdate telling the window which list to refill. Numbering reads the
 * PNUM counter and proposes a free number, then takes the counters lock, rereads the counter and
 * asks again if the number changed. AppState supplies the stage folders, the selected stage, the
 * next project number and the current project file.
 */
#include "projects/StageMoves.h"

#include "platform/CasePath.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "projects/DataFolderLayout.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectTexts.h"
#include "state/AppState.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <utility>

namespace vant {
namespace {

// Two CRLFs put a blank line between the parts of a dialog text.
const QString kCrLf2 = QStringLiteral("\r\n\r\n");
const QString kContinue = QStringLiteral("Are you sure you wish to continue?");

// Indices of the stage lists, matching SelectedStage and the stage rows of MoveCommandStates.
enum StageIndex { kBidding = 0, kActive = 1, kCompleted = 2, kLost = 3 };

QString LockedText() {
    return QStringLiteral("Project is LOCKED for editing!") + kCrLf2 +
           QStringLiteral("CANNOT MOVE PROJECT!");
}

QString MoveLaterText() {
    return LockedText() + QStringLiteral("  Try again later.");
}

QString DeleteLaterText() {
    return QStringLiteral("Project is LOCKED for editing!") + kCrLf2 +
           QStringLiteral("CANNOT DELETE PROJECT!  Try again later.");
}

// A rename that never lands on an existing entry: on a case-sensitive file
// system a name differing only in case counts as existing too, and an empty
// folder there must not be silently replaced.
bool MoveFolder(const QString &oldPath, const QString &newPath) {
    // An empty path means a location could not be found, so nothing is moved.
    if (oldPath.isEmpty() || newPath.isEmpty())
        return false;
    // Both paths pass through ResolveCase so that the existence check below also sees an entry
    // whose name differs only in case.
    const QString source = ResolveCase(oldPath);
    const QString target = ResolveCase(newPath);
    if (!QFileInfo(source).isDir())
        return false;
    const QFileInfo targetInfo(target);
    // exists() follows symbolic links and reports false for a dangling one, so isSymLink catches a
    // link whose target is gone.
    if (targetInfo.exists() || targetInfo.isSymLink())
        return false;
    return QDir().rename(source, target);
}

bool Confirm(Dialogs &dialogs, const QString &text) {
    return dialogs.AskYesNo(text, DialogIcon::Question, false);
}

QString FolderIn(const QString &stageFolder, const QString &name) {
    // An empty stage folder yields an empty path, which MoveEntry and NumberAndActivate report as
    // a failed move.
    return stageFolder.isEmpty() ? QString() : JoinPath(ResolveCase(stageFolder), name);
}

// Moves entry from one stage folder into another under the same name.
void MoveEntry(const AppState &state, Dialogs &dialogs, int fromStage, const QString &toFolder,
               const QString &entry, const QString &errorText) {
    // errorText is shown when either path cannot be built; a failed rename shows the locked text
    // through RenameProjectFolder instead.
    const QString from = ProjectFolderPath(state, fromStage, entry);
    const QString to = FolderIn(toFolder, entry);
    if (from.isEmpty() || to.isEmpty()) {
        dialogs.Notify(errorText, DialogIcon::Warning);
        return;
    }
    RenameProjectFolder(dialogs, from, to);
}

ProjectListUpdate Refilled(int stage) {
    return ProjectListUpdate{true, stage, {}, true};
}

ProjectListUpdate RefilledSelectingLast(const AppState &state, int stage) {
    // Lists the stage folder again after the move and passes its last folder name for selection;
    // an empty folder falls back to a plain refill.
    const QStringList names = ListFolders(StageFolder(state, stage), QStringLiteral("*.*"));
    if (names.isEmpty())
        return Refilled(stage);
    return ProjectListUpdate{true, stage, names.last(), false};
}

// Gives entry of fromStage the next project number and moves it to active
// under its numbered name. question builds the confirmation for a number.
void NumberAndActivate(AppState &state, Dialogs &dialogs, const Clock &clock, const QString &entry,
                       int fromStage, const std::function<QString(const QString &)> &question,
                       int lockTimeoutMs) {
    const FileSetting &pnum = settings::NextProjectNumber;
    // Loaded here so that the first proposed number reflects the counter as it is stored now.
    LoadCounter(state, pnum, state.NextProjectNumber);

    // Each call reads the year from the clock and pairs the counter that FirstFreeCounter picks,
    // starting from NextProjectNumber and given NumbersInUse, with its project number; in 2023,
    // counter 7 gives "2023007".
    auto freeNumber = [&]() {
        const int year = clock.Now().date().year();
        const auto numberOf = [year](std::int32_t c) { return ProjectNumber(year, c); };
        const std::int32_t counter =
            FirstFreeCounter(state.NextProjectNumber, numberOf, NumbersInUse(state));
        return std::pair{counter, numberOf(counter)};
    };

    // The loop repeats only when the number changed under the lock; every other path returns.
    for (;;) {
        const auto [counter, number] = freeNumber();
        // A No here leaves the folder and the counter untouched.
        if (!Confirm(dialogs, question(number)))
            return;
        const QString from = ProjectFolderPath(state, fromStage, entry);
        const QString to = FolderIn(state.ActiveFolder, NumberedFolderName(number, entry));
        if (from.isEmpty() || to.isEmpty()) {
            dialogs.Notify(MoveLaterText(), DialogIcon::Warning);
            return;
        }

        // The lock is taken after the question, so it is not held while a dialog waits for an
        // answer.
        CountersLock lock(state, lockTimeoutMs);
        if (!lock.locked()) {
            dialogs.Notify(CountersBusyText(), DialogIcon::Warning);
            return;
        }
        // Rereading under the lock picks up a counter that another workstation advanced since the
        // question.
        LoadCounter(state, pnum, state.NextProjectNumber);
        // When the recomputed number differs, the lock is released before looping, so the new
        // question is asked without holding it.
        if (freeNumber().second != number) {
            lock.unlock();
            dialogs.Notify(QStringLiteral("Project number ") + number +
                               QStringLiteral(" is no longer available.") + kCrLf2 +
                               QStringLiteral("Please confirm the move with its new number."),
                           DialogIcon::Warning);
            continue;
        }

        // Until the number is in place, PNUM keeps the value just read.
        if (!RenameProjectFolder(dialogs, from, to))
            return;
        const QString file = ResolveCase(JoinPath(to, QLatin1String(layout::kProjectFile)));
        // A nonzero result counts as written, and the file then becomes the current project file.
        if (WriteProjectSetting(file, projectfile::ProjectNumber, number) != 0) {
            state.ProjectFile = file;
        } else if (MoveFolder(to, from)) {
            // Back where it was: no number given, nothing changed.
            dialogs.Notify(MoveLaterText(), DialogIcon::Warning);
            return;
        } else {
            // The folder carries the number now, so the counter must pass it.
            dialogs.Notify(QStringLiteral("The project was moved to ACTIVE as ") +
                               QDir::toNativeSeparators(to) +
                               QStringLiteral(", but its project number could not be written "
                                              "into its project file."),
                           DialogIcon::Warning);
        }

        // The counter advances past the number used even when only the folder name carries it, so
        // that number is not handed out again.
        state.NextProjectNumber = counter + 1;
        // A zero result means the counter was not stored; the folder keeps its number anyway.
        if (WriteSetting(state, pnum, QString::number(state.NextProjectNumber)) == 0)
            dialogs.Notify(QStringLiteral("Project number ") + number +
                               QStringLiteral(" was assigned, but the next project number "
                                              "could not be saved in ") +
                               SettingsFilePath(state, SettingsFileKind::Counters) +
                               QLatin1Char('.'),
                           DialogIcon::Warning);
        return;
    }
}

} // namespace

bool RenameProjectFolder(Dialogs &dialogs, const QString &oldPath, const QString &newPath) {
    if (MoveFolder(oldPath, newPath))
        return true;
    dialogs.Notify(LockedText(), DialogIcon::Warning);
    return false;
}

ProjectListUpdate MoveToActive(AppState &state, Dialogs &dialogs, const Clock &clock,
                               const QString &entry, const QString &projectNumberBoxText,
                               int lockTimeoutMs) {
    // Names that are not plain folder names are refused before any dialog appears.
    if (!IsPlainFolderName(entry))
        return {};
    switch (state.SelectedStage) {
    case kBidding:
        // A box holding a nonzero number means the project was numbered before, so its folder
        // moves under its current name with no question.
        if (HasProjectNumber(projectNumberBoxText)) {
            MoveEntry(state, dialogs, kBidding, state.ActiveFolder, entry, MoveLaterText());
        } else {
            NumberAndActivate(
                state, dialogs, clock, entry, kBidding,
                [&](const QString &number) -> QString {
                    return QStringLiteral("CONGRATULATIONS! You've obviously won the ") + entry +
                           QStringLiteral(" project.") + kCrLf2 +
                           QStringLiteral("This will MOVE the project from BIDDING to ACTIVE "
                                          "and assign Project Number: ") +
                           number + kCrLf2 + kContinue;
                },
                lockTimeoutMs);
        }
        // The list is refilled whether or not the move happened, with the last bid-stage folder
        // selected.
        return RefilledSelectingLast(state, kBidding);
    case kCompleted:
        if (Confirm(dialogs, QStringLiteral("SOMETHING WRONG?  The ") + entry +
                                 QStringLiteral(" project has been declared COMPLETED!") + kCrLf2 +
                                 QStringLiteral("MOVE the project from COMPLETED to ACTIVE?") +
                                 kCrLf2 + kContinue))
            MoveEntry(state, dialogs, kCompleted, state.ActiveFolder, entry, MoveLaterText());
        return Refilled(kCompleted);
    case kLost:
        NumberAndActivate(
            state, dialogs, clock, entry, kLost,
            [&](const QString &number) -> QString {
                return QStringLiteral("SOMETHING WRONG?  The ") + entry +
                       QStringLiteral(" project has been declared LOST!") + kCrLf2 +
                       QStringLiteral("MOVE the project from LOST to ACTIVE and assign Project "
                                      "Number: ") +
                       number + kCrLf2 + kContinue;
            },
            lockTimeoutMs);
        return Refilled(kLost);
    default:
        // From active or from an unknown stage nothing is offered, and the empty update leaves the
        // list as it is.
        return {};
    }
}

ProjectListUpdate MoveToBidding(AppState &state, Dialogs &dialogs, const QString &entry) {
    const int stage = state.SelectedStage;
    // Only active and lost projects can go back to bidding.
    if (!IsPlainFolderName(entry) || (stage != kActive && stage != kLost))
        return {};
    if (Confirm(dialogs, QStringLiteral("This will move ") + entry +
                             QStringLiteral(" back to BIDDING...") + kCrLf2 + kContinue))
        MoveEntry(state, dialogs, stage, state.BiddingFolder, entry, MoveLaterText());
    return Refilled(stage);
}

ProjectListUpdate MoveToCompleted(AppState &state, Dialogs &dialogs, const QString &entry) {
    if (!IsPlainFolderName(entry) || state.SelectedStage != kActive)
        return {};
    if (Confirm(dialogs, QStringLiteral("CONGRATULATIONS!  You've completed the ") + entry +
                             QStringLiteral(" project!  ") +
                             QStringLiteral("This will MOVE the project from ACTIVE to "
                                            "COMPLETED...") +
                             kCrLf2 + kContinue))
        MoveEntry(state, dialogs, kActive, state.CompletedFolder, entry, MoveLaterText());
    return Refilled(kActive);
}

ProjectListUpdate MoveToLost(AppState &state, Dialogs &dialogs, const QString &entry) {
    if (!IsPlainFolderName(entry) || state.SelectedStage != kBidding)
        return {};
    if (Confirm(dialogs, QStringLiteral("This will MOVE the project from BIDDING to LOST...") +
                             kCrLf2 + kContinue))
        MoveEntry(state, dialogs, kBidding, state.LostFolder, entry, MoveLaterText());
    return Refilled(kBidding);
}

ProjectListUpdate DeleteProject(AppState &state, Dialogs &dialogs, const QString &entry) {
    const int stage = state.SelectedStage;
    // Any of the four stages is accepted; any other value does nothing.
    if (!IsPlainFolderName(entry) || stage < kBidding || stage > kLost)
        return {};
    if (!Confirm(dialogs, QStringLiteral("This will DELETE the PROJECT and ALL FILES!") + kCrLf2 +
                              QStringLiteral("Are you REALLY sure you wish to continue?")))
        return {};
    // Deletion is a move into DeletedFolder, so the project's files remain there.
    MoveEntry(state, dialogs, stage, state.DeletedFolder, entry, DeleteLaterText());
    return Refilled(stage);
}

} // namespace vant
