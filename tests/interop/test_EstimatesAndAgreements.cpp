// Estimate worksheets and sub-contractor agreements made from the real
// templates and read back with openpyxl.

#include "documents/EstimatesAndAgreements.h"

#include "DocumentFixture.h"

using namespace vant;
using namespace vant::test;

namespace {

// Folders under a project folder; they are joined to ProjectFolder to build the expected paths.
const char kWorksheets[] = "30 - Change Orders & Site Instructions/30-2 - Worksheets/";
const char kSubTrades[] = "20 - Contracts/20-2 - Sub-Trades/";

class EstimatesAndAgreements : public DocumentTest {};

} // namespace

TEST_F(EstimatesAndAgreements, ProjectEstimateIsNumberedAfterItIsSaved) {
    Show(kBid);
    // The worksheet takes number 3 in its file name, and the project's LOGS QTE then reads 4. The
    // name argument fills TPM.
    const QString expected = ProjectFolder(kBid, kBidProject) + Q(kWorksheets) +
                             Q("24007 - Main Street - Estimate Worksheet 3.xlsm");
    EXPECT_EQ(CreateQuickEstimate(m_services, kBidProject, DocumentMode::Project, Q("Pat Doyle")),
              expected)
        << Shown();
    // A project worksheet asks nothing, not even for a name.
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_EQ(ProjectValue(kBid, kBidProject, "LOGS", "QTE"), Q("4"));
    EXPECT_EQ(m_desktop.spreadsheets, QStringList{expected});

    const QJsonObject book = ReadBack(expected);
    const QJsonObject named = Named(book);
    EXPECT_EQ(named[Q("GCName")].toString(), Q("Quillmark Builders"));
    // This date has no comma after the day, unlike the date on the purchase orders.
    EXPECT_EQ(named[Q("TDate")].toString(), Q("March 05 2024"));
    EXPECT_EQ(named[Q("TProjectNumber")].toString(), Q("24007"));
    EXPECT_EQ(named[Q("TProjectName")].toString(), Q("Main Street"));
    EXPECT_EQ(named[Q("TPM")].toString(), Q("Pat Doyle"));
    EXPECT_TRUE(ProtectedWithPassword(book));
    EXPECT_EQ(book[Q("activeCell")].toString(), Q("G10"));

    // A save the user declines leaves the number as it was.
    m_dialogs.clear();
    // Set back to 3, the next worksheet targets the file just saved. The worksheet has no question
    // of its own, so the one planned No declines replacing that file; nothing is returned and QTE
    // stays 3.
    SetProjectValue(kBid, kBidProject, "LOGS", "QTE", Q("3"));
    m_dialogs.PlanNo();
    EXPECT_EQ(CreateQuickEstimate(m_services, kBidProject, DocumentMode::Project), QString());
    EXPECT_EQ(ProjectValue(kBid, kBidProject, "LOGS", "QTE"), Q("3"));
}

TEST_F(EstimatesAndAgreements, NonProjectEstimateNeedsNoSelectionAndStaysUnprotected) {
    Show(kActive);
    // The only box is the name prompt, and the typed name becomes the file name under QUICK
    // QUOTES.
    m_dialogs.PlanText(Q("Kitchen for Jones"));
    const QString expected = m_state.DataFolder + Q("QUICK QUOTES/Kitchen for Jones.xlsm");
    EXPECT_EQ(CreateQuickEstimate(m_services, QString(), DocumentMode::NonProject), expected)
        << Shown();
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    // The prompt's text ends with the QUICK QUOTES folder written with native separators.
    EXPECT_TRUE(m_dialogs.last().text.endsWith(
        QDir::toNativeSeparators(m_state.DataFolder + Q("QUICK QUOTES/"))))
        << Shown();

    const QJsonObject book = ReadBack(expected);
    // Unlike the project worksheet, this one is saved without protection, and its project name and
    // date stay empty.
    EXPECT_TRUE(Unprotected(book));
    EXPECT_EQ(book[Q("activeCell")].toString(), Q("G10"));
    const QJsonObject named = Named(book);
    EXPECT_EQ(named[Q("GCName")].toString(), Q("Quillmark Builders"));
    EXPECT_EQ(named[Q("TProjectName")].toString(), QString());
    EXPECT_EQ(named[Q("TDate")].toString(), QString());

    // The project worksheet checks the selection itself.
    m_dialogs.clear();
    // The same call in project mode with no entry shows one warning and makes nothing.
    EXPECT_EQ(CreateQuickEstimate(m_services, QString(), DocumentMode::Project), QString());
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.last().text, Q("No project selected!"));
    EXPECT_EQ(m_dialogs.last().icon, DialogIcon::Warning);
}

