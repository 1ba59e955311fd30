// Purchase orders and credits/extras made from the real templates and read
// back with openpyxl; the purchase-order number that every workstation of a
// data folder shares, taken by two processes at once.

#include "documents/PurchaseOrders.h"

#include "documents/Workbook.h"

#include "DocumentFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <functional>

using namespace vant;
using namespace vant::test;

namespace {

// The line break used in the question texts below.
const QString kCrLf = Q("\r\n");
// Folders under a project folder where project orders and credits/extras are filed.
const char kPurchaseOrders[] = "90 - Project Financials/90-1 - Purchase Orders/";
const char kCredits[] =
    "30 - Change Orders & Site Instructions/30-9 - Submitted Quotes - Credits-Extras/";

// The blank order's question. The numbered form warns that the purchase-order numbers will move;
// the other only says a blank order is made. The two differ in wording and in line breaks.
QString BlankQuestion(bool numbered) {
    if (numbered)
        return Q("This will create a BLANK PURCHASE ORDER for printing") + kCrLf +
               Q("and increment the purchase order numbers!") + kCrLf + kCrLf +
               Q("Are you sure you wish to continue?");
    return Q("This will create a BLANK PURCHASE ORDER for printing.") + kCrLf +
           Q("Are you sure you wish to continue?");
}

// Scripted answers, and something another workstation does while the user
// types a name.
class InterleavedDialogs final : public Dialogs {
public:
    // Holds the planned answers and records each box; every call is forwarded to it.
    ScriptedDialogs script;
    // Runs just before each text prompt, standing for another workstation acting between the
    // question and the typed name. When empty, nothing extra runs.
    std::function<void()> whileTyping;

    void Notify(const QString &text, DialogIcon icon, const QString &title) override {
        script.Notify(text, icon, title);
    }
    bool AskYesNo(const QString &text, DialogIcon icon, bool defaultYes,
                  const QString &title) override {
        return script.AskYesNo(text, icon, defaultYes, title);
    }
    std::optional<QString> AskText(const QString &prompt, const QString &title,
                                   const QString &defaultText) override {
        if (whileTyping)
            whileTyping();
        return script.AskText(prompt, title, defaultText);
    }
};

class PurchaseOrders : public DocumentTest {};

} // namespace

TEST_F(PurchaseOrders, ProjectOrdersShareOneCounterAcrossProjects) {
    // file and number are what the order must carry, projectLine is its TProjectName text, and
    // next is the PO setting afterwards.
    struct Case {
        int stage;
        QString entry;
        const char *file;
        const char *number;
        const char *projectLine;
        const char *next;
    } const cases[] = {
        {kBid, kBidProject, "PO-20240005 - Main Street.xlsm", "20240005", "24007 - Main Street",
         "6"},
        {kActive, kActiveProject, "PO-20240006 - Harbour Road.xlsm", "20240006",
         "2024012 - Harbour Road", "7"},
    };
    QStringList files;
    // The counter is shared, so both projects draw from it in turn. The bid project's order takes
    // 5 as 20240005 and leaves PO at 6; then the active project's order takes 6 and leaves 7.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        Show(c.stage);
        const QString expected = ProjectFolder(c.stage, c.entry) + Q(kPurchaseOrders) + Q(c.file);
        EXPECT_EQ(CreatePurchaseOrder(m_services, c.entry, DocumentMode::Project), expected);
        // A project order asks no question.
        EXPECT_TRUE(m_dialogs.shown().empty()) << Shown(); // no question
        EXPECT_EQ(PosValue("PO"), Q(c.next));
        files << expected;
    }
    // Both orders were handed to the desktop, in the order they were made.
    EXPECT_EQ(m_desktop.spreadsheets, files);

    // Read back in one call, keyed by path.
    const QJsonObject read = ReadBack(files);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].file);
        const QJsonObject book = read[files[i]].toObject();
        const QJsonObject named = Named(book);
        EXPECT_EQ(named[Q("TPONumber")].toString(), Q(cases[i].number));
        EXPECT_EQ(named[Q("TDate")].toString(), Q("March 05, 2024"));
        EXPECT_EQ(named[Q("TProjectName")].toString(), Q(cases[i].projectLine));
        EXPECT_EQ(named[Q("GCName")].toString(), Q("Quillmark Builders"));
        EXPECT_EQ(named[Q("GCAddr")].toString(), Q("12 Mill Rd"));
        EXPECT_EQ(named[Q("GCCPP")].toString(), kCityLine);
        EXPECT_EQ(named[Q("GCTF")].toString(), kTelFaxLine);
        EXPECT_TRUE(ProtectedWithPassword(book));
    }
}

