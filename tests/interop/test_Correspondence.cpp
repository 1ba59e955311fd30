// Requests for information and change and transmittals, made from the real
// templates and read back with openpyxl: the values in their named cells,
// the numbers in their formats, the protection, the file's name and folder,
// and the counters in the project file.

#include "documents/Correspondence.h"

#include "DocumentFixture.h"

using namespace vant;
using namespace vant::test;

namespace {

class Correspondence : public DocumentTest {};

const QString kCrLf = Q("\r\n");

} // namespace

// Each case row drives one request through creation and read-back: counter is the LOGS key it
// uses, stored is the value written there first, numberCell and shown are the named cell and the
// text it must hold, file is the path under the project folder, and next is the counter expected
// afterwards.
TEST_F(Correspondence, RequestsCarryTheirNumberAndAreFiledByIt) {
    struct Case {
        const char *kind;
        int stage;
        QString entry;
        const char *counter;
        const char *stored;
        const char *numberCell;
        const char *shown;
        const char *projectNumber;
        const char *file;
        const char *next;
    } const cases[] = {
        // A bid-stage project shows its bid number; the sheet shows three digits.
        {"RFI", kBid, kBidProject, "RFI", "7", "TRFINumber", "007", "24007",
         "40 - Documentation/40-6 - RFIs/Main Street - RFI-7.xlsm", "8"},
        // No truncation of a longer number; the project number as stored.
        {"RFC", kActive, kActiveProject, "RFC", "1000", "TRFCNumber", "1000", "2024012",
         "40 - Documentation/40-5 - RFCs/Harbour Road - RFC-1000.xlsm", "1001"},
    };
    // This collects the expected paths in creation order. The desktop must receive them in that
    // order, and they are also the keys of the combined read-back.
    QStringList files;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The dialog record is cleared per case, so the count of one shown box applies to this
        // case alone.
        m_dialogs.clear();
        // For the RFC row the counter is set to 1000. The file is named RFC-1000, the sheet shows
        // 1000 and the counter becomes 1001, so a four-digit number passes through unpadded.
        SetProjectValue(c.stage, c.entry, "LOGS", c.counter, Q(c.stored));
        Show(c.stage);
        // One Yes is planned, for the single confirmation question. No other box is expected on
        // success.
        m_dialogs.PlanYes();
        const QString saved =
            Q(c.kind) == Q("RFI") ? CreateRFI(m_services, c.entry) : CreateRFC(m_services, c.entry);
        // The file name begins with the project's PRJNA value ("Main Street", "Harbour Road"), not
        // with the folder entry, and the sub-folder depends on the kind.
        const QString expected = ProjectFolder(c.stage, c.entry) + Q(c.file);
        EXPECT_EQ(saved, expected) << Shown();
        EXPECT_TRUE(QFile::exists(expected));
        // Only the confirmation is shown; a successful creation adds no further message box.
        ASSERT_EQ(m_dialogs.shown().size(), 1u) << Shown();
        const ShownBox &question = m_dialogs.shown()[0];
        EXPECT_EQ(question.text, Q("This will CREATE a project ") + Q(c.kind) + kCrLf +
                                     Q("and increment the project ") + Q(c.kind) + Q(" Numbers!") +
                                     kCrLf + kCrLf + Q("Are you sure you wish to continue?"));
        EXPECT_EQ(question.icon, DialogIcon::Question);
        // The confirmation defaults to No, so pressing Enter would not create or count anything.
        EXPECT_FALSE(question.defaultYes);
        EXPECT_EQ(ProjectValue(c.stage, c.entry, "LOGS", c.counter), Q(c.next));
        // Creating a request also makes the project's file the current project file in the shared
        // state.
        EXPECT_EQ(m_state.ProjectFile, ProjectFile(c.stage, c.entry));
        files << expected;
    }
    // Every saved workbook is handed to the desktop, in the same order as created.
    EXPECT_EQ(m_desktop.spreadsheets, files);

    // Both workbooks go to a single openpyxl run. The result object is keyed by each workbook's
    // path.
    const QJsonObject read = ReadBack(files);
    // The index i pairs each case with the path recorded for it, since both lists share an order.
    for (int i = 0; i < 2; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.kind);
        const QJsonObject book = read[files[i]].toObject();
        const QJsonObject named = Named(book);
        // A counter of 7 appears as "007", padded to three digits. 1000 is longer than three
        // digits and stays "1000".
        EXPECT_EQ(named[Q(c.numberCell)].toString(), Q(c.shown));
        EXPECT_EQ(named[Q("TProjectNumber")].toString(), Q(c.projectNumber));
        // The text after " - " in the folder entry equals PRJNA for both projects, so it serves as
        // the expected project name.
        EXPECT_EQ(named[Q("TProjectName")].toString(), c.entry.section(Q(" - "), 1));
        EXPECT_EQ(named[Q("GCName")].toString(), Q("Quillmark Builders"));
        // Neither project overrides PRJA1 through PRJA4, so both carry the fixture's default
        // address values.
        EXPECT_EQ(named[Q("TProjectAddress")].toString(), Q("120 Main Street"));
        EXPECT_EQ(named[Q("TProjectCity")].toString(), Q("Guelph"));
        EXPECT_EQ(named[Q("TProjectPrSt")].toString(), Q("ON"));
        EXPECT_EQ(named[Q("TProjectPcZc")].toString(), Q("N1H 2K5"));
        EXPECT_EQ(named[Q("GCFullInfo")].toString(), kFullInfo);
        EXPECT_TRUE(ProtectedWithPassword(book));
        EXPECT_EQ(book[Q("activeCell")].toString(), Q("Z8"));
    }
}

