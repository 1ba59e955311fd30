#pragma once
// One spreadsheet document from template to the user's screen: open the
// template, lift its protection, write the values, protect it again, choose
// the start cell, save it under the document's name and hand it to the
// desktop's spreadsheet application. A generator writes its steps as
// straight-line code inside RunSpreadsheetDocument, which turns any failure
// into the error message and always releases the workbook.
//
//     RunSpreadsheetDocument(services, [&](SpreadsheetSession &s) {
//         s.OpenTemplateWorkbook(QStringLiteral("RFI230202-01.xlsm"));
//         s.SetNamedCells({{QLatin1String(cells::kGCName), state.BusinessName}, ...});
//         s.ProtectSheet();
//         s.SelectCell(QStringLiteral("Z8"));
//         s.SaveWorkbookAs(target);
//         s.HandToUser();
//     });

#include "documents/TemplateFrame.h"
#include "documents/Workbook.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "state/AppState.h"

#include <QString>
#include <functional>
#include <optional>

namespace vant {

// What a document generation needs from the running program.
struct DocumentServices {
    AppState &state;
    Dialogs &dialogs;
    Desktop &desktop;
    const Clock &clock;
};

class SpreadsheetSession final {
public:
    explicit SpreadsheetSession(DocumentServices &services);
    ~SpreadsheetSession();
    SpreadsheetSession(const SpreadsheetSession &) = delete;
    SpreadsheetSession &operator=(const SpreadsheetSession &) = delete;

    // Opens TemplatesFolder + fileName, takes its first worksheet and lifts
    // its protection with the template password.
    void OpenTemplateWorkbook(const QString &fileName);
    // Opens a project's own workbook (the cost workbook) and takes its first
    // worksheet, still protected.
    void OpenWorkbook(const QString &path);
    // Takes another worksheet by name as the current sheet.
    void UseWorksheet(const QString &name);

    // Protection of the current sheet, with the template password.
    void Unprotect();
    void ProtectSheet();

    void SetNamedCell(const QString &nameOrAddress, const QString &text);
    // Writes the values in the order given.
    void SetNamedCells(const NamedValues &values);
    QString CellText(const QString &nameOrAddress) const;
    void SelectCell(const QString &nameOrAddress);

    // Saves under the full target path. When a file of that name exists the
    // user is asked first; No leaves it untouched and ends the generation
    // (GenerationCancelled).
    void SaveWorkbookAs(const QString &path);
    // Asks that question now, so SaveWorkbookAs of the same path does not
    // (a save made while a shared counter is locked must not wait for the
    // user).
    void ConfirmReplace(const QString &path);
    // Saves the opened workbook in place.
    void Save();
    // Opens the saved workbook in the desktop's spreadsheet application and
    // releases it here. Without such an application the user is told where
    // the file was saved.
    void HandToUser();

    // The name prompt of blank and non-project documents; Cancel ends the
    // generation (GenerationCancelled).
    QString AskNonProjectFileName(const QString &folder);

    // The password of the templates' sheets, from templates.ini. Throws
    // SpreadsheetError(MissingPassword) when it is not set.
    QString TemplatePassword();

    DocumentServices &services() { return m_services; }
    // The open workbook; throws when none is open.
    Workbook &workbook();
    const Workbook &workbook() const;

private:
    DocumentServices &m_services;
    std::optional<Workbook> m_workbook;
    QString m_password;
    QString m_savedPath;
    QString m_confirmedPath;
};

// Runs one generation's steps with a fresh session. A SpreadsheetError (or
// any other failure) is shown through ReportSpreadsheetError; a cancellation
// ends quietly. True when the steps ran to their end.
bool RunSpreadsheetDocument(DocumentServices &services,
                            const std::function<void(SpreadsheetSession &)> &steps);

} // namespace vant
