/*
 * Edits a spreadsheet package held in memory. WorkbookParts loads the parts, and Impl keeps the
 * path, the index of the current sheet and the sheet parts whose stored formula results were
 * dropped. Each operation gets the current sheet's XML through CurrentXml, edits it with
 * WorksheetXml, and marks that part changed so the next save writes it. Writing a value also drops
 * the sheet's stored results, once per sheet, and asks for a full calculation. Saving serializes
 * the package, writes it atomically, and only then takes the target as the workbook's path.
 */
#include "documents/Workbook.h"

#include "documents/AtomicFileWrite.h"
#include "documents/CellReference.h"
#include "documents/CellTextCodec.h"
#include "documents/SheetPassword.h"
#include "documents/WorkbookParts.h"
#include "documents/WorksheetXml.h"

#include <QFileInfo>
#include <set>

namespace vant {

namespace {

// Short converter from a UTF-8 view to QString, used in messages and comparisons.
QString Q(std::string_view utf8) {
    return xml::ToQString(utf8);
}

} // namespace

struct Workbook::Impl {
    QString path;
    std::unique_ptr<WorkbookParts> parts;
    // Index into parts->sheets(); -1 means the workbook has no worksheet.
    int current = -1;
    // Keyed by sheet part, so each sheet's stored results are dropped at most once in this
    // object's life.
    std::set<std::string> resultsDropped; // sheet parts whose stored results are gone

