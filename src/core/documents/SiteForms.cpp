/*
 * Looks up a site or safety form's table row by menu item and fills that row's template for the
 * selected project. The row's rule decides which project stages are refused and which cells are
 * written. It also decides whether the file name carries the project number and name.
 */
#include "documents/SiteForms.h"

namespace vant {

const SiteForm *FindSiteForm(QStringView menuItem) {
    for (const SiteForm &form : kSiteForms) {
        // Exact, case-sensitive match against the table's menuItem; the first matching row wins.
        if (menuItem == QLatin1String(form.menuItem))
            return &form;
    }
    return nullptr;
}

QString CreateSiteForm(DocumentServices &services, const QString &selectedEntry,
                       const SiteForm &form, const QString &projectManager) {
    AppState &state = services.state;
    const bool timeSheet = form.rule == SiteFormRule::TimeSheet;
    const auto project =
        LocateSelectedProject(state, selectedEntry,
                              RefusedStagesOf(timeSheet ? SpreadsheetDocument::EmployeeTimeSheet
                                                        : SpreadsheetDocument::SiteOrSafetyForm),
                              services.dialogs);
    if (!project)
        return {};
    state.ProjectFile = project->file;

    QString saved;
    RunSpreadsheetDocument(services, [&](SpreadsheetSession &s) {
        s.OpenTemplateWorkbook(QLatin1String(form.templateFile));
        s.SetNamedCell(QLatin1String(cells::kGCName), state.BusinessName);
        QString fileName = QLatin1String(form.suffix);
        if (!timeSheet) {
            s.SetNamedCells(ProjectIdentityCells(project->file));
            if (form.rule == SiteFormRule::WithProjectManager)
                s.SetNamedCell(QLatin1String(cells::kTPM), projectManager);
            s.SetNamedCell(QLatin1String(cells::kGCFullInfo), BusinessFullInfo(state));
            // Example: project number 24007 and name Main Street give "24007 - Main Street - Site
            // Sign-In Sheet.xlsm" for the sign-in row, provided FileNameValue returns those texts
            // unchanged.
            fileName = FileNameValue(project->file, projectfile::ProjectNumber) +
                       QStringLiteral(" - ") + FileNameValue(project->file, projectfile::Name) +
                       fileName;
        }
        s.ProtectSheet();
        s.SelectCell(QLatin1String(form.startCell));
        const QString target = ProjectDocumentPath(*project, QLatin1String(form.folder), fileName);
        s.SaveWorkbookAs(target);
        saved = target;
        s.HandToUser();
    });
    return saved;
}

} // namespace vant
