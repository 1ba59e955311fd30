/*
 * Drives CreateNewProject end to end against a DataFolder, using a fixed clock and dialog answers
 * planned in advance. It checks the boxes shown, the returned ProjectListUpdate, the files written
 * and the BNUM counter. Answers are planned in the order the boxes appear: the name input, then
 * the confirmation. The cases cover refusals, bid numbers across digit and year boundaries, and
 * numbers already taken on disk or by another workstation mid-question. They also cover steps that
 * fail part way and a counters lock held elsewhere. CreateProjectSkeleton is also called directly
 * to check it cannot write outside the bid stage.
 */
#include "projects/ProjectCounters.h"
#include "projects/ProjectCreation.h"

#include "ProjectStoreFixture.h"
#include "support/ScriptedDialogs.h"

#include <QLockFile>
#include <functional>

using namespace vant;
using namespace vant::test;

namespace {

// The input box and the confirmation carry kNewTitle; the notices that end a run carry kTitle.
const QString kNewTitle = QStringLiteral("Quillmark VANT v2 - NEW PROJECT");
const QString kTitle = QStringLiteral("Quillmark VANT v2");

// Builds the expected success notice for a folder name, e.g. "23001 - Heath Flowers" gives "New
// project 23001 - Heath Flowers created successfully!".
QString Created(const QString &folder) {
    return QStringLiteral("New project ") + folder + QStringLiteral(" created successfully!");
}

// Runs an action when the user answers the confirmation, as if another
// workstation acted while the question was open.
class DialogsWithInterlude final : public Dialogs {
public:
    // Keeps a reference to inner, so the scripted dialogs must outlive this object; every answer
    // still comes from inner's plan.
    DialogsWithInterlude(ScriptedDialogs &inner, std::function<void()> interlude)
        : m_inner(inner), m_interlude(std::move(interlude)) {}
    void Notify(const QString &text, DialogIcon icon, const QString &title) override {
        m_inner.Notify(text, icon, title);
    }
    bool AskYesNo(const QString &text, DialogIcon icon, bool defaultYes,
                  const QString &title) override {
        // std::exchange empties m_interlude before calling it, so the action runs at the first
        // confirmation only; a second confirmation goes straight to the script without moving the
        // counter again.
        if (m_interlude)
            std::exchange(m_interlude, nullptr)();
        return m_inner.AskYesNo(text, icon, defaultYes, title);
    }
    std::optional<QString> AskText(const QString &prompt, const QString &title,
                                   const QString &defaultText) override {
        return m_inner.AskText(prompt, title, defaultText);
    }

private:
    // Not owned; the test keeps the ScriptedDialogs alive and reads its record afterwards.
    ScriptedDialogs &m_inner;
    std::function<void()> m_interlude;
};

} // namespace

