#pragma once
// The file browser below the project information panel: the selected
// project's folder tree, the files of the folder chosen in it, twelve quick
// links into the project's standard sub-folders and the file commands
// (open, rename, mail, delete).

#include <QFrame>
#include <array>

class QFileSystemModel;
class QLabel;
class QModelIndex;
class QToolButton;
class QTreeView;

namespace vant {

struct AppState;
class Desktop;
class Dialogs;
class MailComposer;
class SubtreeFilter;

class FileBrowserPanel final : public QFrame {
    Q_OBJECT
public:
    FileBrowserPanel(AppState &state, Dialogs &dialogs, Desktop &desktop, MailComposer &mail,
                     QWidget *parent = nullptr);

    static constexpr QSize kSize{780, 315};
    static constexpr int kQuickLinks = 12;
    static constexpr int kFileCommands = 5;

    // The folder shown: the tree shows it and what lies below, the list its
    // files. All file commands are disabled afterwards.
    void setFolder(const QString &folder);
    // The same, with folder at the top of the tree: the project list points
    // the browser at a project's folder or at the data folder this way.
    void showFolder(const QString &folder);
    QString currentFolder() const { return m_folder; }
    QString currentFileName() const;
    QStringList selectedFileNames() const;

    // The project whose sub-folders the quick links lead to; empty for none.
    void setProject(const QString &entry) { m_project = entry; }
    // The title in its stored form, where "&&" shows as one "&".
    void setTitle(const QString &stored);
    QString titleShown() const;

    // Enables the file commands for the class of the current file.
    void enableCommandsForCurrentFile();
    void setQuickLinksEnabled(bool enabled);
    void disableFileCommands();

    void runFileCommand(int index);
    void runQuickLink(int index);
    void openOnDoubleClick(const QString &fileName);

    QTreeView *folderView() const { return m_dirs; }
    QTreeView *fileView() const { return m_files; }

private:
    void folderActivated(const QModelIndex &index);
    void refreshCommandTips();

    AppState &m_state;
    Dialogs &m_dialogs;
    Desktop &m_desktop;
    MailComposer &m_mail;
    QString m_folder;
    QString m_project;
    QLabel *m_title = nullptr;
    QFileSystemModel *m_dirModel = nullptr;
    SubtreeFilter *m_dirFilter = nullptr;
    QString m_top; // the folder at the top of the tree
    QFileSystemModel *m_fileModel = nullptr;
    QTreeView *m_dirs = nullptr;
    QTreeView *m_files = nullptr;
    std::array<QToolButton *, kQuickLinks> m_links{};
    std::array<QToolButton *, kFileCommands> m_commands{};
};

} // namespace vant
