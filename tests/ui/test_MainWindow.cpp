// The main window as the user meets it: start-up on a data folder made by
// the installer, the menu tree, stages, creation, moves, the panel's save and
// the live/sample switch, driven through scripted answers.
#include "addressbook/AddressBook.h"
#include "addressbook/AddressDatabase.h"
#include "browser/FileBrowserPanel.h"
#include "platform/CasePath.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/MailComposer.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectInfoPanel.h"
#include "projects/ProjectListPanel.h"
#include "projects/ProjectsController.h"
#include "settings/FileRegistryStore.h"
#include "settings/IniFile.h"
#include "settings/SettingsCatalogue.h"
#include "setup/DataFolderInstaller.h"
#include "setup/InstallationLayout.h"
#include "shell/MainWindow.h"
#include "shell/MenuTree.h"
#include "state/AppState.h"
#include "state/DataLoading.h"

#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolders.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vant;
using vant::test::RecordingDesktop;
using vant::test::ScriptedDialogs;
using vant::test::TempFolder;

namespace {

// Returns 1 June 2023, 09:00, on every call, so anything the window derives from the time is the
// same on each run.
class FixedClock final : public Clock {
public:
    QDateTime Now() const override { return QDateTime(QDate(2023, 6, 1), QTime(9, 0)); }
};

// Accepts any draft and does nothing with it.
class NoMail final : public MailComposer {
public:
    MailResult Compose(const MailDraft &) override { return {}; }
};

// A program folder with its setup files, a live data folder made by the
// installer and the sample data beside the program.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The setup files are copied from the build's program folder into a temporary program
        // folder, and the installer reads them from there.
        const QString program = dir.file(QStringLiteral("program/"));
        ASSERT_TRUE(QDir().mkpath(program));
        ASSERT_TRUE(CopyTree(QStringLiteral(VANT_PROGRAM_DIR "/setupfiles"),
                             program + QStringLiteral("setupfiles")));
        InstallFailures failures;
        // Live data goes in the temporary folder's root, and the sample data goes beside the
        // program.
        const DataPaths live = DataPathsInChosenFolder(dir.path());
        InstallDataFolder(live.DataFolder, SetupSources{SetupFilesFolder(program), {}}, failures);
        InstallSampleData(program, SetupFilesFolder(program), failures);
        // Each data path is stored in the file-backed registry before LoadStartupData reads it
        // back.
        for (const auto &[setting, value] : {std::pair{settings::DataFolder, live.DataFolder},
                                             {settings::ProjectsFolder, live.ProjectsFolder},
                                             {settings::QuickQuotesFolder, live.QuickQuotesFolder},
                                             {settings::TemplatesFolder, live.TemplatesFolder},
                                             {settings::UpdatesFolder, live.UpdatesFolder}})
            WriteSetting(registry, setting, value);
        state.ProgramFolder = program;
        // An engaged optional is a start-up error, so an empty one means the data loaded.
        ASSERT_FALSE(LoadStartupData(state, registry).has_value());
        // The two users go into the database opened above, which gives the project manager list
        // entries; the save test picks index 1.
        for (const char *name : {"Dana Whitford", "Raj Malhotra"}) {
            UserRecord user;
            user.uName = QLatin1String(name);
            ASSERT_TRUE(state.Database->AddUser(user).ok());
        }
        // Built only after the data is loaded, from the services bundle and the mail stub.
        window = std::make_unique<MainWindow>(services, mail);
        window->show();
    }
    void TearDown() override {
        // The window is destroyed before the database is closed.
        window.reset();
        CloseDatabase(state);
    }

    // Copies folders recursively and stops at the first failure. QFile::copy refuses an existing
    // target, so the destination has to be fresh.
    static bool CopyTree(const QString &from, const QString &to) {
        QDir().mkpath(to);
        for (const QFileInfo &e :
             QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            const QString target = to + QLatin1Char('/') + e.fileName();
            if (e.isDir() ? !CopyTree(e.filePath(), target) : !QFile::copy(e.filePath(), target))
                return false;
        }
        return true;
    }

    // Actions are looked up by object name, anywhere in the window's menus.
    QAction *action(const char *name) { return FindMenuAction(window.get(), QLatin1String(name)); }
    template <typename T> T *child(const QString &name) { return window->findChild<T *>(name); }
    QStringList listed() { return window->projectList()->entries(); }
    void clickStage(int stage) { window->projectList()->stageButton(stage)->click(); }
    void select(const QString &entry) { ASSERT_TRUE(window->projectList()->selectEntry(entry)); }
    // Text of the project information box at index i.
    QString box(int i) { return window->projectInfo()->boxText(i); }

    TempFolder dir;
    AppState state;
    // Settings live in a file in the temporary folder instead of the system store.
    FileRegistryStore registry{dir.file(QStringLiteral("registry.reg"))};
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    FixedClock clock;
    NoMail mail;
    // Members initialise in declaration order, so state, dialogs, desktop, registry and clock
    // already exist when this is built.
    Services services{state, dialogs, desktop, registry, clock};
    std::unique_ptr<MainWindow> window;
};

} // namespace

