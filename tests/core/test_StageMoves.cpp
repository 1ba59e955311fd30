/*
 * Tests the commands that move a project between stages or delete it, on a DataFolder fixture
 * whose stages are 0 bidding, 1 active, 2 completed, 3 lost and 4 deleted. Each test plans yes or
 * no answers on ScriptedDialogs and runs a move with a fixed clock. It then checks the questions
 * asked, which stage folder the project ends in, its PRJNM key, the PNUM counter and the
 * ProjectListUpdate returned. Moving to active from bidding or lost assigns a number built from
 * the year and the counter. Several tests therefore check how numbers are built, kept or reissued,
 * and how a name clash, a read-only file or a held counters lock leaves everything in place.
 */
#include "projects/ProjectCounters.h"
#include "projects/StageMoves.h"

#include "ProjectStoreFixture.h"
#include "support/ScriptedDialogs.h"

#include <QLockFile>

using namespace vant;
using namespace vant::test;

namespace {

// Expected title on every question and notice.
const QString kTitle = QStringLiteral("Quillmark VANT v2");
const QString kHeath = QStringLiteral("23001 - Heath Flowers");
const QString kNeighbour = QStringLiteral("23000 - Aardvark");
// Notice shown when a move is refused; some paths append two spaces and "Try again later.".
const QString kLocked =
    QStringLiteral("Project is LOCKED for editing!\r\n\r\nCANNOT MOVE PROJECT!");
const QString kContinue = QStringLiteral("\r\n\r\nAre you sure you wish to continue?");

enum class Command { ToActive, ToBidding, ToCompleted, ToLost, Delete };

// Maps each command to its function. Only the move to active takes the clock, the Project # box
// value and a further argument, which these tests pass as 500 except the held-lock test.
ProjectListUpdate RunCommand(Command command, AppState &state, Dialogs &dialogs, const Clock &clock,
                             const QString &entry, const QString &box) {
    switch (command) {
    case Command::ToActive:
        return MoveToActive(state, dialogs, clock, entry, box, 500);
    case Command::ToBidding:
        return MoveToBidding(state, dialogs, entry);
    case Command::ToCompleted:
        return MoveToCompleted(state, dialogs, entry);
    case Command::ToLost:
        return MoveToLost(state, dialogs, entry);
    case Command::Delete:
        return DeleteProject(state, dialogs, entry);
    }
    return {};
}

// Question for a bid project moving to active, quoting the number it would be given.
QString WonQuestion(const QString &entry, const QString &number) {
    return QStringLiteral("CONGRATULATIONS! You've obviously won the ") + entry +
           QStringLiteral(" project.\r\n\r\nThis will MOVE the project from BIDDING to ACTIVE and "
                          "assign Project Number: ") +
           number + kContinue;
}

// Same question for a lost project, which gets a new number even if it already has one.
QString LostQuestion(const QString &entry, const QString &number) {
    return QStringLiteral("SOMETHING WRONG?  The ") + entry +
           QStringLiteral(" project has been declared LOST!\r\n\r\nMOVE the project from LOST to "
                          "ACTIVE and assign Project Number: ") +
           number + kContinue;
}

void ExpectQuestion(const ShownBox &box, const QString &text) {
    EXPECT_EQ(box.kind, ShownBox::Question);
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.icon, DialogIcon::Question);
    EXPECT_FALSE(box.defaultYes);
    EXPECT_EQ(box.title, kTitle);
}

void ExpectNotice(const ScriptedDialogs &dialogs, const QString &text) {
    EXPECT_EQ(dialogs.last().kind, ShownBox::Notice);
    EXPECT_EQ(dialogs.last().text, text);
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Warning);
    EXPECT_EQ(dialogs.last().title, kTitle);
}

} // namespace

