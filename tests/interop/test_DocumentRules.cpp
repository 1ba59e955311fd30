// The stage rules and the questions of every spreadsheet document, in one
// table: each document for a project of each stage is either refused with
// that stage's message and changes nothing, or made; and No to a document's
// question changes nothing either.

#include "documents/Correspondence.h"
#include "documents/CostWorkbook.h"
#include "documents/EstimatesAndAgreements.h"
#include "documents/PurchaseOrders.h"

#include "DocumentFixture.h"

#include <QCryptographicHash>
#include <map>

using namespace vant;
using namespace vant::test;

namespace {

// The two extra projects SetUp adds, so that all four stages have an entry to try.
const QString kCompletedProject = Q("2023044 - Old Mill");
const QString kLostProject = Q("24002 - Lost Bid");

using Generator = std::function<QString(DocumentServices &, const QString &)>;

// One row of the table: how to make the document for an entry, and what to answer so that it can
// be made.
struct Document {
    const char *name;
    // One character per stage, in the order bid, active, completed, lost, and any character but
    // 'a' means refused. For example, "aarr" (RFC) accepts bid and active projects and refuses
    // completed and lost ones.
    const char *accepted; // by stage: bid, active, completed, lost; 'a' accepted
    Generator make;
    // The answers that make the document; the first is the Yes of its
    // question, when it asks one. label tells the documents apart, so typed
    // names do not meet an existing file.
    std::function<void(ScriptedDialogs &, const QString &label)> answers;
    // The icon the document's question must carry in the No test; None leaves the document out of
    // that test.
    DialogIcon question; // DialogIcon::None: asks none
};

void Yes(ScriptedDialogs &d, const QString &) {
    d.PlanYes();
}
// Yes to the question, then the label as the typed file name, so each blank document is saved
// under a new name.
void YesAndName(ScriptedDialogs &d, const QString &label) {
    d.PlanYes();
    d.PlanText(label);
}
void Nothing(ScriptedDialogs &, const QString &) {}

// Built on the first call and kept for the run, so both tests walk the same rows in the same
// order.
const std::vector<Document> &Documents() {
    static const std::vector<Document> documents = {
        {"RFI", "aaar", CreateRFI, Yes, DialogIcon::Question},
        {"RFC", "aarr", CreateRFC, Yes, DialogIcon::Question},
        {"transmittal", "aaar",
         [](DocumentServices &s, const QString &e) {
             return CreateTransmittal(s, e, DocumentMode::Project);
         },
         Yes, DialogIcon::Question},
        {"blank transmittal", "aaar",
         [](DocumentServices &s, const QString &) {
             // The non-project forms ignore the entry and pass an empty one. The stage alone
             // decides for them, and they are still refused for a lost project.
             return CreateTransmittal(s, QString(), DocumentMode::NonProject);
         },
         YesAndName, DialogIcon::Warning},
        {"purchase order", "aaar",
         [](DocumentServices &s, const QString &e) {
             return CreatePurchaseOrder(s, e, DocumentMode::Project);
         },
         Nothing, DialogIcon::None},
        {"blank purchase order", "aaar",
         [](DocumentServices &s, const QString &) {
             return CreatePurchaseOrder(s, QString(), DocumentMode::NonProject);
         },
         YesAndName, DialogIcon::Warning},
        {"credit/extra", "raar", CreateCreditExtra, Nothing, DialogIcon::None},
        {"estimate worksheet", "aaar",
         [](DocumentServices &s, const QString &e) {
             return CreateQuickEstimate(s, e, DocumentMode::Project);
         },
         Nothing, DialogIcon::None},
        {"non-project estimate worksheet", "aaar",
         [](DocumentServices &s, const QString &) {
             return CreateQuickEstimate(s, QString(), DocumentMode::NonProject);
         },
         [](ScriptedDialogs &d, const QString &label) { d.PlanText(label); }, DialogIcon::None},
        {"sub-contractor agreement", "rarr", CreateSubContractorAgreement,
         [](ScriptedDialogs &d, const QString &) {
             // Yes to the question, then Cancel at the name prompt. The agreement is still made
             // under its default name, as the agreements test shows.
             d.PlanYes();
             d.PlanCancel();
         },
         DialogIcon::Question},
        {"cost workbook", "aaaa",
         [](DocumentServices &s, const QString &e) {
             // Only bidNumber is filled, with the first five characters of the entry: "24002 -
             // Lost Bid" gives "24002". This workbook is accepted for every stage.
             InformationPanelValues panel;
             panel.bidNumber = e.left(5);
             return OpenProjectCostWorkbook(s, e, panel);
         },
         Nothing, DialogIcon::None},
    };
    return documents;
}

class DocumentRules : public DocumentTest {
protected:
    // Both extra projects are added before each test, so m_entries can name an existing project
    // for all four stages.
    void SetUp() override {
        DocumentTest::SetUp();
        AddProject(kCompleted, kCompletedProject, {{"PRJNB", "23011"}, {"PRJNM", "2023044"}});
        AddProject(kLost, kLostProject, {{"PRJNB", "24002"}, {"PRJNM", "0"}});
    }

