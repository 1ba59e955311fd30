/*
 * Connects the project list panel, the project information panel, the file browser and the main
 * window's menu actions, and keeps them in step with AppState. A stage click lists that stage's
 * folders and clears the selection. An entry click asks SelectProject for control states and panel
 * values and pushes them into the widgets. Create, move and delete commands hand their work to
 * functions that return a ProjectListUpdate, which applyListUpdate turns into a refilled list plus
 * either a reselection or the nothing-selected state. The calendar, full-information and notes
 * windows are held through QPointer, so a closed window is built again on the next request.
 */
#include "projects/ProjectsController.h"

#include "browser/FileBrowserPanel.h"
#include "extras/NotesWindow.h"
#include "platform/CasePath.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "projects/CalendarWindow.h"
#include "projects/DataFolderLayout.h"
#include "projects/FullProjectInfoWindow.h"
#include "projects/ProjectCreation.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectInfoPanel.h"
#include "projects/ProjectList.h"
#include "projects/ProjectListPanel.h"
#include "projects/StageMoves.h"
#include "shell/MenuTree.h"
#include "state/AppState.h"
#include "state/ProductInfo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QUrl>

namespace vant {
namespace {

// Both titles are put back together by resetTitles whenever a list change leaves nothing selected.
const QString kNoProjectTitle = QStringLiteral("- NO PROJECT SELECTED");
const QString kNoProjectFiles = QStringLiteral("Project Files && Folders - NO PROJECT SELECTED");

} // namespace

// The controller is a child of the main window, so it is deleted with that window and needs no
// other owner.
ProjectsController::ProjectsController(Services services, QMainWindow *window,
                                       ProjectListPanel *list, ProjectInfoPanel *info,
                                       FileBrowserPanel *browser)
    : QObject(window), m_services(services), m_window(window), m_list(list), m_info(info),
      m_browser(browser) {
    connect(m_list, &ProjectListPanel::stageClicked, this, &ProjectsController::showStage);
    connect(m_list, &ProjectListPanel::entryClicked, this, &ProjectsController::selectionMade);
    connect(m_list, &ProjectListPanel::newProjectClicked, this, &ProjectsController::createProject);
    connect(m_list, &ProjectListPanel::toolClicked, this, &ProjectsController::runTool);
    connect(m_info, &ProjectInfoPanel::calendarRequested, this, &ProjectsController::openCalendar);
    connect(m_info, &ProjectInfoPanel::fullInfoRequested, this, &ProjectsController::openFullInfo);
    connect(m_info, &ProjectInfoPanel::mapRequested, this, &ProjectsController::openMap);
    // Only two command indices are acted on here: the panel's update button saves the project and
    // index 8 opens the notes window. Every other index is ignored.
    connect(m_info, &ProjectInfoPanel::commandClicked, this, [this](int index) {
        if (index == ProjectInfoPanel::kUpdateButton)
            saveProject();
        else if (index == 8)
            openNotes();
    });

    // Menu actions are found by object name. A name with no matching action is skipped silently,
    // so a menu without one of these entries still builds the controller.
    auto on = [this](const char *name, void (ProjectsController::*slot)()) {
        if (QAction *a = FindMenuAction(m_window, QLatin1String(name)))
            connect(a, &QAction::triggered, this, slot);
    };
    on("mnuProjectsNewProject", &ProjectsController::createProject);
    on("mnuProjectsMoveBidding", &ProjectsController::moveToBidding);
    on("mnuProjectsMoveActive", &ProjectsController::moveToActive);
    on("mnuProjectsMoveCompleted", &ProjectsController::moveToCompleted);
    on("mnuProjectsMoveLost", &ProjectsController::moveToLost);
    on("mnuProjectsDelete", &ProjectsController::deleteProject);
    on("mnuProjectsNotes", &ProjectsController::openNotes);
}

QString ProjectsController::selectedEntry() const {
    return m_list->selectedEntry();
}

// Stage 0 is stored before applySelectionControls runs, because that call picks its control states
// for the stage held in AppState.
void ProjectsController::load() {
    AppState &state = m_services.state;
    state.SelectedStage = 0;
    m_list->fill(ListFolders(state.BiddingFolder, QStringLiteral("*.*")));
    m_browser->showFolder(state.DataFolder);
    m_info->setTitle(kNoProjectTitle);
    setFilesTitle(kNoProjectFiles);
    applySelectionControls(false);
}

void ProjectsController::resetTitles() {
    m_info->setTitle(kNoProjectTitle);
    setFilesTitle(kNoProjectFiles);
}

// Storing the title in AppState as well as showing it keeps state.FilesTitle equal to the
// browser's title whenever it is set through here.
void ProjectsController::setFilesTitle(const QString &stored) {
    m_browser->setTitle(stored);
    m_services.state.FilesTitle = stored;
}

// The stage is used unchecked as an index into kStageCaptions and as the StageFolder argument, so
// it must be one of the list panel's four stages.
void ProjectsController::showStage(int stage) {
    AppState &state = m_services.state;
    m_browser->showFolder(state.DataFolder);
    m_list->setStageCaption(QLatin1String(layout::kStageCaptions[static_cast<std::size_t>(stage)]));
    // This must come before applySelectionControls, which reads SelectedStage rather than taking
    // the stage as an argument.
    state.SelectedStage = stage;
    m_list->fill(ListFolders(StageFolder(state, stage), QStringLiteral("*.*")));
    // Clearing the browser's project and then showing the data folder leaves the browser on the
    // data folder with no project attached.
    m_browser->setProject(QString());
    m_browser->showFolder(state.DataFolder);
    applySelectionControls(false);
    m_info->showStage(stage);
    resetTitles();
}

void ProjectsController::selectionMade() {
    AppState &state = m_services.state;
    const QString entry = m_list->selectedEntry();
    const ProjectSelection selection = SelectProject(state, entry);
    // When SelectProject reports no selection, only the controls are reset; the panel's boxes,
    // titles and browser keep what they showed before.
    if (!selection.selected) {
        applySelectionControls(false);
        return;
    }
    for (const auto &[name, control] : selection.controls)
        applyControl(name, control);
    // Unavailable names are applied after the selection's own states, so they stay disabled even
    // when SelectProject would enable them.
    for (const QString &name : m_unavailable)
        applyControl(name, ControlState{false, std::nullopt, false});

    m_browser->setProject(entry);
    m_browser->showFolder(selection.projectFolder);
    m_info->showStage(state.SelectedStage);
    setFilesTitle(selection.filesTitle);
    m_info->setTitle(selection.panelTitle);

    const PanelValues &values = selection.panel;
    for (int i = 0; i < ProjectInfoPanel::kBoxCount; ++i)
        m_info->setBoxText(i, values.boxes[static_cast<std::size_t>(i)]);
    m_info->mandatory()->setChecked(values.mandatory);
    m_info->faxAmended()->setChecked(values.faxAmended);
    // The manager index is optional and is applied only when it lies in -1..count-1, where -1
    // clears the combo box. For example, with three managers a stored index of 3 is ignored and
    // the previous choice stays.
    if (values.managerIndex && *values.managerIndex >= -1 &&
        *values.managerIndex < m_info->projectManagers()->count())
        m_info->projectManagers()->setCurrentIndex(*values.managerIndex);

    // This is hidden only after every box and check box has been written, so a freshly loaded
    // project shows no pending change.
    m_info->updateButton()->setVisible(false);
    m_info->box(6)->setFocus();
}

// A menu action with the name wins. Only when none exists is a widget of that name searched under
// the window. Actions ignore emptied, and a visible of nullopt leaves visibility as it is.
void ProjectsController::applyControl(const QString &name, const ControlState &state) {
    if (QAction *action = FindMenuAction(m_window, name)) {
        action->setEnabled(state.enabled);
        if (state.visible)
            action->setVisible(*state.visible);
        return;
    }
    auto *widget = m_window->findChild<QWidget *>(name);
    if (!widget)
        return;
    // Only line edits are cleared; other widgets with emptied set are just enabled or hidden.
    if (state.emptied) {
        if (auto *box = qobject_cast<QLineEdit *>(widget))
            box->clear();
    }
    widget->setEnabled(state.enabled);
    if (state.visible)
        widget->setVisible(*state.visible);
}

// The control states depend on both the selected flag and the stage in AppState. File commands in
// the browser are disabled in both cases, while quick links follow the flag.
void ProjectsController::applySelectionControls(bool selected) {
    const ControlStates states = SelectionControls(selected, m_services.state.SelectedStage);
    for (const auto &[name, control] : states)
        applyControl(name, control);
    for (const QString &name : m_unavailable)
        applyControl(name, ControlState{false, std::nullopt, false});
    m_browser->setQuickLinksEnabled(selected);
    m_browser->disableFileCommands();
    if (!selected)
        m_browser->setProject(QString());
    // Emptying the boxes is no change of the user's.
    m_info->updateButton()->setVisible(false);
}

// Without refill nothing changes at all, not even the selection. The list is filled from
// update.stage, but SelectedStage is left as it is.
void ProjectsController::applyListUpdate(const ProjectListUpdate &update) {
    if (!update.refill)
        return;
    AppState &state = m_services.state;
    m_list->fill(ListFolders(StageFolder(state, update.stage), QStringLiteral("*.*")));
    if (!update.select.isEmpty()) {
        QApplication::processEvents();
        // selectEntry emits entryClicked, so a successful selection runs selectionMade, and the
        // return skips the nothing-selected reset below.
        if (m_list->selectEntry(update.select))
            return;
    }
    applySelectionControls(false);
    m_browser->showFolder(state.DataFolder);
    resetTitles();
}

void ProjectsController::createProject() {
    // CreateNewProject receives a callback instead of returning an update, so it decides itself
    // whether and when applyListUpdate runs.
    CreateNewProject(m_services.state, m_services.dialogs, m_services.clock,
                     [this](const ProjectListUpdate &update) { applyListUpdate(update); });
}

void ProjectsController::moveToBidding() {
    applyListUpdate(MoveToBidding(m_services.state, m_services.dialogs, selectedEntry()));
}

void ProjectsController::moveToActive() {
    // Moving to active also needs the clock and the text of box 1, read from the panel at the
    // moment of the move.
    applyListUpdate(MoveToActive(m_services.state, m_services.dialogs, m_services.clock,
                                 selectedEntry(), m_info->boxText(1)));
}

void ProjectsController::moveToCompleted() {
    applyListUpdate(MoveToCompleted(m_services.state, m_services.dialogs, selectedEntry()));
}

void ProjectsController::moveToLost() {
    applyListUpdate(MoveToLost(m_services.state, m_services.dialogs, selectedEntry()));
}

void ProjectsController::deleteProject() {
    applyListUpdate(DeleteProject(m_services.state, m_services.dialogs, selectedEntry()));
}

void ProjectsController::saveProject() {
    AppState &state = m_services.state;
    const QString entry = selectedEntry();
    // With no selected entry nothing is written and the update button keeps its visibility.
    if (entry.isEmpty())
        return;
    // The path is stored in AppState before writing, so state.ProjectFile names this file even
    // when the write fails.
    state.ProjectFile = ProjectFilePath(state, state.SelectedStage, entry);
    PanelValues values;
    for (int i = 0; i < ProjectInfoPanel::kBoxCount; ++i)
        values.boxes[static_cast<std::size_t>(i)] = m_info->boxText(i);
    values.mandatory = m_info->mandatory()->isChecked();
    values.faxAmended = m_info->faxAmended()->isChecked();
    values.managerIndex = m_info->projectManagers()->currentIndex();
    // On a failed write the warning is shown and the update button stays visible, so the user can
    // try saving again.
    if (!WritePanelValues(state.ProjectFile, values)) {
        m_services.dialogs.Notify(QStringLiteral("Data File Error!"), DialogIcon::Warning);
        return;
    }
    m_info->updateButton()->setVisible(false);
}

void ProjectsController::openCalendar(int target) {
    // Only one calendar window exists at a time. Because of WA_DeleteOnClose and the QPointer, a
    // closed calendar is rebuilt and reconnected on the next request.
    if (!m_calendar) {
        m_calendar = new CalendarWindow(m_services.state, m_services.clock, m_window);
        m_calendar->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_calendar, &CalendarWindow::chosen, this, [this](int t, const QString &text) {
            static constexpr int kBoxes[] = {2, 3, 4, 7};
            // Targets 0..3 map to boxes 2, 3, 4 and 7; for example, target 3 writes the chosen
            // date text into box 7. Any other target is dropped.
            if (t >= 0 && t <= 3)
                m_info->setBoxText(kBoxes[t], text);
        });
    }
    m_calendar->openFor(target);
}

