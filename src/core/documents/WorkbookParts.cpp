/*
 * Opens a spreadsheet package from disk, finds its main part through the package's root
 * relationships and accepts it only when its content type is one of four workbook kinds and its
 * root is <workbook>; any failure throws SpreadsheetError. The constructor then records the sheets
 * in tab order and the defined names, so later lookups use these lists rather than the XML.
 * Positions in the sheet list equal positions in <sheets>, which is what a name's localSheetId
 * counts. The styles' locked flags and the shared strings are read on first use and cached for the
 * object's life. RequestFullCalculation and DropCalcChain edit the package XML in place and mark
 * each part they touch as changed.
 */
#include "documents/WorkbookParts.h"

#include "documents/CellTextCodec.h"
#include "documents/SpreadsheetError.h"

#include <QFile>
#include <QFileInfo>

namespace vant {

namespace {

// Relationship types are full URIs, so matching only their tail, such as "/worksheet", accepts any
// namespace URI that ends that way.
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
// The content type alone decides the format; the suffix is what FormatSuffix reports and
// EndingContradictsFormat compares against.
constexpr WorkbookKind kWorkbookKinds[] = {
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml", "xlsx"},
    {"application/vnd.ms-excel.sheet.macroEnabled.main+xml", "xlsm"},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml", "xltx"},
    {"application/vnd.ms-excel.template.macroEnabled.main+xml", "xltm"},
};

// Children of <workbook> that come after calcPr.
constexpr std::string_view kAfterCalcPr[] = {
    "oleSize",       "customWorkbookViews", "pivotCaches",       "smartTagPr", "smartTagTypes",
    "webPublishing", "fileRecoveryPr",      "webPublishObjects", "extLst"};

} // namespace

pugi::xml_node WorkbookParts::Root() {
    return xml::Root(*m_package->Xml(m_workbookPart));
}

// Failures come in order: CannotOpen when the file is missing or unreadable, then NotAWorkbook for
// a missing main part, an unknown content type or a root other than <workbook>.
WorkbookParts::WorkbookParts(const QString &path) : m_path(path) {
    QFile file(m_path);
    if (!file.exists())
        throw SpreadsheetError(SpreadsheetErrorCode::CannotOpen,
                               QStringLiteral("The workbook \"%1\" cannot be found.").arg(m_path));
    if (!file.open(QIODevice::ReadOnly))
        throw SpreadsheetError(SpreadsheetErrorCode::CannotOpen,
                               QStringLiteral("The workbook \"%1\" cannot be read: %2.")
                                   .arg(m_path, file.errorString()));
    // The whole file is read into memory and handed to the package together with its path.
    m_package = std::make_unique<OoxmlPackage>(file.readAll(), m_path);

    const auto notAWorkbook = [this](const QString &why) {
        return SpreadsheetError(
            SpreadsheetErrorCode::NotAWorkbook,
            QStringLiteral("\"%1\" is not a spreadsheet workbook: %2.").arg(m_path, why));
    };
    // The first internal root relationship whose type ends in "/officeDocument" names the main
    // part; the check below treats an empty result from Find as having no main document.
    for (const Relationship &r : m_package->Relationships("")) {
        if (!r.external && EndsWith(r.type, "/officeDocument")) {
            m_workbookPart = m_package->Find(r.target);
            break;
        }
    }
    if (m_workbookPart.empty())
        throw notAWorkbook(QStringLiteral("it holds no main document"));
    const std::string contentType = m_package->ContentType(m_workbookPart);
    // The four content types differ, so at most one entry sets the suffix and no break is needed.
    for (const WorkbookKind &k : kWorkbookKinds) {
        if (contentType == k.contentType)
            m_suffix = QLatin1String(k.suffix);
    }
    if (m_suffix.isEmpty())
        throw notAWorkbook(QStringLiteral("its main document is of the type \"%1\"")
                               .arg(Q(contentType.empty() ? "unknown" : contentType)));
    const pugi::xml_node root = Root();
    if (!xml::Is(root, "workbook"))
        throw notAWorkbook(QStringLiteral("its main document is no workbook"));

    const std::vector<Relationship> rels = m_package->Relationships(m_workbookPart);
    for (pugi::xml_node s = xml::Child(xml::Child(root, "sheets"), "sheet"); s;
         s = s.next_sibling()) {
        if (!xml::Is(s, "sheet"))
            continue;
        SheetEntry entry;
        entry.name = Q(xml::Attr(s, "name"));
        // The relationship id is r:id under whatever prefix the producer chose.
        std::string_view id;
        // The last attribute whose name ends in ":id" wins; a plain "id" with no prefix does not
        // match.
        for (pugi::xml_attribute a = s.first_attribute(); a; a = a.next_attribute()) {
            if (EndsWith(a.name(), ":id"))
                id = a.value();
        }
        // A sheet whose id has no internal relationship keeps an empty part and stays a
        // non-worksheet. It counts as a worksheet only when the type ends in "/worksheet" and the
        // target is found, so chart sheets and dangling targets are passed over by FirstWorksheet
        // and FindWorksheet.
        for (const Relationship &r : rels) {
            if (r.id == id && !r.external) {
                entry.part = m_package->Find(r.target);
                entry.worksheet = EndsWith(r.type, "/worksheet") && !entry.part.empty();
            }
        }
        m_sheets.push_back(std::move(entry));
    }

    for (pugi::xml_node n = xml::Child(xml::Child(root, "definedNames"), "definedName"); n;
         n = n.next_sibling()) {
        if (!xml::Is(n, "definedName"))
            continue;
        DefinedName name;
        name.name = Q(xml::Attr(n, "name"));
        // Built-in names such as print areas are skipped; only user names can be filled.
        if (name.name.startsWith(QLatin1String("_xlnm."), Qt::CaseInsensitive))
            continue;
        // A missing localSheetId gives -1, which marks the name as workbook-wide.
        name.localSheet = n.attribute("localSheetId").as_int(-1);
        // The reference text is kept raw and parsed only when the name is resolved.
        name.formula = n.child_value();
        m_names.push_back(std::move(name));
    }
}

// Returns -1 when there are no sheets or when none of them is a worksheet.
int WorkbookParts::FirstWorksheet() const {
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        if (m_sheets[i].worksheet)
            return int(i);
    }
    return -1;
}