TEST_F(PurchaseOrders, BlankOrderIsNumberedOnlyWhenTheSettingSaysSo) {
    // bpo is the BPO setting, and name the typed file name under OTHER.
    struct Case {
        const char *bpo;
        const char *name;
        const char *number; // in the sheet
        const char *po;     // afterwards
    } const cases[] = {
        {"0", "Blank order", "", "5"},
        {"1", "Numbered order", "20240005", "6"},
        {" 7 ", "Other value", "", "6"}, // any value but 1: no number
    };
    // A completed stage is selected; the blank order is made all the same.
    Show(kCompleted);
    QStringList files;
    // The cases run in order on one counter. "0" leaves PO at 5 and gives no number. "1" takes 5
    // as 20240005 and leaves 6. " 7 " is not 1, so it takes nothing and PO stays 6.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bpo);
        m_dialogs.clear();
        SetPosValue("BPO", Q(c.bpo));
        // Yes to the question, then the name, so the two boxes are the question and the prompt.
        m_dialogs.PlanYes();
        m_dialogs.PlanText(Q(c.name));
        const QString expected = m_state.DataFolder + Q("OTHER/") + Q(c.name) + Q(".xlsm");
        EXPECT_EQ(CreatePurchaseOrder(m_services, QString(), DocumentMode::NonProject), expected)
            << Shown();
        ASSERT_EQ(m_dialogs.shown().size(), 2u);
        // A case that expects a number in the sheet expects the numbered wording of the question.
        EXPECT_EQ(m_dialogs.shown()[0].text, BlankQuestion(Q(c.number) != QString()));
        EXPECT_EQ(m_dialogs.shown()[0].icon, DialogIcon::Warning);
        EXPECT_FALSE(m_dialogs.shown()[0].defaultYes);
        EXPECT_EQ(PosValue("PO"), Q(c.po));
        files << expected;
    }
    // Blank orders are saved unprotected, without a date or project, whether numbered or not.
    const QJsonObject read = ReadBack(files);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].bpo);
        const QJsonObject book = read[files[i]].toObject();
        EXPECT_TRUE(Unprotected(book));
        const QJsonObject named = Named(book);
        EXPECT_EQ(named[Q("TPONumber")].toString(), Q(cases[i].number));
        EXPECT_EQ(named[Q("GCName")].toString(), Q("Quillmark Builders"));
        EXPECT_EQ(named[Q("GCTF")].toString(), kTelFaxLine);
        EXPECT_EQ(named[Q("TDate")].toString(), QString());
        EXPECT_EQ(named[Q("TProjectName")].toString(), QString());
    }
}

TEST_F(PurchaseOrders, NumbersAdvanceBeforeOrAfterTheSaveAsTheOrderDemands) {
    // The user declines to replace an existing file: the project order's
    // number was already taken, the blank order's was not.
    SetPosValue("BPO", Q("1"));
    // Both target files already exist and hold "kept", so each order meets a replace question.
    const QString projectFile =
        ProjectFolder(kBid, kBidProject) + Q(kPurchaseOrders) + Q("PO-20240005 - Main Street.xlsm");
    const QString blankFile = m_state.DataFolder + Q("OTHER/Spare.xlsm");
    ASSERT_TRUE(WriteBytes(projectFile, "kept"));
    ASSERT_TRUE(WriteBytes(blankFile, "kept"));
    Show(kBid);

    // The project order asks nothing else, so this No answers the replace question. PO still moves
    // from 5 to 6, because the project order takes its number before it saves.
    m_dialogs.PlanNo(); // replace?
    EXPECT_EQ(CreatePurchaseOrder(m_services, kBidProject, DocumentMode::Project), QString());
    EXPECT_EQ(PosValue("PO"), Q("6"));
    EXPECT_EQ(ReadBytes(projectFile), QByteArray("kept"));

    m_dialogs.clear();
    m_dialogs.PlanYes();
    m_dialogs.PlanText(Q("Spare"));
    // Question, name, then No to replacing Spare.xlsm, which makes three boxes. PO stays 6, so the
    // blank order takes its number only when it saves.
    m_dialogs.PlanNo(); // replace?
    EXPECT_EQ(CreatePurchaseOrder(m_services, kBidProject, DocumentMode::NonProject), QString());
    EXPECT_EQ(m_dialogs.shown().size(), 3u) << Shown();
    EXPECT_EQ(PosValue("PO"), Q("6"));
    EXPECT_EQ(ReadBytes(blankFile), QByteArray("kept"));
    // Neither declined order was handed to the desktop.
    EXPECT_TRUE(m_desktop.spreadsheets.isEmpty());
}