    // Every file of the data folder with a digest of its content.
    std::map<QString, QByteArray> Snapshot() const {
        std::map<QString, QByteArray> files;
        // The walk is recursive and includes hidden files, so a file written anywhere under the
        // data folder shows up. Comparing two snapshots catches a file added, removed or
        // rewritten.
        QDirIterator it(m_state.DataFolder, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files[path] = QCryptographicHash::hash(ReadBytes(path), QCryptographicHash::Sha1);
        }
        return files;
    }

    // Indexed by stage, like accepted and kRefusals.
    const QString m_entries[4] = {kBidProject, kActiveProject, kCompletedProject, kLostProject};
};

// The warning each stage shows, indexed by stage. No row of the table refuses an active project,
// so the second slot is never compared.
const char *const kRefusals[] = {"Not valid for Bid-Stage project!", "",
                                 "Not valid for Completed project!", "Not valid for Lost project!"};

} // namespace

TEST_F(DocumentRules, EachDocumentSuitsItsStagesOnly) {
    for (const Document &d : Documents()) {
        for (int stage = kBid; stage <= kLost; ++stage) {
            SCOPED_TRACE(std::string(d.name) + ", stage " + std::to_string(stage));
            // Clears the planned answers and the shown boxes, so the counts below see only this
            // attempt.
            m_dialogs.clear();
            Show(stage);
            const QString entry = m_entries[stage];
            if (d.accepted[stage] == 'a') {
                // The label is the document name and the stage number, so no typed name meets a
                // file saved by an earlier row or stage.
                d.answers(m_dialogs, Q(d.name) + QLatin1Char(' ') + QString::number(stage));
                const QString saved = d.make(m_services, entry);
                EXPECT_FALSE(saved.isEmpty()) << Shown();
                EXPECT_TRUE(QFile::exists(saved));
                // Every planned answer was asked for; a document that skipped its question or name
                // prompt would leave one unused.
                EXPECT_TRUE(m_dialogs.allAnswersUsed());
                continue;
            }
            // A refusal must change nothing, so the data folder is snapshotted and the number of
            // spreadsheets handed to the desktop is noted before the attempt.
            const auto before = Snapshot();
            const qsizetype handed = m_desktop.spreadsheets.size();
            EXPECT_EQ(d.make(m_services, entry), QString());
            // ASSERT, so that last() below reads a box that exists. Exactly one box means the
            // refusal came before any question.
            ASSERT_EQ(m_dialogs.shown().size(), 1u) << Shown();
            EXPECT_EQ(m_dialogs.last().text, Q(kRefusals[stage]));
            EXPECT_EQ(m_dialogs.last().icon, DialogIcon::Warning);
            EXPECT_EQ(Snapshot(), before);
            EXPECT_EQ(m_desktop.spreadsheets.size(), handed);
        }
    }
}

TEST_F(DocumentRules, NoToTheQuestionChangesNothing) {
    // A BPO that is no number makes the blank purchase order fail before its question, so a
    // numeric value lets it reach the question.
    SetPosValue("BPO", Q("1"));
    // Active is the one stage every row accepts, so each document gets as far as its question.
    Show(kActive);
    for (const Document &d : Documents()) {
        if (d.question == DialogIcon::None)
            continue;
        SCOPED_TRACE(d.name);
        m_dialogs.clear();
        const auto before = Snapshot();
        // Only No is planned: the one box shown must be the question, and nothing after it may
        // run.
        m_dialogs.PlanNo();
        EXPECT_EQ(d.make(m_services, kActiveProject), QString());
        ASSERT_EQ(m_dialogs.shown().size(), 1u) << Shown();
        EXPECT_EQ(m_dialogs.last().kind, ShownBox::Question);
        EXPECT_EQ(m_dialogs.last().icon, d.question);
        // The question must default to No, so pressing Enter declines.
        EXPECT_FALSE(m_dialogs.last().defaultYes);
        EXPECT_EQ(Snapshot(), before);
    }
    // Checked once after the loop: no document handed a spreadsheet to the desktop.
    EXPECT_TRUE(m_desktop.spreadsheets.isEmpty());
}
