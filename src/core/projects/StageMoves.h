#pragma once
// Moving a project between stages by moving its folder into another stage
// folder; numbering it when it becomes active; deleting it into "Deleted".
//
// Every command acts on the entry selected in the list of SelectedStage and
// only from the stages it is offered for; from any other stage, or without a
// selection, it does nothing. Confirmations are Yes/No questions with No as
// the default. The result tells the window how to refill the list.

#include "projects/ProjectCounters.h"
#include "projects/ProjectList.h"

#include <QString>

namespace vant {

struct AppState;
class Clock;
class Dialogs;

// Renames (moves) a project folder. Never replaces or merges into an existing
// folder, whatever the letter case of its name. On failure shows "Project is
// LOCKED for editing!" ... "CANNOT MOVE PROJECT!" and returns false.
bool RenameProjectFolder(Dialogs &dialogs, const QString &oldPath, const QString &newPath);

// "To Active Projects". From the bid stage: a project whose "Project #" box
// (projectNumberBoxText) holds a number other than 0 moves without a question;
// otherwise it receives the next project number from PNUM, its folder is
// renamed to that number + " - " + the name part, and PRJNM is written. From
// lost: always numbered. From completed: moved unchanged. The number shown
// in the question is the number used (fixed under the counters lock; asked
// again if another workstation took it). If the folder cannot be renamed,
// PNUM and the project file stay as they were. Refills the list shown; from
// the bid stage its last entry is selected.
ProjectListUpdate MoveToActive(AppState &state, Dialogs &dialogs, const Clock &clock,
                               const QString &entry, const QString &projectNumberBoxText,
                               int lockTimeoutMs = kCountersLockTimeoutMs);

// "To Bidding Projects", from active or lost; the folder name is kept.
ProjectListUpdate MoveToBidding(AppState &state, Dialogs &dialogs, const QString &entry);

// "To Completed Projects", from active.
ProjectListUpdate MoveToCompleted(AppState &state, Dialogs &dialogs, const QString &entry);

// "To Lost Projects", from the bid stage.
ProjectListUpdate MoveToLost(AppState &state, Dialogs &dialogs, const QString &entry);

// "Delete Selected Project", from any stage: the folder moves into "Deleted".
// A declined deletion leaves the list as it is.
ProjectListUpdate DeleteProject(AppState &state, Dialogs &dialogs, const QString &entry);

} // namespace vant
