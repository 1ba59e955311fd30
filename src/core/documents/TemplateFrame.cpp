/*
 * Free helpers with no shared state, used by the spreadsheet generators. They decide which project
 * stages each document refuses and give the refusal text, and they build the selected project's
 * folder and file paths. They read whole numbers from project or settings files, throwing a
 * TypeMismatch error that names the file, key and text. Others pad numbers, join the business
 * address texts, list the project identity cells in writing order, and show a SpreadsheetError as
 * a warning.
 */
#include "documents/TemplateFrame.h"

#include "platform/CasePath.h"
#include "projects/DataFolderLayout.h"
#include "state/DataLoading.h"

namespace vant {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Key, file and the offending text all go into the message, so the user can find the bad entry.
SpreadsheetError TypeMismatchIn(const QString &file, const QString &key, const QString &text) {
    return SpreadsheetError(SpreadsheetErrorCode::TypeMismatch,
                            QStringLiteral("Type mismatch: %1 in \"%2\" holds \"%3\", which is "
                                           "no whole number.")
                                .arg(key, file, text));
}

} // namespace

// Active gives false, and so does an int that matches no named Stage, because both fall out of the
// switch.
bool RefusedStages::refuses(int stage) const {
    switch (static_cast<Stage>(stage)) {
    case Stage::Bidding:
        return bidding;
    case Stage::Completed:
        return completed;
    case Stage::Lost:
        return lost;
    case Stage::Active:
        break;
    }
    return false;
}

// The braces fill bidding, completed and lost in that order. RequestForChange's {false, true,
// true} accepts bidding and active projects, while CostWorkbook's empty braces refuse nothing.
RefusedStages RefusedStagesOf(SpreadsheetDocument document) {
    switch (document) {
    case SpreadsheetDocument::RequestForInformation:
    case SpreadsheetDocument::Transmittal:
    case SpreadsheetDocument::PurchaseOrder:
    case SpreadsheetDocument::QuickEstimate:
    case SpreadsheetDocument::EmployeeTimeSheet:
        return {false, false, true};
    case SpreadsheetDocument::RequestForChange:
        return {false, true, true};
    case SpreadsheetDocument::CreditExtra:
        return {true, false, true};
    case SpreadsheetDocument::SubContractorAgreement:
    case SpreadsheetDocument::SiteOrSafetyForm:
        return {true, true, true};
    case SpreadsheetDocument::CostWorkbook:
        break;
    }
    return {};
}

// Empty for Active and for any unnamed value.
QString StageRefusalText(int stage) {
    switch (static_cast<Stage>(stage)) {
    case Stage::Bidding:
        return QStringLiteral("Not valid for Bid-Stage project!");
    case Stage::Completed:
        return QStringLiteral("Not valid for Completed project!");
    case Stage::Lost:
        return QStringLiteral("Not valid for Lost project!");
    case Stage::Active:
        break;
    }
    return {};
}

std::optional<ProjectLocation> LocateSelectedProject(const AppState &state,
                                                     const QString &selectedEntry,
                                                     RefusedStages refused, Dialogs &dialogs) {
    // The test uses the stage shown in the list, state.SelectedStage, and reads nothing from the
    // project itself.
    if (refused.refuses(state.SelectedStage)) {
        dialogs.Notify(StageRefusalText(state.SelectedStage), DialogIcon::Warning);
        return std::nullopt;
    }
    ProjectLocation project;
    // The folder ends in a separator before the project file name is joined onto it.
    project.folder = ResolveCase(
        WithTrailingSeparator(JoinPath(StageFolder(state, state.SelectedStage), selectedEntry)));
    project.file = ResolveCase(JoinPath(project.folder, QLatin1String(layout::kProjectFile)));
    return project;
}

// A non-number throws. A nonzero number returns the text as read. For "0" the bid number is read
// and returned without a whole-number check.
QString DocumentProjectNumber(const QString &projectFile) {
    const QString number = ReadProjectSetting(projectFile, projectfile::ProjectNumber);
    const auto value = ToWholeNumber(number, QString());
    if (!value)
        throw TypeMismatchIn(projectFile, QLatin1String(projectfile::ProjectNumber.key), number);
    // A bid-stage project keeps 0 until it is given its project number.
    return *value != 0 ? number : ReadProjectSetting(projectFile, projectfile::BidNumber);
}

// Same check as DocumentProjectNumber, with the project file named in the error.
int ReadStoredNumber(const QString &projectFile, const ProjectSetting &setting) {
    const QString text = ReadProjectSetting(projectFile, setting);
    const auto value = ToWholeNumber(text, QString());
    if (!value)
        throw TypeMismatchIn(projectFile, QLatin1String(setting.key), text);
    return *value;
}

// The error names the settings file path rather than the project file.
int ReadStoredNumber(const AppState &state, const FileSetting &setting) {
    const QString text = ReadSetting(state, setting);
    const auto value = ToWholeNumber(text, QString());
    if (!value)
        throw TypeMismatchIn(SettingsFilePath(state, setting.file), QLatin1String(setting.key),
                             text);
    return *value;
}

// The sign is kept out of the padding. (-7, 3) pads "7" to "007" and gives "-007". A number with
// more digits than asked, such as (1234, 3), stays "1234".
QString ZeroPadded(qint64 number, int digits) {
    const QString plain = QString::number(qAbs(number)).rightJustified(digits, QLatin1Char('0'));
    return number < 0 ? QLatin1Char('-') + plain : plain;
}

// The separators are fixed text, so empty parts leave their spacing, such as ", ," for an empty
// city.
QString BusinessFullInfo(const AppState &s) {
    return s.BusinessName + QLatin1String("  ") + s.BusinessAddress + QLatin1String(", ") +
           s.BusinessCity + QLatin1String(", ") + s.BusinessProvState + QLatin1String("  ") +
           s.BusinessPostalCode + QLatin1String("   Phone: ") + s.BusinessPhone +
           QLatin1String("  Fax: ") + s.BusinessFax + QLatin1String("  Email: ") + s.BusinessEmail;
}

QString BusinessCityLine(const AppState &s) {
    return s.BusinessCity + QLatin1String(", ") + s.BusinessProvState + QLatin1String("  ") +
           s.BusinessPostalCode;
}

QString BusinessTelFaxLine(const AppState &s) {
    return QLatin1String("Tel: ") + s.BusinessPhone + QLatin1String("  Fax: ") + s.BusinessFax;
}

// DocumentProjectNumber can throw while the list is built, before any cell is written.
NamedValues ProjectIdentityCells(const QString &projectFile) {
    const auto setting = [&](const ProjectSetting &key) {
        return ReadProjectSetting(projectFile, key);
    };
    return {
        {QLatin1String(cells::kTProjectNumber), DocumentProjectNumber(projectFile)},
        {QLatin1String(cells::kTProjectName), setting(projectfile::Name)},
        {QLatin1String(cells::kTProjectAddress), setting(projectfile::Address)},
        {QLatin1String(cells::kTProjectCity), setting(projectfile::City)},
        {QLatin1String(cells::kTProjectPrSt), setting(projectfile::ProvState)},
        {QLatin1String(cells::kTProjectPcZc), setting(projectfile::PostalCode)},
    };
}

// The number shown is error.number(), followed by a blank line and the description.
void ReportSpreadsheetError(Dialogs &dialogs, const SpreadsheetError &error) {
    dialogs.Notify(QStringLiteral("Excel automation error: ") + QString::number(error.number()) +
                       kCrLf + kCrLf + error.description(),
                   DialogIcon::Warning);
}

} // namespace vant
