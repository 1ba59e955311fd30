#pragma once
// The main window: a fixed-size frame holding the project list, the project
// information panel, the file browser and the extras toolbar, with the menu
// bar, the status bar and its timers.

#include "shell/Services.h"

#include <QMainWindow>
#include <QTimer>

class QLabel;

namespace vant {

class FileBrowserPanel;
class MailComposer;
class ProjectInfoPanel;
class ProjectListPanel;
class ProjectsController;

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Services services, MailComposer &mail, QWidget *parent = nullptr);

    // The rotating status texts, in their order.
    static QStringList RotatingTexts();

    QString statusHint() const;
    QString statusText() const;
    void showHint(const QString &text);

    // Gives the keyboard focus to the first stage button.
    void focusFirstStage();
    // The File menu's switch between the live and the sample data.
    void switchData();
    bool showingSampleData() const;

    ProjectListPanel *projectList() const { return m_list; }
    ProjectInfoPanel *projectInfo() const { return m_info; }
    FileBrowserPanel *fileBrowser() const { return m_browser; }
    ProjectsController *projects() const { return m_projects; }
    QTimer *sampleDataTimer() { return m_sampleData; }

    // The window's fixed size: the four panels with the menu and status bars.
    QSize fixedSize() const { return m_fixedSize; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildStatusBar();
    void loadPosition();
    void savePosition();
    void rotateStatusText();
    void refreshKeyStates();
    void openWebPage(const char *path);
    void connectMenus();
    void buildPanels(MailComposer &mail);
    void toggleSampleMarker();

    Services m_services;
    QSize m_fixedSize;
    ProjectListPanel *m_list = nullptr;
    ProjectInfoPanel *m_info = nullptr;
    FileBrowserPanel *m_browser = nullptr;
    ProjectsController *m_projects = nullptr;
    QLabel *m_hint = nullptr;
    QLabel *m_rotating = nullptr;
    QLabel *m_caps = nullptr;
    QLabel *m_num = nullptr;
    QLabel *m_ins = nullptr;
    QLabel *m_scrl = nullptr;
    QTimer *m_scheduling = nullptr;
    QTimer *m_sampleData = nullptr;
    QTimer *m_keyStates = nullptr;
    quint8 m_schedulerStep = 0;
    bool m_insertMode = true;
};

} // namespace vant
