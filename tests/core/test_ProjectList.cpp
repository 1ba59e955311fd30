/*
 * Checks the project list helpers against real folders made in a TempFolder. ListFolders must give
 * a stage folder's visible immediate subfolders that match a wildcard, in case-blind upper-case
 * order, up to an optional cap. SelectProject and ProjectFilePath find a project's file within the
 * selected stage and fill the info panel from it. SelectionControls and MoveCommandStates give
 * each control's enabled, visible and emptied state for a stage and whether a project is selected.
 * ComputeStageFolders has to run after ProjectsFolder is set, before any stage path is used.
 */
#include "projects/DataFolderLayout.h"
#include "projects/ProjectList.h"
#include "projects/SelectionControls.h"
#include "settings/IniFile.h"
#include "state/AppState.h"

#include "support/TestFolders.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vant;
using vant::test::MakeFolder;
using vant::test::TempFolder;
using vant::test::WriteBytes;

namespace {

// Turns UTF-8 literals into the QStringList an expectation compares against.
QStringList Names(std::initializer_list<const char *> names) {
    QStringList list;
    for (const char *n : names)
        list << QString::fromUtf8(n);
    return list;
}

} // namespace

TEST(ListFolders, ListsOnlyVisibleImmediateSubFoldersInCaseBlindOrder) {
    TempFolder dir;
    const QString root = dir.file(QStringLiteral("Bidding/"));
    // "23001 - Alpha/00 - PCWS" is nested one level down and must not appear; ".hidden" must be
    // skipped.
    for (const char *sub : {"23002 - beta", "23001 - Alpha", "23010 - Gamma", "alpha", "Beta",
                            "23001 - Alpha/00 - PCWS", ".hidden", "read-only"})
        ASSERT_TRUE(MakeFolder(root + QLatin1String(sub)));
    // A folder that can be read and entered but not written is still listed.
    ASSERT_TRUE(QFile::setPermissions(root + QStringLiteral("read-only"),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Plain files are left out, even one named like a project.
    ASSERT_TRUE(WriteBytes(root + QStringLiteral("notes.txt"), "x"));
    ASSERT_TRUE(WriteBytes(root + QStringLiteral("23005 - file"), "x"));
    // A link to a folder that is gone is a system entry, not a folder.
    ASSERT_TRUE(QFile::link(root + QStringLiteral("gone"), root + QStringLiteral("broken link")));
#ifndef Q_OS_WIN
    // A backslash is a legal name character outside Windows, but such a folder must still not be
    // listed.
    ASSERT_TRUE(MakeFolder(root + QStringLiteral("back\\slash")));
#endif

    // Six names in case-blind order: digits before letters, and "alpha" before "Beta" despite its
    // lower-case first letter.
    EXPECT_EQ(
        ListFolders(root, QStringLiteral("*.*")),
        Names({"23001 - Alpha", "23002 - beta", "23010 - Gamma", "alpha", "Beta", "read-only"}));
    // The pattern matches without regard to case.
    EXPECT_EQ(ListFolders(root, QStringLiteral("A*")), Names({"alpha"}));
    EXPECT_EQ(ListFolders(root, QStringLiteral("*GAMMA")), Names({"23010 - Gamma"}));
    // The stage folder itself is found whatever the case of its name.
    EXPECT_EQ(ListFolders(dir.file(QStringLiteral("BIDDING/")), QStringLiteral("*.*")).size(), 6);
    // Restores write permission on the read-only folder made above.
    QFile::setPermissions(root + QStringLiteral("read-only"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A missing folder, an empty path and a folder without subfolders all give an empty list rather
// than an error.
TEST(ListFolders, MissingOrEmptyFoldersGiveAnEmptyList) {
    TempFolder dir;
    EXPECT_TRUE(ListFolders(dir.file(QStringLiteral("nowhere/")), QStringLiteral("*.*")).isEmpty());
    EXPECT_TRUE(ListFolders(QString(), QStringLiteral("*.*")).isEmpty());
    EXPECT_TRUE(ListFolders(dir.path(), QStringLiteral("*.*")).isEmpty());
}

// Names are compared character by character, so "231000" comes before "23999" because '1' is below
// '9'.
TEST(ListFolders, OrderSortsByUpperCaseLikeWindowsAndKeepsTheNewestBidLast) {
    TempFolder dir;
    for (const char *sub : {"a_b", "AB", "Ab", "ab", "23999 - Old", "231000 - New", "24001 - Next"})
        ASSERT_TRUE(MakeFolder(dir.file(QLatin1String(sub))));
    // Upper-case order puts "AB" before "A_B" ('B' < '_'); equal names in
    // upper case fall back to their own order.
    EXPECT_EQ(ListFolders(dir.path(), QStringLiteral("*")),
              Names({"231000 - New", "23999 - Old", "24001 - Next", "AB", "Ab", "ab", "a_b"}));
}

// The cap keeps the first names of the sorted order, a, B, C, not the first three made on disk; a
// cap of five or more returns all five.
TEST(ListFolders, KeepsTheFirstNamesUpToTheCap) {
    TempFolder dir;
    for (const char *sub : {"d", "B", "a", "C", "e"})
        ASSERT_TRUE(MakeFolder(dir.file(QLatin1String(sub))));
    EXPECT_EQ(ListFolders(dir.path(), QStringLiteral("*.*"), 3), Names({"a", "B", "C"}));
    EXPECT_EQ(ListFolders(dir.path(), QStringLiteral("*.*"), 5).size(), 5);
    EXPECT_EQ(ListFolders(dir.path(), QStringLiteral("*.*"), 99).size(), 5);
}

// The file is spelled VANT.PRJ and the selection is typed in lower case, yet both must still
// match.
TEST(ProjectList, SelectionFindsTheProjectFileWithoutRegardToCase) {
    TempFolder dir;
    AppState state;
    state.ProjectsFolder = dir.file(QStringLiteral("PROJECTS/"));
    ComputeStageFolders(state);
    const QString folder = dir.file(QStringLiteral("PROJECTS/ACTIVE/2023001 - Heath Flowers"));
    ASSERT_TRUE(MakeFolder(folder));
    const QString file = folder + QStringLiteral("/VANT.PRJ");
    // WriteSetting must return non-zero for each key, or the panel checks below would test
    // nothing.
    for (const auto &[key, value] : std::initializer_list<std::pair<const char *, const char *>>{
             {"PRJNB", "23001"},
             {"PRJNM", "2023001"},
             {"PRJCL", "Jan 15, 2020 @ 2:00 PM"},
             {"PRJNA", "Heath Flowers"},
             {"PRJA3", "AB"},
             {"PRJMM", "0"},
             {"PRJFA", "1"},
             {"PRJES", "2"}})
        ASSERT_NE(
            WriteSetting(QStringLiteral("MAIN"), QLatin1String(key), QLatin1String(value), file),
            0);

    // Stage 1 is ACTIVE, where the folder was made.
    state.SelectedStage = 1;
    const ProjectSelection s = SelectProject(state, QStringLiteral("2023001 - heath flowers"));
    EXPECT_TRUE(s.selected);
    EXPECT_EQ(state.ProjectFile, file);
    EXPECT_EQ(s.projectFolder, folder);
    // Titles use the name as passed in, not as spelled on disk; the doubled ampersand keeps Qt
    // from treating & as a mnemonic.
    EXPECT_EQ(s.filesTitle, QStringLiteral("Project Files && Folders - 2023001 - heath flowers"));
    EXPECT_EQ(state.FilesTitle, s.filesTitle);
    EXPECT_EQ(s.panelTitle, QStringLiteral("- 2023001 - heath flowers"));
    // Keys go to fixed boxes: PRJNB to 0, PRJNM to 1, PRJCL to 2, PRJNA to 5, PRJA3 to 12.
    EXPECT_EQ(s.panel.boxes[0], QStringLiteral("23001"));
    EXPECT_EQ(s.panel.boxes[1], QStringLiteral("2023001"));
    EXPECT_EQ(s.panel.boxes[2], QStringLiteral("Jan 15, 2020 @ 2:00 PM"));
    EXPECT_EQ(s.panel.boxes[5], QStringLiteral("Heath Flowers"));
    EXPECT_EQ(s.panel.boxes[12], QStringLiteral("AB"));
    EXPECT_EQ(s.panel.boxes[6], QString()); // missing key
    // PRJMM "0" unchecks mandatory, PRJFA "1" checks fax amended, and PRJES "2" becomes manager
    // index 2.
    EXPECT_FALSE(s.panel.mandatory);
    EXPECT_TRUE(s.panel.faxAmended);
    EXPECT_EQ(s.panel.managerIndex, 2);
    // Active: To Bidding and To Completed.
    EXPECT_TRUE(s.controls.at(QStringLiteral("mnuProjectsMoveBidding")).enabled);
    EXPECT_FALSE(s.controls.at(QStringLiteral("mnuProjectsMoveActive")).enabled);
    EXPECT_TRUE(s.controls.at(QStringLiteral("mnuProjectsMoveCompleted")).enabled);
    EXPECT_FALSE(s.controls.at(QStringLiteral("mnuProjectsMoveLost")).enabled);
    EXPECT_TRUE(s.controls.at(QStringLiteral("cmdProject_2")).enabled);
}

TEST(ProjectList, AHandMadeFolderWithoutProjectFileShowsEmptyBoxes) {
    TempFolder dir;
    AppState state;
    state.ProjectsFolder = dir.file(QStringLiteral("PROJECTS/"));
    ComputeStageFolders(state);
    // A folder with no project file can still be selected.
    ASSERT_TRUE(MakeFolder(state.BiddingFolder + QStringLiteral("Made by hand")));
    const ProjectSelection s = SelectProject(state, QStringLiteral("Made by hand"));
    EXPECT_TRUE(s.selected);
    for (const QString &box : s.panel.boxes)
        EXPECT_TRUE(box.isEmpty());
    // Only "0" unchecks the boxes; no manager position without a number.
    EXPECT_TRUE(s.panel.mandatory);
    EXPECT_TRUE(s.panel.faxAmended);
    EXPECT_FALSE(s.panel.managerIndex.has_value());

    // An empty name selects nothing and disables the project buttons.
    const ProjectSelection none = SelectProject(state, QString());
    EXPECT_FALSE(none.selected);
    EXPECT_FALSE(none.controls.at(QStringLiteral("cmdProject_0")).enabled);
}

TEST(ProjectList, PathsRefuseEntriesThatLeaveTheStageFolder) {
    AppState state;
    // Native separators so the stage folders are built the way the platform writes paths.
    state.ProjectsFolder = QDir::toNativeSeparators(QStringLiteral("/data/PROJECTS/"));
    ComputeStageFolders(state);
    // Empty, ".", "..", and any entry containing a slash or backslash would resolve outside the
    // stage folder, so no path is given.
    for (const char *entry : {"", ".", "..", "../Active/x", "a/b", "a\\b"})
        EXPECT_TRUE(ProjectFilePath(state, 0, QLatin1String(entry)).isEmpty()) << entry;
    // Stage 4 is beyond the four stages 0 to 3; state with no folders computed also gives no path.
    EXPECT_TRUE(ProjectFilePath(state, 4, QStringLiteral("23001 - X")).isEmpty());
    AppState empty;
    EXPECT_TRUE(ProjectFilePath(empty, 0, QStringLiteral("23001 - X")).isEmpty());
}

TEST(SelectionControls, EnabledStatesWithAndWithoutASelection) {
    struct Row {
        QString control;
        bool withSelection;
        bool withoutSelection;
    };
    std::vector<Row> rows;
    // Adds rows name_0 to name_(count-1), all with the same expected enabled states.
    auto range = [&](const char *name, int count, bool with, bool without) {
        for (int i = 0; i < count; ++i)
            rows.push_back(
                {QLatin1String(name) + QLatin1Char('_') + QString::number(i), with, without});
    };
    // The file buttons stay disabled whether or not a project is selected.
    range("cmdFiles", 5, false, false);
    range("cmdQLink", 10, true, false);
    // cmdQLink_10 is enabled even without a selection, unlike its neighbours.
    rows.push_back({QStringLiteral("cmdQLink_10"), true, true});
    rows.push_back({QStringLiteral("cmdQLink_11"), true, false});
    range("cmdProject", 10, true, false);
    range("cmdPI", 4, true, false);
    for (const char *c : {"cmdMAP",
                          "cmdFull",
                          "chkFA",
                          "chkMand",
                          "cboEstimator",
                          "cmdClients",
                          "mnuProjectsMove",
                          "mnuProjectsMoveBidding",
                          "mnuProjectsMoveActive",
                          "mnuProjectsMoveCompleted",
                          "mnuProjectsMoveLost",
                          "mnuProjectsDelete",
                          "mnuProjectsEstimate",
                          "mnuProjectsSCAgreement",
                          "mnuProjectsRFI",
                          "mnuProjectsRFC",
                          "mnuProjectsTXM",
                          "mnuProjectsPO",
                          "mnuExtrasQuotation",
                          "mnuProjectsCE",
                          "mnuProjectsNotes",
                          "mnuSite",
                          "mnuSafety"})
        rows.push_back({QLatin1String(c), true, false});
    for (const char *c :
         {"mnuFile", "mnuFileExit", "mnuProjects", "mnuExtras", "mnuExtrasBlankPO",
          "mnuExtrasBlankLetterhead", "mnuExtrasBlankFax", "mnuExtrasBlankTx", "mnuTools",
          "mnuToolsClients", "mnuToolsContacts", "mnuToolsSetup", "mnuHelp", "mnuHelpAbout"})
        rows.push_back({QLatin1String(c), true, true});
    // The info boxes are enabled with a selection except txtPI_5, which stays disabled.
    for (int i = 0; i <= 12; ++i)
        rows.push_back({QStringLiteral("txtPI_") + QString::number(i), i != 5, false});

    // The table must hold for every stage 0 to 3, with and without a selection.
    for (int stage = 0; stage < 4; ++stage) {
        for (const bool selected : {true, false}) {
            const ControlStates states = SelectionControls(selected, stage);
            for (const Row &r : rows) {
                ASSERT_TRUE(states.count(r.control)) << r.control.toStdString();
                EXPECT_EQ(states.at(r.control).enabled,
                          selected ? r.withSelection : r.withoutSelection)
                    << r.control.toStdString() << " stage " << stage << " selected " << selected;
            }
            // Creating is offered only while the bid stage is shown.
            EXPECT_EQ(states.at(QStringLiteral("cmdNewProject")).enabled, stage == 0);
            EXPECT_EQ(states.at(QStringLiteral("mnuProjectsNewProject")).enabled, stage == 0);
            // Update Project is hidden; no other control changes visibility.
            for (const auto &[name, state] : states)
                EXPECT_EQ(state.visible.has_value(), name == QLatin1String("cmdProject_9"))
                    << name.toStdString();
            EXPECT_EQ(states.at(QStringLiteral("cmdProject_9")).visible, false);
            // Without a selection the boxes are emptied, the name box too.
            for (int i = 0; i <= 12; ++i)
                EXPECT_EQ(states.at(QStringLiteral("txtPI_") + QString::number(i)).emptied,
                          !selected);
            // The map holds exactly the table's controls plus the two new-project controls, so no
            // extra control is touched.
            EXPECT_EQ(states.size(), rows.size() + 2);
        }
    }
}

// Each stage offers moves only to certain others; stage 7 is unknown and offers none.
TEST(SelectionControls, MoveCommandsByStage) {
    struct Case {
        int stage;
        bool bidding, active, completed, lost;
    } const cases[] = {
        {0, false, true, false, true},   {1, true, false, true, false},
        {2, false, true, false, false},  {3, true, false, false, false},
        {7, false, false, false, false},
    };
    for (const Case &c : cases) {
        const ControlStates s = MoveCommandStates(c.stage);
        // Exactly the four move commands are returned, whatever the stage.
        ASSERT_EQ(s.size(), 4u);
        EXPECT_EQ(s.at(QStringLiteral("mnuProjectsMoveBidding")).enabled, c.bidding) << c.stage;
        EXPECT_EQ(s.at(QStringLiteral("mnuProjectsMoveActive")).enabled, c.active) << c.stage;
        EXPECT_EQ(s.at(QStringLiteral("mnuProjectsMoveCompleted")).enabled, c.completed) << c.stage;
        EXPECT_EQ(s.at(QStringLiteral("mnuProjectsMoveLost")).enabled, c.lost) << c.stage;
    }
}
