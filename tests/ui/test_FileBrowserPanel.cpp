/*
 * Drives FileBrowserPanel over a real project folder tree in a temporary directory, with recorders
 * in place of dialogs, desktop and mail. The fixture builds the data and projects folders,
 * computes the stage folders, picks stage 1 and writes a few one-byte files into one project.
 * Tests point the panel at folders, then select files through the view's selection model. They
 * check which quick links and file commands are enabled and what the recorders received.
 */
#include "browser/FileBrowserPanel.h"
#include "platform/Desktop.h"
#include "platform/MailComposer.h"
#include "projects/DataFolderLayout.h"
#include "state/AppState.h"

#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace vant;
using vant::test::RecordingDesktop;
using vant::test::ScriptedDialogs;
using vant::test::TempFolder;
using vant::test::WriteBytes;

namespace {

// Keeps every draft instead of opening a mail client and returns a default result.
class RecordingMail final : public MailComposer {
public:
    MailResult Compose(const MailDraft &draft) override {
        drafts.push_back(draft);
        return {};
    }
    std::vector<MailDraft> drafts;
};

class FileBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.DataFolder = dir.file(QStringLiteral("VANTDATA/"));
        state.ProjectsFolder = dir.file(QStringLiteral("VANTDATA/PROJECTS/"));
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("VANTDATA/PROJECTS/ACTIVE"))));
        ComputeStageFolders(state);
        // Stage 1 is the stage the main window tests show as ACTIVE, matching the folder the
        // project is made in.
        state.SelectedStage = 1;
        const QString project =
            dir.file(QStringLiteral("VANTDATA/PROJECTS/ACTIVE/2023001 - Arm & Leg Gas/"));
        // Each standard subfolder is created so the quick links have targets; one is removed later
        // to test a missing target.
        for (const char *sub : layout::kProjectSubFolders)
            ASSERT_TRUE(QDir().mkpath(project + QLatin1String(sub)));
        // Each file holds a single byte, because the tests look only at names and locations.
        for (const char *f : {"vant.prj", "prjNotes.txt", "00 - PCWS/23001 - PCWS.XLSM",
                              "40 - Documentation/40-6 - RFIs/Arm & Leg Gas - RFI-1.xlsm",
                              "40 - Documentation/40-6 - RFIs/Arm & Leg Gas - RFI-2.xlsm"})
            ASSERT_TRUE(WriteBytes(project + QLatin1String(f), "x"));
        // The panel is built after the tree exists, and shown so that isVisible checks on its
        // buttons can come out true.
        panel = std::make_unique<FileBrowserPanel>(state, dialogs, desktop, mail);
        panel->show();
        projectFolder = project;
    }

    QToolButton *button(const QString &name) { return panel->findChild<QToolButton *>(name); }

    // Waits until the file list shows the folder's files, then selects names.
    void select(const QStringList &names) {
        QTreeView *view = panel->fileView();
        auto *model = static_cast<QFileSystemModel *>(view->model());
        // QFileSystemModel loads rows in the background, so this waits up to five seconds for the
        // folder to appear.
        QTRY_VERIFY_WITH_TIMEOUT(model->rowCount(view->rootIndex()) > 0, 5000);
        view->clearSelection();
        for (const QString &name : names) {
            // Names resolve against the panel's current folder, so setFolder has to come before
            // select.
            const QModelIndex index = model->index(QDir(panel->currentFolder()).filePath(name));
            view->selectionModel()->select(index,
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // NoUpdate moves the current index without touching the selection, so after the loop
            // the last name is the current file.
            view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        }
        // Called directly so the command states reflect this selection before the checks that
        // follow.
        panel->enableCommandsForCurrentFile();
    }

    // Enabled flags of cmdFiles_0 to cmdFiles_4, in index order.
    std::vector<bool> commandStates() {
        std::vector<bool> s;
        for (int i = 0; i < 5; ++i)
            s.push_back(button(QStringLiteral("cmdFiles_%1").arg(i))->isEnabled());
        return s;
    }

    TempFolder dir;
    AppState state;
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    RecordingMail mail;
    std::unique_ptr<FileBrowserPanel> panel;
    QString projectFolder;
};

} // namespace

