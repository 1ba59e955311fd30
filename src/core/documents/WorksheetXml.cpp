/*
 * Reads and edits one worksheet part's XML in place through pugixml node handles into a document
 * this object does not own, so the document must outlive it. The constructor keeps the root and,
 * only for a <worksheet> root, its sheetData. Row and cell lookups walk sheetData in document
 * order, expect ascending numbers, and work out the number of an entry without "r" from the one
 * before it. MakeCell inserts new rows and cells at their sorted place and widens the row spans
 * and the sheet dimension to cover them. Protection and selection edits put new elements where
 * schema order wants them.
 */
#include "documents/WorksheetXml.h"

#include "documents/CellTextCodec.h"

#include <charconv>

namespace vant {

namespace {

// from_chars reads a leading integer, so "12abc" gives 12. Empty text, a leading sign other than
// '-', a leading space or an out-of-range value gives the fallback.
int ToInt(std::string_view text, int fallback = 0) {
    int value = fallback;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : fallback;
}

// A row's number; rows may leave it out and follow the previous one.
int RowNumberOf(const pugi::xml_node &row, int implied) {
    // Both a missing and an unparseable r fall back to the implied number.
    const std::string_view r = xml::Attr(row, "r");
    return r.empty() ? implied : ToInt(r, implied);
}

// The column comes from the cell's own address such as "C7"; a missing or unparseable address uses
// the implied column.
int ColumnOf(const pugi::xml_node &cell, int implied) {
    const std::string_view r = xml::Attr(cell, "r");
    if (r.empty())
        return implied;
    const auto ref = ParseCellAddress(r);
    return ref ? ref->column : implied;
}

void RemoveChildren(pugi::xml_node node, std::string_view local) {
    for (pugi::xml_node c = node.first_child(); c;) {
        // The next sibling is taken before removal, because a removed node can no longer lead to
        // its sibling.
        const pugi::xml_node next = c.next_sibling();
        if (xml::Is(c, local))
            node.remove_child(c);
        c = next;
    }
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) {
        if (name == n)
            return true;
    }
    return false;
}

} // namespace

// m_sheetData stays null for a non-worksheet root or a missing sheetData, which valid() reports;
// pugixml calls on a null node return null nodes, so lookups then find nothing.
WorksheetXml::WorksheetXml(pugi::xml_document &doc) : m_root(xml::Root(doc)) {
    if (xml::Is(m_root, "worksheet"))
        m_sheetData = xml::Child(m_root, "sheetData");
}

// Stops at the first row numbered past the one sought and reports it through insertBefore.
// Example: rows 2 and 5, searching 4, returns null with insertBefore set to row 5. When no later
// row exists, insertBefore is left untouched and the caller appends.
pugi::xml_node WorksheetXml::FindRow(int row, pugi::xml_node *insertBefore) const {
    int previous = 0;
    for (pugi::xml_node n = m_sheetData.first_child(); n; n = n.next_sibling()) {
        if (!xml::Is(n, "row"))
            continue;
        const int r = RowNumberOf(n, previous + 1);
        if (r == row)
            return n;
        if (r > row) {
            if (insertBefore)
                *insertBefore = n;
            return {};
        }
        previous = r;
    }
    return {};
}

// A missing row gives a null node, whose empty child list makes the search return null.
pugi::xml_node WorksheetXml::FindCell(const CellRef &cell) const {
    const pugi::xml_node row = FindRow(cell.row, nullptr);
    int previous = 0;
    for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
        if (!xml::Is(c, "c"))
            continue;
        const int column = ColumnOf(c, previous + 1);
        if (column == cell.column)
            return c;
        if (column > cell.column)
            break;
        previous = column;
    }
    return {};
}

