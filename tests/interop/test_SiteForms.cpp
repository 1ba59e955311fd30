// The sixteen site and safety forms, each made from its real template for an
// active project and read back with openpyxl; the stages each form accepts.

#include "documents/SiteForms.h"

#include "DocumentFixture.h"

using namespace vant;
using namespace vant::test;

namespace {

class SiteForms : public DocumentTest {};

// Folders under a project folder where site and safety forms are filed.
const char kSite[] = "40 - Documentation/40-4 - Management - Site & Safety Meetings/";
const char kSafety[] = "50 - Safety Documentation/";
// The time sheet's fixed path under the project folder; its name carries no project prefix.
const char kTimeSheet[] = "40 - Documentation/40-9 - Other Documents/Employee Time Sheet.xlsm";

// Where each form of project 2024012 "Harbour Road" is saved, and its start cell.
struct Expected {
    const char *menuItem;
    QString file;
    const char *start;
};

// Each form's menu item, its path under the project folder and the cell active when it opens. Only
// the time sheet lacks the project number and name prefix.
std::vector<Expected> ExpectedForms() {
    const auto site = [](const char *suffix) -> QString {
        return Q(kSite) + Q("2024012 - Harbour Road - ") + Q(suffix);
    };
    const auto safety = [](const char *suffix) -> QString {
        return Q(kSafety) + Q("2024012 - Harbour Road - ") + Q(suffix);
    };
    return {
        {"mnuSiteSignIn", site("Site Sign-In Sheet.xlsm"), "AD6"},
        {"mnuSiteDailyRecord", site("Jobsite Daily Record.xlsm"), "D12"},
        {"mnuSiteAttendance", site("Orientation Attendance Sheet.xlsm"), "B14"},
        {"mnuSiteOrientation", site("Orientation QUIZ.xlsm"), "AA5"},
        {"mnuSiteMeetingReport", site("Site Meeting Report.xlsm"), "AD6"},
        {"mnuSiteToolbox", site("Toolbox Meeting Report.xlsm"), "AD6"},
        {"mnuSiteTimeSheet", Q(kTimeSheet), "B5"},
        {"mnuSafetyChecklist", safety("Safety Start-Up Checklist.xlsm"), "AE6"},
        {"mnuSafetyEIS", safety("Emergency Information Sheet.xlsm"), "B13"},
        {"mnuSafetyERSE", safety("Evac Route & Safety Equipment.xlsm"), "B15"},
        {"mnuSafetyEPF", safety("Emergency Preparedness Sheet.xlsm"), "AG15"},
        {"mnuSafetyHA", safety("Hazard Assessment.xlsm"), "J12"},
        {"mnuSafetyNMR", safety("Near Miss Report.xlsm"), "B13"},
        {"mnuSafetyAccident", safety("Accident Report.xlsm"), "D12"},
        {"mnuSafetyENF", safety("Emergency Notification Form.xlsm"), "D12"},
        {"mnuSafetySMR", safety("Safety Meeting Report.xlsm"), "AD6"},
    };
}

} // namespace

TEST_F(SiteForms, EveryFormIsFilledAndFiledForAnActiveProject) {
    const std::vector<Expected> forms = ExpectedForms();
    // A form in kSiteForms without an entry here, or an entry without a form, fails at once.
    ASSERT_EQ(forms.size(), kSiteForms.size());
    Show(kActive);
    QStringList files;
    for (const Expected &e : forms) {
        SCOPED_TRACE(e.menuItem);
        // Forms are looked up by menu item, so the order of this list only sets the order they are
        // made in.
        const SiteForm *form = FindSiteForm(Q(e.menuItem));
        ASSERT_NE(form, nullptr);
        const QString expected = ProjectFolder(kActive, kActiveProject) + e.file;
        // The name argument is expected in TPM on the start-up checklist alone.
        EXPECT_EQ(CreateSiteForm(m_services, kActiveProject, *form, Q("Pat Doyle")), expected);
        EXPECT_TRUE(QFile::exists(expected));
        files << expected;
    }
    // No form shows any box for an active project.
    EXPECT_TRUE(m_dialogs.shown().empty()) << Shown();
    // Every form was handed to the desktop, in the order made.
    EXPECT_EQ(m_desktop.spreadsheets, files);

    const QJsonObject read = ReadBack(files);
    for (size_t i = 0; i < forms.size(); ++i) {
        const Expected &e = forms[i];
        SCOPED_TRACE(e.menuItem);
        const QJsonObject book = read[files[int(i)]].toObject();
        const QJsonObject named = Named(book);
        EXPECT_TRUE(ProtectedWithPassword(book));
        EXPECT_EQ(book[Q("activeCell")].toString(), Q(e.start));
        EXPECT_EQ(named[Q("GCName")].toString(), Q("Quillmark Builders"));
        // The time sheet has no project fields, so only the business name is checked for it.
        if (Q(e.menuItem) == Q("mnuSiteTimeSheet")) {
            EXPECT_FALSE(named.contains(Q("TProjectName")));
            continue;
        }
        EXPECT_EQ(named[Q("TProjectNumber")].toString(), Q("2024012"));
        EXPECT_EQ(named[Q("TProjectName")].toString(), Q("Harbour Road"));
        EXPECT_EQ(named[Q("TProjectAddress")].toString(), Q("120 Main Street"));
        EXPECT_EQ(named[Q("TProjectCity")].toString(), Q("Guelph"));
        EXPECT_EQ(named[Q("TProjectPrSt")].toString(), Q("ON"));
        EXPECT_EQ(named[Q("TProjectPcZc")].toString(), Q("N1H 2K5"));
        EXPECT_EQ(named[Q("GCFullInfo")].toString(), kFullInfo);
        // Only the start-up checklist names the project manager.
        if (Q(e.menuItem) == Q("mnuSafetyChecklist"))
            EXPECT_EQ(named[Q("TPM")].toString(), Q("Pat Doyle"));
        else
            EXPECT_FALSE(named.contains(Q("TPM")));
    }
}