// Compares in any letter case and only among worksheets; the first match wins.
int WorkbookParts::FindWorksheet(const QString &name) const {
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        if (m_sheets[i].worksheet && m_sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString WorkbookParts::FormatSuffix() const {
    return m_suffix;
}

// Only endings among the four known workbook suffixes count. For an xlsm workbook, "out.xlsx"
// gives true, "out.XLSM" gives false, and "out.zip" or a name with no ending gives false.
bool WorkbookParts::EndingContradictsFormat(const QString &fileName) const {
    const QString suffix = QFileInfo(fileName).suffix();
    for (const WorkbookKind &k : kWorkbookKinds) {
        if (suffix.compare(QLatin1String(k.suffix), Qt::CaseInsensitive) == 0)
            return suffix.compare(m_suffix, Qt::CaseInsensitive) != 0;
    }
    return false;
}

// current must be a valid position in the sheet list. Example: with "Total" local to sheet 2 and a
// workbook-wide "Total", resolving from sheet 2 yields the local one, and from sheet 0 the
// workbook-wide one.
CellRange WorkbookParts::ResolveName(const QString &nameOrAddress, int current) const {
    const SheetEntry &sheet = m_sheets[size_t(current)];

    // The sheet's own name hides a workbook-wide one of the same name.
    const DefinedName *found = nullptr;
    for (const DefinedName &n : m_names) {
        if (n.name.compare(nameOrAddress, Qt::CaseInsensitive) != 0)
            continue;
        // A local match on the current sheet wins even after a workbook-wide one was found; names
        // local to other sheets are ignored.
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
    // A non-empty problem text from the parser goes straight into the NotFillable message.
    const NameReference ref = ParseNameReference(found->formula);
    if (!ref.problem.empty())
        throw notFillable(Q(ref.problem));
    // A reference without a sheet part falls back to the name's own sheet, so a workbook-wide name
    // written without one fails with "names no sheet".
    int target = found->localSheet;
    if (!ref.sheet.empty()) {
        const QString sheetName = Q(ref.sheet);
        target = -1;
        // The sheet named in the reference is looked up among all sheets, chart sheets included;
        // the last match in any letter case wins.
        for (size_t i = 0; i < m_sheets.size(); ++i) {
            if (m_sheets[i].name.compare(sheetName, Qt::CaseInsensitive) == 0)
                target = int(i);
        }
        if (target < 0)
            throw notFillable(
                QStringLiteral("it points to the missing sheet \"%1\"").arg(sheetName));
    }
    if (target < 0)
        throw notFillable(QStringLiteral("it names no sheet"));
    // Only cells on the current sheet are returned, so a caller never writes to another sheet
    // through a name.
    if (target != current)
        throw notFillable(QStringLiteral("it refers to the sheet \"%1\", not to \"%2\"")
                              .arg(m_sheets[size_t(target)].name, sheet.name));
    return ref.range;
}

// On first call, builds one flag per <xf> in cellXfs from the last internal styles relationship;
// positions match the cells' s indices. The cache is created before filling, so a workbook without
// a styles part is not searched again and every style counts as locked. Example: xf 3 holding
// locked="0" makes IsLocked(3) false; with five xfs, IsLocked(7) is true.
bool WorkbookParts::IsLocked(int style) {
    if (!m_lockedStyles) {
        m_lockedStyles.emplace();
        std::string stylesPart;
        for (const Relationship &r : m_package->Relationships(m_workbookPart)) {
            if (!r.external && EndsWith(r.type, "/styles"))
                stylesPart = r.target;
        }
        if (const pugi::xml_document *doc =
                stylesPart.empty() ? nullptr : m_package->Xml(stylesPart)) {
            const pugi::xml_node xfs = xml::Child(xml::Root(*doc), "cellXfs");
            for (pugi::xml_node xf = xfs.first_child(); xf; xf = xf.next_sibling()) {
                if (!xml::Is(xf, "xf"))
                    continue;
                const std::string_view locked = xml::Attr(xml::Child(xf, "protection"), "locked");
                // A missing protection element or locked attribute leaves the cell locked.
                m_lockedStyles->push_back(locked != "0" && locked != "false");
            }
        }
    }
    // Cells are locked unless their style says otherwise.
    return style < 0 || size_t(style) >= m_lockedStyles->size() || (*m_lockedStyles)[size_t(style)];
}

// Shared strings are built once. Non-<si> nodes are skipped, so list positions stay equal to the
// string indices.
QString WorkbookParts::SharedString(int index) {
    if (!m_sharedStrings) {
        m_sharedStrings.emplace();
        for (const Relationship &r : m_package->Relationships(m_workbookPart)) {
            if (r.external || !EndsWith(r.type, "/sharedStrings"))
                continue;
            const pugi::xml_document *doc = m_package->Xml(r.target);
            if (!doc)
                break;
            for (pugi::xml_node si = xml::Root(*doc).first_child(); si; si = si.next_sibling()) {
                if (!xml::Is(si, "si"))
                    continue;
                std::string text;
                // Plain <t> text and the <t> of each rich run are joined; any other children are
                // ignored.
                for (pugi::xml_node n = si.first_child(); n; n = n.next_sibling()) {
                    if (xml::Is(n, "t"))
                        text += n.child_value();
                    else if (xml::Is(n, "r"))
                        text += xml::Child(n, "t").child_value();
                }
                m_sharedStrings->push_back(DecodeCellText(text));
            }
        }
    }
    // An index outside the list gives an empty string instead of throwing.
    if (index < 0 || size_t(index) >= m_sharedStrings->size())
        return {};
    return (*m_sharedStrings)[size_t(index)];
}

// The flag is set before any early return, so the XML is examined at most once per object.
void WorkbookParts::RequestFullCalculation() {
    if (m_fullCalculation)
        return;
    m_fullCalculation = true;
    pugi::xml_node root = Root();
    pugi::xml_node calcPr = xml::Child(root, "calcPr");
    // An existing true fullCalcOnLoad needs no change, and the part is then not marked changed.
    if (calcPr && xml::AttrIsTrue(calcPr, "fullCalcOnLoad"))
        return;
    if (!calcPr) {
        pugi::xml_node next;
        // A new calcPr goes before the first child that the schema places after it, or at the end
        // when there is none, so element order stays valid.
        for (pugi::xml_node c = root.first_child(); c && !next; c = c.next_sibling()) {
            for (std::string_view after : kAfterCalcPr) {
                if (xml::Is(c, after))
                    next = c;
            }
        }
        // The new element takes the root's namespace prefix, so it lands in the same namespace.
        const std::string name = xml::PrefixedName(root, "calcPr");
        calcPr =
            next ? root.insert_child_before(name.c_str(), next) : root.append_child(name.c_str());
    }
    xml::SetAttr(calcPr, "fullCalcOnLoad", "1");
    m_package->MarkChanged(m_workbookPart);
}

// Only the first internal calcChain relationship is handled. Its Relationship element, its
// content-type Override and the part itself are removed, in that order.
void WorkbookParts::DropCalcChain() {
    // The calculation chain lists formula cells; with one gone it is stale.
    // Spreadsheet applications rebuild it when it is missing.
    for (const Relationship &r : m_package->Relationships(m_workbookPart)) {
        if (r.external || !EndsWith(r.type, "/calcChain"))
            continue;
        const std::string relsPart = OoxmlPackage::RelationshipsPartOf(m_workbookPart);
        pugi::xml_node relsRoot = xml::Root(*m_package->Xml(relsPart));
        for (pugi::xml_node n = relsRoot.first_child(); n; n = n.next_sibling()) {
            if (xml::Is(n, "Relationship") && xml::Attr(n, "Id") == r.id) {
                relsRoot.remove_child(n);
                break;
            }
        }
        m_package->MarkChanged(relsPart);
        if (pugi::xml_document *types = m_package->Xml("[Content_Types].xml")) {
            pugi::xml_node typesRoot = xml::Root(*types);
            // The target is treated as a part name without its leading slash, while Override
            // PartName values start with one; the names are compared in any letter case.
            const QString partName = QLatin1Char('/') + Q(r.target);
            for (pugi::xml_node n = typesRoot.first_child(); n; n = n.next_sibling()) {
                if (xml::Is(n, "Override") &&
                    Q(xml::Attr(n, "PartName")).compare(partName, Qt::CaseInsensitive) == 0) {
                    typesRoot.remove_child(n);
                    break;
                }
            }
            m_package->MarkChanged("[Content_Types].xml");
        }
        m_package->Remove(r.target);
        return;
    }
}

} // namespace vant