TEST(ProjectCreation, CreatesTheWholeProjectAndAdvancesTheBidCounter) {
    DataFolder data;
    AppState &state = data.state();
    FixedClock clock(At(2023, 6, 15));
    ScriptedDialogs dialogs;
    dialogs.PlanText(QStringLiteral("Heath Flowers"));
    dialogs.PlanYes();

    // The name 23001 comes from the clock's two-digit year, 23, followed by counter 1 padded to
    // three digits.
    const ProjectListUpdate update = CreateNewProject(state, dialogs, clock, {}, 500);

    const QString folder = QStringLiteral("23001 - Heath Flowers");
    // Three boxes in order: name input, confirmation, success notice.
    ASSERT_EQ(dialogs.shown().size(), 3u);
    const ShownBox &input = dialogs.shown()[0];
    EXPECT_EQ(input.kind, ShownBox::Input);
    EXPECT_EQ(input.text, QStringLiteral("Enter NEW Project Name..."));
    EXPECT_EQ(input.title, kNewTitle);
    EXPECT_EQ(input.defaultText, QStringLiteral("PROJECT NAME"));
    const ShownBox &question = dialogs.shown()[1];
    EXPECT_EQ(question.kind, ShownBox::Question);
    EXPECT_EQ(question.text, QStringLiteral("Create NEW Project: ") + folder);
    EXPECT_EQ(question.title, kNewTitle);
    EXPECT_EQ(question.icon, DialogIcon::Question);
    EXPECT_TRUE(question.defaultYes);
    EXPECT_EQ(dialogs.last().text, Created(folder));
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Warning);
    EXPECT_EQ(dialogs.last().title, kTitle);

    // Stage 0 is refilled with the new folder selected, so the caller's list must show it.
    EXPECT_TRUE(update.refill);
    EXPECT_EQ(update.stage, 0);
    EXPECT_EQ(update.select, folder);
    EXPECT_FALSE(update.clearSelection);

    const QString project = data.Folder(0, folder);
    for (const char *sub : layout::kProjectSubFolders)
        EXPECT_TRUE(QFileInfo(project + QLatin1Char('/') + QLatin1String(sub)).isDir()) << sub;
    // The notes file and the workbook are copied byte for byte; the workbook copy is named with
    // the bid number.
    EXPECT_EQ(ReadBytes(project + QStringLiteral("/prjNotes.txt")), kNotesBytes);
    EXPECT_EQ(ReadBytes(project + QStringLiteral("/00 - PCWS/23001 - PCWS.XLSM")), kWorkbookBytes);
    // Every key in its order, after the (empty) file from "New Folders".
    EXPECT_EQ(ReadBytes(project + QStringLiteral("/vant.prj")),
              QByteArrayLiteral("[MAIN]\r\nPRJNB=23001\r\nPRJNM=0\r\nPRJNA=Heath Flowers\r\n"
                                "PRJA1=?\r\nPRJA2=?\r\nPRJA3=?\r\nPRJA4=?\r\nPRJCN=?\r\n"
                                "PRJCT=?\r\nPRJCE=?\r\nPRJSM=Jan 01, 2020 @ 2:00 PM\r\n"
                                "PRJMM=0\r\nPRJCL=Jan 15, 2020 @ 2:00 PM\r\nPRJFA=0\r\n"
                                "PRJST=Feb 01, 2020\r\nPRJEN=Mar 31, 2020\r\nPRJES=0\r\n"
                                "[LOGS]\r\nRFC=1\r\nRFI=1\r\nTXM=1\r\nQTE=1\r\nEXT=1\r\n"));
    // Compared as canonical paths so different spellings of the same file still match; the new
    // project becomes the current project file.
    EXPECT_EQ(QFileInfo(state.ProjectFile).canonicalFilePath(),
              QFileInfo(project + QStringLiteral("/vant.prj")).canonicalFilePath());
    // The counter is stored as text and moves from 1 to 2; the cached NextBidNumber follows it.
    EXPECT_EQ(data.Counter("BNUM"), QStringLiteral("2"));
    EXPECT_EQ(state.NextBidNumber, 2);
    EXPECT_EQ(data.List(0), QStringList{folder});
}

// Each refusal, and a No at the confirmation, must leave no folder, an unchanged counter and the
// same selected stage.
TEST(ProjectCreation, RefusalsAndNoLeaveEverythingAsItWas) {
    const QString invalid = QStringLiteral("Not a valid project name.");
    struct Case {
        const char *what;
        int stage;
        std::optional<QString> typed; // nothing: cancelled; no input box for stage != 0
        bool answerYes;
        QString message; // the last box shown
    } const cases[] = {
        {"active stage shown", 1, std::nullopt, false,
         QStringLiteral("New Projects must be created under the BIDDING list.")},
        {"cancelled", 0, std::nullopt, false, invalid},
        {"empty", 0, QString(), false, invalid},
        {"placeholder", 0, QStringLiteral("PROJECT NAME"), false, invalid},
        {"separator", 0, QStringLiteral("../../Escape"), false,
         QStringLiteral("A project name cannot contain any of these characters:\r\n\r\n"
                        "\\ / : * ? \" < > |")},
        {"device name", 0, QStringLiteral("LPT1"), false,
         QStringLiteral("\"LPT1\" is a device name reserved by Windows and cannot be used as "
                        "a project name.")},
        {"trailing dot", 0, QStringLiteral("Shed."), false,
         QStringLiteral("A project name cannot end with a blank or a dot.")},
        {"declined", 0, QStringLiteral("Heath Flowers"), false,
         QStringLiteral("Create NEW Project: 23001 - Heath Flowers")},
    };
    // Each case gets a fresh DataFolder, so nothing one case creates can hide a fault in the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder data;
        data.state().SelectedStage = c.stage;
        FixedClock clock(At(2023, 6, 15));
        ScriptedDialogs dialogs;
        // Only stage 0 shows the name input, so an answer is planned only then; a case without
        // typed text cancels the box.
        if (c.stage == 0) {
            if (c.typed)
                dialogs.PlanText(*c.typed);
            else
                dialogs.PlanCancel();
        }
        // Only the declined case reaches the confirmation, recognised by its message prefix, and
        // it answers No.
        if (c.message.startsWith(QStringLiteral("Create NEW")))
            dialogs.PlanNo();

        const ProjectListUpdate update = CreateNewProject(data.state(), dialogs, clock, {}, 500);

        // Every planned answer must be consumed; a refusal that came earlier or later than
        // expected would leave one unused or run out.
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(dialogs.last().text, c.message);
        // The declined case ends on the question box, so icon and title are checked only for
        // notices.
        if (dialogs.last().kind == ShownBox::Notice) {
            EXPECT_EQ(dialogs.last().icon, DialogIcon::Warning);
            EXPECT_EQ(dialogs.last().title, kTitle);
        }
        // Stage 0 shows the input plus one more box, either the refusal or the question; stage 1
        // shows only its refusal.
        EXPECT_EQ(dialogs.shown().size(), c.stage == 0 ? 2u : 1u);
        EXPECT_FALSE(update.refill);
        EXPECT_TRUE(data.List(0).isEmpty());
        EXPECT_EQ(data.Counter("BNUM"), QStringLiteral("1"));
        EXPECT_EQ(data.state().SelectedStage, c.stage);
    }
}