TEST_F(SiteForms, OnlyActiveProjectsGetFormsButTheTimeSheetSuitsAllButLost) {
    // Adds a completed and a lost project, so every stage but active has an entry.
    AddProject(kCompleted, Q("2023044 - Old Mill"), {{"PRJNB", "23011"}, {"PRJNM", "2023044"}});
    AddProject(kLost, Q("24002 - Lost Bid"), {{"PRJNB", "24002"}, {"PRJNM", "0"}});
    struct Case {
        int stage;
        QString entry;
        const char *refusal;
        bool timeSheetMade;
    } const cases[] = {
        {kBid, kBidProject, "Not valid for Bid-Stage project!", true},
        {kCompleted, Q("2023044 - Old Mill"), "Not valid for Completed project!", true},
        {kLost, Q("24002 - Lost Bid"), "Not valid for Lost project!", false},
    };
    // Each form is tried for bid, completed and lost. The time sheet is made for the first two;
    // every other form is refused with the stage's warning as the only box.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refusal);
        Show(c.stage);
        for (const SiteForm &form : kSiteForms) {
            SCOPED_TRACE(form.menuItem);
            m_dialogs.clear();
            const QString saved = CreateSiteForm(m_services, c.entry, form);
            const bool timeSheet = Q(form.menuItem) == Q("mnuSiteTimeSheet");
            if (timeSheet && c.timeSheetMade) {
                EXPECT_EQ(saved, ProjectFolder(c.stage, c.entry) + Q(kTimeSheet));
                EXPECT_TRUE(m_dialogs.shown().empty()) << Shown();
            } else {
                EXPECT_EQ(saved, QString());
                ASSERT_EQ(m_dialogs.shown().size(), 1u);
                EXPECT_EQ(m_dialogs.last().text, Q(c.refusal));
                EXPECT_EQ(m_dialogs.last().icon, DialogIcon::Warning);
            }
        }
        // Nothing but the time sheet was saved anywhere in the project.
        QStringList saved;
        // Lists the files under the project folder, relative to it. Only vant.prj and, where it
        // was made, the time sheet may be there.
        QDirIterator it(ProjectFolder(c.stage, c.entry), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            saved << it.next().mid(ProjectFolder(c.stage, c.entry).size());
        const QStringList expected = c.timeSheetMade ? QStringList{Q("vant.prj"), Q(kTimeSheet)}
                                                     : QStringList{Q("vant.prj")};
        EXPECT_EQ(saved, expected) << saved.join(Q(", ")).toStdString();
    }

    // Made again, the time sheet targets the same file: the user decides.
    Show(kBid);
    m_dialogs.clear();
    // The bid time sheet made in the loop above still exists, so the one box is the replace
    // question naming the file. Yes lets the sheet be saved again at the same path.
    m_dialogs.PlanYes();
    EXPECT_EQ(CreateSiteForm(m_services, kBidProject, *FindSiteForm(u"mnuSiteTimeSheet")),
              ProjectFolder(kBid, kBidProject) + Q(kTimeSheet));
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_TRUE(m_dialogs.last().text.contains(Q("Employee Time Sheet.xlsm")));
}

TEST_F(SiteForms, ANumberThatIsNoNumberEndsInTheErrorPath) {
    // A project number with a letter in it makes the form end in the error message, and nothing
    // reaches the safety folder.
    SetProjectValue(kActive, kActiveProject, "MAIN", "PRJNM", Q("12a"));
    Show(kActive);
    EXPECT_EQ(CreateSiteForm(m_services, kActiveProject, *FindSiteForm(u"mnuSafetyEIS")),
              QString());
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_TRUE(m_dialogs.last().text.startsWith(Q("Excel automation error: 13\r\n\r\n")));
    EXPECT_TRUE(FilesIn(ProjectFolder(kActive, kActiveProject) + Q(kSafety)).isEmpty());
}