// Returns the existing cell when there is one. Example: a row holding B and E, asked for D, passes
// B, stops at E and inserts D before E.
pugi::xml_node WorksheetXml::MakeCell(const CellRef &cell) {
    pugi::xml_node before;
    pugi::xml_node row = FindRow(cell.row, &before);
    if (!row) {
        const std::string name = xml::PrefixedName(m_sheetData, "row");
        row = before ? m_sheetData.insert_child_before(name.c_str(), before)
                     : m_sheetData.append_child(name.c_str());
        row.append_attribute("r").set_value(cell.row);
    }

    pugi::xml_node lastCell;
    pugi::xml_node beforeCell;
    int previous = 0;
    for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
        if (!xml::Is(c, "c"))
            continue;
        const int column = ColumnOf(c, previous + 1);
        if (column == cell.column)
            return c;
        if (column > cell.column) {
            beforeCell = c;
            break;
        }
        previous = column;
        lastCell = c;
    }

    const std::string name = xml::PrefixedName(row, "c");
    // In a row without cells the new cell is put first, so any other children of the row stay
    // after it.
    pugi::xml_node c = beforeCell ? row.insert_child_before(name.c_str(), beforeCell)
                       : lastCell ? row.insert_child_after(name.c_str(), lastCell)
                                  : row.prepend_child(name.c_str());
    c.append_attribute("r").set_value(CellAddress(cell).c_str());
    // The s attribute is written only above 0, since style 0 is the default.
    if (const int style = StyleForNewCell(row, cell.column); style > 0)
        c.append_attribute("s").set_value(style);

    // Row spans are a reader's hint: widen a simple one, drop any other.
    if (pugi::xml_attribute spans = row.attribute("spans")) {
        const std::string_view text = spans.value();
        const size_t colon = text.find(':');
        const int low = colon == std::string_view::npos ? 0 : ToInt(text.substr(0, colon));
        const int high = colon == std::string_view::npos ? 0 : ToInt(text.substr(colon + 1));
        if (low <= 0 || high < low || text.find(' ') != std::string_view::npos) {
            row.remove_attribute(spans);
        } else {
            const std::string widened = std::to_string(std::min(low, cell.column)) + ':' +
                                        std::to_string(std::max(high, cell.column));
            spans.set_value(widened.c_str());
        }
    }
    WidenDimension(cell);
    return c;
}

// An existing cell's s, missing meaning 0; otherwise the style MakeCell would give it.
int WorksheetXml::EffectiveStyle(const CellRef &cell) const {
    if (const pugi::xml_node c = FindCell(cell))
        return ToInt(xml::Attr(c, "s"));
    return StyleForNewCell(FindRow(cell.row, nullptr), cell.column);
}

// A row with customFormat gives its own s; otherwise the first <col> whose min..max holds the
// column gives its style, e.g. min 2, max 4, style 7 gives 7 for column 3; otherwise 0.
int WorksheetXml::StyleForNewCell(const pugi::xml_node &row, int column) const {
    if (xml::AttrIsTrue(row, "customFormat"))
        return ToInt(xml::Attr(row, "s"));
    for (pugi::xml_node cols = m_root.first_child(); cols; cols = cols.next_sibling()) {
        if (!xml::Is(cols, "cols"))
            continue;
        for (pugi::xml_node col = cols.first_child(); col; col = col.next_sibling()) {
            if (xml::Is(col, "col") && ToInt(xml::Attr(col, "min")) <= column &&
                column <= ToInt(xml::Attr(col, "max")))
                return ToInt(xml::Attr(col, "style"));
        }
    }
    return 0;
}

// A missing or unparseable dimension is left alone and never created. Example: A1:D10 and cell F12
// give A1:F12.
void WorksheetXml::WidenDimension(const CellRef &cell) {
    pugi::xml_node dimension = xml::Child(m_root, "dimension");
    const auto range = ParseCellRange(xml::Attr(dimension, "ref"));
    if (!range || range->contains(cell))
        return;
    const CellRange widened{
        {std::min(range->first.row, cell.row), std::min(range->first.column, cell.column)},
        {std::max(range->last.row, cell.row), std::max(range->last.column, cell.column)}};
    dimension.attribute("ref").set_value(RangeAddress(widened).c_str());
}