void ProjectsController::openFullInfo() {
    // An open window is only raised, so it keeps the project file of the entry that was selected
    // when it was first opened.
    if (m_fullInfo) {
        m_fullInfo->raise();
        return;
    }
    const AppState &state = m_services.state;
    m_fullInfo = new FullProjectInfoWindow(
        m_services.dialogs, ProjectFilePath(state, state.SelectedStage, selectedEntry()), m_window);
    m_fullInfo->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_fullInfo, &FullProjectInfoWindow::saved, this,
            [this](const QString &name, const QString &address, const QString &city,
                   const QString &provState) {
                // Saved values go into boxes 5, 6, 8 and 12; openMap reads its address from 6 and
                // its city from 8.
                m_info->setBoxText(5, name);
                m_info->setBoxText(6, address);
                m_info->setBoxText(8, city);
                m_info->setBoxText(12, provState);
            });
    m_fullInfo->show();
}

// Address and city are joined with ", " and percent-encoded as one query value. For example, "12
// Main St" and "Red Deer" give q=map+12%20Main%20St%2C%20Red%20Deer. Only when both are empty is
// the fixed place text used.
QUrl ProjectsController::MapSearchUrl(const QString &address, const QString &city) {
    // Typed text is encoded, so it can never change the address itself.
    const QByteArray place = address.isEmpty() && city.isEmpty()
                                 ? QByteArrayLiteral("canada")
                                 : QUrl::toPercentEncoding(address + QStringLiteral(", ") + city);
    return QUrl::fromEncoded(QByteArrayLiteral("https://www.google.com/search?q=map+") + place);
}

