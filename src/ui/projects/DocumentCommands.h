#pragma once
// The commands that make the project's paperwork: the Project, Site Forms,
// Safety Forms and Extras menus and the information panel's document
// buttons, each running its document with the busy pointer.

#include "shell/Services.h"

#include <QObject>

class QMainWindow;

namespace vant {

class ProjectInfoPanel;
class ProjectListPanel;

class DocumentCommands final : public QObject {
    Q_OBJECT
public:
    DocumentCommands(Services services, QMainWindow *window, ProjectListPanel *list,
                     ProjectInfoPanel *info);

    // Runs the document of a panel button (0 cost workbook .. 7 credit/extra).
    void runPanelCommand(int index);

private:
    template <typename Make> void run(Make make);
    void connectMenu(const char *name, std::function<void()> command);

    Services m_services;
    QMainWindow *m_window;
    ProjectListPanel *m_list;
    ProjectInfoPanel *m_info;
};

} // namespace vant