// The first merged range that holds the cell wins.
std::optional<CellRange> WorksheetXml::MergedAreaOf(const CellRef &cell) const {
    const pugi::xml_node merged = xml::Child(m_root, "mergeCells");
    for (pugi::xml_node m = merged.first_child(); m; m = m.next_sibling()) {
        if (!xml::Is(m, "mergeCell"))
            continue;
        const auto range = ParseCellRange(xml::Attr(m, "ref"));
        if (range && range->contains(cell))
            return range;
    }
    return std::nullopt;
}

// Only a shared, array or dataTable formula whose ref spans several cells is a problem; a formula
// without a parsable single- or multi-cell ref passes.
std::string WorksheetXml::FormulaProblem(const pugi::xml_node &cell) const {
    const pugi::xml_node f = xml::Child(cell, "f");
    if (!f)
        return {};
    const std::string_view type = xml::Attr(f, "t");
    const auto range = ParseCellRange(xml::Attr(f, "ref"));
    if (!range || range->isSingleCell())
        return {};
    if (type == "shared")
        return "it holds a formula that other cells share";
    if (type == "array" || type == "dataTable")
        return "it is part of a formula over several cells";
    return {};
}

// Removes the old formula, value, inline text and their cm/vm metadata before writing. Empty text
// also drops t, leaving only the cell's address and style. The result tells the caller whether a
// formula was overwritten.
bool WorksheetXml::WriteText(pugi::xml_node cell, const std::string &encoded, bool preserveSpaces) {
    const bool hadFormula = xml::Child(cell, "f");
    RemoveChildren(cell, "f");
    RemoveChildren(cell, "v");
    RemoveChildren(cell, "is");
    // Metadata of the old value or formula.
    cell.remove_attribute("cm");
    cell.remove_attribute("vm");
    if (encoded.empty()) {
        cell.remove_attribute("t");
        return hadFormula;
    }
    xml::SetAttr(cell, "t", "inlineStr");
    // The old value children are gone, so prepending puts <is> before any remaining children such
    // as extLst.
    pugi::xml_node is = cell.prepend_child(xml::PrefixedName(cell, "is").c_str());
    pugi::xml_node t = is.append_child(xml::PrefixedName(cell, "t").c_str());
    // xml:space keeps leading and trailing spaces of the text when the caller asks for it.
    if (preserveSpaces)
        t.append_attribute("xml:space").set_value("preserve");
    t.append_child(pugi::node_pcdata).set_value(encoded.c_str());
    return hadFormula;
}

// inlineStr joins plain and rich-run text and decodes it. Type s passes the parsed index to
// shared, or -1 when it is unparseable. Type b gives "FALSE" for "0" and "TRUE" otherwise, so v
// "0" reads "FALSE". Any other type returns the stored v decoded, unformatted, e.g. "0.1".
QString WorksheetXml::ReadText(const pugi::xml_node &cell,
                               const std::function<QString(int)> &shared) {
    const std::string_view type = xml::Attr(cell, "t");
    if (type == "inlineStr") {
        std::string text;
        const pugi::xml_node is = xml::Child(cell, "is");
        for (pugi::xml_node n = is.first_child(); n; n = n.next_sibling()) {
            if (xml::Is(n, "t"))
                text += n.child_value();
            else if (xml::Is(n, "r"))
                text += xml::Child(n, "t").child_value();
        }
        return DecodeCellText(text);
    }
    const std::string_view value = xml::Child(cell, "v").child_value();
    if (type == "s")
        return value.empty() ? QString() : shared(ToInt(value, -1));
    if (type == "b")
        return value.empty() ? QString() : QLatin1String(value == "0" ? "FALSE" : "TRUE");
    return DecodeCellText(value);
}

// Scans every cell under every child of sheetData. Formula cells lose <v> and a result type of
// str, b, e or n, so they read as not yet calculated; any other t is kept.
bool WorksheetXml::DropCachedFormulaResults() {
    bool changed = false;
    for (pugi::xml_node row = m_sheetData.first_child(); row; row = row.next_sibling()) {
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (!xml::Is(c, "c") || !xml::Child(c, "f"))
                continue;
            if (xml::Child(c, "v")) {
                RemoveChildren(c, "v");
                changed = true;
            }
            if (pugi::xml_attribute t = c.attribute("t");
                t && IsOneOf(t.value(), {"str", "b", "e", "n"})) {
                c.remove_attribute(t);
                changed = true;
            }
        }
    }
    return changed;
}

