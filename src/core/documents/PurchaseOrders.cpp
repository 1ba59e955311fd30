/*
 * Fills the purchase-order and credit/extra templates and saves them under the project or under a
 * file name the user chooses. The public functions check the selection, ask the user where needed
 * and confirm the template exists, then run a fill inside RunSpreadsheetDocument. Each fill opens
 * the template, writes the business heading and the numbered cells, saves, and hands the workbook
 * to the user. Purchase-order numbers come from the data folder's shared counter and are read and
 * advanced under PurchaseOrderLock; credit/extra numbers come from the project file's own counter
 * without a lock. The saved path comes back through a captured string.
 */
#include "documents/PurchaseOrders.h"

#include "documents/PurchaseOrderLock.h"
#include "platform/FileOps.h"
#include "projects/DataFolderLayout.h"

namespace vant {

namespace {

const QString kCrLf = QLatin1String(kLineBreak);
const QString kEnding = QStringLiteral(".xlsm");
const QString kPurchaseOrderTemplate = QStringLiteral("PO230205-01.xlsm");
const QString kCreditExtraTemplate = QStringLiteral("CE230413-01.xlsm");

// Shortens wrapping the char constants of the cell names into QStrings.
QString L(const char *text) {
    return QLatin1String(text);
}

// The business cells at the top of purchase orders and credits/extras.
NamedValues BusinessHeading(const AppState &state) {
    return {{L(cells::kGCName), state.BusinessName},
            {L(cells::kGCAddr), state.BusinessAddress},
            {L(cells::kGCCPP), BusinessCityLine(state)},
            {L(cells::kGCTF), BusinessTelFaxLine(state)}};
}

// "24007 - Main Street", the project line of purchase orders and credits.
QString NumberAndName(const QString &projectFile) {
    return DocumentProjectNumber(projectFile) + QStringLiteral(" - ") +
           ReadProjectSetting(projectFile, projectfile::Name);
}

// Warns with the given text and gives false when the template file is absent, so callers stop
// before any workbook is opened.
bool TemplateFound(DocumentServices &services, const QString &fileName, const QString &missing) {
    if (FileExists(TemplatePath(services.state, fileName)))
        return true;
    services.dialogs.Notify(missing, DialogIcon::Warning);
    return false;
}

void FillProjectPurchaseOrder(SpreadsheetSession &s, DocumentServices &services,
                              const ProjectLocation &project, QString &saved) {
    AppState &state = services.state;
    s.OpenTemplateWorkbook(kPurchaseOrderTemplate);
    s.SetNamedCells(BusinessHeading(state));
    // Assigned inside the locked block but used after it, so it is declared outside.
    QString target;
    {
        // The number is read, written and advanced while no other
        // workstation can take it.
        const PurchaseOrderLock lock(state, services.dialogs);
        const int number = ReadStoredNumber(state, settings::NextPurchaseOrder);
        const QString shown = YearNumber(services, number);
        s.SetNamedCell(L(cells::kTPONumber), shown);
        s.SetNamedCell(L(cells::kTDate), Today(services, DateFormat::LongMonth));
        s.SetNamedCell(L(cells::kTProjectName), NumberAndName(project.file));
        s.ProtectSheet();
        target = ProjectDocumentPath(
            project, QStringLiteral("90 - Project Financials/90-1 - Purchase Orders"),
            QStringLiteral("PO-") + shown + QStringLiteral(" - ") +
                FileNameValue(project.file, projectfile::Name) + kEnding);
        // The counter is advanced here, before the save, and the lock ends with the block, so the
        // workbook is written after other workstations may already take the next number.
        AdvanceCounter(state, settings::NextPurchaseOrder, number);
    }
    s.SaveWorkbookAs(target);
    saved = target;
    s.HandToUser();
}

void FillBlankPurchaseOrder(SpreadsheetSession &s, DocumentServices &services, bool numbered,
                            QString &saved) {
    AppState &state = services.state;
    s.OpenTemplateWorkbook(kPurchaseOrderTemplate);
    s.SetNamedCells(BusinessHeading(state));
    // Stays 0 for an unnumbered form, whose counter is never read or advanced.
    int number = 0;
    if (numbered) {
        // Read without the lock only to show a number while the user picks a file; it is checked
        // again once the lock is held.
        number = ReadStoredNumber(state, settings::NextPurchaseOrder);
        s.SetNamedCell(L(cells::kTPONumber), YearNumber(services, number));
    }
    const QString target = s.AskNonProjectFileName(DataSubFolder(state, layout::kOtherFolder));
    if (!numbered) {
        s.SaveWorkbookAs(target);
        saved = target;
    } else {
        // The number is used only once the save succeeded, so it stays
        // reserved from the check to the advance: the lock spans the save.
        // Questions come first; nobody waits on a workstation's open box.
        s.ConfirmReplace(target);
        const PurchaseOrderLock lock(state, services.dialogs);
        // Example: 17 was shown, but another workstation issued 17 meanwhile, so current is 18;
        // the cell is rewritten with 18's text and the counter is advanced from 18.
        const int current = ReadStoredNumber(state, settings::NextPurchaseOrder);
        if (current != number) // another workstation used it meanwhile
            s.SetNamedCell(L(cells::kTPONumber), YearNumber(services, current));
        s.SaveWorkbookAs(target);
        saved = target;
        AdvanceCounter(state, settings::NextPurchaseOrder, current);
    }
    s.HandToUser();
}

} // namespace

QString CreatePurchaseOrder(DocumentServices &services, const QString &selectedEntry,
                            DocumentMode mode) {
    AppState &state = services.state;
    // The selection is checked for the blank form too, though only the project form uses the
    // project it finds.
    const auto project = LocateSelectedProject(state, selectedEntry,
                                               RefusedStagesOf(SpreadsheetDocument::PurchaseOrder),
                                               services.dialogs);
    if (!project)
        return {};
    const bool forProject = mode == DocumentMode::Project;
    bool numbered = true;
    if (!forProject) {
        try {
            // Only a stored 1 makes the blank form numbered; any other value leaves it unnumbered.
            numbered = ReadStoredNumber(state, settings::BlankPurchaseOrderNumbered) == 1;
        } catch (const SpreadsheetError &error) {
            // A setting that cannot be read is reported, and nothing is made.
            ReportSpreadsheetError(services.dialogs, error);
            return {};
        }
        const QString question =
            numbered
                ? QString(QStringLiteral("This will create a BLANK PURCHASE ORDER for printing") +
                          kCrLf + QStringLiteral("and increment the purchase order numbers!") +
                          kCrLf + kCrLf + QStringLiteral("Are you sure you wish to continue?"))
                : QString(QStringLiteral("This will create a BLANK PURCHASE ORDER for printing.") +
                          kCrLf + QStringLiteral("Are you sure you wish to continue?"));
        if (!ConfirmDocument(services.dialogs, question, DialogIcon::Warning))
            return {};
    }
    if (!TemplateFound(
            services, kPurchaseOrderTemplate,
            QStringLiteral("Cannot find Purchase Order Template!  Check your VANT data drive.")))
        return {};
    // Only the project form makes the selection the current project; the blank form leaves
    // state.ProjectFile as it was.
    if (forProject)
        state.ProjectFile = project->file;

    // Set only after SaveWorkbookAs returns, so it stays empty when the fill stops earlier or is
    // cancelled.
    QString saved;
    RunSpreadsheetDocument(services, [&](SpreadsheetSession &s) {
        if (forProject)
            FillProjectPurchaseOrder(s, services, *project, saved);
        else
            FillBlankPurchaseOrder(s, services, numbered, saved);
    });
    return saved;
}

QString CreateCreditExtra(DocumentServices &services, const QString &selectedEntry) {
    AppState &state = services.state;
    const auto project = LocateSelectedProject(
        state, selectedEntry, RefusedStagesOf(SpreadsheetDocument::CreditExtra), services.dialogs);
    if (!project)
        return {};
    if (!TemplateFound(
            services, kCreditExtraTemplate,
            QStringLiteral("Cannot find Credit-Extra Template!  Check your VANT data drive.")))
        return {};
    state.ProjectFile = project->file;

    QString saved;
    RunSpreadsheetDocument(services, [&](SpreadsheetSession &s) {
        s.OpenTemplateWorkbook(kCreditExtraTemplate);
        s.SetNamedCells(BusinessHeading(state));
        // The credit/extra number is the project file's own counter and takes no lock, unlike the
        // purchase-order number.
        const int number = ReadStoredNumber(project->file, projectfile::NextCreditExtra);
        const QString shown = YearNumber(services, number);
        s.SetNamedCells({{L(cells::kTCENumber), shown},
                         {L(cells::kTDate), Today(services, DateFormat::LongMonth)},
                         {L(cells::kTProjectName), NumberAndName(project->file)}});
        s.ProtectSheet();
        s.SelectCell(QStringLiteral("B10"));
        const QString target = ProjectDocumentPath(
            *project,
            QStringLiteral(
                "30 - Change Orders & Site Instructions/30-9 - Submitted Quotes - Credits-Extras"),
            QStringLiteral("CE-") + shown + QStringLiteral(" - ") +
                FileNameValue(project->file, projectfile::Name) + kEnding);
        // Advanced before the save, so the number counts as used whether or not the save then
        // succeeds.
        AdvanceCounter(project->file, projectfile::NextCreditExtra, number);
        s.SaveWorkbookAs(target);
        saved = target;
        s.HandToUser();
    });
    return saved;
}

} // namespace vant