TEST_F(MainWindowTest, CarriesTheWholeMenuTree) {
    // Each menu entry must exist under its name. A caption of - marks a separator, and any other
    // caption must match the action text.
    for (const MenuEntry &e : kMenuTree) {
        SCOPED_TRACE(e.name);
        QAction *a = action(e.name);
        ASSERT_NE(a, nullptr);
        if (QLatin1String(e.caption) == QLatin1String("-"))
            EXPECT_TRUE(a->isSeparator());
        else
            EXPECT_EQ(a->text(), QString::fromUtf8(e.caption));
    }
    QStringList top;
    for (QAction *a : window->menuBar()->actions())
        top << a->text();
    // Top-level menus in menu bar order, with their mnemonic ampersands.
    EXPECT_EQ(top, (QStringList{QStringLiteral("&File"), QStringLiteral("&Project"),
                                QStringLiteral("&Site Forms"), QStringLiteral("Safet&y Forms"),
                                QStringLiteral("&Extras"), QStringLiteral("&Tools"),
                                QStringLiteral("&Help")}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillmark Sitewright v2"));
}

TEST_F(MainWindowTest, StartsOnTheBidStageWithNothingSelected) {
    EXPECT_EQ(state.SelectedStage, 0);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(window->projectInfo()->title(), QStringLiteral("- NO PROJECT SELECTED"));
    EXPECT_EQ(state.FilesTitle, QStringLiteral("Project Files && Folders - NO PROJECT SELECTED"));
    EXPECT_EQ(window->fileBrowser()->titleShown(),
              QStringLiteral("Project Files & Folders - NO PROJECT SELECTED"));
    auto *tab = child<QLabel>(QStringLiteral("lblTab"));
    EXPECT_TRUE(tab->isEnabled());
    EXPECT_TRUE(action("mnuProjectsNewProject")->isEnabled());
    // Commands that need a selected project start off.
    for (const char *off :
         {"mnuProjectsMove", "mnuProjectsDelete", "mnuProjectsNotes", "mnuSite", "mnuSafety"})
        EXPECT_FALSE(action(off)->isEnabled()) << off;
    EXPECT_FALSE(child<QLineEdit>(QStringLiteral("txtPI_6"))->isEnabled());
    // As in the file browser tests, only quick link 10 is enabled without a project.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(child<QToolButton>(QStringLiteral("cmdQLink_%1").arg(i))->isEnabled(), i == 10)
            << i;
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(child<QToolButton>(QStringLiteral("cmdFiles_%1").arg(i))->isEnabled()) << i;
    // The backup tool is not part of the program yet.
    EXPECT_FALSE(child<QToolButton>(QStringLiteral("cmdTools_7"))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("cmdProject_9"))->isVisible());
    EXPECT_EQ(window->statusText(),
              QStringLiteral("Need Help? View our online video tutorials..."));
}

TEST_F(MainWindowTest, RotatesTheStatusTextEveryFiveSeconds) {
    // The timeout signal is invoked directly, so the test does not wait five seconds between
    // messages.
    auto *timer = window->findChild<QTimer *>(QStringLiteral("tmrScheduling"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 5000);
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        seen << window->statusText();
    }
    // Four messages in turn; the fifth firing starts again at the first. The fourth message is the
    // same text the window shows at start-up.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Checking project schedules..."),
                                 QStringLiteral("Checking for VANT updates..."),
                                 QStringLiteral("Checking scheduled appointments..."),
                                 QStringLiteral("Need Help? View our online video tutorials..."),
                                 QStringLiteral("Checking project schedules...")}));
}