TEST_F(PurchaseOrders, ABlankOrderTakesTheNumberThatIsFreeWhenItIsSaved) {
    // The services are built on InterleavedDialogs instead of the fixture's m_dialogs, with the
    // fixture's state, desktop and clock.
    InterleavedDialogs dialogs;
    DocumentServices services{m_state, dialogs, m_desktop, m_clock};
    SetPosValue("BPO", Q("1"));
    // Another workstation issues numbers 5 to 8 while the user types.
    dialogs.whileTyping = [&] { SetPosValue("PO", Q("9")); };
    dialogs.script.PlanYes();
    dialogs.script.PlanText(Q("Spare"));
    // PO jumps to 9 while the name is typed. The saved order carries 20240009 and leaves PO at 10,
    // so the number is read at save time and not when the question was answered.
    const QString saved = CreatePurchaseOrder(services, QString(), DocumentMode::NonProject);
    ASSERT_EQ(saved, m_state.DataFolder + Q("OTHER/Spare.xlsm"));
    EXPECT_EQ(Named(ReadBack(saved))[Q("TPONumber")].toString(), Q("20240009"));
    EXPECT_EQ(PosValue("PO"), Q("10"));
}

TEST_F(PurchaseOrders, RefusedNamesAndBadSettingsChangeNothing) {
    Show(kBid);
    // A name that would leave the folder is refused before any number moves.
    SetPosValue("BPO", Q("1"));
    // Yes, the escaping name, then Cancel when the prompt is asked again: four boxes, the third
    // being the refusal. Nothing is saved in OTHER or in m_dir's folder, and PO stays 5.
    m_dialogs.PlanYes();
    m_dialogs.PlanText(Q("../../Escape"));
    m_dialogs.PlanCancel();
    EXPECT_EQ(CreatePurchaseOrder(m_services, QString(), DocumentMode::NonProject), QString());
    ASSERT_EQ(m_dialogs.shown().size(), 4u) << Shown();
    EXPECT_TRUE(m_dialogs.shown()[2].text.startsWith(Q("\"../../Escape\" cannot be used")));
    EXPECT_EQ(PosValue("PO"), Q("5"));
    EXPECT_TRUE(FilesIn(m_state.DataFolder + Q("OTHER")).isEmpty());
    EXPECT_TRUE(FilesIn(m_dir.path()).isEmpty());

    // A BPO that is no number fails before the question.
    for (const char *bpo : {"", "yes"}) {
        // An empty BPO and "yes" each end in the error message as the only box, before the
        // question.
        SCOPED_TRACE(bpo);
        m_dialogs.clear();
        SetPosValue("BPO", Q(bpo));
        EXPECT_EQ(CreatePurchaseOrder(m_services, QString(), DocumentMode::NonProject), QString());
        ASSERT_EQ(m_dialogs.shown().size(), 1u);
        EXPECT_TRUE(m_dialogs.last().text.startsWith(Q("Excel automation error: 13\r\n\r\n")));
    }

    // A PO that is no number fails the project order through the error path.
    m_dialogs.clear();
    // With PO that is no number, the project order shows the error and PO is left as it was.
    SetPosValue("PO", Q("five"));
    EXPECT_EQ(CreatePurchaseOrder(m_services, kBidProject, DocumentMode::Project), QString());
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_TRUE(m_dialogs.last().text.startsWith(Q("Excel automation error: 13\r\n\r\n")));
    EXPECT_EQ(PosValue("PO"), Q("five"));

    // Without the template: its own message, in both forms.
    ASSERT_TRUE(QFile::remove(m_state.TemplatesFolder + Q("PO230205-01.xlsm")));
    // The loop above left BPO at "yes", which fails before anything else; "0" is a valid setting
    // that does not number the order.
    SetPosValue("BPO", Q("0"));
    for (DocumentMode mode : {DocumentMode::Project, DocumentMode::NonProject}) {
        m_dialogs.clear();
        // The blank order asks its question first, so it needs a Yes; the project order asks none.
        if (mode == DocumentMode::NonProject)
            m_dialogs.PlanYes();
        EXPECT_EQ(CreatePurchaseOrder(m_services, kBidProject, mode), QString());
        EXPECT_EQ(m_dialogs.last().text,
                  Q("Cannot find Purchase Order Template!  Check your VANT data drive."));
        EXPECT_EQ(m_dialogs.last().icon, DialogIcon::Warning);
    }
    // No order reached the project's purchase-order folder.
    EXPECT_TRUE(FilesIn(ProjectFolder(kBid, kBidProject) + Q(kPurchaseOrders)).isEmpty());
}