TEST_F(FileBrowserTest, QuickLinksLeadIntoTheSelectedProject) {
    panel->setFolder(state.DataFolder);
    panel->setQuickLinksEnabled(false);
    // Without a project only the estimates link is enabled, and it leads nowhere.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(button(QStringLiteral("cmdQLink_%1").arg(i))->isEnabled(), i == 10) << i;
    panel->runQuickLink(10);
    EXPECT_EQ(QDir(panel->currentFolder()), QDir(state.DataFolder));

    panel->setProject(QStringLiteral("2023001 - Arm & Leg Gas"));
    panel->setFolder(projectFolder);
    panel->setQuickLinksEnabled(true);
    // Each link maps to a folder relative to the project; link 11 has an empty folder and leads to
    // the project root itself.
    struct Case {
        int link;
        const char *folder;
    } const cases[] = {
        {0, "00 - PCWS/00-1 - Quotes Received"},
        {3, "10 - Drawings & Specs & Addenda/10-3 - Addenda"},
        {6, "30 - Change Orders & Site Instructions"},
        {8, "50 - Safety Documentation"},
        {10, "30 - Change Orders & Site Instructions/30-2 - Worksheets"},
        {11, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        panel->runQuickLink(c.link);
        EXPECT_EQ(QDir(panel->currentFolder()), QDir(projectFolder + QLatin1String(c.folder)));
    }
    // A project without that folder: the tree stays where it was.
    ASSERT_TRUE(
        QDir(projectFolder + QStringLiteral("80 - Project Photographs")).removeRecursively());
    // Link 9 targets the folder just removed.
    panel->runQuickLink(9);
    EXPECT_EQ(QDir(panel->currentFolder()), QDir(projectFolder));
}

TEST_F(FileBrowserTest, FileCommandsFollowTheClassOfTheCurrentFile) {
    panel->setFolder(projectFolder);
    EXPECT_EQ(commandStates(), (std::vector<bool>{false, false, false, false, false}));
    select({QStringLiteral("vant.prj")});
    // The project file enables nothing, and the notes file then enables only command 0.
    EXPECT_EQ(commandStates(), (std::vector<bool>{false, false, false, false, false}));
    select({QStringLiteral("prjNotes.txt")});
    EXPECT_EQ(commandStates(), (std::vector<bool>{true, false, false, false, false}));
    // Command 3 is hidden here, not just disabled.
    EXPECT_FALSE(button(QStringLiteral("cmdFiles_3"))->isVisible());

    panel->setFolder(projectFolder + QStringLiteral("40 - Documentation/40-6 - RFIs"));
    select({QStringLiteral("Arm & Leg Gas - RFI-1.xlsm")});
    // An xlsm in the RFI folder enables commands 0, 1, 2 and 4.
    EXPECT_EQ(commandStates(), (std::vector<bool>{true, true, true, false, true}));
    // Another folder disables them all again.
    panel->setFolder(projectFolder);
    EXPECT_EQ(commandStates(), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(FileBrowserTest, CountChecksAndMailingTheCurrentFile) {
    panel->setFolder(projectFolder + QStringLiteral("40 - Documentation/40-6 - RFIs"));
    select({QStringLiteral("Arm & Leg Gas - RFI-1.xlsm"),
            QStringLiteral("Arm & Leg Gas - RFI-2.xlsm")});
    // With two files selected, commands 0 and 4 refuse with a message instead of acting.
    panel->runFileCommand(0);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Cannot select multiple files to open."));
    panel->runFileCommand(4);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Cannot delete multiple files."));
    // Mail takes the current file whatever the selection count.
    panel->runFileCommand(2);
    ASSERT_EQ(mail.drafts.size(), 1u);
    // RFI-2 is the current file because select() moves the current index for each name in turn,
    // and RFI-2 came last.
    EXPECT_TRUE(mail.drafts[0].attachment.endsWith(QStringLiteral("Arm & Leg Gas - RFI-2.xlsm")));
    EXPECT_EQ(mail.drafts[0].subject, QStringLiteral("TYPE YOUR SUBJECT..."));
}

TEST_F(FileBrowserTest, DoubleClickRefusesProjectAndSettingsFilesOnly) {
    panel->setFolder(projectFolder);
    // The project file is refused with a message and never reaches the desktop, while the text
    // file opens through it.
    panel->openOnDoubleClick(QStringLiteral("vant.prj"));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Project file is locked!  Unable to open."));
    EXPECT_TRUE(desktop.paths.isEmpty());
    panel->openOnDoubleClick(QStringLiteral("prjNotes.txt"));
    ASSERT_EQ(desktop.paths.size(), 1);
    EXPECT_TRUE(desktop.paths.first().endsWith(QStringLiteral("prjNotes.txt")));
}

TEST_F(FileBrowserTest, TitleShowsADoubledAmpersandAsOne) {
    // The stored title doubles its first ampersand; the shown text collapses that pair, and the
    // single one in the project name stays as it is.
    panel->setTitle(QStringLiteral("Project Files && Folders - 2023001 - Arm & Leg Gas"));
    EXPECT_EQ(panel->titleShown(),
              QStringLiteral("Project Files & Folders - 2023001 - Arm & Leg Gas"));
}
