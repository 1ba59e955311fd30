// The project cost workbook: copied from the real template once, refreshed
// in place from the information panel on every run, keeping what the user
// entered; read back with openpyxl across its three sheets.

#include "documents/CostWorkbook.h"

#include "documents/Workbook.h"

#include "DocumentFixture.h"

using namespace vant;
using namespace vant::test;

namespace {

// This project sits in the LOST stage, so the workbook tests run against a stage other than
// bidding or active.
const QString kLostProject = Q("24002 - Lost Bid");

class CostWorkbook : public DocumentTest {
protected:
    // AddProject builds the lost project with its standard sub-folders, which include the workbook
    // folder. m_panel holds what the information panel shows, and OpenProjectCostWorkbook reads it
    // instead of the project file.
    void SetUp() override {
        DocumentTest::SetUp();
        AddProject(kLost, kLostProject, {{"PRJNB", "24002"}, {"PRJNM", "0"}});
        m_panel.bidNumber = Q("24002");
        m_panel.projectNumber = Q("0");
        m_panel.bidClose = Q("Jan 15, 2024 @ 2:00 PM");
        m_panel.startDate = Q("Mar 15, 2024");
        m_panel.name = Q("Lost Bid");
        m_panel.address = Q("5 Quay St");
        m_panel.city = Q("Guelph");
        m_panel.provState = Q("ON");
        m_panel.projectManager = Q("Pat Doyle");
    }

    QString WorkbookFolder() const { return ProjectFolder(kLost, kLostProject) + Q("00 - PCWS/"); }

    InformationPanelValues m_panel;
};

} // namespace

// The workbook is named from the panel's bid number, "24002 - PCWS.XLSM", with an upper-case
// ending. Neither the first nor the second run shows any box.
TEST_F(CostWorkbook, MadeOnceThenRefreshedKeepingWhatTheUserEntered) {
    Show(kLost); // every stage opens its workbook
    const QString path = WorkbookFolder() + Q("24002 - PCWS.XLSM");
    ASSERT_EQ(OpenProjectCostWorkbook(m_services, kLostProject, m_panel), path) << Shown();
    EXPECT_TRUE(m_dialogs.shown().empty()) << Shown();

    const QJsonObject first = ReadBack(path);
    // A start date that parses as a date, "Mar 15, 2024", is stored as a date value, which
    // openpyxl reports as "2024-03-15".
    EXPECT_EQ(Named(first)[Q("StartDate")].toString(), Q("2024-03-15"));
    EXPECT_EQ(Named(first)[Q("ProjectName")].toString(), Q("Lost Bid"));

    // The user fills in input cells of the first sheet and of TCR.
    {
        // The scope closes the Workbook after Save, before the next OpenProjectCostWorkbook opens
        // the same file.
        Workbook book(path);
        book.SetNamedCell(Q("B7"), Q("Harbour Holdings Ltd."));
        // After UseWorksheet, B6 refers to the TCR sheet rather than the first sheet.
        book.UseWorksheet(Q("TCR"));
        book.SetNamedCell(Q("B6"), Q("Tender no. 7"));
        book.Save();
    }

    // Unsaved edits in the panel go into the workbook.
    m_panel.name = Q("Lost Bid Phase 2");
    m_panel.projectNumber = Q("2024031");
    m_panel.startDate = Q("to be confirmed"); // no date: written as it is
    // A cleared project manager leaves PM empty, not the old value.
    m_panel.projectManager.clear();
    ASSERT_EQ(OpenProjectCostWorkbook(m_services, kLostProject, m_panel), path) << Shown();
    EXPECT_TRUE(m_dialogs.shown().empty()) << Shown();
    EXPECT_EQ(FilesIn(WorkbookFolder()), QStringList{Q("24002 - PCWS.XLSM")});
    // Both runs handed the same path to the desktop; the second refreshed the file rather than
    // making a new one.
    EXPECT_EQ(m_desktop.spreadsheets, (QStringList{path, path}));

    const QJsonObject book = ReadBack(path);
    const QJsonObject named = Named(book);
    EXPECT_EQ(named[Q("GCName")].toString(), Q("Quillmark Builders"));
    EXPECT_EQ(named[Q("ProjectName")].toString(), Q("Lost Bid Phase 2"));
    EXPECT_EQ(named[Q("ProjectBidNumber")].toString(), Q("24002"));
    EXPECT_EQ(named[Q("ProjectJobNumber")].toString(), Q("2024031"));
    EXPECT_EQ(named[Q("ProjectAddress")].toString(), Q("5 Quay St"));
    // City and province/state are joined as "Guelph, ON".
    EXPECT_EQ(named[Q("ProjectCityProv")].toString(), Q("Guelph, ON"));
    EXPECT_EQ(named[Q("PM")].toString(), QString());
    EXPECT_EQ(named[Q("StartDate")].toString(), Q("to be confirmed"));
    EXPECT_EQ(named[Q("ClosingDate")].toString(), Q("Jan 15, 2024 @ 2:00 PM"));
    const QJsonObject cells = book[Q("cells")].toObject();
    EXPECT_EQ(cells[Q("LOI!B38")].toString(), Q("Telephone: 519-555-0100"));
    EXPECT_EQ(cells[Q("LOI!B39")].toString(), Q("Facsimile: 519-555-0101"));
    EXPECT_EQ(cells[Q("LOI!B40")].toString(), Q("Email: office@quillmark.example"));
    // What the user entered is still there.
    EXPECT_EQ(cells[Q("PCWS!B7")].toString(), Q("Harbour Holdings Ltd."));
    EXPECT_EQ(cells[Q("TCR!B6")].toString(), Q("Tender no. 7"));

    // After a refresh, all three sheets are protected again with the template password.
    const QJsonObject protection = book[Q("sheetProtection")].toObject();
    for (const char *sheet : {"PCWS", "TCR", "LOI"}) {
        const QJsonObject p = protection[Q(sheet)].toObject();
        EXPECT_TRUE(p[Q("sheet")].toBool()) << sheet;
        EXPECT_TRUE(p[Q("matchesTemplatePassword")].toBool()) << sheet;
    }
    // The defined name Weeks is read with its '$' signs removed, and it must equal the PCWS
    // sheet's active cell, so the workbook opens with that cell selected.
    QString weeks = book[Q("names")].toObject()[Q("Weeks")].toArray()[0].toString();
    EXPECT_EQ(Q("PCWS!") + book[Q("activeCell")].toString(), weeks.remove(QLatin1Char('$')));
}