TEST_F(PurchaseOrders, CreditExtraIsNumberedFromItsProject) {
    Show(kActive);
    const QString expected =
        ProjectFolder(kActive, kActiveProject) + Q(kCredits) + Q("CE-20240003 - Harbour Road.xlsm");
    // The credit/extra takes 3, as CE-20240003, and the project's LOGS EXT then reads 4. The
    // shared PO counter stays at 5.
    EXPECT_EQ(CreateCreditExtra(m_services, kActiveProject), expected) << Shown();
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_EQ(ProjectValue(kActive, kActiveProject, "LOGS", "EXT"), Q("4"));
    EXPECT_EQ(PosValue("PO"), Q("5"));

    const QJsonObject book = ReadBack(expected);
    const QJsonObject named = Named(book);
    EXPECT_EQ(named[Q("TCENumber")].toString(), Q("20240003"));
    EXPECT_EQ(named[Q("TDate")].toString(), Q("March 05, 2024"));
    EXPECT_EQ(named[Q("TProjectName")].toString(), Q("2024012 - Harbour Road"));
    EXPECT_EQ(named[Q("GCName")].toString(), Q("Quillmark Builders"));
    EXPECT_EQ(named[Q("GCAddr")].toString(), Q("12 Mill Rd"));
    EXPECT_EQ(named[Q("GCCPP")].toString(), kCityLine);
    EXPECT_EQ(named[Q("GCTF")].toString(), kTelFaxLine);
    EXPECT_TRUE(ProtectedWithPassword(book));
    // The credit/extra opens at B10.
    EXPECT_EQ(book[Q("activeCell")].toString(), Q("B10"));

    // Without its template: its own message, and the number stays.
    m_dialogs.clear();
    // Without the template the number is not taken, so EXT stays 4.
    ASSERT_TRUE(QFile::remove(m_state.TemplatesFolder + Q("CE230413-01.xlsm")));
    EXPECT_EQ(CreateCreditExtra(m_services, kActiveProject), QString());
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.last().text,
              Q("Cannot find Credit-Extra Template!  Check your VANT data drive."));
    EXPECT_EQ(ProjectValue(kActive, kActiveProject, "LOGS", "EXT"), Q("4"));
}

// --- Two workstations at once -------------------------------------------

namespace {

// Environment variables set for each worker process: the shared data folder, and a tag that keeps
// the two workers' blank-order names apart.
const char kRootVariable[] = "VANT_PO_WORKER_DATA";
const char kTagVariable[] = "VANT_PO_WORKER_TAG";
// Per worker: 12 project orders and 4 blank ones, 16 numbers in all.
constexpr int kProjectOrdersPerWorker = 12;
constexpr int kBlankOrdersPerWorker = 4;

} // namespace

