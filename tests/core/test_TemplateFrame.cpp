/*
 * Exercises the helpers used when filling document templates. It covers which project stages
 * refuse each document type and the warning shown, and the business texts built from AppState. It
 * also covers project numbers and stored counters read from INI-style files, the spreadsheet error
 * message, and date formatting. Inputs are built in memory or in a temporary folder, and results
 * are compared as exact strings, so every space, separator and padding digit matters.
 */
#include "documents/TemplateFrame.h"

#include "documents/DocumentDates.h"
#include "projects/DataFolderLayout.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

using namespace vant;
using namespace vant::test;

namespace {

QString Q(const char *s) {
    return QString::fromUtf8(s);
}

// Returns the code of the SpreadsheetError the action throws. An action that throws nothing yields
// UnexpectedFailure, so an error that was expected but never came fails the comparison.
SpreadsheetErrorCode CodeOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const SpreadsheetError &e) {
        return e.code();
    }
    return SpreadsheetErrorCode::UnexpectedFailure;
}

} // namespace

TEST(TemplateFrame, StageRulesOfEveryDocument) {
    // Bid stage, active, completed, lost: a for accepted, r for refused.
    struct Case {
        SpreadsheetDocument document;
        const char *rule;
    } const cases[] = {
        {SpreadsheetDocument::RequestForInformation, "aaar"},
        {SpreadsheetDocument::RequestForChange, "aarr"},
        {SpreadsheetDocument::Transmittal, "aaar"},
        {SpreadsheetDocument::PurchaseOrder, "aaar"},
        {SpreadsheetDocument::CreditExtra, "raar"},
        {SpreadsheetDocument::QuickEstimate, "aaar"},
        {SpreadsheetDocument::SubContractorAgreement, "rarr"},
        {SpreadsheetDocument::SiteOrSafetyForm, "rarr"},
        {SpreadsheetDocument::EmployeeTimeSheet, "aaar"},
        {SpreadsheetDocument::CostWorkbook, "aaaa"},
    };
    // Indexed by stage like the rule strings. Stage 1 has an empty text because every rule in the
    // table accepts that stage.
    const char *const refusals[] = {"Not valid for Bid-Stage project!", "",
                                    "Not valid for Completed project!",
                                    "Not valid for Lost project!"};
    AppState state;
    state.ProjectsFolder = QDir::toNativeSeparators(Q("/data/PROJECTS/"));
    // The stage folders are derived from ProjectsFolder once, before the loop; the expected folder
    // for each accepted case comes from StageFolder.
    ComputeStageFolders(state);
    for (const Case &c : cases) {
        for (int stage = 0; stage < 4; ++stage) {
            SCOPED_TRACE(std::string(c.rule) + " stage " + std::to_string(stage));
            state.SelectedStage = stage;
            ScriptedDialogs dialogs;
            const auto project = LocateSelectedProject(state, Q("24007 - Main Street"),
                                                       RefusedStagesOf(c.document), dialogs);
            // A refused stage yields no project and exactly one warning with that stage's text. An
            // accepted stage yields the named folder under the stage folder, ending in a
            // separator, with vant.prj inside it.
            if (c.rule[stage] == 'r') {
                EXPECT_FALSE(project);
                ASSERT_EQ(dialogs.shown().size(), 1u);
                EXPECT_EQ(dialogs.last().text, Q(refusals[stage]));
                EXPECT_EQ(dialogs.last().icon, DialogIcon::Warning);
            } else {
                ASSERT_TRUE(project);
                EXPECT_TRUE(dialogs.shown().empty());
                EXPECT_EQ(project->folder,
                          StageFolder(state, stage) + Q("24007 - Main Street") + QDir::separator());
                EXPECT_EQ(project->file, project->folder + Q("vant.prj"));
            }
        }
    }
}

