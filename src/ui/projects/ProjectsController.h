#pragma once
// What happens between the project list, the information panel and the file
// browser: listing a stage, selecting a project, creating and moving
// projects, saving the panel, and the panel's calendar, full information,
// map and notes windows.

#include "shell/Services.h"

#include <QObject>
#include <QPointer>
#include <QSet>

class QMainWindow;

namespace vant {

class CalendarWindow;
class FileBrowserPanel;
class FullProjectInfoWindow;
class NotesWindow;
class ProjectInfoPanel;
class ProjectListPanel;
struct ControlState;
struct ProjectListUpdate;

class ProjectsController final : public QObject {
    Q_OBJECT
public:
    ProjectsController(Services services, QMainWindow *window, ProjectListPanel *list,
                       ProjectInfoPanel *info, FileBrowserPanel *browser);

    // The panels' load: the bid stage listed, nothing selected.
    void load();
    // Lists a stage as its button does.
    void showStage(int stage);
    void selectionMade();
    void applySelectionControls(bool selected);
    void applyListUpdate(const ProjectListUpdate &update);

    void createProject();
    void moveToBidding();
    void moveToActive();
    void moveToCompleted();
    void moveToLost();
    void deleteProject();

    void saveProject();
    void openCalendar(int target);
    void openFullInfo();
    void openMap();
    void openNotes();
    void runTool(int index);

    // Commands whose windows are not part of the program yet: they stay
    // disabled whatever the selection says.
    void setUnavailable(const QSet<QString> &names) { m_unavailable = names; }
    // The stage's list caption, its title and the file browser's title after
    // a switch of data folders or stages.
    void resetTitles();
    QString selectedEntry() const;

    // The map search address for an address and a city.
    static QUrl MapSearchUrl(const QString &address, const QString &city);

private:
    void applyControl(const QString &name, const ControlState &state);
    void setFilesTitle(const QString &stored);

    Services m_services;
    QMainWindow *m_window;
    ProjectListPanel *m_list;
    ProjectInfoPanel *m_info;
    FileBrowserPanel *m_browser;
    QPointer<CalendarWindow> m_calendar;
    QPointer<FullProjectInfoWindow> m_fullInfo;
    QPointer<NotesWindow> m_notes;
    QSet<QString> m_unavailable;
};

} // namespace vant
