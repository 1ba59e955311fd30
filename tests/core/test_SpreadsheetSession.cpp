/*
 * Drives a spreadsheet document from template to saved, protected file through
 * RunSpreadsheetDocument. Scripted dialogs stand in for the user and a recording desktop stands in
 * for the shell. Each test lays out a data folder holding a templates.ini with the template
 * password and a form workbook. It then runs a list of session steps and checks the dialogs shown,
 * the files left on disk and which files were handed to the desktop. The failure test reuses the
 * fixture by calling SetUp again, so SetUp must rebuild every file a case may change.
 */
#include "documents/SpreadsheetSession.h"

#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolders.h"
#include "support/WorkbookFixture.h"

#include <gtest/gtest.h>

using namespace vant;
using namespace vant::test;

namespace {

QString Q(const char *s) {
    return QString::fromUtf8(s);
}

class SpreadsheetSessionTest : public ::testing::Test {
public:
    void SetUp() override {
        // TemplatesFolder ends in a separator, while DataFolder is the bare path.
        m_state.TemplatesFolder = m_data.file(Q("TEMPLATES")) + QDir::separator();
        m_state.DataFolder = m_data.path();
        // The PWD value is the password the saved sheet is later unprotected with; the failure
        // cases rewrite this file to drop or change it.
        ASSERT_TRUE(WriteBytes(m_data.file(Q("TEMPLATES/templates.ini")),
                               "[MAIN]\r\nCSP=0\r\nPWD=Template-1\r\n"));
        // Stored under another letter case than the program asks for.
        ASSERT_TRUE(WriteFormWorkbook(m_data.file(Q("TEMPLATES/rfi230202-01.XLSM"))));
        ASSERT_TRUE(MakeFolder(m_data.file(Q("project"))));
    }

    // The tests expect true when the steps run to the end, and false when a step fails or the user
    // declines or cancels.
    bool Run(const std::function<void(SpreadsheetSession &)> &steps) {
        return RunSpreadsheetDocument(m_services, steps);
    }

    // The steps of a typical project document.
    void FillAndSave(SpreadsheetSession &s, const QString &target) {
        // Asks for the template in a different letter case than it is stored under, so the test
        // only passes if the lookup ignores case.
        s.OpenTemplateWorkbook(Q("RFI230202-01.xlsm"));
        s.SetNamedCells({{Q("GCName"), Q("Quillmark Builders")},
                         {Q("TProjectName"), Q("Main Street")},
                         {Q("TDate"), Q("Mar 05, 2024")}});
        s.ProtectSheet();
        s.SelectCell(Q("Z8"));
        s.SaveWorkbookAs(target);
        s.HandToUser();
    }

    TempFolder m_data;
    AppState m_state;
    ScriptedDialogs m_dialogs;
    RecordingDesktop m_desktop;
    SystemClock m_clock;
    // Declared after the four members it refers to, because members are built in declaration
    // order.
    DocumentServices m_services{m_state, m_dialogs, m_desktop, m_clock};
    // Default target; a test that changes it must restore it, as the failure loop does.
    QString m_target = m_data.file(Q("project/Main Street - RFI-7.xlsm"));
};

} // namespace

TEST_F(SpreadsheetSessionTest, FillsSavesAndHandsOver) {
    EXPECT_TRUE(Run([&](SpreadsheetSession &s) { FillAndSave(s, m_target); }));
    // A clean run shows no dialog and hands exactly the saved file to the desktop.
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_EQ(m_desktop.spreadsheets, QStringList{m_target});

    Workbook saved(m_target);
    EXPECT_TRUE(saved.IsProtected());
    EXPECT_EQ(saved.CellText(Q("TProjectName")), Q("Main Street"));
    // Unprotects with the PWD from templates.ini, the password the sheet is expected to have been
    // protected with.
    saved.Unprotect(Q("Template-1"));
}

TEST_F(SpreadsheetSessionTest, AsksBeforeReplacingAnExistingFile) {
    ASSERT_TRUE(WriteBytes(m_target, "the earlier RFI"));
    m_dialogs.PlanNo();
    // Declining the replace question fails the run without an error box, keeps the earlier bytes
    // and hands nothing over.
    EXPECT_FALSE(Run([&](SpreadsheetSession &s) { FillAndSave(s, m_target); }));
    ASSERT_EQ(m_dialogs.shown().size(), 1u); // the question, no error
    const ShownBox &question = m_dialogs.last();
    EXPECT_EQ(question.kind, ShownBox::Question);
    EXPECT_EQ(question.icon, DialogIcon::Question);
    EXPECT_FALSE(question.defaultYes);
    // The folder part is shown with native separators, and lines are joined with CRLF.
    EXPECT_EQ(question.text, Q("The file \"Main Street - RFI-7.xlsm\" already exists in\r\n") +
                                 QDir::toNativeSeparators(m_data.file(Q("project"))) +
                                 Q("\r\n\r\nDo you want to replace it?"));
    EXPECT_EQ(ReadBytes(m_target), QByteArray("the earlier RFI"));
    EXPECT_TRUE(m_desktop.spreadsheets.isEmpty());

    // A yes answer lets the same steps overwrite the file.
    m_dialogs.PlanYes();
    EXPECT_TRUE(Run([&](SpreadsheetSession &s) { FillAndSave(s, m_target); }));
    EXPECT_EQ(Workbook(m_target).CellText(Q("GCName")), Q("Quillmark Builders"));
}