// Only the exact upper-case placeholder "PROJECT NAME" is refused; the same words in lower case
// are accepted as a name.
TEST(ProjectCreation, LowerCasePlaceholderIsAName) {
    DataFolder data;
    FixedClock clock(At(2023, 6, 15));
    ScriptedDialogs dialogs;
    dialogs.PlanText(QStringLiteral("project name"));
    dialogs.PlanYes();
    CreateNewProject(data.state(), dialogs, clock, {}, 500);
    EXPECT_TRUE(data.Exists(0, QStringLiteral("23001 - project name")));
}

TEST(ProjectCreation, BidNumbersAcrossDigitAndYearBoundaries) {
    DataFolder data;
    AppState &state = data.state();
    // 31 December, so the next step can cross into a new year by moving the clock one day.
    FixedClock clock(At(2023, 12, 31));
    auto create = [&](const QString &name) {
        ScriptedDialogs dialogs;
        dialogs.PlanText(name);
        dialogs.PlanYes();
        const ProjectListUpdate update = CreateNewProject(state, dialogs, clock, {}, 500);
        EXPECT_TRUE(dialogs.last().text.endsWith(QStringLiteral("created successfully!")))
            << dialogs.last().text.toStdString();
        return update.select;
    };

    // Counter 999 gives 23999, the last three-digit number.
    data.SetCounter("BNUM", QStringLiteral("999"));
    EXPECT_EQ(create(QStringLiteral("Last of three")), QStringLiteral("23999 - Last of three"));
    EXPECT_EQ(data.Counter("BNUM"), QStringLiteral("1000"));
    // At 1000 the number is no longer padded, so year and counter simply join: 23 and 1000 give
    // 231000.
    EXPECT_EQ(create(QStringLiteral("Shed")), QStringLiteral("231000 - Shed"));
    // The workbook and the PRJNB key both use the full six-digit number.
    EXPECT_TRUE(QFileInfo::exists(data.Folder(0, QStringLiteral("231000 - Shed")) +
                                  QStringLiteral("/00 - PCWS/231000 - PCWS.XLSM")));
    EXPECT_EQ(data.ProjectKey(0, QStringLiteral("231000 - Shed"), "PRJNB"),
              QStringLiteral("231000"));
    // The new year takes its two digits; the counter goes on.
    clock.Set(At(2024, 1, 1));
    // Year 24 with counter 1001 gives 241001, and the counter moves to 1002.
    EXPECT_EQ(create(QStringLiteral("New Year")), QStringLiteral("241001 - New Year"));
    EXPECT_EQ(data.Counter("BNUM"), QStringLiteral("1002"));
    // The selection names the new project, though "23999" sorts after "231000".
    EXPECT_EQ(ListFolders(state.BiddingFolder, QStringLiteral("*.*")).last(),
              QStringLiteral("241001 - New Year"));

    // A counter that is no number leaves the cached one in use.
    data.SetCounter("BNUM", QStringLiteral("abc"));
    // With BNUM unreadable as a number, the cached 5 is used: 24005, and BNUM is then written as
    // 6.
    state.NextBidNumber = 5;
    EXPECT_EQ(create(QStringLiteral("Cached")), QStringLiteral("24005 - Cached"));
    EXPECT_EQ(data.Counter("BNUM"), QStringLiteral("6"));
}