TEST(StageMoves, EveryMoveOfEveryStage) {
    const QString numbered = QStringLiteral("2023001 - Heath Flowers");
    const QString toBidding = QStringLiteral("This will move ") + kHeath +
                              QStringLiteral(" back to BIDDING...") + kContinue;
    const QString completedQuestion =
        QStringLiteral("SOMETHING WRONG?  The ") + kHeath +
        QStringLiteral(" project has been declared COMPLETED!\r\n\r\nMOVE the project from "
                       "COMPLETED to ACTIVE?") +
        kContinue;
    const QString toCompleted = QStringLiteral("CONGRATULATIONS!  You've completed the ") + kHeath +
                                QStringLiteral(" project!  This will MOVE the project from ACTIVE "
                                               "to COMPLETED...") +
                                kContinue;
    const QString toLost =
        QStringLiteral("This will MOVE the project from BIDDING to LOST...") + kContinue;
    const QString deleting = QStringLiteral("This will DELETE the PROJECT and ALL FILES!\r\n\r\n"
                                            "Are you REALLY sure you wish to continue?");
    const ProjectListUpdate nothing{};
    // cleared and selecting build the list updates a move is expected to return: a refill of the
    // given stage with the selection cleared, or a refill with one entry selected.
    auto cleared = [](int stage) { return ProjectListUpdate{true, stage, {}, true}; };
    auto selecting = [](const QString &entry) { return ProjectListUpdate{true, 0, entry, false}; };

    struct Case {
        const char *what;
        int stage;
        Command command;
        const char *prjnm; // PRJNM before, and the "Project #" box
        // No value means the case expects no question at all.
        std::optional<bool> answer;
        QString question;
        int endStage; // 4: deleted
        QString endName;
        const char *endPrjnm;
        const char *endPnum;
        ProjectListUpdate update;
    } const cases[] = {
        {"bid to active, numbered now", 0, Command::ToActive, "0", true,
         WonQuestion(kHeath, QStringLiteral("2023001")), 1, numbered, "2023001", "2",
         selecting(kNeighbour)},
        {"bid to active declined", 0, Command::ToActive, "0", false,
         WonQuestion(kHeath, QStringLiteral("2023001")), 0, kHeath, "0", "1", selecting(kHeath)},
        {"bid to active, already numbered",
         0,
         Command::ToActive,
         "2022007",
         std::nullopt,
         {},
         1,
         kHeath,
         "2022007",
         "1",
         selecting(kNeighbour)},
        {"completed to active", 2, Command::ToActive, "2022007", true, completedQuestion, 1, kHeath,
         "2022007", "1", cleared(2)},
        {"completed to active declined", 2, Command::ToActive, "2022007", false, completedQuestion,
         2, kHeath, "2022007", "1", cleared(2)},
        {"lost to active, always numbered", 3, Command::ToActive, "2022007", true,
         LostQuestion(kHeath, QStringLiteral("2023001")), 1, numbered, "2023001", "2", cleared(3)},
        {"lost to active declined", 3, Command::ToActive, "0", false,
         LostQuestion(kHeath, QStringLiteral("2023001")), 3, kHeath, "0", "1", cleared(3)},
        {"active to active does nothing",
         1,
         Command::ToActive,
         "2022007",
         std::nullopt,
         {},
         1,
         kHeath,
         "2022007",
         "1",
         nothing},
        {"active to bidding", 1, Command::ToBidding, "2022007", true, toBidding, 0, kHeath,
         "2022007", "1", cleared(1)},
        {"active to bidding declined", 1, Command::ToBidding, "2022007", false, toBidding, 1,
         kHeath, "2022007", "1", cleared(1)},
        {"lost to bidding", 3, Command::ToBidding, "0", true, toBidding, 0, kHeath, "0", "1",
         cleared(3)},
        {"completed to bidding is not offered",
         2,
         Command::ToBidding,
         "0",
         std::nullopt,
         {},
         2,
         kHeath,
         "0",
         "1",
         nothing},
        {"active to completed", 1, Command::ToCompleted, "2022007", true, toCompleted, 2, kHeath,
         "2022007", "1", cleared(1)},
        {"active to completed declined", 1, Command::ToCompleted, "2022007", false, toCompleted, 1,
         kHeath, "2022007", "1", cleared(1)},
        {"bid to completed is not offered",
         0,
         Command::ToCompleted,
         "0",
         std::nullopt,
         {},
         0,
         kHeath,
         "0",
         "1",
         nothing},
        {"bid to lost", 0, Command::ToLost, "0", true, toLost, 3, kHeath, "0", "1", cleared(0)},
        {"bid to lost declined", 0, Command::ToLost, "0", false, toLost, 0, kHeath, "0", "1",
         cleared(0)},
        {"lost to lost is not offered",
         3,
         Command::ToLost,
         "0",
         std::nullopt,
         {},
         3,
         kHeath,
         "0",
         "1",
         nothing},
        {"delete from bid stage", 0, Command::Delete, "0", true, deleting, 4, kHeath, "0", "1",
         cleared(0)},
        {"delete from active", 1, Command::Delete, "2022007", true, deleting, 4, kHeath, "2022007",
         "1", cleared(1)},
        {"delete from completed", 2, Command::Delete, "2022007", true, deleting, 4, kHeath,
         "2022007", "1", cleared(2)},
        {"delete from lost", 3, Command::Delete, "0", true, deleting, 4, kHeath, "0", "1",
         cleared(3)},
        {"delete declined keeps the list", 1, Command::Delete, "2022007", false, deleting, 1,
         kHeath, "2022007", "1", nothing},
    };

    // Each case builds a fresh data folder with a bidding neighbour next to the project under
    // test, so a move out of bidding leaves that neighbour to be selected.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder data;
        AppState &state = data.state();
        data.AddProject(0, kNeighbour);
        data.AddProject(c.stage, kHeath, QLatin1String(c.prjnm));
        state.SelectedStage = c.stage;
        FixedClock clock(At(2023, 6, 15));
        ScriptedDialogs dialogs;
        // Only cases with an answer plan one; a case with no answer must not ask anything.
        if (c.answer)
            *c.answer ? dialogs.PlanYes() : dialogs.PlanNo();

        const ProjectListUpdate update =
            RunCommand(c.command, state, dialogs, clock, kHeath, QLatin1String(c.prjnm));

        // Every planned answer must be used, and a case without an answer must show no box.
        EXPECT_TRUE(dialogs.allAnswersUsed());
        ASSERT_EQ(dialogs.shown().size(), c.answer ? 1u : 0u);
        if (c.answer)
            ExpectQuestion(dialogs.shown()[0], c.question);

        EXPECT_TRUE(data.Exists(c.endStage, c.endName));
        // The old name must appear in the end stage's list only, and in no list when the project
        // was renamed with a number.
        for (int stage = 0; stage <= 4; ++stage) {
            EXPECT_EQ(data.List(stage).contains(kHeath), stage == c.endStage && c.endName == kHeath)
                << stage;
        }
        // The files travel with the folder.
        EXPECT_TRUE(
            QFileInfo::exists(data.Folder(c.endStage, c.endName) + QStringLiteral("/drawing.pdf")));
        EXPECT_EQ(data.ProjectKey(c.endStage, c.endName, "PRJNM"), QLatin1String(c.endPrjnm));
        // PNUM starts at 1, so a numbering move issues 2023001 and leaves the counter at 2.
        EXPECT_EQ(data.Counter("PNUM"), QLatin1String(c.endPnum));
        EXPECT_EQ(update.refill, c.update.refill);
        EXPECT_EQ(update.stage, c.update.stage);
        EXPECT_EQ(update.select, c.update.select);
        EXPECT_EQ(update.clearSelection, c.update.clearSelection);
        // The stage shown never changes with a move.
        EXPECT_EQ(state.SelectedStage, c.stage);
    }
}