void ProjectsController::openMap() {
    m_services.desktop.OpenUrl(MapSearchUrl(m_info->boxText(6), m_info->boxText(8)));
}

void ProjectsController::openNotes() {
    const AppState &state = m_services.state;
    const QString entry = selectedEntry();
    // Notes need a selected project; with none, nothing opens, not even a window that is already
    // open.
    if (entry.isEmpty())
        return;
    if (m_notes) {
        m_notes->raise();
        return;
    }
    const QString folder = ProjectFolderPath(state, state.SelectedStage, entry);
    // An empty folder path from ProjectFolderPath leaves the notes window unopened.
    if (folder.isEmpty())
        return;
    m_notes =
        new NotesWindow(m_services.dialogs, JoinPath(folder, QLatin1String(layout::kNotesFile)),
                        m_info->boxText(5), m_window);
    m_notes->setAttribute(Qt::WA_DeleteOnClose);
    m_notes->show();
}

void ProjectsController::runTool(int index) {
    // Indices 0..3 start these applications in this order, 4 opens the maker's site, 5 opens the
    // templates folder and 6 starts the calculator.
    static constexpr DesktopApplication kApps[] = {
        DesktopApplication::Mail, DesktopApplication::Scheduler, DesktopApplication::Spreadsheet,
        DesktopApplication::WordProcessor};
    Desktop &desktop = m_services.desktop;
    bool started = false;
    if (index >= 0 && index <= 3)
        started = desktop.StartApplication(kApps[index]);
    else if (index == 4)
        started = desktop.OpenUrl(QUrl(QLatin1String(kMakerSite)));
    else if (index == 5)
        started = desktop.OpenPath(m_services.state.TemplatesFolder);
    else if (index == 6)
        started = desktop.StartApplication(DesktopApplication::Calculator);
    // Any index outside 0..6 leaves started false and so shows the same error as a failed launch.
    if (!started)
        m_services.dialogs.Notify(QStringLiteral("Error opening selected application!"),
                                  DialogIcon::Warning);
}

} // namespace vant
