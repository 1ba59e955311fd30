// The installation's templates filled through the template frame exactly as
// the documents fill them: every name a document writes must be there, the
// sheet must open with the password of templates.ini, and the start cell
// must exist. The request for information is then read back with openpyxl.

#include "documents/SpreadsheetSession.h"

#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using namespace vant;
using namespace vant::test;

namespace {

// Converts a UTF-8 C string to QString, so the literals below that hold non-ASCII text, such as
// the en dash, arrive intact.
QString Q(const char *s) {
    return QString::fromUtf8(s);
}

// Built by literal concatenation with the compile-time VANT_PROGRAM_DIR string; the trailing slash
// lets the tests append bare template file names.
const QString kSetupFiles = Q(VANT_PROGRAM_DIR "/setupfiles/");

// Expands to six comma-separated names that splice into a brace list, so the RFI row reads GCName,
// the six project names, GCFullInfo and TRFINumber, which is nine names in all.
#define IDENTITY                                                                                   \
    "TProjectNumber", "TProjectName", "TProjectAddress", "TProjectCity", "TProjectPrSt",           \
        "TProjectPcZc"

// One row per template: names is the order in which the test writes the cells, and start must be
// an empty string rather than null, because the test dereferences it to decide whether to select a
// cell.
struct TemplateCase {
    const char *file;
    std::vector<const char *> names;
    const char *start; // empty: none
};

// The cells each document writes, in its order, and its start cell.
const TemplateCase kTemplates[] = {
    {"RFI230202-01.xlsm", {"GCName", IDENTITY, "GCFullInfo", "TRFINumber"}, "Z8"},
    {"RFC230202-01.xlsm", {"GCName", IDENTITY, "GCFullInfo", "TRFCNumber"}, "Z8"},
    {"TXM230202-01.xlsm",
     {"GCName", "TTXMNumber", "TDate", IDENTITY, "GCAddr", "GCCPP", "GCFullInfo"},
     ""},
    {"PO230205-01.xlsm",
     {"GCName", "GCAddr", "GCCPP", "GCTF", "TPONumber", "TDate", "TProjectName"},
     ""},
    {"CE230413-01.xlsm",
     {"GCName", "GCAddr", "GCCPP", "GCTF", "TCENumber", "TDate", "TProjectName"},
     "B10"},
    {"QE230202-01.xlsm", {"GCName", "TDate", "TProjectNumber", "TProjectName", "TPM"}, "G10"},
    {"GCSC230202-01.xlsm",
     {"GCName", "TProjectNumber", "TProjectName", "TProjectAddress", "TProjectCityPrSt",
      "TProjectPcZc", "B20", "TStartDate"},
     "G11"},
    {"SSI230202-01.xlsm", {"GCName", IDENTITY, "GCFullInfo"}, "AD6"},
    {"JDR230202-01.xlsm", {"GCName", IDENTITY, "GCFullInfo"}, "D12"},
    {"OA230202-01.xlsm", {"GCName", IDENTITY, "GCFullInfo"}, "B14"},
    {"OQ230202-01.xlsm", {"GCName", IDENTITY, "GCFullInfo"}, "AA5"},
    {"SMR230202-02.xlsm", {"GCName", IDENTITY, "GCFullInfo"}, "AD6"},
    {"TBM230202-01.xlsm", {"GCName", IDENTITY, "GCFullInfo"}, "AD6"},
    {"ETS230202-01.xlsm", {"GCName"}, "B5"},
    {"SUC230202-01.xlsm", {"GCName", IDENTITY, "TPM", "GCFullInfo"}, "AE6"},
    {"EI230202-01.xlsm", {"GCName", IDENTITY, "GCFullInfo"}, "B13"},
    {"ER230202-01.xlsm", {"GCName", IDENTITY, "GCFullInfo"}, "B15"},
    {"EP230202-01.xlsm", {"GCName", IDENTITY, "GCFullInfo"}, "AG15"},
    {"HA230202-01.xlsm", {"GCName", IDENTITY, "GCFullInfo"}, "J12"},
    {"NMR230202-01.xlsm", {"GCName", IDENTITY, "GCFullInfo"}, "B13"},
    {"AR230202-01.xlsm", {"GCName", IDENTITY, "GCFullInfo"}, "D12"},
    {"EN230202-01.xlsm", {"GCName", IDENTITY, "GCFullInfo"}, "D12"},
    {"SMR230202-01.xlsm", {"GCName", IDENTITY, "GCFullInfo"}, "AD6"},
};

class TemplatesFill : public ::testing::Test {
protected:
    // The ASSERT stops the test before its body when the built templates are missing; the state
    // then points at the setup folder, and the tests pass only bare file names to
    // OpenTemplateWorkbook.
    void SetUp() override {
        ASSERT_TRUE(QFile::exists(kSetupFiles + Q("RFI230202-01.xlsm")))
            << "build the templates first (target vant_templates)";
        m_state.TemplatesFolder = kSetupFiles;
    }