TEST_F(MainWindowTest, CreatesAProjectAndSelectsIt) {
    // Scripted answers are used in order: the text prompt takes the project name, then a yes
    // confirms.
    dialogs.PlanText(QStringLiteral("Heath Flowers"));
    dialogs.PlanYes();
    action("mnuProjectsNewProject")->trigger();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("23001 - Heath Flowers")});
    EXPECT_EQ(window->projectList()->selectedEntry(), QStringLiteral("23001 - Heath Flowers"));
    // Box 0 gets the new number and box 5 the name. Box 6 shows ? until an address is saved, and
    // box 2 shows a fixed date that is not the clock's.
    EXPECT_EQ(box(0), QStringLiteral("23001"));
    EXPECT_EQ(box(5), QStringLiteral("Heath Flowers"));
    EXPECT_EQ(box(6), QStringLiteral("?"));
    EXPECT_EQ(box(2), QStringLiteral("Jan 15, 2020 @ 2:00 PM"));
    EXPECT_EQ(window->projectInfo()->title(), QStringLiteral("- 23001 - Heath Flowers"));
    // A bidding project can move to Active or Lost, but not to Bidding or Completed.
    EXPECT_TRUE(action("mnuProjectsMoveActive")->isEnabled());
    EXPECT_TRUE(action("mnuProjectsMoveLost")->isEnabled());
    EXPECT_FALSE(action("mnuProjectsMoveBidding")->isEnabled());
    EXPECT_FALSE(action("mnuProjectsMoveCompleted")->isEnabled());
    EXPECT_TRUE(action("mnuProjectsRFI")->isEnabled());
    // Windows that are not part of the program yet: shown, but disabled.
    EXPECT_FALSE(action("mnuToolsSetup")->isEnabled());
    EXPECT_FALSE(action("mnuHelpAbout")->isEnabled());
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.last().text,
              QStringLiteral("New project 23001 - Heath Flowers created successfully!"));
}

TEST_F(MainWindowTest, NewProjectsBelongToTheBidStage) {
    // On the ACTIVE stage, creation is off in both the menu and the button, and a direct call
    // still refuses with a message.
    clickStage(1);
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblTab"))->text(), QStringLiteral("ACTIVE"));
    EXPECT_FALSE(action("mnuProjectsNewProject")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("cmdNewProject"))->isEnabled());
    window->projects()->createProject();
    EXPECT_EQ(dialogs.last().text,
              QStringLiteral("New Projects must be created under the BIDDING list."));
}

