#pragma once
// The sixteen site and safety forms, one table row each: the menu item that
// makes the form, the template, the start cell, where the form is saved and
// the end of its file name. One operation makes any row's form.

#include "documents/GeneratorSupport.h"

#include <QString>
#include <QStringView>
#include <array>

namespace vant {

enum class SiteFormRule {
    Common,             // active projects; business and project identity
    WithProjectManager, // the common rule plus the project manager (TPM)
    TimeSheet,          // every stage but lost; the business name only, one fixed name
};

struct SiteForm {
    const char *menu;         // "mnuSite" or "mnuSafety"
    const char *menuItem;     // "mnuSiteSignIn"
    const char *caption;      // as the menu stores it ("&&" shows one ampersand)
    const char *templateFile; // in the templates folder
    const char *startCell;
    const char *folder; // below the project folder, '/' between the levels
    // Follows PRJNM + " - " + PRJNA; for the time sheet, the whole file name.
    const char *suffix;
    SiteFormRule rule;
};

inline constexpr char kSiteFormsFolder[] =
    "40 - Documentation/40-4 - Management - Site & Safety Meetings";
inline constexpr char kSafetyFormsFolder[] = "50 - Safety Documentation";

inline constexpr std::array<SiteForm, 16> kSiteForms = {{
    {"mnuSite", "mnuSiteSignIn", "Create Site Sign-In Sheet", "SSI230202-01.xlsm", "AD6",
     kSiteFormsFolder, " - Site Sign-In Sheet.xlsm", SiteFormRule::Common},
    {"mnuSite", "mnuSiteDailyRecord", "Create Jobsite Daily Record", "JDR230202-01.xlsm", "D12",
     kSiteFormsFolder, " - Jobsite Daily Record.xlsm", SiteFormRule::Common},
    {"mnuSite", "mnuSiteAttendance", "Create Site Orientation Attendance Sheet", "OA230202-01.xlsm",
     "B14", kSiteFormsFolder, " - Orientation Attendance Sheet.xlsm", SiteFormRule::Common},
    {"mnuSite", "mnuSiteOrientation", "Create Site Orientation Quiz Sheet", "OQ230202-01.xlsm",
     "AA5", kSiteFormsFolder, " - Orientation QUIZ.xlsm", SiteFormRule::Common},
    {"mnuSite", "mnuSiteMeetingReport", "Create Site Meeting Report", "SMR230202-02.xlsm", "AD6",
     kSiteFormsFolder, " - Site Meeting Report.xlsm", SiteFormRule::Common},
    {"mnuSite", "mnuSiteToolbox", "Create Toolbox Meeting Report", "TBM230202-01.xlsm", "AD6",
     kSiteFormsFolder, " - Toolbox Meeting Report.xlsm", SiteFormRule::Common},
    // Saved apart from the other site forms, under the same name every time.
    {"mnuSite", "mnuSiteTimeSheet", "Create Employee Time Sheet", "ETS230202-01.xlsm", "B5",
     "40 - Documentation/40-9 - Other Documents", "Employee Time Sheet.xlsm",
     SiteFormRule::TimeSheet},
    {"mnuSafety", "mnuSafetyChecklist", "Create Start-Up Checklist", "SUC230202-01.xlsm", "AE6",
     kSafetyFormsFolder, " - Safety Start-Up Checklist.xlsm", SiteFormRule::WithProjectManager},
    {"mnuSafety", "mnuSafetyEIS", "Create Emergency Information Sheet", "EI230202-01.xlsm", "B13",
     kSafetyFormsFolder, " - Emergency Information Sheet.xlsm", SiteFormRule::Common},
    {"mnuSafety", "mnuSafetyERSE", "Create Evacuation Route && Safety Equipment Sheet",
     "ER230202-01.xlsm", "B15", kSafetyFormsFolder, " - Evac Route & Safety Equipment.xlsm",
     SiteFormRule::Common},
    {"mnuSafety", "mnuSafetyEPF", "Create Emergency Preparedness Form", "EP230202-01.xlsm", "AG15",
     kSafetyFormsFolder, " - Emergency Preparedness Sheet.xlsm", SiteFormRule::Common},
    {"mnuSafety", "mnuSafetyHA", "Create Hazard Assessment Form", "HA230202-01.xlsm", "J12",
     kSafetyFormsFolder, " - Hazard Assessment.xlsm", SiteFormRule::Common},
    {"mnuSafety", "mnuSafetyNMR", "Create Near Miss Report", "NMR230202-01.xlsm", "B13",
     kSafetyFormsFolder, " - Near Miss Report.xlsm", SiteFormRule::Common},
    {"mnuSafety", "mnuSafetyAccident", "Create Accident Report Form", "AR230202-01.xlsm", "D12",
     kSafetyFormsFolder, " - Accident Report.xlsm", SiteFormRule::Common},
    {"mnuSafety", "mnuSafetyENF", "Create Emergency Notification Form", "EN230202-01.xlsm", "D12",
     kSafetyFormsFolder, " - Emergency Notification Form.xlsm", SiteFormRule::Common},
    {"mnuSafety", "mnuSafetySMR", "Create Safety Meeting Report", "SMR230202-01.xlsm", "AD6",
     kSafetyFormsFolder, " - Safety Meeting Report.xlsm", SiteFormRule::Common},
}};

// The row of a menu item, or nullptr.
const SiteForm *FindSiteForm(QStringView menuItem);

// Makes the row's form for the selected project and hands it to the user.
// projectManager is the project manager as the information panel shows it;
// only the start-up checklist writes it. Gives the saved file's full path,
// empty when nothing was saved.
QString CreateSiteForm(DocumentServices &services, const QString &selectedEntry,
                       const SiteForm &form, const QString &projectManager = QString());

} // namespace vant