// Bid numbers already used by folders in other stages must not be given out again.
TEST(ProjectCreation, NumbersWhoseFolderExistsAnywhereAreSkipped) {
    DataFolder data;
    // 23001 and 23002 are taken in stages 4 and 3, so counter 1 has to advance past them to 23003.
    data.AddProject(4, QStringLiteral("23001 - Deleted Long Ago"));
    data.AddProject(3, QStringLiteral("23002 - Lost Bid"));
    data.AddProject(2, QStringLiteral("23004x made by hand"));
    data.AddProject(1, QStringLiteral("2023003 - Numbered")); // another number entirely
    FixedClock clock(At(2023, 6, 15));
    ScriptedDialogs dialogs;
    dialogs.PlanText(QStringLiteral("Fresh"));
    dialogs.PlanYes();
    CreateNewProject(data.state(), dialogs, clock, {}, 500);
    // The confirmation already shows the skipped-to number, and the counter ends one past it, at
    // 4.
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("Create NEW Project: 23003 - Fresh"));
    EXPECT_TRUE(data.Exists(0, QStringLiteral("23003 - Fresh")));
    EXPECT_EQ(data.Counter("BNUM"), QStringLiteral("4"));
    // The old projects' files are untouched.
    EXPECT_EQ(data.ProjectKey(4, QStringLiteral("23001 - Deleted Long Ago"), "PRJNA"), QString());
}

// If the confirmed number is taken while the question is open, creation must report it and confirm
// again under the next free number.
TEST(ProjectCreation, ANumberTakenWhileTheQuestionIsOpenIsAskedAgain) {
    DataFolder data;
    FixedClock clock(At(2023, 6, 15));
    ScriptedDialogs script;
    script.PlanText(QStringLiteral("Heath Flowers"));
    script.PlanYes();
    // Two Yes answers: one for 23001, which is gone by then, and one for 23002.
    script.PlanYes();
    // Another workstation creates 23001 and moves BNUM on meanwhile.
    DialogsWithInterlude dialogs(script, [&] {
        data.AddProject(0, QStringLiteral("23001 - Other Workstation"));
        data.SetCounter("BNUM", QStringLiteral("2"));
    });

    const ProjectListUpdate update = CreateNewProject(data.state(), dialogs, clock, {}, 500);

    const std::vector<QString> expected = {
        QStringLiteral("Enter NEW Project Name..."),
        QStringLiteral("Create NEW Project: 23001 - Heath Flowers"),
        QStringLiteral("Bid number 23001 is no longer available.\r\n\r\n"
                       "Please confirm the project under its new number."),
        QStringLiteral("Create NEW Project: 23002 - Heath Flowers"),
        Created(QStringLiteral("23002 - Heath Flowers")),
    };
    EXPECT_EQ(script.texts(), expected);
    EXPECT_EQ(update.select, QStringLiteral("23002 - Heath Flowers"));
    EXPECT_EQ(data.Counter("BNUM"), QStringLiteral("3"));
    // The other workstation's project keeps its own files; creation does not write into its
    // folder.
    EXPECT_EQ(data.ProjectKey(0, QStringLiteral("23001 - Other Workstation"), "PRJNA"), QString());
}

// Two template files are removed so their copies fail while the project itself is still made.
TEST(ProjectCreation, FailedStepsAreReportedNotHidden) {
    DataFolder data;
    AppState &state = data.state();
    ASSERT_TRUE(QFile::remove(state.TemplatesFolder + QStringLiteral("PCWS.xlsm")));
    ASSERT_TRUE(QFile::remove(state.ProjectsFolder + QStringLiteral("NEW FOLDERS/prjNotes.txt")));
    FixedClock clock(At(2023, 6, 15));
    ScriptedDialogs dialogs;
    dialogs.PlanText(QStringLiteral("Heath Flowers"));
    dialogs.PlanYes();

    const ProjectListUpdate update = CreateNewProject(state, dialogs, clock, {}, 500);

    // Each failed step is listed on its own line, notes before workbook, after the headline naming
    // the created project.
    EXPECT_EQ(dialogs.last().text,
              QStringLiteral("New project 23001 - Heath Flowers was created, but these steps "
                             "failed:\r\n\r\nCopy ") +
                  state.ProjectsFolder + QStringLiteral("NEW FOLDERS/prjNotes.txt\r\nCopy ") +
                  state.TemplatesFolder + QStringLiteral("PCWS.XLSM"));
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Warning);
    // The project exists and is selected; its number is used up.
    EXPECT_EQ(update.select, QStringLiteral("23001 - Heath Flowers"));
    EXPECT_EQ(data.ProjectKey(0, update.select, "PRJNA"), QStringLiteral("Heath Flowers"));
    // A partly built project still uses up its number, so the counter advances to 2.
    EXPECT_EQ(data.Counter("BNUM"), QStringLiteral("2"));
}

