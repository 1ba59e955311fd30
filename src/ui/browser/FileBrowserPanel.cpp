/*
 * Shows a folder tree and a file list side by side, with a row of quick link buttons into fixed
 * project sub-folders and a column of file command buttons. setFolder is the single path for
 * moving the view: it may re-root the folder tree through SubtreeFilter, points the file list at
 * the folder and disables the file commands. Clicking a file enables the commands for that file's
 * class, and hovering a command rewrites its tooltip with the current file name. Quick links
 * resolve against the stage folder plus m_project and do nothing until a project is set.
 */
#include "browser/FileBrowserPanel.h"

#include "browser/FileCommands.h"
#include "browser/FileRules.h"
#include "browser/MailFile.h"
#include "platform/CasePath.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "projects/DataFolderLayout.h"
#include "shell/StatusHints.h"
#include "shell/Widgets.h"
#include "state/AppState.h"
#include "state/ProductInfo.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace vant {
namespace {

// One quick link button; kLinks order gives the button index that runQuickLink receives.
struct QuickLink {
    const char *icon;
    const char *tooltip;
    // Status bar text; nullptr means the tooltip is used instead, and only the estimates entry has
    // its own.
    const char *status;
    // Joined onto the project folder, so "20 - Contracts" leads to <stage folder>/<project>/20 -
    // Contracts.
    const char *target; // below the project folder; empty for the folder itself
};
// Holds twelve entries, matching kQuickLinks; index 10, the estimates link, is referred to by
// number in setQuickLinksEnabled.
constexpr QuickLink kLinks[] = {
    {"link-quotes", "Quick Link to Quotes Received...", nullptr,
     "00 - PCWS/00-1 - Quotes Received"},
    {"link-drawings", "Quick Link to Drawings...", nullptr,
     "10 - Drawings & Specs & Addenda/10-1 - Drawings"},
    {"link-binder", "Quick Link to Specifications...", nullptr,
     "10 - Drawings & Specs & Addenda/10-2 - Specs"},
    {"link-addenda", "Quick Link to Addenda...", nullptr,
     "10 - Drawings & Specs & Addenda/10-3 - Addenda"},
    {"link-shopdrawings", "Quick Link to Shop Drawings...", nullptr,
     "10 - Drawings & Specs & Addenda/10-4 - Shop Drawings"},
    {"link-contracts", "Quick Link to Contracts...", nullptr, "20 - Contracts"},
    {"link-changeorders", "Quick Link to Change Orders & Site Instructions...", nullptr,
     "30 - Change Orders & Site Instructions"},
    {"link-documentation", "Quick Link to Documentation...", nullptr, "40 - Documentation"},
    {"link-safety", "Quick Link to Safety Documents...", nullptr, "50 - Safety Documentation"},
    {"link-photos", "Quick Link to Project Photos...", nullptr, "80 - Project Photographs"},
    {"link-estimates", "Quick Link to Estimate Worksheets...", "Quick Link to Quick Estimates...",
     "30 - Change Orders & Site Instructions/30-2 - Worksheets"},
    {"link-projectbase", "Quick Link to Project Base Folder...", nullptr, ""},
};

// One file command button; its index in kCommands is the case number runFileCommand switches on.
struct FileCommand {
    const char *icon;
    const char *tooltip;
    // Prefix for the tooltip refreshCommandTips builds; nullptr leaves that command's tooltip
    // fixed.
    const char *verb;
};
// Five entries, matching kFileCommands; the "file-future" entry at index 3 is hidden and has no
// case in runFileCommand.
constexpr FileCommand kCommands[] = {
    {"file-open", "OPEN selected file...", "OPEN "},
    {"file-rename", "RENAME selected file...", "RENAME "},
    {"file-mail", "Email selected file...", "Email "},
    {"file-future", "FUTURE...", nullptr},
    {"file-delete", "DELETE selected file...", "DELETE "},
};

// Replaces a file command's tooltip by one naming the current file each time
// the pointer comes over it.
class CommandTipFilter final : public QObject {
public:
    CommandTipFilter(QObject *parent, std::function<void()> refresh)
        : QObject(parent), m_refresh(std::move(refresh)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Enter)
            m_refresh();
        // Returning false lets the Enter event still reach the button.
        return false;
    }

private:
    std::function<void()> m_refresh;
};

