#pragma once
// The main window's menu tree as data: every menu and command with its
// object name and caption ("&" marks the access key, "&&" shows one "&").

#include <QString>
#include <array>

class QAction;
class QMenuBar;
class QObject;

namespace vant {

struct MenuEntry {
    const char *parent;  // object name of the menu holding it; nullptr for the menu bar
    const char *name;    // object name of the menu or command
    const char *caption; // "-" for a separator
    bool submenu = false;
};

inline constexpr std::array<MenuEntry, 62> kMenuTree = {{
    {nullptr, "mnuFile", "&File", true},
    {"mnuFile", "mnuFileSampleData", "Open Sample Data"},
    {"mnuFile", "mnuFileBar1", "-"},
    {"mnuFile", "mnuFileExit", "Exit VANT"},

    {nullptr, "mnuProjects", "&Project", true},
    {"mnuProjects", "mnuProjectsNewProject", "Create New Project"},
    {"mnuProjects", "mnuProjectsBar1", "-"},
    {"mnuProjects", "mnuProjectsMove", "Move Selected Project", true},
    {"mnuProjectsMove", "mnuProjectsMoveBidding", "To Bidding Projects"},
    {"mnuProjectsMove", "mnuProjectsMoveActive", "To Active Projects"},
    {"mnuProjectsMove", "mnuProjectsMoveCompleted", "To Completed Projects"},
    {"mnuProjectsMove", "mnuProjectsMoveLost", "To Lost Projects"},
    {"mnuProjects", "mnuProjectsDelete", "Delete Selected Project"},
    {"mnuProjects", "mnuProjectsBar2", "-"},
    {"mnuProjects", "mnuProjectsEstimate", "Open\\Edit Project Cost Workbook"},
    {"mnuProjects", "mnuProjectsBar3", "-"},
    {"mnuProjects", "mnuProjectsSCAgreement", "Create Sub-Contractor Ageement"},
    {"mnuProjects", "mnuProjectsRFI", "Create Project RFI Sheet"},
    {"mnuProjects", "mnuProjectsRFC", "Create Project RFC Sheet"},
    {"mnuProjects", "mnuProjectsTXM", "Create Project Transmittal Sheet"},
    {"mnuProjects", "mnuProjectsPO", "Create Project Purchase Order"},
    {"mnuProjects", "mnuExtrasQuotation", "Create Project Quick Estimate"},
    {"mnuProjects", "mnuProjectsCE", "Create Project Credit\\Extra"},
    {"mnuProjects", "mnuProjectsBar4", "-"},
    {"mnuProjects", "mnuProjectsNotes", "Open\\Edit Project Notes"},

    {nullptr, "mnuSite", "&Site Forms", true},
    {"mnuSite", "mnuSiteSignIn", "Create Site Sign-In Sheet"},
    {"mnuSite", "mnuSiteDailyRecord", "Create Jobsite Daily Record"},
    {"mnuSite", "mnuSiteAttendance", "Create Site Orientation Attendance Sheet"},
    {"mnuSite", "mnuSiteOrientation", "Create Site Orientation Quiz Sheet"},
    {"mnuSite", "mnuSiteMeetingReport", "Create Site Meeting Report"},
    {"mnuSite", "mnuSiteToolbox", "Create Toolbox Meeting Report"},
    {"mnuSite", "mnuSiteTimeSheet", "Create Employee Time Sheet"},

    {nullptr, "mnuSafety", "Safet&y Forms", true},
    {"mnuSafety", "mnuSafetyPlan", "Open Company Safety Plan"},
    {"mnuSafety", "mnuSafetyChecklist", "Create Start-Up Checklist"},
    {"mnuSafety", "mnuSafetyEIS", "Create Emergency Information Sheet"},
    {"mnuSafety", "mnuSafetyERSE", "Create Evacuation Route && Safety Equipment Sheet"},
    {"mnuSafety", "mnuSafetyEPF", "Create Emergency Preparedness Form"},
    {"mnuSafety", "mnuSafetyHA", "Create Hazard Assessment Form"},
    {"mnuSafety", "mnuSafetyNMR", "Create Near Miss Report"},
    {"mnuSafety", "mnuSafetyAccident", "Create Accident Report Form"},
    {"mnuSafety", "mnuSafetyENF", "Create Emergency Notification Form"},
    {"mnuSafety", "mnuSafetySMR", "Create Safety Meeting Report"},

    {nullptr, "mnuExtras", "&Extras", true},
    {"mnuExtras", "mnuExtrasBlankTx", "Create BLANK Transmittal"},
    {"mnuExtras", "mnuExtrasBlankPO", "Create BLANK Purchase Order"},
    {"mnuExtras", "mnuExtrasBar1", "-"},
    {"mnuExtras", "mnuExtrasBlankLetterhead", "Open Company Letterhead..."},
    {"mnuExtras", "mnuExtrasBlankFax", "Create a FAX Sheet..."},

    {nullptr, "mnuTools", "&Tools", true},
    {"mnuTools", "mnuToolsClients", "Open Client Management Screen"},
    {"mnuTools", "mnuToolsContacts", "Open Contacts\\Trades Management Screen"},
    {"mnuTools", "mnuToolsBar1", "-"},
    {"mnuTools", "mnuToolsSetup", "VANT Setup"},

    {nullptr, "mnuHelp", "&Help", true},
    {"mnuHelp", "mnuHelpOnline", "View ONLINE Help"},
    {"mnuHelp", "mnuHelpVideos", "View ONLINE Video Tutorials"},
    {"mnuHelp", "mnuHelpAbout", "About"},
    {"mnuHelp", "mnuHelpBar2", "-"},
    {"mnuHelp", "mnuHelpComments", "Comments && Suggestions"},
    {"mnuHelp", "mnuHelpBUG", "Report a BUG!"},
}};

// Builds the tree into the menu bar. Menus become QMenu objects and commands
// QAction objects, each carrying its object name; a menu's own QAction
// carries the menu's name too, so enabling works the same for both.
void BuildMenuTree(QMenuBar *bar);

// The command or menu of that object name below root; nullptr when missing.
QAction *FindMenuAction(const QObject *root, const QString &name);

} // namespace vant