// With PNUM at 999 on the last day of 2023, each number is the year followed by the counter,
// padded to three digits. The moves give 2023999, then 20231000, then after the year change
// 20241001, leaving the counter at 1002.
TEST(StageMoves, NumberingAcrossDigitAndYearBoundaries) {
    DataFolder data;
    AppState &state = data.state();
    for (const char *name : {"23001 - Alpha", "231000 - Shed", "23002 - Gamma"})
        data.AddProject(0, QLatin1String(name));
    data.SetCounter("PNUM", QStringLiteral("999"));
    FixedClock clock(At(2023, 12, 31));
    // Each call answers yes to the single question and passes a Project # of 0, so a new number is
    // taken every time.
    auto number = [&](const QString &entry) {
        ScriptedDialogs dialogs;
        dialogs.PlanYes();
        MoveToActive(state, dialogs, clock, entry, QStringLiteral("0"), 500);
        EXPECT_EQ(dialogs.shown().size(), 1u);
    };

    number(QStringLiteral("23001 - Alpha"));
    EXPECT_TRUE(data.Exists(1, QStringLiteral("2023999 - Alpha")));
    EXPECT_EQ(data.Counter("PNUM"), QStringLiteral("1000"));
    // The four-digit bid number leaves a blank of its prefix behind.
    number(QStringLiteral("231000 - Shed"));
    // The expected names match dropping the first eight characters of the old entry: "231000 -
    // Shed" leaves " Shed", hence the two spaces after the dash.
    EXPECT_TRUE(data.Exists(1, QStringLiteral("20231000 -  Shed")));
    EXPECT_EQ(data.ProjectKey(1, QStringLiteral("20231000 -  Shed"), "PRJNM"),
              QStringLiteral("20231000"));
    // A new year takes its own digits; the counter goes on.
    clock.Set(At(2024, 1, 1));
    number(QStringLiteral("23002 - Gamma"));
    EXPECT_TRUE(data.Exists(1, QStringLiteral("20241001 - Gamma")));
    EXPECT_EQ(data.Counter("PNUM"), QStringLiteral("1002"));
    // NextProjectNumber and ProjectFile are expected to follow the last move. The file is compared
    // by canonical path because the two strings may differ in form.
    EXPECT_EQ(state.NextProjectNumber, 1002);
    EXPECT_EQ(
        QFileInfo(state.ProjectFile).canonicalFilePath(),
        QFileInfo(data.Folder(1, QStringLiteral("20241001 - Gamma")) + QStringLiteral("/vant.prj"))
            .canonicalFilePath());
}

