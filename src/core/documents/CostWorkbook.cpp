/*
 * Opens a project's cost workbook and refreshes it from the information panel. The path comes from
 * the panel's bid number. A missing workbook is first copied from the template. A
 * RunSpreadsheetDocument session then writes the panel and business values into named cells on the
 * main sheet and on the TCR and LOI sheets, saves, and hands the workbook to the user.
 */
#include "documents/CostWorkbook.h"

#include "platform/FileNames.h"
#include "platform/FileOps.h"
#include "projects/DataFolderLayout.h"

#include <QFileInfo>

namespace vant {

namespace {

QString L(const char *text) {
    return QLatin1String(text);
}

} // namespace

// A bid number of "B-12" names "B-12 - " followed by the template's file name, in the folder that
// ProjectDocumentPath builds from the project and its first standard subfolder.
QString CostWorkbookPath(const ProjectLocation &project, const QString &bidNumber) {
    // The bid number box is typed text: it names a file, never a folder.
    return ProjectDocumentPath(project, L(layout::kProjectSubFolders[0]),
                               SafeFileNamePart(bidNumber) + QStringLiteral(" - ") +
                                   L(layout::kCostWorkbookTemplate));
}

QString OpenProjectCostWorkbook(DocumentServices &services, const QString &selectedEntry,
                                const InformationPanelValues &panel) {
    AppState &state = services.state;
    const auto project = LocateSelectedProject(
        state, selectedEntry, RefusedStagesOf(SpreadsheetDocument::CostWorkbook), services.dialogs);
    if (!project)
        return {};
    const QString path = CostWorkbookPath(*project, panel.bidNumber);
    // Any file of that name is the project's workbook, hidden or not: it is
    // never replaced by the template.
    if (!QFileInfo(path).isFile() &&
        !CopyFile(TemplatePath(state, L(layout::kCostWorkbookTemplate)), path)) {
        services.dialogs.Notify(QStringLiteral("Project Cost Workbook NOT FOUND!"),
                                DialogIcon::Critical);
        return {};
    }

    const bool refreshed = RunSpreadsheetDocument(services, [&](SpreadsheetSession &s) {
        s.OpenWorkbook(path);
        // Each sheet is unprotected before its cells are written and protected again afterwards.
        // UseWorksheet switches the sheet that the following calls act on.
        s.Unprotect();
        s.SetNamedCells({
            {QStringLiteral("GCName"), state.BusinessName},
            {QStringLiteral("ProjectName"), panel.name},
            {QStringLiteral("ProjectBidNumber"), panel.bidNumber},
            {QStringLiteral("ProjectJobNumber"), panel.projectNumber},
            {QStringLiteral("ProjectAddress"), panel.address},
            {QStringLiteral("ProjectCityProv"),
             panel.city + QStringLiteral(", ") + panel.provState},
            {QStringLiteral("PM"), panel.projectManager},
            {QStringLiteral("StartDate"), FormatDateText(panel.startDate, DateFormat::Iso)},
        });
        s.SelectCell(QStringLiteral("Weeks"));
        s.ProtectSheet();

        s.UseWorksheet(QStringLiteral("TCR"));
        s.Unprotect();
        s.SetNamedCell(QStringLiteral("ClosingDate"), panel.bidClose);
        s.ProtectSheet();

        s.UseWorksheet(QStringLiteral("LOI"));
        s.Unprotect();
        // Three contact lines go into B38 to B40, each prefixed with its label.
        s.SetNamedCells({
            {QStringLiteral("B38"), QStringLiteral("Telephone: ") + state.BusinessPhone},
            {QStringLiteral("B39"), QStringLiteral("Facsimile: ") + state.BusinessFax},
            {QStringLiteral("B40"), QStringLiteral("Email: ") + state.BusinessEmail},
        });
        s.ProtectSheet();

        // Save writes the workbook back to the same path.
        s.Save();
        s.HandToUser();
    });
    // The path is returned only when RunSpreadsheetDocument reports success. A template copy made
    // above stays either way.
    return refreshed ? path : QString();
}

} // namespace vant
