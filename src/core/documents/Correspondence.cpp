/*
 * Creates the numbered RFI, RFC and transmittal workbooks, and the blank transmittal. RFI and RFC
 * share CreateRequest, driven by a RequestKind entry that names the template, counter setting,
 * number cell and folder. Each command finds the selected project through LocateSelectedProject
 * with the stages its document refuses, then asks for confirmation. Inside a
 * RunSpreadsheetDocument session it opens the template, fills named cells, writes the stored
 * counter and advances it, protects the sheet, saves and hands the workbook to the user. The
 * lambda records the saved path, which the command returns.
 */
#include "documents/Correspondence.h"

#include "platform/FileNames.h"
#include "platform/FileOps.h"
#include "projects/DataFolderLayout.h"

namespace vant {

namespace {

const QString kCrLf = QLatin1String(kLineBreak);
const QString kEnding = QStringLiteral(".xlsm");

QString L(const char *text) {
    return QLatin1String(text);
}

// What sets a request for change apart from a request for information.
struct RequestKind {
    SpreadsheetDocument document;
    const char *abbreviation; // in the question and the file name
    const char *templateFile;
    // The project setting that holds the next number to issue.
    ProjectSetting counter;
    // The named cell in the template that receives the padded number.
    const char *numberCell;
    // The project subfolder, given relative to the project, that receives the saved file.
    const char *folder;
};

constexpr RequestKind kRfi{SpreadsheetDocument::RequestForInformation,
                           "RFI",
                           "RFI230202-01.xlsm",
                           projectfile::NextRfi,
                           cells::kTRFINumber,
                           "40 - Documentation/40-6 - RFIs"};
constexpr RequestKind kRfc{SpreadsheetDocument::RequestForChange,
                           "RFC",
                           "RFC230202-01.xlsm",
                           projectfile::NextRfc,
                           cells::kTRFCNumber,
                           "40 - Documentation/40-5 - RFCs"};

// The RequestKind decides the template, counter, number cell and folder; everything else is
// shared.
QString CreateRequest(DocumentServices &services, const QString &selectedEntry,
                      const RequestKind &kind) {
    AppState &state = services.state;
    const auto project = LocateSelectedProject(state, selectedEntry, RefusedStagesOf(kind.document),
                                               services.dialogs);
    if (!project)
        return {};
    const QString abbreviation = L(kind.abbreviation);
    if (!ConfirmDocument(services.dialogs,
                         QStringLiteral("This will CREATE a project ") + abbreviation + kCrLf +
                             QStringLiteral("and increment the project ") + abbreviation +
                             QStringLiteral(" Numbers!") + kCrLf + kCrLf +
                             QStringLiteral("Are you sure you wish to continue?"),
                         DialogIcon::Question))
        return {};
    // Set only after the user agrees, so a refused or declined command leaves state.ProjectFile as
    // it was.
    state.ProjectFile = project->file;

    QString saved;
    RunSpreadsheetDocument(services, [&](SpreadsheetSession &s) {
        s.OpenTemplateWorkbook(L(kind.templateFile));
        s.SetNamedCell(L(cells::kGCName), state.BusinessName);
        s.SetNamedCells(ProjectIdentityCells(project->file));
        s.SetNamedCell(L(cells::kGCFullInfo), BusinessFullInfo(state));
        // The counter is read before AdvanceCounter is given the number used. With number 7 the
        // cell shows "007", while the file name carries "RFI-7", as in "Tower - RFI-7.xlsm" for a
        // project whose Name value is "Tower".
        const int number = ReadStoredNumber(project->file, kind.counter);
        s.SetNamedCell(L(kind.numberCell), ZeroPadded(number, 3));
        AdvanceCounter(project->file, kind.counter, number);
        s.ProtectSheet();
        s.SelectCell(QStringLiteral("Z8"));
        const QString target = ProjectDocumentPath(
            *project, L(kind.folder),
            FileNameValue(project->file, projectfile::Name) + QStringLiteral(" - ") + abbreviation +
                QLatin1Char('-') + QString::number(number) + kEnding);
        s.SaveWorkbookAs(target);
        // saved is set only once SaveWorkbookAs has returned, so the returned path stays empty if
        // the session stops earlier.
        saved = target;
        s.HandToUser();
    });
    return saved;
}

} // namespace

QString CreateRFI(DocumentServices &services, const QString &selectedEntry) {
    return CreateRequest(services, selectedEntry, kRfi);
}

QString CreateRFC(DocumentServices &services, const QString &selectedEntry) {
    return CreateRequest(services, selectedEntry, kRfc);
}

QString CreateTransmittal(DocumentServices &services, const QString &selectedEntry,
                          DocumentMode mode) {
    AppState &state = services.state;
    // The project is located and stage-checked in both modes, so even the blank sheet needs an
    // acceptable selection.
    const auto project = LocateSelectedProject(
        state, selectedEntry, RefusedStagesOf(SpreadsheetDocument::Transmittal), services.dialogs);
    if (!project)
        return {};
    const bool forProject = mode == DocumentMode::Project;
    // Project mode asks with a question icon, and the blank sheet with a warning icon.
    const bool agreed =
        forProject
            ? ConfirmDocument(services.dialogs,
                              QStringLiteral("This will CREATE a project TRANSMITTAL") + kCrLf +
                                  QStringLiteral("and increment the Transmittal Numbers!") + kCrLf +
                                  kCrLf + QStringLiteral("Are you sure you wish to continue?"),
                              DialogIcon::Question)
            : ConfirmDocument(
                  services.dialogs,
                  QStringLiteral("This will create a BLANK TRANSMITTAL sheet for printing.") +
                      kCrLf + kCrLf + QStringLiteral("Are you sure you wish to continue?"),
                  DialogIcon::Warning);
    if (!agreed)
        return {};
    // The template is checked before anything changes, so a missing template leaves counters and
    // state untouched.
    const QString templateFile = TemplatePath(state, QStringLiteral("TXM230202-01.xlsm"));
    if (!FileExists(templateFile)) {
        services.dialogs.Notify(
            QStringLiteral("Cannot find Transmittal Template!  Check your VANT data drive."),
            DialogIcon::Warning);
        return {};
    }
    // Blank mode leaves state.ProjectFile as it was.
    if (forProject)
        state.ProjectFile = project->file;

    QString saved;
    RunSpreadsheetDocument(services, [&](SpreadsheetSession &s) {
        s.OpenTemplateWorkbook(QStringLiteral("TXM230202-01.xlsm"));
        // The blank sheet gets only the business cells and touches no counter. It is saved under a
        // name the user picks in the folder that DataSubFolder gives for layout::kOtherFolder.
        if (!forProject) {
            s.SetNamedCells({{L(cells::kGCName), state.BusinessName},
                             {L(cells::kGCAddr), state.BusinessAddress},
                             {L(cells::kGCCPP), BusinessCityLine(state)},
                             {L(cells::kGCFullInfo), BusinessFullInfo(state)}});
            const QString target =
                s.AskNonProjectFileName(DataSubFolder(state, layout::kOtherFolder));
            s.SaveWorkbookAs(target);
            saved = target;
            s.HandToUser();
            return;
        }
        s.SetNamedCell(L(cells::kGCName), state.BusinessName);
        // Padded to four digits, so 12 shows as "0012".
        const int number = ReadStoredNumber(project->file, projectfile::NextTransmittal);
        s.SetNamedCell(L(cells::kTTXMNumber), ZeroPadded(number, 4));
        AdvanceCounter(project->file, projectfile::NextTransmittal, number);
        s.SetNamedCell(L(cells::kTDate), Today(services, DateFormat::ShortMonth));
        s.SetNamedCells(ProjectIdentityCells(project->file));
        s.SetNamedCells({{L(cells::kGCAddr), state.BusinessAddress},
                         {L(cells::kGCCPP), BusinessCityLine(state)},
                         {L(cells::kGCFullInfo), BusinessFullInfo(state)}});
        s.ProtectSheet();
        // The name carries the number as the sheet shows it.
        const QString shown = s.CellText(L(cells::kTTXMNumber));
        // Cell text that parses as an integer after trimming is padded again, so "12" gives
        // "Transmittal-0012.xlsm". Any other text goes through SafeFileNamePart.
        bool isNumber = false;
        const qint64 shownNumber = shown.trimmed().toLongLong(&isNumber);
        const QString target = ProjectDocumentPath(
            *project, QStringLiteral("40 - Documentation/40-7 - Transmittals"),
            QStringLiteral("Transmittal-") +
                (isNumber ? ZeroPadded(shownNumber, 4) : SafeFileNamePart(shown)) + kEnding);
        s.SaveWorkbookAs(target);
        saved = target;
        s.HandToUser();
    });
    return saved;
}

} // namespace vant