TEST_F(SpreadsheetSessionTest, FailuresTakeTheErrorPath) {
    struct Case {
        const char *what;
        std::function<void(SpreadsheetSessionTest &)> arrange;
        int number;
    } const cases[] = {
        {"missing template",
         [](SpreadsheetSessionTest &t) {
             QFile::remove(t.m_data.file(Q("TEMPLATES/rfi230202-01.XLSM")));
         },
         1001},
        {"no template password",
         [](SpreadsheetSessionTest &t) {
             WriteBytes(t.m_data.file(Q("TEMPLATES/templates.ini")), "[MAIN]\r\nCSP=0\r\n");
         },
         1009},
        {"another template password",
         [](SpreadsheetSessionTest &t) {
             WriteBytes(t.m_data.file(Q("TEMPLATES/templates.ini")), "[MAIN]\r\nPWD=other\r\n");
         },
         1006},
        {"missing target folder",
         [](SpreadsheetSessionTest &t) { t.m_target = t.m_data.file(Q("nowhere/RFI-7.xlsm")); },
         1007},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Rewrites templates.ini and the workbook, undoing what the previous case removed or
        // rewrote; the temp folder itself is kept.
        SetUp();
        m_dialogs.clear();
        m_desktop.spreadsheets.clear();
        c.arrange(*this);
        // Every failure ends in exactly one warning box that starts with the automation error
        // prefix and the case's number, and neither saves nor hands over a file.
        EXPECT_FALSE(Run([&](SpreadsheetSession &s) { FillAndSave(s, m_target); }));
        ASSERT_EQ(m_dialogs.shown().size(), 1u);
        EXPECT_TRUE(m_dialogs.last().text.startsWith(Q("Excel automation error: ") +
                                                     QString::number(c.number) + Q("\r\n\r\n")))
            << m_dialogs.last().text.toStdString();
        EXPECT_EQ(m_dialogs.last().icon, DialogIcon::Warning);
        EXPECT_FALSE(QFile::exists(m_target));
        EXPECT_TRUE(m_desktop.spreadsheets.isEmpty());
        // Restores the target that the missing-folder case redirected.
        m_target = m_data.file(Q("project/Main Street - RFI-7.xlsm"));
    }
    // A missing named cell stops before the save.
    m_dialogs.clear();
    // TRFINumber is expected to be missing from the form workbook, so the run stops with 1004
    // before anything is saved.
    EXPECT_FALSE(Run([&](SpreadsheetSession &s) {
        s.OpenTemplateWorkbook(Q("RFI230202-01.xlsm"));
        s.SetNamedCell(Q("TRFINumber"), Q("007"));
        s.SaveWorkbookAs(m_target);
    }));
    EXPECT_TRUE(m_dialogs.last().text.startsWith(Q("Excel automation error: 1004\r\n\r\n")));
    EXPECT_FALSE(QFile::exists(m_target));
}

TEST_F(SpreadsheetSessionTest, KeepsTheFileWhenNoSpreadsheetApplicationCanShowIt) {
    m_desktop.opens = false;
    // With no application able to show the file, the run still succeeds and the saved file stays.
    // The user gets one plain warning naming its path instead of an automation error.
    EXPECT_TRUE(Run([&](SpreadsheetSession &s) { FillAndSave(s, m_target); }));
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.last().icon, DialogIcon::Warning);
    EXPECT_TRUE(m_dialogs.last().text.contains(m_target));
    EXPECT_FALSE(m_dialogs.last().text.startsWith(Q("Excel automation error")));
    EXPECT_EQ(Workbook(m_target).CellText(Q("GCName")), Q("Quillmark Builders"));
}

TEST_F(SpreadsheetSessionTest, CancelledFileNameSavesNothing) {
    const QString other = m_data.file(Q("OTHER")) + QDir::separator();
    ASSERT_TRUE(MakeFolder(other));
    bool pastThePrompt = false;
    m_dialogs.PlanCancel();
    // A cancelled name prompt ends the steps at once, so pastThePrompt is never set and the prompt
    // is the only box shown.
    EXPECT_FALSE(Run([&](SpreadsheetSession &s) {
        s.OpenTemplateWorkbook(Q("RFI230202-01.xlsm"));
        s.SetNamedCell(Q("GCName"), Q("Quillmark Builders"));
        s.SaveWorkbookAs(s.AskNonProjectFileName(other));
        pastThePrompt = true;
    }));
    EXPECT_FALSE(pastThePrompt);
    EXPECT_EQ(m_dialogs.shown().size(), 1u); // the prompt only
    EXPECT_TRUE(QDir(other).isEmpty());

    // A blank document is saved unprotected under the typed name.
    m_dialogs.PlanText(Q("Blank TX.xlsm"));
    EXPECT_TRUE(Run([&](SpreadsheetSession &s) {
        s.OpenTemplateWorkbook(Q("RFI230202-01.xlsm"));
        s.SaveWorkbookAs(s.AskNonProjectFileName(other));
        s.HandToUser();
    }));
    // The typed name is joined straight onto the folder, which already ends in a separator.
    EXPECT_EQ(m_desktop.spreadsheets, QStringList{other + Q("Blank TX.xlsm")});
    // No ProtectSheet step ran, so the saved sheet is expected unprotected.
    EXPECT_FALSE(Workbook(other + Q("Blank TX.xlsm")).IsProtected());
}