TEST(ProjectCreation, WithoutItsFolderNoProjectAndNoNumberIsUsed) {
    DataFolder data;
    AppState &state = data.state();
    // Without the stage folder the project folder cannot be made, and creation must stop there.
    ASSERT_TRUE(QDir(state.ProjectsFolder + QStringLiteral("BIDDING")).removeRecursively());
    FixedClock clock(At(2023, 6, 15));
    ScriptedDialogs dialogs;
    dialogs.PlanText(QStringLiteral("Heath Flowers"));
    dialogs.PlanYes();

    const ProjectListUpdate update = CreateNewProject(state, dialogs, clock, {}, 500);

    EXPECT_EQ(dialogs.last().text,
              QStringLiteral("The project folder could not be created:\r\n\r\n") +
                  state.ProjectsFolder + QStringLiteral("Bidding/23001 - Heath Flowers"));
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Warning);
    EXPECT_FALSE(update.refill);
    // Neither the stored counter nor the cached one moves, so 23001 stays available.
    EXPECT_EQ(data.Counter("BNUM"), QStringLiteral("1"));
    EXPECT_EQ(state.NextBidNumber, 1);
}

TEST(ProjectCreation, AnUnsavedCounterIsReportedAndItsNumberStillNotReused) {
    DataFolder data;
    AppState &state = data.state();
    // A read-only counters file makes the counter advance fail after the project is created.
    ASSERT_TRUE(QFile::setPermissions(data.CountersFile(), QFileDevice::ReadOwner));
    FixedClock clock(At(2023, 6, 15));
    // Two creations in a row: each reports the failed advance, yet the second must not get 23001
    // again.
    for (const char *name : {"First", "Second"}) {
        ScriptedDialogs dialogs;
        dialogs.PlanText(QLatin1String(name));
        dialogs.PlanYes();
        CreateNewProject(state, dialogs, clock, {}, 500);
        EXPECT_TRUE(dialogs.last().text.endsWith(
            QStringLiteral("was created, but these steps failed:\r\n\r\nAdvance the bid counter "
                           "in ") +
            data.CountersFile()))
            << dialogs.last().text.toStdString();
    }
    EXPECT_EQ(data.List(0),
              (QStringList{QStringLiteral("23001 - First"), QStringLiteral("23002 - Second")}));
    // BNUM itself never changed; the second project still got 23002.
    EXPECT_EQ(data.Counter("BNUM"), QStringLiteral("1"));
    // Gives back the owner's write permission taken at the start.
    QFile::setPermissions(data.CountersFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(ProjectCreation, CountersLockedElsewhereStopsBeforeAnythingIsCreated) {
    DataFolder data;
    // The lock is taken through the same path the code uses, and tryLock(0) returns at once
    // instead of waiting.
    QLockFile other(CountersLock::LockFilePath(data.state()));
    ASSERT_TRUE(other.tryLock(0));
    FixedClock clock(At(2023, 6, 15));
    ScriptedDialogs dialogs;
    dialogs.PlanText(QStringLiteral("Heath Flowers"));
    dialogs.PlanYes();

    const ProjectListUpdate update = CreateNewProject(data.state(), dialogs, clock, {}, 200);

    EXPECT_EQ(dialogs.last().text,
              QStringLiteral("The project counters are in use on another workstation.\r\n\r\n"
                             "Please try again in a moment."));
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Warning);
    // Nothing is refilled, no folder exists and the counter is unchanged, so creation stopped
    // before touching the stage.
    EXPECT_FALSE(update.refill);
    EXPECT_TRUE(data.List(0).isEmpty());
    EXPECT_EQ(data.Counter("BNUM"), QStringLiteral("1"));
}

// CreateProjectSkeleton returns the list of failed steps; a folder name with "../" must fail and
// create nothing in ACTIVE (stage 1) or BIDDING (stage 0).
TEST(ProjectCreation, SkeletonStaysInsideTheBidStage) {
    DataFolder data;
    const QStringList failures =
        CreateProjectSkeleton(data.state(), QStringLiteral("../ACTIVE/23001 - Escape"),
                              QStringLiteral("23001"), QStringLiteral("Escape"));
    EXPECT_EQ(failures,
              QStringList{QStringLiteral("Create the project folder ../ACTIVE/23001 - Escape")});
    EXPECT_TRUE(data.List(1).isEmpty());
    EXPECT_TRUE(data.List(0).isEmpty());
    // A bid number containing "../" is refused too, and still nothing appears in stage 0.
    EXPECT_FALSE(CreateProjectSkeleton(data.state(), QStringLiteral("23001 - X"),
                                       QStringLiteral("../23001"), QStringLiteral("X"))
                     .isEmpty());
    EXPECT_TRUE(data.List(0).isEmpty());
}