// True when path is folder itself or lies below it. The added '/' keeps "/a/bc" from counting as
// inside "/a/b". An empty folder matches nothing, so with m_top empty setFolder always re-roots.
bool InsideFolder(const QString &path, const QString &folder) {
    const QString p = QDir::cleanPath(path);
    const QString f = QDir::cleanPath(folder);
    return !f.isEmpty() && (p == f || p.startsWith(f + QLatin1Char('/')));
}

} // namespace

// Shows one folder and what lies below it, hiding its siblings.
class SubtreeFilter final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // For top "/data/Bids/ProjA", m_parent becomes "/data/Bids".
    void setTop(const QString &top) {
        m_top = QDir::cleanPath(top);
        m_parent = QFileInfo(m_top).absolutePath();
        // Reruns the filter so rows shown under the old top are dropped.
        invalidateFilter();
    }

protected:
    // Only rows whose parent is m_parent are tested: of those, only m_top is kept, so
    // "/data/Bids/ProjB" is hidden. Rows at any other level, including everything below m_top,
    // pass.
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override {
        const auto *model = static_cast<const QFileSystemModel *>(sourceModel());
        const QString path = QDir::cleanPath(model->filePath(model->index(row, 0, parent)));
        if (QDir::cleanPath(model->filePath(parent)) == m_parent)
            return path == m_top;
        return true;
    }

private:
    QString m_top;
    QString m_parent;
};