TEST_F(MainWindowTest, SavesThePanelAndMovesTheProjectToActive) {
    dialogs.PlanText(QStringLiteral("Heath Flowers"));
    dialogs.PlanYes();
    action("mnuProjectsNewProject")->trigger();

    ProjectInfoPanel *info = window->projectInfo();
    // Selecting all before typing replaces the ? instead of appending to it.
    info->box(6)->selectAll();
    QTest::keyClicks(info->box(6), QStringLiteral("12 Main St"));
    // Editing shows the update button, and saving hides it again.
    EXPECT_TRUE(info->updateButton()->isVisible());
    info->projectManagers()->setCurrentIndex(1);
    info->updateButton()->click();
    EXPECT_FALSE(info->updateButton()->isVisible());
    // The values are read back from the project file, with the manager stored as its list index.
    EXPECT_EQ(ReadProjectSetting(state.ProjectFile, projectfile::Address),
              QStringLiteral("12 Main St"));
    EXPECT_EQ(ReadProjectSetting(state.ProjectFile, projectfile::ProjectManager),
              QStringLiteral("1"));

    // A yes confirms the move. The project comes back on the ACTIVE stage numbered 2023001 instead
    // of 23001, and the address survives the move.
    dialogs.PlanYes();
    action("mnuProjectsMoveActive")->trigger();
    EXPECT_TRUE(dialogs.shown().back().text.startsWith(QStringLiteral(
        "CONGRATULATIONS! You've obviously won the 23001 - Heath Flowers project.")));
    clickStage(1);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("2023001 - Heath Flowers")});
    select(QStringLiteral("2023001 - Heath Flowers"));
    EXPECT_EQ(box(1), QStringLiteral("2023001"));
    EXPECT_EQ(box(6), QStringLiteral("12 Main St"));
    // An active project can move on to Completed or back to Bidding.
    EXPECT_TRUE(action("mnuProjectsMoveCompleted")->isEnabled());
    EXPECT_TRUE(action("mnuProjectsMoveBidding")->isEnabled());

    // Completing it leaves the list without a selection.
    dialogs.PlanYes();
    action("mnuProjectsMoveCompleted")->trigger();
    // The list still shows the ACTIVE stage, which is now empty.
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(action("mnuProjectsDelete")->isEnabled());
    EXPECT_EQ(window->projectInfo()->title(), QStringLiteral("- NO PROJECT SELECTED"));
}

