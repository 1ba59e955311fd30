#pragma once
// The layout of a data folder: stage folders below the projects folder, the
// standard sub-folders of every project, and the files the program relies on.
// Names are matched without regard to case wherever they are looked up.

#include "state/AppState.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vant {

namespace layout {

inline constexpr char kDatabaseFile[] = "vant.mdb";
inline constexpr char kPurchaseOrdersFile[] = "pos.ini";
inline constexpr char kCountersFile[] = "projects.ini";
inline constexpr char kTemplatesSettingsFile[] = "templates.ini";
inline constexpr char kProjectFile[] = "vant.prj";
inline constexpr char kNotesFile[] = "prjNotes.txt";
inline constexpr char kCostWorkbookTemplate[] = "PCWS.XLSM";

// Folders of the data folder (DataFolder + name).
inline constexpr char kOtherFolder[] = "OTHER";
inline constexpr char kProjectsFolder[] = "PROJECTS";
inline constexpr char kQuickQuotesFolder[] = "QUICK QUOTES";
inline constexpr char kTemplatesFolder[] = "TEMPLATES";
inline constexpr char kUpdatesFolder[] = "UPDATES";

// Folders of the projects folder (ProjectsFolder + name).
inline constexpr char kBiddingFolder[] = "Bidding";
inline constexpr char kActiveFolder[] = "Active";
inline constexpr char kCompletedFolder[] = "Completed";
inline constexpr char kLostFolder[] = "Lost";
inline constexpr char kDeletedFolder[] = "Deleted";
inline constexpr char kNewFoldersFolder[] = "New Folders";

// The standard sub-folders of every project, parents before children, with
// '/' between the levels.
inline constexpr std::array<const char *, 39> kProjectSubFolders = {
    "00 - PCWS",
    "00 - PCWS/00-1 - Quotes Received",
    "10 - Drawings & Specs & Addenda",
    "10 - Drawings & Specs & Addenda/10-1 - Drawings",
    "10 - Drawings & Specs & Addenda/10-2 - Specs",
    "10 - Drawings & Specs & Addenda/10-3 - Addenda",
    "10 - Drawings & Specs & Addenda/10-4 - Shop Drawings",
    "10 - Drawings & Specs & Addenda/10-9 - Other Drawings",
    "20 - Contracts",
    "20 - Contracts/20-1 - Project",
    "20 - Contracts/20-2 - Sub-Trades",
    "30 - Change Orders & Site Instructions",
    "30 - Change Orders & Site Instructions/30-1 - CO-SI Received",
    "30 - Change Orders & Site Instructions/30-2 - Worksheets",
    "30 - Change Orders & Site Instructions/30-3 - Quotes Received",
    "30 - Change Orders & Site Instructions/30-9 - Submitted Quotes - Credits-Extras",
    "40 - Documentation",
    "40 - Documentation/40-1 - Permits & Licenses",
    "40 - Documentation/40-2 - Bonds & Insurance",
    "40 - Documentation/40-3 - Faxes & Emails",
    "40 - Documentation/40-4 - Management - Site & Safety Meetings",
    "40 - Documentation/40-5 - RFCs",
    "40 - Documentation/40-6 - RFIs",
    "40 - Documentation/40-7 - Transmittals",
    "40 - Documentation/40-8 - O&M & Warranty Documentation",
    "40 - Documentation/40-9 - Other Documents",
    "50 - Safety Documentation",
    "80 - Project Photographs",
    "80 - Project Photographs/80-1 - Pre-Construction",
    "80 - Project Photographs/80-2 - Progress",
    "80 - Project Photographs/80-3 - Completion",
    "80 - Project Photographs/80-9 - Other",
    "90 - Project Financials",
    "90 - Project Financials/90-1 - Purchase Orders",
    "90 - Project Financials/90-2 - Payments Made",
    "90 - Project Financials/90-3 - Invoices",
    "90 - Project Financials/90-4 - Payments Received",
    "90 - Project Financials/90-9 - P&L Tracking",
    "99 - Promotional",
};

// Captions of the project list for each stage.
inline constexpr std::array<const char *, 4> kStageCaptions = {"BID-STAGE", "ACTIVE", "COMPLETED",
                                                               "LOST"};

} // namespace layout

// Sets the six stage folders of the state from its ProjectsFolder.
void ComputeStageFolders(AppState &state);

// The folder of a stage (BiddingFolder ... LostFolder), with its separator.
QString StageFolder(const AppState &state, int stage);

} // namespace vant
