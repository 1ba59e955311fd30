#pragma once
// The workbook part of a package and what hangs off it: the sheets in tab
// order, the defined names, the styles' locked flags, the shared strings and
// the calculation settings.

#include "documents/CellReference.h"
#include "documents/OoxmlPackage.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vant {

struct SheetEntry {
    QString name;
    std::string part;       // empty for a sheet whose part is missing
    bool worksheet = false; // chart sheets and the like are not
};

class WorkbookParts final {
public:
    // Reads the package file and checks that it holds a spreadsheet
    // workbook. Throws SpreadsheetError.
    explicit WorkbookParts(const QString &path);

    OoxmlPackage &package() { return *m_package; }
    const std::vector<SheetEntry> &sheets() const { return m_sheets; }
    // Positions in <sheets>, or -1.
    int FirstWorksheet() const;
    int FindWorksheet(const QString &name) const;

    // The file ending of the workbook's format ("xlsm").
    QString FormatSuffix() const;
    // True when a file name's ending names another workbook format.
    bool EndingContradictsFormat(const QString &fileName) const;

    // The cells a defined name stands for, seen from the sheet at position
    // `sheet`: its own names first, then the workbook's. Throws
    // SpreadsheetError (MissingName, NotFillable).
    CellRange ResolveName(const QString &name, int sheet) const;

    // Whether cells of a style are locked under sheet protection.
    bool IsLocked(int style);
    QString SharedString(int index);

    // Asks spreadsheet applications to calculate everything on opening.
    void RequestFullCalculation();
    // Removes the calculation chain with its relationship and content type.
    void DropCalcChain();

private:
    struct DefinedName {
        QString name;
        int localSheet = -1; // position in <sheets>; -1 for a workbook-wide name
        std::string formula;
    };
    pugi::xml_node Root();

    QString m_path;
    std::unique_ptr<OoxmlPackage> m_package;
    std::string m_workbookPart;
    QString m_suffix;
    std::vector<SheetEntry> m_sheets;
    std::vector<DefinedName> m_names;
    bool m_fullCalculation = false;
    std::optional<std::vector<QString>> m_sharedStrings;
    std::optional<std::vector<bool>> m_lockedStyles;
};

} // namespace vant