// With the fixture's TXM of 12, the file is Transmittal-0012, padded to four digits, and the
// counter moves to 13. The date comes from the fixed clock, 5 March 2024, written as "Mar 05,
// 2024".
TEST_F(Correspondence, ProjectTransmittalTakesItsNumberAndDate) {
    Show(kBid);
    m_dialogs.PlanYes();
    const QString saved = CreateTransmittal(m_services, kBidProject, DocumentMode::Project);
    const QString expected = ProjectFolder(kBid, kBidProject) +
                             Q("40 - Documentation/40-7 - Transmittals/Transmittal-0012.xlsm");
    ASSERT_EQ(saved, expected) << Shown();
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.last().text, Q("This will CREATE a project TRANSMITTAL") + kCrLf +
                                         Q("and increment the Transmittal Numbers!") + kCrLf +
                                         kCrLf + Q("Are you sure you wish to continue?"));
    EXPECT_EQ(m_dialogs.last().icon, DialogIcon::Question);
    EXPECT_FALSE(m_dialogs.last().defaultYes);
    EXPECT_EQ(ProjectValue(kBid, kBidProject, "LOGS", "TXM"), Q("13"));
    EXPECT_EQ(m_desktop.spreadsheets, QStringList{expected});

    const QJsonObject book = ReadBack(expected);
    const QJsonObject named = Named(book);
    EXPECT_EQ(named[Q("TTXMNumber")].toString(), Q("0012"));
    EXPECT_EQ(named[Q("TDate")].toString(), Q("Mar 05, 2024"));
    EXPECT_EQ(named[Q("TProjectNumber")].toString(), Q("24007"));
    EXPECT_EQ(named[Q("TProjectName")].toString(), Q("Main Street"));
    EXPECT_EQ(named[Q("TProjectPcZc")].toString(), Q("N1H 2K5"));
    EXPECT_EQ(named[Q("GCName")].toString(), Q("Quillmark Builders"));
    EXPECT_EQ(named[Q("GCAddr")].toString(), Q("12 Mill Rd"));
    EXPECT_EQ(named[Q("GCCPP")].toString(), kCityLine);
    EXPECT_EQ(named[Q("GCFullInfo")].toString(), kFullInfo);
    EXPECT_TRUE(ProtectedWithPassword(book));
}

