#pragma once
// Edits the XML of one worksheet part the way spreadsheet applications expect
// it: rows ascending, cells ascending inside their row, every element in its
// schema place, everything not edited left as it was.

#include "documents/CellReference.h"
#include "documents/XmlUtil.h"

#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace vant {

class WorksheetXml final {
public:
    // The document must hold a worksheet; valid() says whether it does.
    explicit WorksheetXml(pugi::xml_document &doc);
    bool valid() const { return m_sheetData; }

    // The cell's element, or a null node when the sheet has none.
    pugi::xml_node FindCell(const CellRef &cell) const;
    // The cell's element, created with its row where missing.
    pugi::xml_node MakeCell(const CellRef &cell);

    // The style a cell has, or would get when it is created.
    int EffectiveStyle(const CellRef &cell) const;

    // The merged area holding the cell, if any.
    std::optional<CellRange> MergedAreaOf(const CellRef &cell) const;

    // Why the cell's formula cannot simply be replaced (other cells share it
    // or it spans several cells); empty when it can.
    std::string FormulaProblem(const pugi::xml_node &cell) const;

    // Makes the cell hold the (already encoded) text; an empty text empties
    // the cell. True when the cell held a formula before.
    static bool WriteText(pugi::xml_node cell, const std::string &encoded, bool preserveSpaces);

    // The cell's value as text; shared(i) gives shared string i.
    static QString ReadText(const pugi::xml_node &cell, const std::function<QString(int)> &shared);

    // Formula cells lose their stored results, so readers that only
    // recalculate formulas without one compute them afresh. True when any
    // cell changed.
    bool DropCachedFormulaResults();

    pugi::xml_node Protection() const;
    void RemoveProtection();
    // Protects the sheet the way a plain Protect(password) does: contents,
    // objects and scenarios. An empty hash protects without a password.
    void SetProtection(const std::string &legacyHash);

    // The active cell and the selected area of the sheet's first view.
    void Select(const CellRef &active, const CellRange &area);

private:
    pugi::xml_node FindRow(int row, pugi::xml_node *insertBefore) const;
    int StyleForNewCell(const pugi::xml_node &row, int column) const;
    void WidenDimension(const CellRef &cell);

    pugi::xml_node m_root;
    pugi::xml_node m_sheetData;
};

} // namespace vant
