/*
 * Builds estimate worksheets and sub-contractor agreements from their templates. Each public
 * function first finds the selected project through LocateSelectedProject, which refuses the
 * stages listed for that document, then runs a fill inside RunSpreadsheetDocument. Each fill opens
 * the template, writes named cells, saves under a computed path and hands the workbook to the
 * user; the project estimate and the agreement also protect the sheet first. The saved path leaves
 * the fill through a captured string, so it stays empty when the fill never reaches its save. The
 * project estimate and the agreement both record the project file in the shared AppState before
 * filling.
 */
#include "documents/EstimatesAndAgreements.h"

#include "documents/NonProjectFileName.h"
#include "platform/FileNames.h"
#include "projects/DataFolderLayout.h"

namespace vant {

namespace {

const QString kCrLf = QLatin1String(kLineBreak);
const QString kEnding = QStringLiteral(".xlsm");
const QString kEstimateTemplate = QStringLiteral("QE230202-01.xlsm");

QString L(const char *text) {
    return QLatin1String(text);
}

// The counter is advanced only after SaveWorkbookAs has returned, and AdvanceCounter throws when
// the next number cannot be stored.
void FillProjectEstimate(SpreadsheetSession &s, DocumentServices &services,
                         const ProjectLocation &project, const QString &projectManager,
                         QString &saved) {
    s.OpenTemplateWorkbook(kEstimateTemplate);
    const QString projectNumber = DocumentProjectNumber(project.file);
    s.SetNamedCells({{L(cells::kGCName), services.state.BusinessName},
                     {L(cells::kTDate), Today(services, DateFormat::LongMonthNoComma)},
                     {L(cells::kTProjectNumber), projectNumber},
                     {L(cells::kTProjectName), ReadProjectSetting(project.file, projectfile::Name)},
                     {L(cells::kTPM), projectManager}});
    s.ProtectSheet();
    s.SelectCell(QStringLiteral("G10"));
    // The stored next number, say 7, names the file "… - Estimate Worksheet 7.xlsm", and
    // AdvanceCounter then stores 8.
    const int number = ReadStoredNumber(project.file, projectfile::NextQuote);
    // Project number and name go through the file-name helpers, so whatever the project file
    // holds, the worksheet lands in "30-2 - Worksheets".
    const QString target = ProjectDocumentPath(
        project, QStringLiteral("30 - Change Orders & Site Instructions/30-2 - Worksheets"),
        SafeFileNamePart(projectNumber) + QStringLiteral(" - ") +
            FileNameValue(project.file, projectfile::Name) +
            QStringLiteral(" - Estimate Worksheet ") + QString::number(number) + kEnding);
    s.SaveWorkbookAs(target);
    saved = target;
    AdvanceCounter(project.file, projectfile::NextQuote, number);
    s.HandToUser();
}

// The non-project worksheet carries only the business name; its path comes from a name the user
// types for the quick quotes folder of the data folder.
void FillNonProjectEstimate(SpreadsheetSession &s, DocumentServices &services, QString &saved) {
    s.OpenTemplateWorkbook(kEstimateTemplate);
    s.SetNamedCell(L(cells::kGCName), services.state.BusinessName);
    s.SelectCell(QStringLiteral("G10"));
    const QString target =
        s.AskNonProjectFileName(DataSubFolder(services.state, layout::kQuickQuotesFolder));
    s.SaveWorkbookAs(target);
    saved = target;
    s.HandToUser();
}

} // namespace

QString CreateQuickEstimate(DocumentServices &services, const QString &selectedEntry,
                            DocumentMode mode, const QString &projectManager) {
    AppState &state = services.state;
    // An empty result ends the call with no document; the refused stages depend on the document
    // type.
    const auto project = LocateSelectedProject(state, selectedEntry,
                                               RefusedStagesOf(SpreadsheetDocument::QuickEstimate),
                                               services.dialogs);
    if (!project)
        return {};
    // The non-project form allows an empty selection and never uses the located project; only the
    // project form needs a selected entry.
    const bool forProject = mode == DocumentMode::Project;
    if (forProject) {
        if (selectedEntry.isEmpty()) {
            services.dialogs.Notify(QStringLiteral("No project selected!"), DialogIcon::Warning);
            return {};
        }
        state.ProjectFile = project->file;
    }

    QString saved;
    // The fill captures by reference and writes saved only after its save, so an interrupted fill
    // leaves the result empty.
    RunSpreadsheetDocument(services, [&](SpreadsheetSession &s) {
        if (forProject)
            FillProjectEstimate(s, services, *project, projectManager, saved);
        else
            FillNonProjectEstimate(s, services, saved);
    });
    return saved;
}

// Asks until the name can be part of a file name. Cancel or a blank answer gives the placeholder;
// a refused answer is explained and offered again as the suggestion.
QString AskSubContractorName(Dialogs &dialogs) {
    const QString placeholder = L(kSubContractorPlaceholder);
    QString suggestion = placeholder;
    for (;;) {
        const std::optional<QString> answer = dialogs.AskText(
            QStringLiteral("Enter SUB-CONTRACTOR Name:"), L(kMessageTitle), suggestion);
        if (!answer || answer->trimmed().isEmpty())
            return placeholder;
        // The name becomes part of the agreement's file name.
        const QString problem = FileNameProblem(*answer);
        if (problem.isEmpty())
            return *answer;
        dialogs.Notify(QStringLiteral("\"%1\" cannot be used in a file name.").arg(*answer) +
                           kCrLf + kCrLf + problem,
                       DialogIcon::Warning);
        // The refused answer is shown again so the user can correct it rather than retype it.
        suggestion = *answer;
    }
}

QString CreateSubContractorAgreement(DocumentServices &services, const QString &selectedEntry) {
    AppState &state = services.state;
    const auto project = LocateSelectedProject(
        state, selectedEntry, RefusedStagesOf(SpreadsheetDocument::SubContractorAgreement),
        services.dialogs);
    if (!project)
        return {};
    // ConfirmDocument defaults to No, so the agreement is made only on an explicit Yes.
    if (!ConfirmDocument(services.dialogs,
                         QStringLiteral("This will CREATE a SUB-CONTRACTOR AGREEMENT") + kCrLf +
                             kCrLf + QStringLiteral("Are you sure you wish to continue?"),
                         DialogIcon::Question))
        return {};
    // Set only after the confirmation, so a declined agreement leaves the state unchanged.
    state.ProjectFile = project->file;

    QString saved;
    RunSpreadsheetDocument(services, [&](SpreadsheetSession &s) {
        s.OpenTemplateWorkbook(QStringLiteral("GCSC230202-01.xlsm"));
        // Each call reads the value from the project file again.
        const auto setting = [&](const ProjectSetting &key) {
            return ReadProjectSetting(project->file, key);
        };
        s.SetNamedCells(
            {{L(cells::kGCName), state.BusinessName},
             {L(cells::kTProjectNumber), DocumentProjectNumber(project->file)},
             {L(cells::kTProjectName), setting(projectfile::Name)},
             {L(cells::kTProjectAddress), setting(projectfile::Address)},
             {L(cells::kTProjectCityPrSt),
              setting(projectfile::City) + QStringLiteral(", ") + setting(projectfile::ProvState)},
             {L(cells::kTProjectPcZc), setting(projectfile::PostalCode)}});
        // The name is asked for only after the project cells are written, and lands in B20 as
        // typed or as the placeholder.
        s.SetNamedCell(QStringLiteral("B20"), AskSubContractorName(services.dialogs));
        // A stored "2024-03-05" is written as "March 05, 2024"; a text that reads as no date is
        // written unchanged.
        s.SetNamedCell(L(cells::kTStartDate),
                       FormatDateText(setting(projectfile::StartDate), DateFormat::LongMonth));
        s.ProtectSheet();
        s.SelectCell(QStringLiteral("G11"));
        // The name as the sheet holds it; it was checked when typed.
        const QString shown = s.CellText(QStringLiteral("B20"));
        // The agreement is not numbered, so the same sub-contractor and project always give the
        // same path, for example "… - SUB-CONTRACTOR NAME - Agreement.xlsm" when the placeholder
        // was kept.
        const QString target = ProjectDocumentPath(
            *project, QStringLiteral("20 - Contracts/20-2 - Sub-Trades"),
            FileNameValue(project->file, projectfile::ProjectNumber) + QStringLiteral(" - ") +
                (FileNameProblem(shown).isEmpty() ? shown : SafeFileNamePart(shown)) +
                QStringLiteral(" - Agreement") + kEnding);
        s.SaveWorkbookAs(target);
        saved = target;
        s.HandToUser();
    });
    return saved;
}

} // namespace vant