FileBrowserPanel::FileBrowserPanel(AppState &state, Dialogs &dialogs, Desktop &desktop,
                                   MailComposer &mail, QWidget *parent)
    : QFrame(parent), m_state(state), m_dialogs(dialogs), m_desktop(desktop), m_mail(mail) {
    setObjectName(QStringLiteral("frmMain"));
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(kSize);
    setAutoFillBackground(true);

    m_title = new QLabel(QStringLiteral("PROJECT NAME HERE..."), this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setStyleSheet(QStringLiteral("#lblTitle { font-weight: bold; color: #1F4E79; }"));
    m_title->setTextFormat(Qt::PlainText);

    m_dirModel = new QFileSystemModel(this);
    // Folders only; the file list uses its own model.
    m_dirModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirModel->setReadOnly(true);
    m_dirFilter = new SubtreeFilter(this);
    m_dirFilter->setSourceModel(m_dirModel);
    m_dirs = new QTreeView(this);
    m_dirs->setObjectName(QStringLiteral("Dir1"));
    m_dirs->setModel(m_dirFilter);
    // Column 0 is the name; the size, type and date columns are hidden.
    for (int c = 1; c < m_dirModel->columnCount(); ++c)
        m_dirs->hideColumn(c);
    m_dirs->setHeaderHidden(true);
    // A double-click selects the folder through folderActivated instead of expanding it.
    m_dirs->setExpandsOnDoubleClick(false);
    m_dirs->setToolTip(QStringLiteral("Double-Click to select folder..."));
    SetStatusHint(m_dirs, QStringLiteral("Double-Click folder to select..."));
    SetStatusHint(m_dirs->viewport(), QStringLiteral("Double-Click folder to select..."));
    connect(m_dirs, &QTreeView::doubleClicked, this, &FileBrowserPanel::folderActivated);

    m_fileModel = new QFileSystemModel(this);
    m_fileModel->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    m_fileModel->setReadOnly(true);
    m_files = new QTreeView(this);
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setModel(m_fileModel);
    m_files->setRootIsDecorated(false);
    m_files->setItemsExpandable(false);
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_files->setSortingEnabled(true);
    m_files->sortByColumn(0, Qt::AscendingOrder);
    // Column 2 of QFileSystemModel is the file type; name, size and date stay visible.
    m_files->hideColumn(2);
    m_files->header()->resizeSection(0, 260);
    m_files->setToolTip(QStringLiteral("Double-Click to open file..."));
    SetStatusHint(m_files, QStringLiteral("Double-Click to open file..."));
    SetStatusHint(m_files->viewport(), QStringLiteral("Double-Click to open file..."));
    // Only a click re-enables the commands; setFolder disables them again.
    connect(m_files, &QTreeView::clicked, this, &FileBrowserPanel::enableCommandsForCurrentFile);
    connect(m_files, &QTreeView::doubleClicked, this,
            [this](const QModelIndex &index) { openOnDoubleClick(m_fileModel->fileName(index)); });

    auto *links = new QHBoxLayout;
    links->setSpacing(1);
    for (int i = 0; i < kQuickLinks; ++i) {
        const QuickLink &l = kLinks[i];
        QToolButton *b = MakePictureButton(this, QStringLiteral("cmdQLink_%1").arg(i),
                                           QLatin1String(l.icon), QLatin1String(l.tooltip), 24);
        // The status hint falls back to the tooltip when the entry has no status text.
        SetStatusHint(b, QLatin1String(l.status ? l.status : l.tooltip));
        // The index is captured so the button runs kLinks[i].
        connect(b, &QToolButton::clicked, this, [this, i] { runQuickLink(i); });
        links->addWidget(b);
        m_links[static_cast<std::size_t>(i)] = b;
    }
    links->addStretch();

    auto *commands = new QVBoxLayout;
    // One filter, owned by the panel, is shared by all command buttons.
    auto *tips = new CommandTipFilter(this, [this] { refreshCommandTips(); });
    for (int i = 0; i < kFileCommands; ++i) {
        const FileCommand &c = kCommands[i];
        QToolButton *b = MakePictureButton(this, QStringLiteral("cmdFiles_%1").arg(i),
                                           QLatin1String(c.icon), QLatin1String(c.tooltip), 24);
        SetStatusHint(b, b->toolTip());
        // Commands start disabled until a file is clicked.
        b->setEnabled(false);
        b->installEventFilter(tips);
        connect(b, &QToolButton::clicked, this, [this, i] { runFileCommand(i); });
        commands->addWidget(b);
        m_commands[static_cast<std::size_t>(i)] = b;
    }
    // The reserved command stays hidden.
    m_commands[3]->setVisible(false);
    commands->addStretch();

    auto *views = new QHBoxLayout;
    views->addWidget(m_dirs, 2);
    views->addWidget(m_files, 3);
    views->addLayout(commands);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(m_title);
    layout->addLayout(links);
    layout->addLayout(views, 1);
    SetStatusHint(m_title, QLatin1String(kWindowCaption));

    // At the start only the estimates link is enabled.
    setQuickLinksEnabled(false);
    // m_top is still empty here, so the bidding folder becomes the tree's top; if it is not an
    // existing folder, the views stay empty.
    setFolder(m_state.BiddingFolder);
}

void FileBrowserPanel::setTitle(const QString &stored) {
    QString shown = stored;
    // For example "Smith && Sons" shows as "Smith & Sons".
    shown.replace(QLatin1String("&&"), QLatin1String("&"));
    m_title->setText(shown);
}

QString FileBrowserPanel::titleShown() const {
    return m_title->text();
}

void FileBrowserPanel::setFolder(const QString &folder) {
    // Returns without changing anything when the resolved path is empty or not an existing folder.
    const QString path = QDir::cleanPath(ResolveCase(folder));
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    // A folder outside the tree shown becomes the tree's top.
    if (!InsideFolder(path, m_top)) {
        // The model is rooted at the parent and the filter hides the siblings, so the new top
        // shows as the single item under the tree's root.
        const QString parent = QFileInfo(path).absolutePath();
        m_top = path;
        m_dirFilter->setTop(path);
        m_dirModel->setRootPath(parent);
        m_dirs->setRootIndex(m_dirFilter->mapFromSource(m_dirModel->index(parent)));
    }
    const QModelIndex index = m_dirFilter->mapFromSource(m_dirModel->index(path));
    // Expands the folder and each ancestor so the current item is visible.
    for (QModelIndex p = index; p.isValid(); p = p.parent())
        m_dirs->expand(p);
    m_dirs->setCurrentIndex(index);
    m_dirs->scrollTo(index);

    // Stored with native separators; the file commands and the double-click open join file names
    // onto this string.
    m_folder = QDir::toNativeSeparators(path);
    // setRootPath returns the index of the folder, which becomes the list's root.
    m_files->setRootIndex(m_fileModel->setRootPath(path));
    m_files->clearSelection();
    // The selection was cleared, so no command may act on a file of the previous folder.
    disableFileCommands();
}

void FileBrowserPanel::showFolder(const QString &folder) {
    // Clearing m_top makes InsideFolder fail, so the folder always becomes the top, even when it
    // lies inside the tree already shown.
    m_top.clear();
    setFolder(folder);
}

void FileBrowserPanel::folderActivated(const QModelIndex &index) {
    // The view's index belongs to the proxy and must be mapped back to the source model before its
    // path is read.
    setFolder(m_dirModel->filePath(m_dirFilter->mapToSource(index)));
}

QString FileBrowserPanel::currentFileName() const {
    const QModelIndex current = m_files->currentIndex();
    // The current index may be in any column, so it is moved to the name column; empty when
    // nothing is current.
    return current.isValid() ? m_fileModel->fileName(current.siblingAtColumn(0)) : QString();
}

QStringList FileBrowserPanel::selectedFileNames() const {
    QStringList names;
    // selectedRows(0) gives one index per row, so a row selected across all columns yields one
    // name.
    for (const QModelIndex &i : m_files->selectionModel()->selectedRows(0))
        names << m_fileModel->fileName(i);
    return names;
}

void FileBrowserPanel::disableFileCommands() {
    for (QToolButton *b : m_commands)
        b->setEnabled(false);
}

void FileBrowserPanel::enableCommandsForCurrentFile() {
    // An empty name is classified when no file is current.
    const FileClass cls = ClassifyFile(currentFileName());
    for (int i = 0; i < kFileCommands; ++i)
        m_commands[static_cast<std::size_t>(i)]->setEnabled(FileCommandEnabled(cls, i));
}

void FileBrowserPanel::setQuickLinksEnabled(bool enabled) {
    for (QToolButton *b : m_links)
        b->setEnabled(enabled);
    // The estimates link stays usable without a project.
    m_links[10]->setEnabled(true);
}

void FileBrowserPanel::refreshCommandTips() {
    const QString name = currentFileName();
    for (int i = 0; i < kFileCommands; ++i) {
        // Skips the hidden "FUTURE" command, which has no verb.
        if (!kCommands[i].verb)
            continue;
        // For verb "OPEN " and file "plan.pdf" the tip is "OPEN plan.pdf..."; with no current file
        // it is "OPEN ...".
        const QString tip = QLatin1String(kCommands[i].verb) + name + QStringLiteral("...");
        QToolButton *b = m_commands[static_cast<std::size_t>(i)];
        SetPictureButtonTip(b, tip);
        SetStatusHint(b, tip);
    }
}

void FileBrowserPanel::openOnDoubleClick(const QString &fileName) {
    // Files that OpensOnDoubleClick rejects only get a warning.
    if (!OpensOnDoubleClick(fileName)) {
        m_dialogs.Notify(QStringLiteral("Project file is locked!  Unable to open."),
                         DialogIcon::Warning);
        return;
    }
    m_desktop.OpenPath(JoinPath(m_folder, fileName));
}

void FileBrowserPanel::runFileCommand(int index) {
    // Commands 0, 1 and 4 act on the whole selection.
    const QStringList selected = selectedFileNames();
    switch (index) {
    case 0:
        OpenSelectedFile(m_dialogs, m_desktop, m_folder, selected);
        break;
    case 1:
        if (RenameSelectedFile(m_dialogs, m_folder, selected))
            m_files->clearSelection();
        break;
    case 2:
        // Mail takes only the current file, not the selection.
        qmSendMail(m_mail, m_dialogs, m_folder, currentFileName());
        break;
    // Index 3, the hidden command, falls to default and does nothing.
    case 4:
        if (DeleteSelectedFile(m_dialogs, m_folder, selected))
            m_files->clearSelection();
        break;
    default:
        break;
    }
}

void FileBrowserPanel::runQuickLink(int index) {
    // The project folder lies under the folder of the selected stage; with m_project empty the
    // check below returns.
    const QString project = JoinPath(StageFolder(m_state, m_state.SelectedStage), m_project);
    const QString target = QLatin1String(kLinks[index].target);
    // The project base link has an empty target and leads to the project folder itself.
    const QString path = target.isEmpty() ? project : JoinPath(project, target);
    // No project, or a project without that folder: the tree stays where it is.
    if (m_project.isEmpty() || !QFileInfo(ResolveCase(path)).isDir())
        return;
    // setFolder applies ResolveCase again and re-roots the tree when the link leads outside it.
    setFolder(path);
}

} // namespace vant