TEST_F(MainWindowTest, SwitchesToTheSampleDataAndBack) {
    // The same action switches between sample and live data, and its caption names the other one.
    QAction *command = action("mnuFileSampleData");
    command->trigger();
    EXPECT_EQ(command->text(), QStringLiteral("Open Live Data"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillmark Sitewright v2 - SAMPLE DATA"));
    EXPECT_TRUE(window->sampleDataTimer()->isActive());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("23001 - Heath Flowers"),
                                     QStringLiteral("23003 - Haver Hockey Rink")}));
    // The marker takes turns between the caption and the file browser's title.
    QMetaObject::invokeMethod(window->sampleDataTimer(), "timeout", Qt::DirectConnection);
    // One firing moves the marker from the caption to the file browser title, and the next moves
    // it back.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillmark Sitewright v2"));
    EXPECT_EQ(window->fileBrowser()->titleShown(),
              QStringLiteral("Project Files & Folders - NO PROJECT SELECTED - SAMPLE DATA"));
    QMetaObject::invokeMethod(window->sampleDataTimer(), "timeout", Qt::DirectConnection);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillmark Sitewright v2 - SAMPLE DATA"));

    // The sample data has an active project on stage 1.
    clickStage(1);
    select(QStringLiteral("2023001 - Arm & Leg Gas"));
    EXPECT_EQ(box(5), QStringLiteral("Arm & Leg Gas"));

    // Back on live data the timer stops, the stage returns to 0 and the list is empty, all without
    // a dialog.
    command->trigger();
    EXPECT_EQ(command->text(), QStringLiteral("Open Sample Data"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillmark Sitewright v2"));
    EXPECT_FALSE(window->sampleDataTimer()->isActive());
    EXPECT_EQ(state.SelectedStage, 0);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(MainWindowTest, MakesDocumentsFromTheMenusAndThePanel) {
    action("mnuFileSampleData")->trigger();
    clickStage(1);
    select(QStringLiteral("2023001 - Arm & Leg Gas"));
    // ResolveCase is applied to the project path before the folder checks below.
    const QString project =
        ResolveCase(state.ActiveFolder + QStringLiteral("2023001 - Arm & Leg Gas")) +
        QLatin1Char('/');

    // A yes confirms the RFI prompt; one file appears in the RFI folder and one spreadsheet is
    // opened.
    dialogs.PlanYes();
    action("mnuProjectsRFI")->trigger();
    EXPECT_TRUE(
        dialogs.shown().back().text.startsWith(QStringLiteral("This will CREATE a project RFI")));
    const QStringList rfis =
        QDir(project + QStringLiteral("40 - Documentation/40-6 - RFIs")).entryList(QDir::Files);
    ASSERT_EQ(rfis.size(), 1);
    EXPECT_TRUE(rfis.first().startsWith(QStringLiteral("Arm & Leg Gas - RFI-")))
        << rfis.first().toStdString();
    ASSERT_EQ(desktop.spreadsheets.size(), 1);

    // The panel's button makes the same document kind; the site forms come
    // from their menu.
    dialogs.PlanYes();
    // A second RFI made through the panel button brings the folder to two files.
    child<QToolButton>(QStringLiteral("cmdProject_2"))->click();
    EXPECT_EQ(QDir(project + QStringLiteral("40 - Documentation/40-6 - RFIs"))
                  .entryList(QDir::Files)
                  .size(),
              2);
    // The safety sheet is made without a question; the spreadsheet count of 3 is the two RFIs plus
    // this sheet.
    action("mnuSafetyEIS")->trigger();
    EXPECT_TRUE(
        QFileInfo::exists(project + QStringLiteral("50 - Safety Documentation/2023001 - Arm & Leg "
                                                   "Gas - Emergency Information Sheet.xlsm")));
    EXPECT_EQ(desktop.spreadsheets.size(), 3);
    // Nothing else was asked or reported.
    EXPECT_TRUE(dialogs.allAnswersUsed());
    // Only the two RFI confirmations were shown.
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

TEST_F(MainWindowTest, KeepsItsSizeAndRemembersItsPlace) {
    const QSize fixed = window->size();
    // The window refuses to maximise and ignores the resize, so it keeps its first size.
    window->setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
    window->resize(400, 300);
    EXPECT_EQ(window->size(), fixed);

    window->move(150, 90);
    window->close();
    // 150 px × 15 gives Left 2250, and 90 px × 15 gives Top 1350.
    const QString ini = state.ProgramFolder + QStringLiteral("vant.ini");
    // Stored in twips, 15 to a pixel.
    EXPECT_EQ(ReadSetting(QStringLiteral("MAIN"), QStringLiteral("Left"), ini),
              QStringLiteral("2250"));
    EXPECT_EQ(ReadSetting(QStringLiteral("MAIN"), QStringLiteral("Top"), ini),
              QStringLiteral("1350"));
    // The database is closed with the window.
    EXPECT_EQ(state.Database, nullptr);

    // A new window reads the stored position back.
    MainWindow again(services, mail);
    EXPECT_EQ(again.pos(), QPoint(150, 90));
}

TEST_F(MainWindowTest, MapSearchEncodesWhatWasTyped) {
    // With no address and no city, the query is just map canada.
    EXPECT_EQ(ProjectsController::MapSearchUrl(QString(), QString()).toString(QUrl::FullyEncoded),
              QStringLiteral("https://www.google.com/search?q=map+canada"));
    // The typed text is joined as address, comma, city after map and a plus sign. Spaces encode as
    // %20, # as %23, & as %26 and the comma as %2C, so the typed # and & cannot end the query or
    // start a new parameter.
    const QUrl url = ProjectsController::MapSearchUrl(QStringLiteral("12 Main St #4 & Co"),
                                                      QStringLiteral("Calgary"));
    EXPECT_EQ(url.host(), QStringLiteral("www.google.com"));
    EXPECT_EQ(
        url.toString(QUrl::FullyEncoded),
        QStringLiteral(
            "https://www.google.com/search?q=map+12%20Main%20St%20%234%20%26%20Co%2C%20Calgary"));
}