pugi::xml_node WorksheetXml::Protection() const {
    return xml::Child(m_root, "sheetProtection");
}

void WorksheetXml::RemoveProtection() {
    RemoveChildren(m_root, "sheetProtection");
}

// Any existing sheetProtection is removed first, so exactly one remains. It goes after sheetCalcPr
// when present, otherwise after sheetData; an empty hash writes no password attribute.
void WorksheetXml::SetProtection(const std::string &legacyHash) {
    RemoveProtection();
    // Its place comes right after the cells and their calculation settings.
    pugi::xml_node anchor = xml::Child(m_root, "sheetCalcPr");
    if (!anchor)
        anchor = m_sheetData;
    pugi::xml_node p =
        m_root.insert_child_after(xml::PrefixedName(m_root, "sheetProtection").c_str(), anchor);
    if (!legacyHash.empty())
        p.append_attribute("password").set_value(legacyHash.c_str());
    p.append_attribute("sheet").set_value("1");
    p.append_attribute("objects").set_value("1");
    p.append_attribute("scenarios").set_value("1");
}

// A missing sheetViews goes before the first element that is neither sheetPr nor dimension. The
// view used is the first with workbookViewId "0", else the first view, else a new one with id 0.
void WorksheetXml::Select(const CellRef &active, const CellRange &area) {
    pugi::xml_node views = xml::Child(m_root, "sheetViews");
    if (!views) {
        pugi::xml_node next;
        for (pugi::xml_node c = m_root.first_child(); c && !next; c = c.next_sibling()) {
            if (c.type() == pugi::node_element &&
                !IsOneOf(xml::LocalName(c), {"sheetPr", "dimension"}))
                next = c;
        }
        const std::string name = xml::PrefixedName(m_root, "sheetViews");
        views = next ? m_root.insert_child_before(name.c_str(), next)
                     : m_root.append_child(name.c_str());
    }

    pugi::xml_node view;
    pugi::xml_node firstView;
    for (pugi::xml_node v = views.first_child(); v && !view; v = v.next_sibling()) {
        if (!xml::Is(v, "sheetView"))
            continue;
        if (!firstView)
            firstView = v;
        if (xml::Attr(v, "workbookViewId") == "0")
            view = v;
    }
    if (!view)
        view = firstView;
    if (!view) {
        view = views.append_child(xml::PrefixedName(views, "sheetView").c_str());
        view.append_attribute("workbookViewId").set_value("0");
    }

    // With split or frozen panes the selection of the active pane counts.
    const pugi::xml_node pane = xml::Child(view, "pane");
    // A selection without a pane attribute belongs to topLeft, as does a view without a pane.
    std::string activePane = "topLeft";
    if (pane && !xml::Attr(pane, "activePane").empty())
        activePane = xml::Attr(pane, "activePane");
    pugi::xml_node selection;
    for (pugi::xml_node s = view.first_child(); s && !selection; s = s.next_sibling()) {
        if (!xml::Is(s, "selection"))
            continue;
        const std::string_view p = xml::Attr(s, "pane");
        if ((p.empty() ? std::string_view("topLeft") : p) == activePane)
            selection = s;
    }
    if (!selection) {
        const std::string name = xml::PrefixedName(view, "selection");
        // A new selection goes right after the pane element, or first in the view when there is
        // none, keeping schema order.
        selection =
            pane ? view.insert_child_after(name.c_str(), pane) : view.prepend_child(name.c_str());
        if (activePane != "topLeft")
            selection.append_attribute("pane").set_value(activePane.c_str());
    }
    xml::SetAttr(selection, "activeCell", CellAddress(active).c_str());
    // activeCellId points into the old sqref list, which is replaced, so it is removed.
    selection.remove_attribute("activeCellId");
    xml::SetAttr(selection, "sqref", RangeAddress(area).c_str());
}

} // namespace vant
