#include "documents/Workbook.h"

#include "documents/CellReference.h"
#include "documents/CellTextCodec.h"
#include "documents/OoxmlPackage.h"
#include "documents/SheetPassword.h"
#include "documents/WorksheetXml.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <set>

namespace vant {

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

QString Q(std::string_view utf8) {
    return xml::ToQString(utf8);
}

// Workbook content types and the file endings that go with them.
struct WorkbookKind {
    const char *contentType;
    const char *suffix;
};
constexpr WorkbookKind kWorkbookKinds[] = {
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml", "xlsx"},
    {"application/vnd.ms-excel.sheet.macroEnabled.main+xml", "xlsm"},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml", "xltx"},
    {"application/vnd.ms-excel.template.macroEnabled.main+xml", "xltm"},
};

const WorkbookKind *KindOfContentType(std::string_view contentType) {
    for (const WorkbookKind &k : kWorkbookKinds) {
        if (contentType == k.contentType)
            return &k;
    }
    return nullptr;
}

const WorkbookKind *KindOfSuffix(const QString &suffix) {
    for (const WorkbookKind &k : kWorkbookKinds) {
        if (suffix.compare(QLatin1String(k.suffix), Qt::CaseInsensitive) == 0)
            return &k;
    }
    return nullptr;
}

// Children of <workbook> that come after calcPr.
constexpr std::string_view kAfterCalcPr[] = {
    "oleSize",       "customWorkbookViews", "pivotCaches",       "smartTagPr", "smartTagTypes",
    "webPublishing", "fileRecoveryPr",      "webPublishObjects", "extLst"};

struct SheetEntry {
    QString name;
    std::string part;
    bool worksheet = false;
};

struct DefinedName {
    QString name;
    int localSheet = -1; // position in <sheets>; -1 for a workbook-wide name
    std::string formula;
};

} // namespace

struct Workbook::Impl {
    QString path;
    std::unique_ptr<OoxmlPackage> package;
    std::string workbookPart;
    const WorkbookKind *kind = nullptr;
    std::vector<SheetEntry> sheets;
    std::vector<DefinedName> names;
    int current = -1;

    std::set<std::string> resultsDropped; // sheet parts whose cached results are gone
    bool fullCalcSet = false;
    std::optional<std::vector<QString>> sharedStrings;
    std::optional<std::vector<bool>> lockedStyles;

    void Load();
    pugi::xml_node WorkbookRoot() { return xml::Root(*package->Xml(workbookPart)); }

    const SheetEntry &CurrentSheet() const;
    WorksheetXml CurrentXml();
    void SheetChanged() { package->MarkChanged(CurrentSheet().part); }

    CellRange ResolveTarget(const QString &nameOrAddress);
    bool IsLocked(int style);
    QString SharedString(int index);

    void ValuesChanged(WorksheetXml &sheet, bool replacedFormula);
    void SetFullCalcOnLoad();
    void DropCalcChain();
    void WriteFile(const QString &target);
};