TEST(TemplateFrame, BusinessTextsKeepEverySeparator) {
    AppState s;
    s.BusinessName = Q("Quillmark Builders");
    s.BusinessAddress = Q("12 Mill Rd");
    s.BusinessCity = Q("Guelph");
    s.BusinessProvState = Q("ON");
    s.BusinessPostalCode = Q("N1H 1A1");
    s.BusinessPhone = Q("519-555-0100");
    s.BusinessFax = Q("519-555-0101");
    s.BusinessEmail = Q("office@quillmark.example");
    // Layout: name, two spaces, address, comma and space, city, comma and space, province, two
    // spaces, postal code, three spaces, then the Phone, Fax and Email labels, each after two
    // spaces.
    EXPECT_EQ(BusinessFullInfo(s),
              Q("Quillmark Builders  12 Mill Rd, Guelph, ON  N1H 1A1   Phone: 519-555-0100  Fax: "
                "519-555-0101  Email: office@quillmark.example"));
    EXPECT_EQ(BusinessCityLine(s), Q("Guelph, ON  N1H 1A1"));
    EXPECT_EQ(BusinessTelFaxLine(s), Q("Tel: 519-555-0100  Fax: 519-555-0101"));

    const AppState empty;
    // Every label and separator stays even when all fields are empty; no part is dropped for a
    // missing value.
    EXPECT_EQ(BusinessFullInfo(empty), Q("  , ,      Phone:   Fax:   Email: "));
    EXPECT_EQ(BusinessCityLine(empty), Q(",   "));
    EXPECT_EQ(BusinessTelFaxLine(empty), Q("Tel:   Fax: "));
}

TEST(TemplateFrame, ProjectNumberFallsBackToTheBidNumber) {
    // A PRJNM of 0 means the bid number PRJNB is shown instead, and with no PRJNB either the
    // result is empty. A nonzero PRJNM is returned as stored, leading zeros included. A missing or
    // non-numeric PRJNM throws TypeMismatch even when PRJNB is present.
    struct Case {
        const char *projectFile;
        const char *number; // nullptr: the conversion fails
    } const cases[] = {
        {"[MAIN]\r\nPRJNM=0\r\nPRJNB=24007\r\n", "24007"},
        {"[MAIN]\r\nPRJNM=00312\r\nPRJNB=24007\r\n", "00312"}, // shown as stored
        {"[MAIN]\r\nPRJNM=0\r\n", ""},
        {"[MAIN]\r\nPRJNB=24007\r\n", nullptr},
        {"[MAIN]\r\nPRJNM=12a\r\nPRJNB=24007\r\n", nullptr},
    };
    TempFolder dir;
    const QString file = dir.file(Q("vant.prj"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.projectFile);
        ASSERT_TRUE(WriteBytes(file, c.projectFile));
        if (c.number)
            EXPECT_EQ(DocumentProjectNumber(file), Q(c.number));
        else
            EXPECT_EQ(CodeOf([&] { DocumentProjectNumber(file); }),
                      SpreadsheetErrorCode::TypeMismatch);
    }

    // PRJNM and PRJNA to PRJA4 map onto the template's T-prefixed identity cells; the LOGS section
    // holds the counters.
    ASSERT_TRUE(WriteBytes(file, "[MAIN]\r\nPRJNM=312\r\nPRJNA=Main Street\r\nPRJA1=1 Elm St\r\n"
                                 "PRJA2=Guelph\r\nPRJA3=ON\r\nPRJA4=N1H 1A1\r\n"
                                 "[LOGS]\r\nRFI=7\r\nRFC=\r\n"));
    const NamedValues expected = {
        {Q("TProjectNumber"), Q("312")},       {Q("TProjectName"), Q("Main Street")},
        {Q("TProjectAddress"), Q("1 Elm St")}, {Q("TProjectCity"), Q("Guelph")},
        {Q("TProjectPrSt"), Q("ON")},          {Q("TProjectPcZc"), Q("N1H 1A1")},
    };
    EXPECT_EQ(ProjectIdentityCells(file), expected);
    // ReadStoredNumber needs a numeric value. RFI=7 reads as 7, while the empty RFC value and the
    // transmittal counter, absent from the file, both throw TypeMismatch.
    EXPECT_EQ(ReadStoredNumber(file, projectfile::NextRfi), 7);
    EXPECT_EQ(CodeOf([&] { ReadStoredNumber(file, projectfile::NextRfc); }),
              SpreadsheetErrorCode::TypeMismatch);
    EXPECT_EQ(CodeOf([&] { ReadStoredNumber(file, projectfile::NextTransmittal); }),
              SpreadsheetErrorCode::TypeMismatch);
    AppState state;
    state.DataFolder = dir.path();
    // The overload that takes AppState reads pos.ini in DataFolder. PO=12 gives 12, and the text x
    // under BPO makes the other setting a TypeMismatch.
    ASSERT_TRUE(WriteBytes(dir.file(Q("pos.ini")), "[MAIN]\r\nPO=12\r\nBPO=x\r\n"));
    EXPECT_EQ(ReadStoredNumber(state, settings::NextPurchaseOrder), 12);
    EXPECT_EQ(CodeOf([&] { ReadStoredNumber(state, settings::BlankPurchaseOrderNumbered); }),
              SpreadsheetErrorCode::TypeMismatch);
    // Pads with zeros up to the width but never truncates: 7 at width 3 becomes 007, while 1234
    // keeps all four digits.
    EXPECT_EQ(ZeroPadded(7, 3), Q("007"));
    EXPECT_EQ(ZeroPadded(1234, 3), Q("1234"));
    EXPECT_EQ(ZeroPadded(12, 4), Q("0012"));
}

