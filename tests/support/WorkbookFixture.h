#pragma once
// A small form workbook shaped like the document templates, written part by
// part as readable XML so each test can see (and change) what it starts from.
//
// Sheet "Request" (protected, password kFixturePassword, legacy hash):
//   A1:D1 merged title (shared string), B2 GCName (unlocked input cell),
//   B4:D4 merged TProjectName (a range name), C6 TTotal (a formula with a
//   cached result, listed in the calculation chain), A7 and D7 with C7 free,
//   D7:D8 sharing one formula, B8 the sheet's own TDate, row 10 with a custom
//   row style; rows 3, 5 and 9 are missing. Input cells are unlocked, column
//   B to D default to a locked bordered style. A drawing hangs off the sheet.
// Sheet "Bob's Data": B2 is the workbook-wide TDate, C3 is Notes.
// Also: a VBA project part, names that cannot be filled (BadRef, Union,
// Constant, External, ThreeD) and a print area.

#include "support/ZipFixture.h"

#include <QString>

namespace vant::test {

inline constexpr char kFixturePassword[] = "Template-1";
// Its legacy hash, as another implementation computes it.
inline constexpr char kFixturePasswordHash[] = "9FD4";

struct WorkbookFixtureOptions {
    bool chartSheetFirst = false; // a chart sheet before the worksheets
    bool withVba = true;          // the macro project part (.xlsm)
};

PartList FormWorkbookParts(const WorkbookFixtureOptions &options = {});

// Replaces or adds a part.
void SetPart(PartList &parts, const std::string &name, const QByteArray &data);
QByteArray GetPart(const PartList &parts, const std::string &name);

// Writes the fixture to path; false on failure.
bool WriteFormWorkbook(const QString &path, const WorkbookFixtureOptions &options = {});

} // namespace vant::test
