#pragma once
// Fills a spreadsheet workbook (.xlsm or .xlsx) in place of the office
// suite's automation: open the file, pick a worksheet, lift and restore its
// protection, write text into named cells, choose the start cell and save.
// Only the parts that change are rewritten; everything else in the package
// (macros, drawings, other sheets, styles) is kept byte for byte.
//
// Every operation reports a failure by throwing SpreadsheetError.

#include "documents/SpreadsheetError.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace vant {

class Workbook final {
public:
    // Opens the file; the first worksheet becomes the current sheet.
    explicit Workbook(const QString &path);
    ~Workbook();
    Workbook(Workbook &&) noexcept;
    Workbook &operator=(Workbook &&) noexcept;

    // Where the workbook was opened from, or last saved to.
    QString path() const;

    // Worksheets in tab order; chart sheets and other kinds are left out.
    QStringList WorksheetNames() const;
    // Makes the first worksheet current (chart sheets do not count).
    void UseFirstWorksheet();
    // Makes a worksheet current by its name, in any letter case.
    void UseWorksheet(const QString &name);
    QString CurrentSheetName() const;

    // Protection of the current sheet.
    bool IsProtected() const;
    // Lifts the protection when the password matches the stored hash, in the
    // legacy or the salted form. An unprotected sheet stays as it is.
    void Unprotect(const QString &password);
    // Protects contents, objects and scenarios with the password (kept as the
    // legacy hash).
    void Protect(const QString &password);

    // Writes the text into a cell of the current sheet, given by a defined
    // name (the sheet's own names first, then the workbook's; any letter
    // case) or an address such as "B20". A range writes its top-left cell, a
    // merged area its first cell. The empty text empties the cell.
    void SetNamedCell(const QString &nameOrAddress, const QString &text);
    // The text a cell shows as its value.
    QString CellText(const QString &nameOrAddress) const;
    // The start cell the workbook opens at.
    void SelectCell(const QString &nameOrAddress);

    // Saves under a new name, replacing a file of that name. The file is
    // written beside the target and then renamed to it, so a failed save
    // never leaves a partial file; a file being replaced keeps its old
    // content until the new one is safely on the disk. Afterwards path() is
    // the new name.
    void SaveWorkbookAs(const QString &path);
    // Saves in place, just as safely.
    void Save();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace vant
