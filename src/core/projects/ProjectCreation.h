#pragma once
// Creating a new bid-stage project: its name, its bid number from BNUM, its
// folder with the standard sub-folders, project file, notes file and cost
// workbook.

#include "projects/ProjectCounters.h"
#include "projects/ProjectList.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vant {

struct AppState;
class Clock;
class Dialogs;

// The command "Create New Project". Asks for the name, refuses names no file
// system takes, confirms the folder name and creates the project. The bid
// number shown in the confirmation is the number used: it is fixed under the
// counters lock after Yes, and if another workstation took it meanwhile the
// user is told and asked again with the next free number. Numbers whose
// folder exists in any stage or among the deleted projects are skipped.
// BNUM advances only once the project folder exists. Ends with the success
// message, or with the list of steps that failed; before it, showList gets
// the refill of the bid-stage list with the new project selected, so the
// user sees the project as the message names it.
// Returns that refill too; nothing to do when the command stopped early.
using ShowProjectList = std::function<void(const ProjectListUpdate &)>;
ProjectListUpdate CreateNewProject(AppState &state, Dialogs &dialogs, const Clock &clock,
                                   const ShowProjectList &showList = {},
                                   int lockTimeoutMs = kCountersLockTimeoutMs);

// Creates the project folderName in BiddingFolder (or completes it when it
// exists; nothing when either name holds a separator or is "." or ".."): the standard sub-folders,
// copies of the two files of "New Folders", the cost workbook "<bidNumber> - PCWS.XLSM", and the
// keys of the project file, which it sets as ProjectFile. Every step is tried; the result describes
// each step that failed and is empty when all succeeded.
QStringList CreateProjectSkeleton(AppState &state, const QString &folderName,
                                  const QString &bidNumber, const QString &projectName);

} // namespace vant