// A blank transmittal needs no project name. It shows two boxes, a warning question and then a
// "Save As" input. The typed name already ends in .xlsm and is used as typed inside OTHER.
TEST_F(Correspondence, BlankTransmittalIsSavedUnprotectedUnderTheTypedName) {
    Show(kCompleted); // no project needed, and completed projects are accepted
    m_dialogs.PlanYes();
    m_dialogs.PlanText(Q("Site copy.xlsm")); // the ending is not doubled
    const QString saved = CreateTransmittal(m_services, QString(), DocumentMode::NonProject);
    const QString expected = m_state.DataFolder + Q("OTHER/Site copy.xlsm");
    ASSERT_EQ(saved, expected) << Shown();
    ASSERT_EQ(m_dialogs.shown().size(), 2u);
    EXPECT_EQ(m_dialogs.shown()[0].text,
              Q("This will create a BLANK TRANSMITTAL sheet for printing.") + kCrLf + kCrLf +
                  Q("Are you sure you wish to continue?"));
    EXPECT_EQ(m_dialogs.shown()[0].icon, DialogIcon::Warning);
    EXPECT_FALSE(m_dialogs.shown()[0].defaultYes);
    EXPECT_EQ(m_dialogs.shown()[1].kind, ShownBox::Input);
    EXPECT_EQ(m_dialogs.shown()[1].title, Q("Save As"));
    // The bid project's TXM stays 12, so a blank transmittal consumes no number.
    EXPECT_EQ(ProjectValue(kBid, kBidProject, "LOGS", "TXM"), Q("12"));
    EXPECT_EQ(FilesIn(m_state.DataFolder + Q("OTHER")), QStringList{Q("Site copy.xlsm")});

    const QJsonObject book = ReadBack(expected);
    const QJsonObject named = Named(book);
    EXPECT_TRUE(Unprotected(book));
    EXPECT_EQ(named[Q("GCName")].toString(), Q("Quillmark Builders"));
    EXPECT_EQ(named[Q("GCAddr")].toString(), Q("12 Mill Rd"));
    EXPECT_EQ(named[Q("GCCPP")].toString(), kCityLine);
    EXPECT_EQ(named[Q("GCFullInfo")].toString(), kFullInfo);
    // Only the business cells are filled. The number, date and project cells keep the template's
    // empty text.
    for (const char *untouched : {"TTXMNumber", "TDate", "TProjectNumber", "TProjectName"})
        EXPECT_EQ(named[Q(untouched)].toString(), QString()) << untouched;
}

// The slashes in a stored PRJNA of "../../../Escape/x" become underscores in the file name, while
// the dots stay. The file therefore lands inside the RFIs folder, and nothing named Escape appears
// under the projects folder.
TEST_F(Correspondence, AProjectNameNeverLeavesTheRequestsFolder) {
    SetProjectValue(kBid, kBidProject, "MAIN", "PRJNA", Q("../../../Escape/x"));
    Show(kBid);
    m_dialogs.PlanYes();
    const QString saved = CreateRFI(m_services, kBidProject);
    const QString folder = ProjectFolder(kBid, kBidProject) + Q("40 - Documentation/40-6 - RFIs/");
    EXPECT_EQ(saved, folder + Q(".._.._.._Escape_x - RFI-7.xlsm")) << Shown();
    EXPECT_EQ(FilesIn(folder), QStringList{Q(".._.._.._Escape_x - RFI-7.xlsm")});
    EXPECT_FALSE(QFileInfo::exists(m_state.ProjectsFolder + Q("Escape")));
    // The sheet shows the name as stored.
    EXPECT_EQ(Named(ReadBack(saved))[Q("TProjectName")].toString(), Q("../../../Escape/x"));
}