    TempFolder m_out;
    AppState m_state;
    ScriptedDialogs m_dialogs;
    RecordingDesktop m_desktop;
    SystemClock m_clock;
    // Declared last on purpose: members are initialised in declaration order, and m_services holds
    // references to the four members above it.
    DocumentServices m_services{m_state, m_dialogs, m_desktop, m_clock};
};

} // namespace

TEST_F(TemplatesFill, EveryTemplateTakesItsDocumentsCells) {
    for (const TemplateCase &t : kTemplates) {
        SCOPED_TRACE(t.file);
        // Drops the boxes and planned answers left by the previous template, so the empty-dialogs
        // check below judges only this one.
        m_dialogs.clear();
        const QString target = m_out.file(Q(t.file));
        // The lambda follows the documents' order: open, write every name, protect, select the
        // start cell, save under the target name, then hand over; each value is the name plus "
        // value", so a mix-up between cells shows in the read-back.
        EXPECT_TRUE(RunSpreadsheetDocument(m_services, [&](SpreadsheetSession &s) {
            s.OpenTemplateWorkbook(Q(t.file));
            for (const char *name : t.names)
                s.SetNamedCell(Q(name), Q(name) + Q(" value"));
            s.ProtectSheet();
            // An empty start string has a zero first byte, so the TXM and PO rows skip the
            // selection.
            if (*t.start)
                s.SelectCell(Q(t.start));
            s.SaveWorkbookAs(target);
            s.HandToUser();
        }));
        // The streamed message is evaluated only when the expectation fails, so last() is called
        // only when a box exists and never adds its own failure.
        EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.last().text.toStdString();

        // Reopens the saved file independently of the session, so the check sees what was written
        // to disk.
        Workbook saved(target);
        EXPECT_TRUE(saved.IsProtected());
        for (const char *name : t.names)
            EXPECT_EQ(saved.CellText(Q(name)), Q(name) + Q(" value")) << name;
    }
}