void Workbook::Impl::Load() {
    QFile file(path);
    if (!file.exists())
        throw SpreadsheetError(SpreadsheetErrorCode::CannotOpen,
                               QStringLiteral("The workbook \"%1\" cannot be found.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw SpreadsheetError(SpreadsheetErrorCode::CannotOpen,
                               QStringLiteral("The workbook \"%1\" cannot be read: %2.")
                                   .arg(path, file.errorString()));
    package = std::make_unique<OoxmlPackage>(file.readAll(), path);

    const auto notAWorkbook = [this](const QString &why) {
        return SpreadsheetError(
            SpreadsheetErrorCode::NotAWorkbook,
            QStringLiteral("\"%1\" is not a spreadsheet workbook: %2.").arg(path, why));
    };
    for (const Relationship &r : package->Relationships("")) {
        if (!r.external && EndsWith(r.type, "/officeDocument")) {
            workbookPart = package->Find(r.target);
            break;
        }
    }
    if (workbookPart.empty())
        throw notAWorkbook(QStringLiteral("it holds no main document"));
    const std::string contentType = package->ContentType(workbookPart);
    kind = KindOfContentType(contentType);
    if (!kind)
        throw notAWorkbook(QStringLiteral("its main document is of the type \"%1\"")
                               .arg(Q(contentType.empty() ? "unknown" : contentType)));
    const pugi::xml_node root = WorkbookRoot();
    if (!xml::Is(root, "workbook"))
        throw notAWorkbook(QStringLiteral("its main document is no workbook"));

    const std::vector<Relationship> rels = package->Relationships(workbookPart);
    for (pugi::xml_node s = xml::Child(xml::Child(root, "sheets"), "sheet"); s;
         s = s.next_sibling()) {
        if (!xml::Is(s, "sheet"))
            continue;
        SheetEntry entry;
        entry.name = Q(xml::Attr(s, "name"));
        // The relationship id is r:id under whatever prefix the producer chose.
        std::string_view id;
        for (pugi::xml_attribute a = s.first_attribute(); a; a = a.next_attribute()) {
            if (EndsWith(a.name(), ":id"))
                id = a.value();
        }
        for (const Relationship &r : rels) {
            if (r.id == id && !r.external) {
                entry.part = package->Find(r.target);
                entry.worksheet = EndsWith(r.type, "/worksheet") && !entry.part.empty();
            }
        }
        sheets.push_back(std::move(entry));
    }

    for (pugi::xml_node n = xml::Child(xml::Child(root, "definedNames"), "definedName"); n;
         n = n.next_sibling()) {
        if (!xml::Is(n, "definedName"))
            continue;
        DefinedName name;
        name.name = Q(xml::Attr(n, "name"));
        if (name.name.startsWith(QLatin1String("_xlnm."), Qt::CaseInsensitive))
            continue;
        name.localSheet = n.attribute("localSheetId").as_int(-1);
        name.formula = n.child_value();
        names.push_back(std::move(name));
    }

    for (size_t i = 0; i < sheets.size() && current < 0; ++i) {
        if (sheets[i].worksheet)
            current = int(i);
    }
}

const SheetEntry &Workbook::Impl::CurrentSheet() const {
    if (current < 0)
        throw SpreadsheetError(SpreadsheetErrorCode::MissingSheet,
                               QStringLiteral("The workbook \"%1\" has no worksheet.").arg(path));
    return sheets[size_t(current)];
}

WorksheetXml Workbook::Impl::CurrentXml() {
    const SheetEntry &sheet = CurrentSheet();
    pugi::xml_document *doc = package->Xml(sheet.part);
    WorksheetXml ws(*doc);
    if (!ws.valid())
        throw SpreadsheetError(SpreadsheetErrorCode::CannotOpen,
                               QStringLiteral("The worksheet \"%1\" of the workbook \"%2\" is "
                                              "damaged.")
                                   .arg(sheet.name, path));
    return ws;
}

CellRange Workbook::Impl::ResolveTarget(const QString &nameOrAddress) {
    const SheetEntry &sheet = CurrentSheet();
    if (const auto range = ParseCellRange(nameOrAddress.trimmed()))
        return *range;

    // The sheet's own name hides a workbook-wide one of the same name.
    const DefinedName *found = nullptr;
    for (const DefinedName &n : names) {
        if (n.name.compare(nameOrAddress, Qt::CaseInsensitive) != 0)
            continue;
        if (n.localSheet == current) {
            found = &n;
            break;
        }
        if (n.localSheet < 0 && !found)
            found = &n;
    }
    if (!found)
        throw SpreadsheetError(SpreadsheetErrorCode::MissingName,
                               QStringLiteral("The worksheet \"%1\" has no cell named \"%2\".")
                                   .arg(sheet.name, nameOrAddress));

    const auto notFillable = [&](const QString &why) {
        return SpreadsheetError(
            SpreadsheetErrorCode::NotFillable,
            QStringLiteral("The name \"%1\" cannot be filled: %2.").arg(found->name, why));
    };
    const NameReference ref = ParseNameReference(found->formula);
    if (!ref.problem.empty())
        throw notFillable(Q(ref.problem));
    int target = found->localSheet;
    if (!ref.sheet.empty()) {
        const QString sheetName = Q(ref.sheet);
        target = -1;
        for (size_t i = 0; i < sheets.size(); ++i) {
            if (sheets[i].name.compare(sheetName, Qt::CaseInsensitive) == 0)
                target = int(i);
        }
        if (target < 0)
            throw notFillable(
                QStringLiteral("it points to the missing sheet \"%1\"").arg(sheetName));
    }
    if (target < 0)
        throw notFillable(QStringLiteral("it names no sheet"));
    if (target != current)
        throw notFillable(QStringLiteral("it refers to the sheet \"%1\", not to \"%2\"")
                              .arg(sheets[size_t(target)].name, sheet.name));
    return ref.range;
}

bool Workbook::Impl::IsLocked(int style) {
    if (!lockedStyles) {
        lockedStyles.emplace();
        std::string stylesPart;
        for (const Relationship &r : package->Relationships(workbookPart)) {
            if (!r.external && EndsWith(r.type, "/styles"))
                stylesPart = r.target;
        }
        if (const pugi::xml_document *doc =
                stylesPart.empty() ? nullptr : package->Xml(stylesPart)) {
            const pugi::xml_node xfs = xml::Child(xml::Root(*doc), "cellXfs");
            for (pugi::xml_node xf = xfs.first_child(); xf; xf = xf.next_sibling()) {
                if (!xml::Is(xf, "xf"))
                    continue;
                const std::string_view locked = xml::Attr(xml::Child(xf, "protection"), "locked");
                lockedStyles->push_back(locked != "0" && locked != "false");
            }
        }
    }
    // Cells are locked unless their style says otherwise.
    return style < 0 || size_t(style) >= lockedStyles->size() || (*lockedStyles)[size_t(style)];
}

QString Workbook::Impl::SharedString(int index) {
    if (!sharedStrings) {
        sharedStrings.emplace();
        for (const Relationship &r : package->Relationships(workbookPart)) {
            if (r.external || !EndsWith(r.type, "/sharedStrings"))
                continue;
            const pugi::xml_document *doc = package->Xml(r.target);
            if (!doc)
                break;
            for (pugi::xml_node si = xml::Root(*doc).first_child(); si; si = si.next_sibling()) {
                if (!xml::Is(si, "si"))
                    continue;
                std::string text;
                for (pugi::xml_node n = si.first_child(); n; n = n.next_sibling()) {
                    if (xml::Is(n, "t"))
                        text += n.child_value();
                    else if (xml::Is(n, "r"))
                        text += xml::Child(n, "t").child_value();
                }
                sharedStrings->push_back(DecodeCellText(text));
            }
        }
    }
    if (index < 0 || size_t(index) >= sharedStrings->size())
        return {};
    return (*sharedStrings)[size_t(index)];
}

void Workbook::Impl::ValuesChanged(WorksheetXml &sheet, bool replacedFormula) {
    SheetChanged();
    // Results that may depend on the new values are computed afresh on
    // opening: stored results go, and the workbook asks for a full
    // calculation.
    if (resultsDropped.insert(CurrentSheet().part).second)
        sheet.DropCachedFormulaResults();
    SetFullCalcOnLoad();
    if (replacedFormula)
        DropCalcChain();
}

void Workbook::Impl::SetFullCalcOnLoad() {
    if (fullCalcSet)
        return;
    fullCalcSet = true;
    pugi::xml_node root = WorkbookRoot();
    pugi::xml_node calcPr = xml::Child(root, "calcPr");
    if (calcPr && xml::AttrIsTrue(calcPr, "fullCalcOnLoad"))
        return;
    if (!calcPr) {
        pugi::xml_node next;
        for (pugi::xml_node c = root.first_child(); c && !next; c = c.next_sibling()) {
            for (std::string_view after : kAfterCalcPr) {
                if (xml::Is(c, after))
                    next = c;
            }
        }
        const std::string name = xml::PrefixedName(root, "calcPr");
        calcPr =
            next ? root.insert_child_before(name.c_str(), next) : root.append_child(name.c_str());
    }
    xml::SetAttr(calcPr, "fullCalcOnLoad", "1");
    package->MarkChanged(workbookPart);
}

void Workbook::Impl::DropCalcChain() {
    // The calculation chain lists formula cells; with one gone it is stale.
    // Spreadsheet applications rebuild it when it is missing.
    for (const Relationship &r : package->Relationships(workbookPart)) {
        if (r.external || !EndsWith(r.type, "/calcChain"))
            continue;
        const std::string relsPart = OoxmlPackage::RelationshipsPartOf(workbookPart);
        pugi::xml_node relsRoot = xml::Root(*package->Xml(relsPart));
        for (pugi::xml_node n = relsRoot.first_child(); n; n = n.next_sibling()) {
            if (xml::Is(n, "Relationship") && xml::Attr(n, "Id") == r.id) {
                relsRoot.remove_child(n);
                break;
            }
        }
        package->MarkChanged(relsPart);
        if (pugi::xml_document *types = package->Xml("[Content_Types].xml")) {
            pugi::xml_node typesRoot = xml::Root(*types);
            const QString partName = QLatin1Char('/') + Q(r.target);
            for (pugi::xml_node n = typesRoot.first_child(); n; n = n.next_sibling()) {
                if (xml::Is(n, "Override") &&
                    Q(xml::Attr(n, "PartName")).compare(partName, Qt::CaseInsensitive) == 0) {
                    typesRoot.remove_child(n);
                    break;
                }
            }
            package->MarkChanged("[Content_Types].xml");
        }
        package->Remove(r.target);
        return;
    }
}

namespace {

// Writes the file so that no reader ever sees it half-written: the bytes go
// to a new file beside the target, which is then renamed to the target. When
// the target already exists (a save in place, or a replace the user agreed
// to) the new bytes are also flushed to the disk before the rename, so a
// crash can never leave the old document replaced by an unwritten one.
bool WriteFileAtomically(const QString &target, const QByteArray &bytes, QString *error) {
    if (!QFileInfo::exists(target)) {
        const QString temporary =
            target + QStringLiteral(".~%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                QLatin1Char('0'));
        QFile file(temporary);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const bool written = file.write(bytes) == bytes.size() && file.flush();
            file.close();
            // rename() never replaces a file: one that appeared meanwhile is
            // left to the replacing path below.
            if (written && file.error() == QFileDevice::NoError && file.rename(target))
                return true;
            *error = file.errorString();
            QFile::remove(temporary);
            if (!QFileInfo::exists(target))
                return false;
        } else if (!QFileInfo::exists(target)) {
            *error = file.errorString();
            return false;
        }
    }
    QSaveFile file(target);
    file.setDirectWriteFallback(false);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = file.errorString();
    return false;
}

} // namespace

void Workbook::Impl::WriteFile(const QString &target) {
    const QByteArray bytes = package->Save(target);
    QString error;
    if (!WriteFileAtomically(target, bytes, &error))
        throw SpreadsheetError(
            SpreadsheetErrorCode::SaveFailed,
            QStringLiteral("The workbook cannot be saved as \"%1\": %2.").arg(target, error));
    path = target;
}

Workbook::Workbook(const QString &path) : d(std::make_unique<Impl>()) {
    d->path = path;
    d->Load();
}

Workbook::~Workbook() = default;
Workbook::Workbook(Workbook &&) noexcept = default;
Workbook &Workbook::operator=(Workbook &&) noexcept = default;

QString Workbook::path() const {
    return d->path;
}

QStringList Workbook::WorksheetNames() const {
    QStringList out;
    for (const SheetEntry &s : d->sheets) {
        if (s.worksheet)
            out << s.name;
    }
    return out;
}

void Workbook::UseFirstWorksheet() {
    for (size_t i = 0; i < d->sheets.size(); ++i) {
        if (d->sheets[i].worksheet) {
            d->current = int(i);
            return;
        }
    }
    throw SpreadsheetError(SpreadsheetErrorCode::MissingSheet,
                           QStringLiteral("The workbook \"%1\" has no worksheet.").arg(d->path));
}

void Workbook::UseWorksheet(const QString &name) {
    for (size_t i = 0; i < d->sheets.size(); ++i) {
        if (d->sheets[i].worksheet && d->sheets[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            d->current = int(i);
            return;
        }
    }
    throw SpreadsheetError(
        SpreadsheetErrorCode::MissingSheet,
        QStringLiteral("The workbook \"%1\" has no worksheet named \"%2\".").arg(d->path, name));
}

QString Workbook::CurrentSheetName() const {
    return d->current < 0 ? QString() : d->sheets[size_t(d->current)].name;
}

bool Workbook::IsProtected() const {
    const pugi::xml_node p = d->CurrentXml().Protection();
    return p && xml::AttrIsTrue(p, "sheet");
}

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
    sheet.RemoveProtection();
    d->SheetChanged();
}

void Workbook::Protect(const QString &password) {
    WorksheetXml sheet = d->CurrentXml();
    sheet.SetProtection(password.isEmpty() ? std::string()
                                           : xml::ToUtf8(LegacyPasswordHash(password)));
    d->SheetChanged();
}

void Workbook::SetNamedCell(const QString &nameOrAddress, const QString &text) {
    const CellRange range = d->ResolveTarget(nameOrAddress);
    WorksheetXml sheet = d->CurrentXml();
    CellRef cell = range.first;
    if (const auto merged = sheet.MergedAreaOf(cell))
        cell = merged->first;

    if (IsProtected() && d->IsLocked(sheet.EffectiveStyle(cell)))
        throw SpreadsheetError(SpreadsheetErrorCode::ProtectedCell,
                               QStringLiteral("The cell %1 of the worksheet \"%2\" is locked and "
                                              "the sheet is protected.")
                                   .arg(Q(CellAddress(cell)), d->CurrentSheet().name));
    pugi::xml_node node = sheet.FindCell(cell);
    if (node) {
        if (const std::string problem = sheet.FormulaProblem(node); !problem.empty())
            throw SpreadsheetError(SpreadsheetErrorCode::NotFillable,
                                   QStringLiteral("The cell %1 cannot be filled: %2.")
                                       .arg(Q(CellAddress(cell)), Q(problem)));
    } else if (text.isEmpty()) {
        return; // already empty
    }
    if (!node)
        node = sheet.MakeCell(cell);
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
    return WorksheetXml::ReadText(node, [this](int i) { return d->SharedString(i); });
}

void Workbook::SelectCell(const QString &nameOrAddress) {
    CellRange area = d->ResolveTarget(nameOrAddress);
    WorksheetXml sheet = d->CurrentXml();
    // A merged cell is selected as its whole area.
    if (area.isSingleCell()) {
        if (const auto merged = sheet.MergedAreaOf(area.first))
            area = *merged;
    }
    sheet.Select(area.first, area);
    d->SheetChanged();
}

void Workbook::SaveWorkbookAs(const QString &path) {
    // The file's ending must name the workbook's format, or spreadsheet
    // applications refuse to open it.
    const WorkbookKind *byName = KindOfSuffix(QFileInfo(path).suffix());
    if (byName && byName != d->kind)
        throw SpreadsheetError(
            SpreadsheetErrorCode::SaveFailed,
            QStringLiteral("The workbook cannot be saved as \"%1\": a .%2 "
                           "workbook cannot be given the ending .%3.")
                .arg(path, QLatin1String(d->kind->suffix), QLatin1String(byName->suffix)));
    d->WriteFile(path);
}

void Workbook::Save() {
    d->WriteFile(d->path);
}

} // namespace vant