// In every case the confirmation is answered Yes, and then exactly one warning follows, giving the
// start of the expected message: error 13 for a counter that is not a number or is empty, and 1001
// for a missing template. The counter keeps the value set before and the folder stays empty.
TEST_F(Correspondence, FailuresLeaveTheCounterAndSaveNothing) {
    struct Case {
        const char *what;
        const char *counter; // LOGS value set before
        const char *removeTemplate;
        const char *message; // start of the one message shown
    } const cases[] = {
        {"counter is no number", "seven", nullptr, "Excel automation error: 13\r\n\r\n"},
        {"counter is empty", "", nullptr, "Excel automation error: 13\r\n\r\n"},
        {"template missing", "7", "RFI230202-01.xlsm", "Excel automation error: 1001\r\n\r\n"},
    };
    const QString folder = ProjectFolder(kBid, kBidProject) + Q("40 - Documentation/40-6 - RFIs");
    Show(kBid);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_dialogs.clear();
        SetProjectValue(kBid, kBidProject, "LOGS", "RFI", Q(c.counter));
        // Only the last case removes the RFI template. It stays removed after the loop, which
        // nothing below depends on.
        if (c.removeTemplate) {
            ASSERT_TRUE(QFile::remove(m_state.TemplatesFolder + Q(c.removeTemplate)));
        }
        m_dialogs.PlanYes();
        EXPECT_EQ(CreateRFI(m_services, kBidProject), QString());
        ASSERT_EQ(m_dialogs.shown().size(), 2u) << Shown();
        EXPECT_TRUE(m_dialogs.last().text.startsWith(Q(c.message))) << Shown();
        EXPECT_EQ(m_dialogs.last().icon, DialogIcon::Warning);
        EXPECT_EQ(ProjectValue(kBid, kBidProject, "LOGS", "RFI"), Q(c.counter));
        EXPECT_TRUE(FilesIn(folder).isEmpty());
    }
    EXPECT_TRUE(m_desktop.spreadsheets.isEmpty());

    // The transmittal looks for its template before it opens anything.
    m_dialogs.clear();
    // With the transmittal template gone, both modes end on the same missing-template warning.
    // allAnswersUsed confirms that the single planned Yes was consumed in each run.
    ASSERT_TRUE(QFile::remove(m_state.TemplatesFolder + Q("TXM230202-01.xlsm")));
    for (DocumentMode mode : {DocumentMode::Project, DocumentMode::NonProject}) {
        m_dialogs.clear();
        m_dialogs.PlanYes();
        EXPECT_EQ(CreateTransmittal(m_services, kBidProject, mode), QString());
        EXPECT_EQ(m_dialogs.last().text,
                  Q("Cannot find Transmittal Template!  Check your VANT data drive."));
        EXPECT_EQ(m_dialogs.last().icon, DialogIcon::Warning);
        EXPECT_TRUE(m_dialogs.allAnswersUsed());
    }
    // No transmittal was made in either mode, so TXM keeps the fixture's 12.
    EXPECT_EQ(ProjectValue(kBid, kBidProject, "LOGS", "TXM"), Q("12"));
}

TEST_F(Correspondence, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    // The user set the counter back to a number already used.
    Show(kBid);
    // The first run uses RFI 7, creates "Main Street - RFI-7.xlsm" and leaves the counter at 8.
    // The counter is then put back to 7, so the next run aims at the same file.
    m_dialogs.PlanYes();
    const QString first = CreateRFI(m_services, kBidProject);
    ASSERT_FALSE(first.isEmpty()) << Shown();
    const QByteArray before = ReadBytes(first);
    SetProjectValue(kBid, kBidProject, "LOGS", "RFI", Q("7"));

    m_dialogs.clear();
    m_dialogs.PlanYes();
    // The first Yes answers the confirmation, and this No answers the question naming the existing
    // file. The result is empty and the file's bytes are unchanged.
    m_dialogs.PlanNo(); // keep the existing file
    EXPECT_EQ(CreateRFI(m_services, kBidProject), QString());
    EXPECT_TRUE(m_dialogs.last().text.contains(Q("Main Street - RFI-7.xlsm"))) << Shown();
    EXPECT_EQ(m_dialogs.last().kind, ShownBox::Question);
    EXPECT_EQ(ReadBytes(first), before);

    m_dialogs.clear();
    // The counter is set to 7 again, so this run targets RFI-7 whatever the refused run left in
    // it.
    SetProjectValue(kBid, kBidProject, "LOGS", "RFI", Q("7"));
    m_dialogs.PlanYes();
    // The second Yes agrees to replace the file. The same path comes back and the counter advances
    // to 8.
    m_dialogs.PlanYes();
    EXPECT_EQ(CreateRFI(m_services, kBidProject), first);
    EXPECT_EQ(ProjectValue(kBid, kBidProject, "LOGS", "RFI"), Q("8"));
}