// A workbook whose name differs only in letter case is reused, not duplicated, and it is
// refreshed: ProjectName, absent from the copied template, now holds the panel's name.
TEST_F(CostWorkbook, AnExistingWorkbookIsFoundWhateverItsLetterCase) {
    Show(kLost);
    const QString existing = WorkbookFolder() + Q("24002 - pcws.xlsm");
    ASSERT_TRUE(QFile::copy(m_state.TemplatesFolder + Q("PCWS.xlsm"), existing));
    EXPECT_EQ(OpenProjectCostWorkbook(m_services, kLostProject, m_panel), existing) << Shown();
    EXPECT_EQ(FilesIn(WorkbookFolder()), QStringList{Q("24002 - pcws.xlsm")});
    EXPECT_EQ(Workbook(existing).CellText(Q("ProjectName")), Q("Lost Bid"));
}

// The slashes of "../../24002" become underscores in the file name, which keeps it inside the
// workbook folder, while the cell keeps the typed text.
TEST_F(CostWorkbook, ABidNumberNamesAFileInTheWorkbookFolderOnly) {
    Show(kLost);
    m_panel.bidNumber = Q("../../24002");
    const QString expected = WorkbookFolder() + Q(".._.._24002 - PCWS.XLSM");
    EXPECT_EQ(OpenProjectCostWorkbook(m_services, kLostProject, m_panel), expected) << Shown();
    EXPECT_EQ(FilesIn(WorkbookFolder()), QStringList{Q(".._.._24002 - PCWS.XLSM")});
    // The workbook shows the box as typed.
    EXPECT_EQ(Workbook(expected).CellText(Q("ProjectBidNumber")), Q("../../24002"));
}

// The cases run in order on one fixture. The folder case first restores the template the previous
// case removed, so only the missing folder explains its failure.
TEST_F(CostWorkbook, NoTemplateOrNoFolderMeansNoWorkbook) {
    struct Case {
        const char *what;
        std::function<bool()> breakIt;
    } const cases[] = {
        {"template missing",
         [&] { return QFile::remove(m_state.TemplatesFolder + Q("PCWS.xlsm")); }},
        {"folder missing",
         [&] {
             return QFile::copy(kSetupFiles + Q("PCWS.xlsm"),
                                m_state.TemplatesFolder + Q("PCWS.xlsm")) &&
                    QDir(WorkbookFolder()).removeRecursively();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_dialogs.clear();
        ASSERT_TRUE(c.breakIt());
        Show(kLost);
        EXPECT_EQ(OpenProjectCostWorkbook(m_services, kLostProject, m_panel), QString());
        ASSERT_EQ(m_dialogs.shown().size(), 1u);
        // Either failure shows the same single critical box, opens nothing and leaves no workbook
        // behind.
        EXPECT_EQ(m_dialogs.last().text, Q("Project Cost Workbook NOT FOUND!"));
        EXPECT_EQ(m_dialogs.last().icon, DialogIcon::Critical);
        EXPECT_TRUE(m_desktop.spreadsheets.isEmpty());
        EXPECT_FALSE(QFile::exists(WorkbookFolder() + Q("24002 - PCWS.XLSM")));
    }
}
