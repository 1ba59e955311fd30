#pragma once
// The project list: which folders a stage shows, where a listed project's
// folder and project file are, and what the window does with the list after
// a command changed a stage folder.

#include "projects/SelectionControls.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vant {

struct AppState;

// The list box takes no more entries than this.
inline constexpr int kMaxListedFolders = 32766;

// The names of the immediate sub-folders of root that match pattern ("*.*"
// or "*" for all; other wildcards match without regard to case). Hidden and
// system entries, files, "." and ".." are left out, as are names holding a
// backslash, which no Windows workstation could address. Sorted ascending
// without regard to case, as Windows lists a folder; at most
// kMaxListedFolders names. A missing or unreadable root gives an empty list.
QStringList ListFolders(const QString &root, const QString &pattern);
// The same with another cap than the list box's: the first maxNames names.
QStringList ListFolders(const QString &root, const QString &pattern, int maxNames);

// True for a name that can only mean one folder inside a stage folder: not
// empty, not "." or "..", no separator.
bool IsPlainFolderName(const QString &entry);

// The folder of the listed project entry in a stage, resolved without regard
// to case. Empty when the stage has no folder or entry is not a plain folder
// name (empty, ".", "..", or holding a separator).
QString ProjectFolderPath(const AppState &state, int stage, const QString &entry);

// That folder's project file: stage folder + entry + vant.prj.
QString ProjectFilePath(const AppState &state, int stage, const QString &entry);

// What the window does with the project list after a command.
struct ProjectListUpdate {
    // Clear the list and fill it with ListFolders of the stage folder of `stage`.
    bool refill = false;
    int stage = 0;
    // Select this entry after the refill, which runs the selection
    // (SelectProject). Empty: select nothing. If the entry is not in the
    // refilled list, the window treats it as no selection.
    QString select;
    // After the refill, call SetSelectionControls(false): nothing is selected.
    bool clearSelection = false;
};

// The information panel's contents for the selected project.
struct PanelValues {
    // txtPI(0) to txtPI(12), in box order.
    std::array<QString, 13> boxes;
    bool mandatory = false;  // chkMand: checked unless PRJMM is "0"
    bool faxAmended = false; // chkFA: checked unless PRJFA is "0"
    // cboEstimator's position from PRJES; nothing when PRJES is no number.
    // A position outside the list leaves the list's choice as it was.
    std::optional<int> managerIndex;
};

// Everything a selection in the list changes.
struct ProjectSelection {
    // False when the list was empty: apply SelectionControls(false) and stop.
    bool selected = false;
    // SelectionControls(true) with the four move commands narrowed by stage.
    ControlStates controls;
    // Where the file browser points.
    QString projectFolder;
    // "Project Files && Folders - " + entry; also becomes FilesTitle.
    QString filesTitle;
    // "- " + entry, the information panel's title.
    QString panelTitle;
    PanelValues panel;
};

// Reads the information panel's values from a project file. A missing file
// gives empty boxes.
PanelValues ReadPanelValues(const QString &projectFile);

// The selection of entry in the list of SelectedStage: sets ProjectFile and
// FilesTitle and returns what the window shows. An empty entry stands for a
// click into an empty list.
ProjectSelection SelectProject(AppState &state, const QString &entry);

} // namespace vant
