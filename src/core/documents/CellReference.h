#pragma once
// Cell addresses in A1 notation ("B4", "$B$4", "B4:D4") and the references
// held by defined names ("'Bob''s Sheet'!$B$2"), as a worksheet knows them.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace vant {

inline constexpr int kMaxSheetRow = 1048576;
inline constexpr int kMaxSheetColumn = 16384;

// One cell, 1-based.
struct CellRef {
    int row = 0;
    int column = 0;
    friend bool operator==(const CellRef &, const CellRef &) = default;
};

// A rectangle of cells; first is its top-left, last its bottom-right cell.
struct CellRange {
    CellRef first;
    CellRef last;
    bool contains(const CellRef &cell) const {
        return cell.row >= first.row && cell.row <= last.row && cell.column >= first.column &&
               cell.column <= last.column;
    }
    bool isSingleCell() const { return first == last; }
    friend bool operator==(const CellRange &, const CellRange &) = default;
};

// "B4" or "$B$4"; nothing for anything else (names, whole rows or columns,
// addresses beyond the sheet's last row or column).
std::optional<CellRef> ParseCellAddress(std::string_view text);
std::optional<CellRef> ParseCellAddress(const QString &text);
// A single cell or "B4:D4", in either corner order.
std::optional<CellRange> ParseCellRange(std::string_view text);
std::optional<CellRange> ParseCellRange(const QString &text);

// 1 -> "A", 27 -> "AA".
std::string ColumnLetters(int column);
// "B4" for row 4, column 2.
std::string CellAddress(const CellRef &cell);
// "B4:D4", or "B4" for a single cell.
std::string RangeAddress(const CellRange &range);

// Where a defined name points: a range on a named sheet. Anything a filler
// cannot write to (unions, references across several sheets or into other
// workbooks, broken references, constants and formulas) gives the reason
// instead.
struct NameReference {
    std::string sheet; // UTF-8, unquoted; empty when the formula names none
    CellRange range;
    std::string problem; // empty when the reference is usable
};
NameReference ParseNameReference(std::string_view formula);

} // namespace vant