TEST_F(EstimatesAndAgreements, AgreementCarriesTheSubContractorInItsName) {
    Show(kActive);
    // what labels the trace, answer plans the name prompt's answers, and name is the text expected
    // in the file name and in Agreement!B20.
    struct Case {
        const char *what;
        std::function<void()> answer;
        const char *name;
    } const cases[] = {
        {"typed", [&] { m_dialogs.PlanText(Q("Arm & Leg Gas Ltd.")); }, "Arm & Leg Gas Ltd."},
        {"cancelled", [&] { m_dialogs.PlanCancel(); }, "SUB-CONTRACTOR NAME"},
        // A name that would leave the folder is asked for again.
        {"refused, then typed",
         [&] {
             // The first name is refused with a warning and the prompt is asked again; the second
             // name is used.
             m_dialogs.PlanText(Q("../../Escape"));
             m_dialogs.PlanText(Q("Escape Plumbing"));
         },
         "Escape Plumbing"},
    };
    QStringList files;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_dialogs.clear();
        // Each case first answers Yes to the question; the case's own answers follow for the name
        // prompt.
        m_dialogs.PlanYes();
        c.answer();
        const QString expected = ProjectFolder(kActive, kActiveProject) + Q(kSubTrades) +
                                 Q("2024012 - ") + Q(c.name) + Q(" - Agreement.xlsm");
        EXPECT_EQ(CreateSubContractorAgreement(m_services, kActiveProject), expected) << Shown();
        EXPECT_TRUE(m_dialogs.allAnswersUsed());
        // In every case, box 0 is the question and box 1 the name prompt.
        const ShownBox &question = m_dialogs.shown()[0];
        EXPECT_EQ(question.text, Q("This will CREATE a SUB-CONTRACTOR AGREEMENT\r\n\r\n"
                                   "Are you sure you wish to continue?"));
        EXPECT_EQ(question.icon, DialogIcon::Question);
        EXPECT_FALSE(question.defaultYes);
        const ShownBox &input = m_dialogs.shown()[1];
        EXPECT_EQ(input.text, Q("Enter SUB-CONTRACTOR Name:"));
        EXPECT_EQ(input.title, Q("Quillmark VANT v2"));
        EXPECT_EQ(input.defaultText, Q("SUB-CONTRACTOR NAME"));
        files << expected;
    }
    // m_dialogs is cleared for each case, so these boxes are the last case's: question, first
    // prompt, refusal, second prompt.
    EXPECT_EQ(m_dialogs.shown()[2].icon, DialogIcon::Warning); // the refusal
    // Neither the projects folder nor the project folder gained anything named Escape.
    EXPECT_FALSE(QFileInfo::exists(m_state.ProjectsFolder + Q("Escape")));
    EXPECT_FALSE(QFileInfo::exists(ProjectFolder(kActive, kActiveProject) + Q("Escape")));

    // All three files are read back in one call, keyed by path.
    const QJsonObject read = ReadBack(files);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].what);
        const QJsonObject book = read[files[i]].toObject();
        const QJsonObject named = Named(book);
        // B20 holds the sub-contractor name, or the prompt's default text when the prompt was
        // cancelled.
        EXPECT_EQ(book[Q("cells")].toObject()[Q("Agreement!B20")].toString(), Q(cases[i].name));
        EXPECT_EQ(named[Q("GCName")].toString(), Q("Quillmark Builders"));
        EXPECT_EQ(named[Q("TProjectNumber")].toString(), Q("2024012"));
        EXPECT_EQ(named[Q("TProjectName")].toString(), Q("Harbour Road"));
        EXPECT_EQ(named[Q("TProjectAddress")].toString(), Q("120 Main Street"));
        EXPECT_EQ(named[Q("TProjectCityPrSt")].toString(), Q("Guelph, ON"));
        EXPECT_EQ(named[Q("TProjectPcZc")].toString(), Q("N1H 2K5"));
        EXPECT_EQ(named[Q("TStartDate")].toString(), Q("February 01, 2020"));
        EXPECT_TRUE(ProtectedWithPassword(book));
        // The agreement opens at G11, where the estimate worksheet opens at G10.
        EXPECT_EQ(book[Q("activeCell")].toString(), Q("G11"));
    }
}