TEST(StageMoves, BackToBiddingKeepsTheNumberButLostProjectsGetANewOne) {
    DataFolder data;
    AppState &state = data.state();
    data.AddProject(0, kHeath);
    FixedClock clock(At(2023, 6, 15));
    // Reads the Project # box from the project's own PRJNM key, and checks that a question was
    // shown only when one was planned.
    auto run = [&](int stage, Command command, const QString &entry, bool question) {
        state.SelectedStage = stage;
        ScriptedDialogs dialogs;
        if (question)
            dialogs.PlanYes();
        const QString box = data.ProjectKey(stage, entry, "PRJNM");
        RunCommand(command, state, dialogs, clock, entry, box);
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(dialogs.shown().size(), question ? 1u : 0u);
    };
    const QString numbered = QStringLiteral("2023001 - Heath Flowers");
    run(0, Command::ToActive, kHeath, true);
    run(1, Command::ToBidding, numbered, true);
    run(0, Command::ToActive, numbered, false); // already numbered: no question
    EXPECT_TRUE(data.Exists(1, numbered));
    // Going back to bidding and then to active again kept 2023001, so the counter is still 2.
    EXPECT_EQ(data.Counter("PNUM"), QStringLiteral("2"));
    run(1, Command::ToBidding, numbered, true);
    // Once lost, the project gets a fresh number on its way back, although it already has one.
    run(0, Command::ToLost, numbered, true);
    run(3, Command::ToActive, numbered, true);
    // The name part begins with the remnant of the old number.
    const QString renumbered = QStringLiteral("2023002 - - Heath Flowers");
    EXPECT_TRUE(data.Exists(1, renumbered));
    EXPECT_EQ(data.ProjectKey(1, renumbered, "PRJNM"), QStringLiteral("2023002"));
    EXPECT_EQ(data.Counter("PNUM"), QStringLiteral("3"));

    // A hand-made folder too short for the cut keeps its whole name.
    data.AddProject(3, QStringLiteral("Shed"));
    // "Shed" is shorter than the eight characters cut, so the whole name follows 2023003.
    run(3, Command::ToActive, QStringLiteral("Shed"), true);
    EXPECT_TRUE(data.Exists(1, QStringLiteral("2023003 - Shed")));
}