// Opens a copy directly rather than as a template, writes on three sheets, and saves over the
// copy; each sheet is unprotected before its writes and protected again before the test switches
// to the next sheet.
TEST_F(TemplatesFill, CostWorkbookTakesItsCellsOnThreeSheets) {
    const QString workbook = m_out.file(Q("24007 - PCWS.XLSM"));
    ASSERT_TRUE(QFile::copy(kSetupFiles + Q("PCWS.xlsm"), workbook));
    EXPECT_TRUE(RunSpreadsheetDocument(m_services, [&](SpreadsheetSession &s) {
        s.OpenWorkbook(workbook);
        // Unprotect runs before every single write in these loops, not once per sheet.
        for (const char *name : {"GCName", "ProjectName", "ProjectBidNumber", "ProjectJobNumber",
                                 "ProjectAddress", "ProjectCityProv", "PM", "StartDate"}) {
            s.Unprotect();
            s.SetNamedCell(Q(name), Q(name) + Q(" value"));
        }
        s.Unprotect();
        // Weeks is a named cell, selected while the first sheet is still unprotected.
        s.SelectCell(Q("Weeks"));
        s.ProtectSheet();
        s.UseWorksheet(Q("TCR"));
        s.Unprotect();
        s.SetNamedCell(Q("ClosingDate"), Q("Mar 05, 2024 @ 2:00 PM"));
        s.ProtectSheet();
        s.UseWorksheet(Q("LOI"));
        for (const char *cell : {"B38", "B39", "B40"}) {
            s.Unprotect();
            s.SetNamedCell(Q(cell), Q(cell) + Q(" value"));
        }
        s.ProtectSheet();
        s.Save();
        s.HandToUser();
    }));
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.last().text.toStdString();

    // Checks one written name from each of the three sheets; IsProtected is asked after switching
    // to LOI, the last sheet that was written.
    Workbook saved(workbook);
    EXPECT_EQ(saved.CellText(Q("ProjectCityProv")), Q("ProjectCityProv value"));
    saved.UseWorksheet(Q("TCR"));
    EXPECT_EQ(saved.CellText(Q("ClosingDate")), Q("Mar 05, 2024 @ 2:00 PM"));
    saved.UseWorksheet(Q("LOI"));
    EXPECT_EQ(saved.CellText(Q("B40")), Q("B40 value"));
    EXPECT_TRUE(saved.IsProtected());
}

TEST_F(TemplatesFill, OpenpyxlReadsTheFilledRequest) {
    const QString target = m_out.file(Q("Main Street - RFI-7.xlsm"));
    // The values carry XML-sensitive characters and a non-ASCII dash, and "007" must stay text so
    // its leading zeros survive.
    ASSERT_TRUE(RunSpreadsheetDocument(m_services, [&](SpreadsheetSession &s) {
        s.OpenTemplateWorkbook(Q("RFI230202-01.xlsm"));
        s.SetNamedCells({{Q("GCName"), Q("Smith & Sons <Builders>")},
                         {Q("TProjectName"), Q("Main Street \u2013 Phase 2")},
                         {Q("TRFINumber"), Q("007")}});
        s.ProtectSheet();
        s.SelectCell(Q("Z8"));
        s.SaveWorkbookAs(target);
    }));
    // The script compares the sheet's protection with this password, so an empty setting would
    // leave that comparison meaningless.
    const QString password = ReadSetting(m_state, settings::TemplatePassword);
    ASSERT_FALSE(password.isEmpty());

    QProcess python;
    // The script gets the file and the password as arguments and prints one JSON object; cells are
    // keyed as sheet!address.
    python.start(Q("/usr/bin/python3"),
                 {Q(VANT_SOURCE_DIR "/tests/interop/read_workbook.py"), target, password});
    ASSERT_TRUE(python.waitForFinished(60000));
    // Output that is not a JSON object parses to an empty object, which the next check reports
    // together with the script's stderr.
    const QJsonObject read = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    ASSERT_FALSE(read.isEmpty()) << python.readAllStandardError().toStdString();
    const QJsonObject cells = read[Q("cells")].toObject();
    EXPECT_EQ(cells[Q("RFI!A1")].toString(), Q("Smith & Sons <Builders>"));
    EXPECT_EQ(cells[Q("RFI!F7")].toString(), Q("Main Street \u2013 Phase 2"));
    EXPECT_EQ(cells[Q("RFI!Z6")].toString(), Q("007"));
    const QJsonObject protection = read[Q("protection")].toObject();
    EXPECT_TRUE(protection[Q("sheet")].toBool());
    EXPECT_TRUE(protection[Q("matchesTemplatePassword")].toBool());
    EXPECT_EQ(read[Q("activeCell")].toString(), Q("Z8"));
}