TEST(TemplateFrame, ErrorPathShowsNumberAndDescription) {
    ScriptedDialogs dialogs;
    ReportSpreadsheetError(dialogs, SpreadsheetError(SpreadsheetErrorCode::MissingName,
                                                     Q("The worksheet has no cell named X.")));
    // The message is the error's number, a blank line with CRLF breaks, then the description.
    EXPECT_EQ(dialogs.last().text,
              Q("Excel automation error: 1004\r\n\r\nThe worksheet has no cell named X."));
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Warning);
    EXPECT_EQ(dialogs.last().title, Q("Quillmark VANT v2"));
}

TEST(DocumentDates, FormatsDatesAndStoredDateTexts) {
    // A fixed United States English locale keeps month names, and so the expected strings,
    // independent of the machine running the test.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDate date(2024, 3, 5);
    // The day always has two digits; the formats differ in month-name length, the comma, and ISO
    // or year-only output.
    EXPECT_EQ(FormatDate(date, DateFormat::LongMonth, english), Q("March 05, 2024"));
    EXPECT_EQ(FormatDate(date, DateFormat::ShortMonth, english), Q("Mar 05, 2024"));
    EXPECT_EQ(FormatDate(date, DateFormat::LongMonthNoComma, english), Q("March 05 2024"));
    EXPECT_EQ(FormatDate(date, DateFormat::Iso, english), Q("2024-03-05"));
    EXPECT_EQ(FormatDate(date, DateFormat::Year, english), Q("2024"));
    // The user's month names.
    EXPECT_EQ(FormatDate(date, DateFormat::LongMonth, QLocale(QLocale::French)),
              Q("mars 05, 2024"));

    struct Case {
        const char *text;
        const char *iso; // the text itself when it is no date
    } const cases[] = {
        {"Feb 01, 2020", "2020-02-01"},
        {"Jan 15, 2020 @ 2:00 PM", "2020-01-15"},
        {"2020-02-01", "2020-02-01"},
        {"February 1, 2020", "2020-02-01"},
        {"3/5/2024", "2024-03-05"},
        {"", ""},
        {"TBA", "TBA"},
        {"Feb 30, 2020", "Feb 30, 2020"},
        {"spring 2024", "spring 2024"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatDateText(Q(c.text), DateFormat::Iso, english), Q(c.iso));
    }
    // The time part is dropped in the long-month format as well.
    EXPECT_EQ(FormatDateText(Q("Jan 15, 2020 @ 2:00 PM"), DateFormat::LongMonth, english),
              Q("January 15, 2020"));
}
