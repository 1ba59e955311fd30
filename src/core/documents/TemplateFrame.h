#pragma once
// What every spreadsheet document shares: finding the selected project and
// refusing stages a document does not suit, the named cells of the
// templates, the business and project texts written into them, and the
// error message of a failed generation.

#include "documents/SpreadsheetError.h"
#include "platform/Dialogs.h"
#include "projects/ProjectFile.h"
#include "settings/SettingsCatalogue.h"
#include "state/AppState.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vant {

// The named cells of the templates' first worksheets.
namespace cells {
inline constexpr char kGCName[] = "GCName";
inline constexpr char kGCAddr[] = "GCAddr";
inline constexpr char kGCCPP[] = "GCCPP";
inline constexpr char kGCTF[] = "GCTF";
inline constexpr char kGCFullInfo[] = "GCFullInfo";
inline constexpr char kTProjectNumber[] = "TProjectNumber";
inline constexpr char kTProjectName[] = "TProjectName";
inline constexpr char kTProjectAddress[] = "TProjectAddress";
inline constexpr char kTProjectCity[] = "TProjectCity";
inline constexpr char kTProjectPrSt[] = "TProjectPrSt";
inline constexpr char kTProjectCityPrSt[] = "TProjectCityPrSt";
inline constexpr char kTProjectPcZc[] = "TProjectPcZc";
inline constexpr char kTPM[] = "TPM";
inline constexpr char kTDate[] = "TDate";
inline constexpr char kTStartDate[] = "TStartDate";
inline constexpr char kTRFINumber[] = "TRFINumber";
inline constexpr char kTRFCNumber[] = "TRFCNumber";
inline constexpr char kTTXMNumber[] = "TTXMNumber";
inline constexpr char kTPONumber[] = "TPONumber";
inline constexpr char kTCENumber[] = "TCENumber";
} // namespace cells

// A cell name (or address) and the text written into it.
using NamedValues = std::vector<std::pair<QString, QString>>;

// The spreadsheet documents, each with the stages it accepts.
enum class SpreadsheetDocument {
    RequestForInformation,
    RequestForChange,
    Transmittal,   // project and blank
    PurchaseOrder, // project and blank
    CreditExtra,
    QuickEstimate, // project and non-project
    SubContractorAgreement,
    SiteOrSafetyForm, // every site and safety form but the time sheet
    EmployeeTimeSheet,
    CostWorkbook,
};

// The stages a document refuses; an active project suits every document.
struct RefusedStages {
    bool bidding = false;
    bool completed = false;
    bool lost = false;
    bool refuses(int stage) const;
};
RefusedStages RefusedStagesOf(SpreadsheetDocument document);

// "Not valid for Bid-Stage project!" and its kin; empty for the active stage.
QString StageRefusalText(int stage);

struct ProjectLocation {
    QString folder; // stage folder + selected entry, with a trailing separator
    QString file;   // folder + vant.prj
};

// The folder and file of the project selected in the list. When the stage
// shown is one the document refuses, shows the refusal and gives nothing.
std::optional<ProjectLocation> LocateSelectedProject(const AppState &state,
                                                     const QString &selectedEntry,
                                                     RefusedStages refused, Dialogs &dialogs);

// PRJNM when it reads as a whole number other than 0, else PRJNB. Throws
// SpreadsheetError(TypeMismatch) when PRJNM is no whole number.
QString DocumentProjectNumber(const QString &projectFile);

// A running number as a whole number: one of the project file (LOGS) or of
// a settings file (the purchase-order counter of pos.ini). Throws
// SpreadsheetError(TypeMismatch) for an empty or other text.
int ReadStoredNumber(const QString &projectFile, const ProjectSetting &setting);
int ReadStoredNumber(const AppState &state, const FileSetting &setting);

// The number with at least `digits` digits: 7 with 3 gives "007".
QString ZeroPadded(qint64 number, int digits);

// The business texts; empty parts keep their separators.
QString BusinessFullInfo(const AppState &state);
QString BusinessCityLine(const AppState &state);
QString BusinessTelFaxLine(const AppState &state);

// The project's identity cells, in the order the documents write them:
// number, name, address, city, province/state, postal/zip code.
NamedValues ProjectIdentityCells(const QString &projectFile);

// The error path: "Excel automation error: " + number + two line breaks +
// description, in a warning box.
void ReportSpreadsheetError(Dialogs &dialogs, const SpreadsheetError &error);

} // namespace vant