// Started twice by the test below, each time as one workstation on the
// shared data folder; never run on its own.
TEST(PurchaseOrderWorkstation, DISABLED_IssuesOrders) {
    // The shared data folder comes from the environment; without it the worker fails at once.
    const QString data = qEnvironmentVariable(kRootVariable);
    const QString tag = qEnvironmentVariable(kTagVariable);
    ASSERT_FALSE(data.isEmpty());
    // Builds its own AppState on the parent's data folder, with active as the selected stage and a
    // fixed clock.
    AppState state;
    state.DataFolder = data;
    state.ProjectsFolder = data + Q("PROJECTS/");
    state.TemplatesFolder = data + Q("TEMPLATES/");
    ComputeStageFolders(state);
    state.SelectedStage = kActive;
    state.BusinessName = Q("Quillmark Builders");
    RecordingDesktop desktop;
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};

    // Polls every 5 ms for the go file, for up to 30 seconds, so both workers start issuing at
    // about the same time.
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(data + Q("go")) && waited.elapsed() < 30000)
        QThread::msleep(5);
    for (int i = 0; i < kProjectOrdersPerWorker; ++i) {
        // New dialogs each turn, so last() shows this turn's failure message.
        ScriptedDialogs dialogs;
        DocumentServices services{state, dialogs, desktop, clock};
        EXPECT_FALSE(CreatePurchaseOrder(services, kActiveProject, DocumentMode::Project).isEmpty())
            << (dialogs.shown().empty() ? std::string() : dialogs.last().text.toStdString());
        // Blank orders come at i = 0, 3, 6 and 9, where i/3 is below 4: four per worker, each
        // named with the worker's tag and i.
        if (i % 3 == 0 && i / 3 < kBlankOrdersPerWorker) {
            dialogs.PlanYes();
            dialogs.PlanText(tag + Q(" blank ") + QString::number(i));
            EXPECT_FALSE(
                CreatePurchaseOrder(services, QString(), DocumentMode::NonProject).isEmpty())
                << dialogs.last().text.toStdString();
        }
    }
}

TEST_F(PurchaseOrders, TwoWorkstationsNeverIssueTheSameNumber) {
    int argc = 1;
    char name[] = "test_PurchaseOrders";
    char *argv[] = {name, nullptr};
    // QCoreApplication provides applicationFilePath, which starts this same test program again as
    // each worker.
    const QCoreApplication app(argc, argv);
    // BPO is 1, so the blank orders draw from the same counter as the project orders.
    SetPosValue("BPO", Q("1"));

    std::vector<std::unique_ptr<QProcess>> workers;
    for (const char *tag : {"A", "B"}) {
        auto worker = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kRootVariable), m_state.DataFolder);
        env.insert(QLatin1String(kTagVariable), QLatin1String(tag));
        worker->setProcessEnvironment(env);
        // Channels are merged, so a failing worker's error output comes with the text printed
        // below.
        worker->setProcessChannelMode(QProcess::MergedChannels);
        // Runs only the disabled worker test, in this same program.
        worker->start(QCoreApplication::applicationFilePath(),
                      {Q("--gtest_also_run_disabled_tests"),
                       Q("--gtest_filter=PurchaseOrderWorkstation.DISABLED_IssuesOrders")});
        ASSERT_TRUE(worker->waitForStarted(10000));
        workers.push_back(std::move(worker));
    }
    // Written only after both workers have started, so neither begins issuing before the other is
    // running.
    ASSERT_TRUE(WriteBytes(m_state.DataFolder + Q("go"), "go"));
    for (auto &worker : workers) {
        // Each worker gets up to five minutes.
        ASSERT_TRUE(worker->waitForFinished(300000));
        EXPECT_EQ(worker->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(worker->exitCode(), 0) << worker->readAll().toStdString();
    }

    // Every order carries its own number; together they use 5 onwards
    // without a gap, and the counter stands right after the last.
    const int total = 2 * (kProjectOrdersPerWorker + kBlankOrdersPerWorker);
    // total is 2 × (12 + 4) = 32. Files from both folders add up to 32 only if no order replaced
    // another.
    QStringList orders;
    const QStringList folders = {ProjectFolder(kActive, kActiveProject) + Q(kPurchaseOrders),
                                 m_state.DataFolder + Q("OTHER/")};
    for (const QString &folder : folders) {
        for (const QString &file : FilesIn(folder))
            orders << folder + file;
    }
    ASSERT_EQ(orders.size(), total);
    QSet<QString> numbers;
    // Each number is read from the order's TPONumber cell.
    for (const QString &order : orders)
        numbers.insert(Workbook(order).CellText(Q("TPONumber")));
    QSet<QString> expected;
    // Each expected number is 2024 followed by the counter padded to four digits, so 5 gives
    // 20240005 and the last is 20240036.
    for (int n = 5; n < 5 + total; ++n)
        expected.insert(Q("2024") + QString::number(n).rightJustified(4, QLatin1Char('0')));
    // Equal sets of 32 mean no number was issued twice and none was skipped; PO then reads 37.
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(PosValue("PO"), QString::number(5 + total));
}