TEST(StageMoves, AnExistingTargetIsLockedAndNothingMoves) {
    DataFolder data;
    AppState &state = data.state();
    FixedClock clock(At(2023, 6, 15));

    // Numbered bid project whose name is taken in active by an empty folder,
    // which a plain rename would silently replace.
    data.AddProject(0, kHeath, QStringLiteral("2022007"));
    ASSERT_TRUE(MakeFolder(data.Folder(1, kHeath)));
    ScriptedDialogs dialogs;
    state.SelectedStage = 0;
    const ProjectListUpdate update =
        MoveToActive(state, dialogs, clock, kHeath, QStringLiteral("2022007"), 500);
    // The move is refused with the locked notice; the drawing stays in bidding and the empty
    // active folder is left empty.
    ExpectNotice(dialogs, kLocked);
    EXPECT_TRUE(QFileInfo::exists(data.Folder(0, kHeath) + QStringLiteral("/drawing.pdf")));
    EXPECT_TRUE(QDir(data.Folder(1, kHeath)).isEmpty());
    EXPECT_EQ(update.select, kHeath); // the bid list is refilled, its last entry selected

    // A folder whose name differs only in case is the same name.
    data.AddProject(1, QStringLiteral("23005 - Case"));
    ASSERT_TRUE(MakeFolder(data.Folder(2, QStringLiteral("23005 - CASE"))));
    ScriptedDialogs second;
    second.PlanYes();
    state.SelectedStage = 1;
    MoveToCompleted(state, second, QStringLiteral("23005 - Case"));
    ExpectNotice(second, kLocked);
    EXPECT_TRUE(data.Exists(1, QStringLiteral("23005 - Case")));

    // A second project of a deleted project's name cannot be deleted.
    data.AddProject(4, QStringLiteral("23006 - Twice"));
    data.AddProject(1, QStringLiteral("23006 - Twice"));
    ScriptedDialogs third;
    third.PlanYes();
    // SelectedStage is still 1 from the step before, so this targets the active copy, whose name
    // already exists in the deleted stage.
    DeleteProject(state, third, QStringLiteral("23006 - Twice"));
    ExpectNotice(third, kLocked);
    EXPECT_TRUE(data.Exists(1, QStringLiteral("23006 - Twice")));
}

TEST(StageMoves, AProjectNumberThatCannotBeWrittenUndoesTheMove) {
    DataFolder data;
    AppState &state = data.state();
    data.AddProject(0, kHeath);
    const QString file = data.Folder(0, kHeath) + QStringLiteral("/vant.prj");
    // A read-only vant.prj makes writing the new PRJNM fail. The test expects the project back in
    // bidding with PRJNM 0, and PNUM and NextProjectNumber unchanged at 1.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    FixedClock clock(At(2023, 6, 15));
    ScriptedDialogs dialogs;
    dialogs.PlanYes();

    MoveToActive(state, dialogs, clock, kHeath, QStringLiteral("0"), 500);

    ExpectNotice(dialogs, kLocked + QStringLiteral("  Try again later."));
    EXPECT_TRUE(data.Exists(0, kHeath));
    EXPECT_TRUE(data.List(1).isEmpty());
    EXPECT_EQ(data.ProjectKey(0, kHeath, "PRJNM"), QStringLiteral("0"));
    EXPECT_EQ(data.Counter("PNUM"), QStringLiteral("1"));
    EXPECT_EQ(state.NextProjectNumber, 1);
}

