/*
 * Runs one spreadsheet generation around at most one open workbook. It opens a template or project
 * workbook, and passes cell, protection and selection calls to that Workbook through workbook(),
 * which throws while none is open. It saves the workbook, asking before it replaces a file, and
 * then passes the saved file to the desktop. The template password is read from settings on first
 * use and kept. m_confirmedPath lets ConfirmReplace ask ahead of SaveWorkbookAs, and m_savedPath,
 * set by each save, is what HandToUser needs. RunSpreadsheetDocument gives the steps a fresh
 * session and turns their failures into one message.
 */
#include "documents/SpreadsheetSession.h"

#include "documents/NonProjectFileName.h"
#include "platform/CasePath.h"
#include "settings/SettingsCatalogue.h"

#include <QDir>
#include <QFileInfo>

namespace vant {

namespace {

// Line break used inside the dialog texts built below.
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

SpreadsheetSession::SpreadsheetSession(DocumentServices &services) : m_services(services) {}

SpreadsheetSession::~SpreadsheetSession() = default;

namespace {

// Thrown by both workbook() accessors, for example before any open succeeded or after HandToUser
// released the workbook.
SpreadsheetError NoWorkbook() {
    return SpreadsheetError(SpreadsheetErrorCode::UnexpectedFailure,
                            QStringLiteral("No workbook is open."));
}

} // namespace

Workbook &SpreadsheetSession::workbook() {
    if (!m_workbook)
        throw NoWorkbook();
    return *m_workbook;
}

const Workbook &SpreadsheetSession::workbook() const {
    if (!m_workbook)
        throw NoWorkbook();
    return *m_workbook;
}

// Reads the setting only while nothing is cached, so a failed read is tried again on the next
// call. The MissingPassword message names the key, the section and the settings file, so the user
// can see where to set it.
QString SpreadsheetSession::TemplatePassword() {
    if (m_password.isEmpty()) {
        m_password = ReadSetting(m_services.state, settings::TemplatePassword);
        if (m_password.isEmpty())
            throw SpreadsheetError(
                SpreadsheetErrorCode::MissingPassword,
                QStringLiteral("The password of the templates is not set: key %1 in section [%2] "
                               "of \"%3\".")
                    .arg(QLatin1String(settings::TemplatePassword.key),
                         QLatin1String(settings::TemplatePassword.section),
                         SettingsFilePath(m_services.state, settings::TemplatePassword.file)));
    }
    return m_password;
}

void SpreadsheetSession::OpenTemplateWorkbook(const QString &fileName) {
    // The password is fetched before opening, so a missing password throws while any earlier
    // workbook is still held.
    const QString password = TemplatePassword();
    OpenWorkbook(ResolveCase(JoinPath(m_services.state.TemplatesFolder, fileName)));
    // OpenWorkbook has emplaced m_workbook by here, or it threw, so the dereference has a
    // workbook.
    m_workbook->Unprotect(password);
}

void SpreadsheetSession::OpenWorkbook(const QString &path) {
    // The old workbook and both remembered paths are dropped first. If the Workbook constructor
    // then throws, the optional stays empty, and no stale workbook or path survives.
    m_workbook.reset();
    m_savedPath.clear();
    m_confirmedPath.clear();
    m_workbook.emplace(path);
    // Throws MissingSheet when the file holds no worksheet.
    m_workbook->UseFirstWorksheet();
}

void SpreadsheetSession::UseWorksheet(const QString &name) {
    workbook().UseWorksheet(name);
}

void SpreadsheetSession::Unprotect() {
    workbook().Unprotect(TemplatePassword());
}

void SpreadsheetSession::ProtectSheet() {
    workbook().Protect(TemplatePassword());
}

void SpreadsheetSession::SetNamedCell(const QString &nameOrAddress, const QString &text) {
    workbook().SetNamedCell(nameOrAddress, text);
}

// Writes in the given order. The first failure throws, and the cells written before it keep their
// new text.
void SpreadsheetSession::SetNamedCells(const NamedValues &values) {
    for (const auto &[name, text] : values)
        workbook().SetNamedCell(name, text);
}

QString SpreadsheetSession::CellText(const QString &nameOrAddress) const {
    return workbook().CellText(nameOrAddress);
}

void SpreadsheetSession::SelectCell(const QString &nameOrAddress) {
    workbook().SelectCell(nameOrAddress);
}

// Asks only when the target exists as a regular file. A No throws GenerationCancelled and leaves
// m_confirmedPath unchanged. A Yes, or a target that does not exist, records the path, so the next
// SaveWorkbookAs to it does not ask again.
void SpreadsheetSession::ConfirmReplace(const QString &path) {
    const QString target = ResolveCase(path);
    const QFileInfo info(target);
    if (info.exists() && info.isFile()) {
        const QString question =
            QStringLiteral("The file \"%1\" already exists in").arg(info.fileName()) + kCrLf +
            QDir::toNativeSeparators(info.absolutePath()) + kCrLf + kCrLf +
            QStringLiteral("Do you want to replace it?");
        if (!m_services.dialogs.AskYesNo(question, DialogIcon::Question, false))
            throw GenerationCancelled();
    }
    m_confirmedPath = target;
}

void SpreadsheetSession::SaveWorkbookAs(const QString &path) {
    Workbook &book = workbook();
    const QString target = ResolveCase(path);
    // Resolved paths are compared. After ConfirmReplace("a.xlsx"), SaveWorkbookAs("a.xlsx") goes
    // straight to the write, and any other path is asked about here.
    if (target != m_confirmedPath)
        ConfirmReplace(target);
    // If this write throws, both remembered paths keep their values, so a retry to the same target
    // does not ask again.
    book.SaveWorkbookAs(target);
    m_savedPath = target;
    // The confirmation serves one save only, so a later save to that path asks again.
    m_confirmedPath.clear();
}

void SpreadsheetSession::Save() {
    Workbook &book = workbook();
    book.Save();
    // Save writes to the workbook's own path, and that path becomes the one HandToUser opens.
    m_savedPath = book.path();
}

// Needs a save since the last open, because OpenWorkbook clears m_savedPath. The path is copied
// before the workbook is released, so the session holds nothing once the desktop is asked to open
// the file. A failed launch only warns and does not throw.
void SpreadsheetSession::HandToUser() {
    if (m_savedPath.isEmpty())
        throw SpreadsheetError(SpreadsheetErrorCode::UnexpectedFailure,
                               QStringLiteral("The workbook has not been saved."));
    const QString path = m_savedPath;
    m_workbook.reset();
    m_savedPath.clear();
    if (!m_services.desktop.OpenSpreadsheet(path))
        m_services.dialogs.Notify(
            QStringLiteral("The document has been saved as") + kCrLf + path + kCrLf + kCrLf +
                QStringLiteral("but no spreadsheet application could be started to show it. "
                               "Open it from the project's files once one is installed."),
            DialogIcon::Warning);
}

// An empty result from the prompt means Cancel, and it is thrown as a cancellation so the steps
// stop.
QString SpreadsheetSession::AskNonProjectFileName(const QString &folder) {
    const auto path = vant::AskNonProjectFileName(m_services.dialogs, folder);
    if (!path)
        throw GenerationCancelled();
    return *path;
}

// The session lives inside the try, so it is destroyed on every exit and releases its workbook.
// Only a normal return of the steps gives true. The two specific handlers come before the
// std::exception one, and a throw of any other type leaves this function.
bool RunSpreadsheetDocument(DocumentServices &services,
                            const std::function<void(SpreadsheetSession &)> &steps) {
    try {
        SpreadsheetSession session(services);
        steps(session);
        return true;
    } catch (const SpreadsheetError &error) {
        ReportSpreadsheetError(services.dialogs, error);
    } catch (const GenerationCancelled &) {
        // The user chose to stop; nothing to report.
    } catch (const std::exception &error) {
        ReportSpreadsheetError(services.dialogs,
                               SpreadsheetError(SpreadsheetErrorCode::UnexpectedFailure,
                                                QString::fromUtf8(error.what())));
    }
    return false;
}

} // namespace vant