    const SheetEntry &CurrentSheet() const;
    WorksheetXml CurrentXml();
    void SheetChanged() { parts->package().MarkChanged(CurrentSheet().part); }
    CellRange ResolveTarget(const QString &nameOrAddress) const;
    void ValuesChanged(WorksheetXml &sheet, bool replacedFormula);
    void WriteFile(const QString &target);
};

// A negative index throws MissingSheet. Otherwise the index was set from FirstWorksheet or
// FindWorksheet.
const SheetEntry &Workbook::Impl::CurrentSheet() const {
    if (current < 0)
        throw SpreadsheetError(SpreadsheetErrorCode::MissingSheet,
                               QStringLiteral("The workbook \"%1\" has no worksheet.").arg(path));
    return parts->sheets()[size_t(current)];
}

// The CurrentSheet call is there only for its throw. An address such as "Z8" or "A1:B2" is parsed
// from the trimmed text first. Anything else is resolved as a name for the current sheet, using
// the untrimmed text.
CellRange Workbook::Impl::ResolveTarget(const QString &nameOrAddress) const {
    CurrentSheet();
    if (const auto range = ParseCellRange(nameOrAddress.trimmed()))
        return *range;
    return parts->ResolveName(nameOrAddress, current);
}

// An XML document that WorksheetXml does not accept as a worksheet throws CannotOpen, naming the
// sheet and the file.
WorksheetXml Workbook::Impl::CurrentXml() {
    const SheetEntry &sheet = CurrentSheet();
    pugi::xml_document *doc = parts->package().Xml(sheet.part);
    WorksheetXml ws(*doc);
    if (!ws.valid())
        throw SpreadsheetError(SpreadsheetErrorCode::CannotOpen,
                               QStringLiteral("The worksheet \"%1\" of the workbook \"%2\" is "
                                              "damaged.")
                                   .arg(sheet.name, path));
    return ws;
}

// The order is: mark the part changed, drop stored results the first time this sheet changes,
// request a full calculation, and drop the calculation chain only when a formula was replaced.
void Workbook::Impl::ValuesChanged(WorksheetXml &sheet, bool replacedFormula) {
    SheetChanged();
    // Results that may depend on the new values are computed afresh on
    // opening: stored results go, and the workbook asks for a full
    // calculation.
    if (resultsDropped.insert(CurrentSheet().part).second)
        sheet.DropCachedFormulaResults();
    parts->RequestFullCalculation();
    if (replacedFormula)
        parts->DropCalcChain();
}

// path changes only after the atomic write succeeds, so a failed save keeps the old path.
void Workbook::Impl::WriteFile(const QString &target) {
    const QByteArray bytes = parts->package().Save(target);
    QString error;
    if (!WriteFileAtomically(target, bytes, &error))
        throw SpreadsheetError(
            SpreadsheetErrorCode::SaveFailed,
            QStringLiteral("The workbook cannot be saved as \"%1\": %2.").arg(target, error));
    path = target;
}

// The WorkbookParts constructor loads the file. current may stay -1, and then the first sheet
// access throws MissingSheet.
Workbook::Workbook(const QString &path) : d(std::make_unique<Impl>()) {
    d->path = path;
    d->parts = std::make_unique<WorkbookParts>(path);
    d->current = d->parts->FirstWorksheet();
}

Workbook::~Workbook() = default;
Workbook::Workbook(Workbook &&) noexcept = default;
Workbook &Workbook::operator=(Workbook &&) noexcept = default;

QString Workbook::path() const {
    return d->path;
}

// Only entries flagged as worksheets are listed, in the order of sheets().
QStringList Workbook::WorksheetNames() const {
    QStringList out;
    for (const SheetEntry &s : d->parts->sheets()) {
        if (s.worksheet)
            out << s.name;
    }
    return out;
}

void Workbook::UseFirstWorksheet() {
    const int first = d->parts->FirstWorksheet();
    if (first >= 0) {
        d->current = first;
        return;
    }
    throw SpreadsheetError(SpreadsheetErrorCode::MissingSheet,
                           QStringLiteral("The workbook \"%1\" has no worksheet.").arg(d->path));
}

void Workbook::UseWorksheet(const QString &name) {
    const int found = d->parts->FindWorksheet(name);
    if (found >= 0) {
        d->current = found;
        return;
    }
    throw SpreadsheetError(
        SpreadsheetErrorCode::MissingSheet,
        QStringLiteral("The workbook \"%1\" has no worksheet named \"%2\".").arg(d->path, name));
}

// Gives an empty name when there is no worksheet, instead of throwing.
QString Workbook::CurrentSheetName() const {
    return d->current < 0 ? QString() : d->parts->sheets()[size_t(d->current)].name;
}

// Protected means a protection element whose "sheet" attribute is true.
bool Workbook::IsProtected() const {
    const pugi::xml_node p = d->CurrentXml().Protection();
    return p && xml::AttrIsTrue(p, "sheet");
}

// An unprotected sheet returns at once and the password is never checked. Without a legacy or
// hashValue attribute, matches stays true and any password lifts the protection. A legacy hash is
// compared with the password's LegacyPasswordHash, ignoring case.
void Workbook::Unprotect(const QString &password) {
    WorksheetXml sheet = d->CurrentXml();
    const pugi::xml_node p = sheet.Protection();
    if (!p || !xml::AttrIsTrue(p, "sheet"))
        return;

    bool matches = true;
    QString why = QStringLiteral("the password is wrong");
    if (const std::string_view legacy = xml::Attr(p, "password"); !legacy.empty()) {
        matches = Q(legacy).compare(LegacyPasswordHash(password), Qt::CaseInsensitive) == 0;
    } else if (const std::string_view stored = xml::Attr(p, "hashValue"); !stored.empty()) {
        const QString algorithm = Q(xml::Attr(p, "algorithmName"));
        const QByteArray salt =
            QByteArray::fromBase64(QByteArray(xml::Attr(p, "saltValue").data()));
        const quint32 spinCount = p.attribute("spinCount").as_uint(0);
        // A probe with zero spins and an empty password tells whether the named algorithm is
        // known. If it gives nothing, the failure text names the algorithm instead of a wrong
        // password.
        if (!SpunPasswordHash(algorithm, salt, 0, QString()))
            why = QStringLiteral("its password is kept with the unknown method \"%1\"")
                      .arg(algorithm);
        matches = SpunPasswordMatches(algorithm, salt, spinCount,
                                      QByteArray::fromBase64(QByteArray(stored.data())), password);
    }
    if (!matches)
        throw SpreadsheetError(SpreadsheetErrorCode::WrongPassword,
                               QStringLiteral("The worksheet \"%1\" cannot be unprotected: %2.")
                                   .arg(d->CurrentSheet().name, why));
    // The protection is removed from the XML, and the part is marked so the next save writes it.
    sheet.RemoveProtection();
    d->SheetChanged();
}

void Workbook::Protect(const QString &password) {
    WorksheetXml sheet = d->CurrentXml();
    // An empty password protects the sheet with an empty hash string. Any other password is stored
    // as its legacy hash.
    sheet.SetProtection(password.isEmpty() ? std::string()
                                           : xml::ToUtf8(LegacyPasswordHash(password)));
    d->SheetChanged();
}

// Only the first cell of a range is written. A cell inside a merged area is redirected to the
// area's first cell, so B3 inside B2:D4 writes B2.
void Workbook::SetNamedCell(const QString &nameOrAddress, const QString &text) {
    const CellRange range = d->ResolveTarget(nameOrAddress);
    WorksheetXml sheet = d->CurrentXml();
    CellRef cell = range.first;
    if (const auto merged = sheet.MergedAreaOf(cell))
        cell = merged->first;

    // Locked styles only matter while the sheet is protected, so an unprotected template accepts
    // every cell.
    if (IsProtected() && d->parts->IsLocked(sheet.EffectiveStyle(cell)))
        throw SpreadsheetError(SpreadsheetErrorCode::ProtectedCell,
                               QStringLiteral("The cell %1 of the worksheet \"%2\" is locked and "
                                              "the sheet is protected.")
                                   .arg(Q(CellAddress(cell)), d->CurrentSheet().name));
    pugi::xml_node node = sheet.FindCell(cell);
    if (node) {
        // An existing cell whose formula cannot be replaced throws NotFillable, quoting the
        // problem WorksheetXml reports.
        if (const std::string problem = sheet.FormulaProblem(node); !problem.empty())
            throw SpreadsheetError(SpreadsheetErrorCode::NotFillable,
                                   QStringLiteral("The cell %1 cannot be filled: %2.")
                                       .arg(Q(CellAddress(cell)), Q(problem)));
    } else if (text.isEmpty()) {
        // Writing empty text to an absent cell creates nothing and leaves the sheet unmarked.
        return; // already empty
    }
    if (!node)
        node = sheet.MakeCell(cell);
    // WriteText reports whether a formula was overwritten, which decides whether ValuesChanged
    // drops the calculation chain.
    const bool replacedFormula =
        WorksheetXml::WriteText(node, EncodeCellText(text), NeedsSpacePreserved(text));
    d->ValuesChanged(sheet, replacedFormula);
}

QString Workbook::CellText(const QString &nameOrAddress) const {
    const CellRange range = d->ResolveTarget(nameOrAddress);
    const WorksheetXml sheet = d->CurrentXml();
    CellRef cell = range.first;
    if (const auto merged = sheet.MergedAreaOf(cell))
        cell = merged->first;
    const pugi::xml_node node = sheet.FindCell(cell);
    if (!node)
        return {};
    // An absent cell reads as empty. Shared-string indexes are looked up through the parts.
    return WorksheetXml::ReadText(node, [this](int i) { return d->parts->SharedString(i); });
}

void Workbook::SelectCell(const QString &nameOrAddress) {
    CellRange area = d->ResolveTarget(nameOrAddress);
    WorksheetXml sheet = d->CurrentXml();
    // A merged cell is selected as its whole area.
    if (area.isSingleCell()) {
        if (const auto merged = sheet.MergedAreaOf(area.first))
            area = *merged;
    }
    // The area's first cell becomes the active cell.
    sheet.Select(area.first, area);
    d->SheetChanged();
}

// The ending is checked before anything is written, so a mismatch leaves the target file and the
// workbook's path unchanged.
void Workbook::SaveWorkbookAs(const QString &path) {
    // The file's ending must name the workbook's format, or spreadsheet
    // applications refuse to open it.
    if (d->parts->EndingContradictsFormat(path))
        throw SpreadsheetError(SpreadsheetErrorCode::SaveFailed,
                               QStringLiteral("The workbook cannot be saved as \"%1\": a .%2 "
                                              "workbook cannot be given the ending .%3.")
                                   .arg(path, d->parts->FormatSuffix(), QFileInfo(path).suffix()));
    d->WriteFile(path);
}

void Workbook::Save() {
    // Writes back to the current path, which is the opened file or the last target of
    // SaveWorkbookAs.
    d->WriteFile(d->path);
}

} // namespace vant