TEST(StageMoves, AnUnsavedCounterIsReportedAndItsNumberStillNotReused) {
    DataFolder data;
    AppState &state = data.state();
    data.AddProject(0, QStringLiteral("23001 - First"));
    data.AddProject(0, QStringLiteral("23002 - Second"));
    // A read-only counters file still lets both moves happen, but each must report that the next
    // number could not be saved.
    ASSERT_TRUE(QFile::setPermissions(data.CountersFile(), QFileDevice::ReadOwner));
    FixedClock clock(At(2023, 6, 15));
    for (const char *entry : {"23001 - First", "23002 - Second"}) {
        ScriptedDialogs dialogs;
        dialogs.PlanYes();
        MoveToActive(state, dialogs, clock, QLatin1String(entry), QStringLiteral("0"), 500);
        EXPECT_TRUE(dialogs.last().text.endsWith(
            QStringLiteral(" was assigned, but the next project number could not be saved in ") +
            data.CountersFile() + QLatin1Char('.')))
            << dialogs.last().text.toStdString();
    }
    // The second project got 2023002 although the file still holds 1, so the first number was not
    // issued twice.
    EXPECT_EQ(data.List(1),
              (QStringList{QStringLiteral("2023001 - First"), QStringLiteral("2023002 - Second")}));
    EXPECT_EQ(data.ProjectKey(1, QStringLiteral("2023002 - Second"), "PRJNM"),
              QStringLiteral("2023002"));
    EXPECT_EQ(data.Counter("PNUM"), QStringLiteral("1"));
    // Gives write permission back to the counters file at the end.
    QFile::setPermissions(data.CountersFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(StageMoves, ANumberTakenWhileTheQuestionIsOpenIsAskedAgain) {
    DataFolder data;
    AppState &state = data.state();
    data.AddProject(0, kHeath);
    FixedClock clock(At(2023, 6, 15));
    ScriptedDialogs dialogs;
    dialogs.PlanYes();
    dialogs.PlanYes();
    // The question is asked with 2023001; another workstation then uses it.
    class Interlude final : public Dialogs {
    public:
        Interlude(ScriptedDialogs &inner, DataFolder &data) : m_inner(inner), m_data(data) {}
        void Notify(const QString &t, DialogIcon i, const QString &title) override {
            m_inner.Notify(t, i, title);
        }
        bool AskYesNo(const QString &t, DialogIcon i, bool d, const QString &title) override {
            if (!m_done) {
                m_data.AddProject(1, QStringLiteral("2023001 - Elsewhere"));
                m_data.SetCounter("PNUM", QStringLiteral("2"));
                m_done = true;
            }
            return m_inner.AskYesNo(t, i, d, title);
        }
        std::optional<QString> AskText(const QString &p, const QString &t,
                                       const QString &d) override {
            return m_inner.AskText(p, t, d);
        }

    private:
        ScriptedDialogs &m_inner;
        DataFolder &m_data;
        bool m_done = false;
    } interlude(dialogs, data);

    // The move must find 2023001 taken, tell the user, and ask again with 2023002, leaving the
    // counter at 3.
    MoveToActive(state, interlude, clock, kHeath, QStringLiteral("0"), 500);

    const std::vector<QString> expected = {
        WonQuestion(kHeath, QStringLiteral("2023001")),
        QStringLiteral("Project number 2023001 is no longer available.\r\n\r\n"
                       "Please confirm the move with its new number."),
        WonQuestion(kHeath, QStringLiteral("2023002")),
    };
    EXPECT_EQ(dialogs.texts(), expected);
    EXPECT_TRUE(data.Exists(1, QStringLiteral("2023002 - Heath Flowers")));
    EXPECT_EQ(data.Counter("PNUM"), QStringLiteral("3"));
}

TEST(StageMoves, CountersLockedElsewhereMovesNothing) {
    DataFolder data;
    AppState &state = data.state();
    data.AddProject(0, kHeath);
    // Holds the counters lock from the test so the move cannot take it; tryLock(0) takes it
    // without waiting.
    QLockFile other(CountersLock::LockFilePath(state));
    ASSERT_TRUE(other.tryLock(0));
    FixedClock clock(At(2023, 6, 15));
    ScriptedDialogs dialogs;
    dialogs.PlanYes();

    const ProjectListUpdate update =
        MoveToActive(state, dialogs, clock, kHeath, QStringLiteral("0"), 200);

    // The move gives up with this notice instead of moving, and its update still selects the
    // project in the bid list.
    ExpectNotice(dialogs, QStringLiteral("The project counters are in use on another "
                                         "workstation.\r\n\r\nPlease try again in a moment."));
    EXPECT_TRUE(data.Exists(0, kHeath));
    EXPECT_EQ(data.Counter("PNUM"), QStringLiteral("1"));
    EXPECT_EQ(update.select, kHeath);
}

TEST(StageMoves, WithoutDataFoldersNothingIsRenamedAnywhere) {
    AppState state; // no data folder known
    FixedClock clock(At(2023, 6, 15));
    ScriptedDialogs dialogs;
    dialogs.PlanYes();
    state.SelectedStage = 1;
    // With no data folder known, both a move and a delete show a locked notice ending in "Try
    // again later." and rename nothing.
    MoveToCompleted(state, dialogs, kHeath);
    ExpectNotice(dialogs, kLocked + QStringLiteral("  Try again later."));

    dialogs.clear();
    dialogs.PlanYes();
    DeleteProject(state, dialogs, kHeath);
    ExpectNotice(dialogs, QStringLiteral("Project is LOCKED for editing!\r\n\r\n"
                                         "CANNOT DELETE PROJECT!  Try again later."));

    // No selection: nothing at all.
    dialogs.clear();
    // An empty entry and ".." are not treated as projects: nothing is refilled and no box is
    // shown.
    EXPECT_FALSE(DeleteProject(state, dialogs, QString()).refill);
    EXPECT_FALSE(MoveToBidding(state, dialogs, QStringLiteral("..")).refill);
    EXPECT_TRUE(dialogs.shown().empty());
}
