// Two workstations creating and numbering projects at the same moment must
// never receive the same bid or project number. The test program starts
// itself twice as a worker on one shared data folder.

#include "projects/ProjectCounters.h"
#include "projects/ProjectCreation.h"
#include "projects/ProjectTexts.h"
#include "projects/StageMoves.h"

#include "platform/Dialogs.h"

#include "ProjectStoreFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <limits>

using namespace vant;
using namespace vant::test;

namespace {

constexpr int kCreatedPerWorker = 8;
constexpr int kNumberedPerWorker = 40;
const char kRootVariable[] = "VANT_COUNTER_WORKER_ROOT";
const char kTagVariable[] = "VANT_COUNTER_WORKER_TAG";
const QString kNoLongerAvailable = QStringLiteral(" is no longer available.");

// A user who names every project and answers Yes to everything.
class AgreeingUser final : public Dialogs {
public:
    QString name;
    QStringList notices;
    int questions = 0;

    void Notify(const QString &text, DialogIcon, const QString &) override { notices << text; }
    bool AskYesNo(const QString &, DialogIcon, bool, const QString &) override {
        ++questions;
        return true;
    }
    std::optional<QString> AskText(const QString &, const QString &, const QString &) override {
        return name;
    }
};

// A number taken by the other worker between question and Yes is offered
// again; any other notice is a failure.
void ExpectOnlyRetries(const QStringList &notices, const QString &last) {
    for (const QString &n : notices) {
        if (n != last) {
            EXPECT_TRUE(n.contains(kNoLongerAvailable)) << n.toStdString();
        }
    }
}

// Bid-stage projects of another year's numbers, ready to be numbered.
QStringList AddBidProjects(DataFolder &data, const QString &tag, int first, int count) {
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("22%1 - %2 bid %3")
                                 .arg(first + i, 3, 10, QLatin1Char('0'))
                                 .arg(tag)
                                 .arg(i);
        data.AddProject(0, name);
        names << name;
    }
    return names;
}

// Creates count projects named tag + index, then numbers each one and every
// bid-stage project of the tag that was there before.
void CreateAndNumber(const QString &root, const QString &tag, int count) {
    DataFolder data(root);
    AppState &state = data.state();
    FixedClock clock(At(2023, 6, 15));
    QStringList mine;
    for (const QString &entry : data.List(0)) {
        if (entry.contains(QStringLiteral(" - ") + tag + QStringLiteral(" bid ")))
            mine << entry;
    }
    for (int i = 0; i < count; ++i) {
        AgreeingUser user;
        user.name = tag + QLatin1Char(' ') + QString::number(i);
        state.SelectedStage = 0;
        const ProjectListUpdate update = CreateNewProject(state, user, clock, {}, 60000);
        ASSERT_FALSE(user.notices.isEmpty());
        const QString success = QStringLiteral("New project ") + update.select +
                                QStringLiteral(" created successfully!");
        EXPECT_EQ(user.notices.last(), success);
        ExpectOnlyRetries(user.notices, success);
        mine << update.select;
    }
    for (const QString &entry : mine) {
        AgreeingUser user;
        state.SelectedStage = 0;
        MoveToActive(state, user, clock, entry, QStringLiteral("0"), 60000);
        ExpectOnlyRetries(user.notices, QString());
        EXPECT_EQ(user.questions, user.notices.size() + 1);
    }
}

// Every project of the data folder is active, numbered once, and no two share
// a bid or project number; both counters stand right after the last number.
void ExpectDistinctNumbers(DataFolder &data, int created, int projects) {
    EXPECT_TRUE(data.List(0).isEmpty());
    const QStringList active = data.List(1);
    ASSERT_EQ(active.size(), projects);
    QSet<QString> bidNumbers;
    QSet<QString> projectNumbers;
    for (const QString &folder : active) {
        const QString prjnm = data.ProjectKey(1, folder, "PRJNM");
        EXPECT_TRUE(folder.startsWith(prjnm + QStringLiteral(" - "))) << folder.toStdString();
        bidNumbers.insert(data.ProjectKey(1, folder, "PRJNB"));
        projectNumbers.insert(prjnm);
    }
    EXPECT_EQ(bidNumbers.size(), projects);
    EXPECT_EQ(projectNumbers.size(), projects);
    EXPECT_EQ(data.Counter("BNUM"), QString::number(created + 1));
    EXPECT_EQ(data.Counter("PNUM"), QString::number(projects + 1));
}

} // namespace

TEST(ProjectCounters, FirstFreeCounterSkipsNumbersInUseAndStaysStorable) {
    const auto bid = [](std::int32_t c) { return BidNumber(2023, c); };
    const QSet<QString> used = {QStringLiteral("23001"), QStringLiteral("23002"),
                                QStringLiteral("23004")};
    EXPECT_EQ(FirstFreeCounter(1, bid, used), 3);
    EXPECT_EQ(FirstFreeCounter(4, bid, used), 5);
    EXPECT_EQ(FirstFreeCounter(7, bid, used), 7);
    constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(FirstFreeCounter(largest, bid, {}), largest - 1);
}

// Alone, one worker after the other in this process; started by the test
// below, one workstation of two on the shared folder.
TEST(ProjectCounters, WorkerCreatesAndNumbersProjects) {
    const QString root = qEnvironmentVariable(kRootVariable);
    if (!root.isEmpty()) {
        // Start together with the other worker.
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(root + QStringLiteral("/go")) && waited.elapsed() < 30000)
            QThread::msleep(5);
        CreateAndNumber(root, qEnvironmentVariable(kTagVariable), kCreatedPerWorker);
        return;
    }
    DataFolder data;
    AddBidProjects(data, QStringLiteral("A"), 1, 2);
    AddBidProjects(data, QStringLiteral("B"), 101, 2);
    CreateAndNumber(data.root(), QStringLiteral("A"), 3);
    CreateAndNumber(data.root(), QStringLiteral("B"), 3);
    ExpectDistinctNumbers(data, 6, 10);
}

TEST(ProjectCounters, TwoProcessesNeverShareANumber) {
    int argc = 1;
    char name[] = "test_ProjectCounters";
    char *argv[] = {name, nullptr};
    const QCoreApplication app(argc, argv);
    DataFolder data;
    AddBidProjects(data, QStringLiteral("A"), 1, kNumberedPerWorker);
    AddBidProjects(data, QStringLiteral("B"), 101, kNumberedPerWorker);

    std::vector<std::unique_ptr<QProcess>> workers;
    for (const char *tag : {"A", "B"}) {
        auto worker = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kRootVariable), data.root());
        env.insert(QLatin1String(kTagVariable), QLatin1String(tag));
        worker->setProcessEnvironment(env);
        worker->setProcessChannelMode(QProcess::MergedChannels);
        worker->start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=ProjectCounters.WorkerCreatesAndNumbersProjects")});
        ASSERT_TRUE(worker->waitForStarted(10000));
        workers.push_back(std::move(worker));
    }
    ASSERT_TRUE(WriteBytes(data.root() + QStringLiteral("go"), "go"));
    for (auto &worker : workers) {
        ASSERT_TRUE(worker->waitForFinished(300000));
        EXPECT_EQ(worker->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(worker->exitCode(), 0) << worker->readAll().toStdString();
    }
    ExpectDistinctNumbers(data, 2 * kCreatedPerWorker,
                          2 * (kCreatedPerWorker + kNumberedPerWorker));
}
