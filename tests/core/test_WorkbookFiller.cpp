/*
 * Tests Workbook, which opens a spreadsheet package, picks a worksheet, fills cells by defined
 * name or by address, reads cell text, removes and sets sheet protection, selects a start cell and
 * saves a new package. SetUp writes the template zip into a temporary folder, and each test drives
 * a Workbook against that template and saves the result. The saved parts are then inspected with
 * Qt's XML reader and the zip helpers instead of through Workbook, so the checks see the raw
 * stored XML. Failures surface as SpreadsheetError codes, which CodeOf captures.
 */
#include "documents/Workbook.h"

#include "support/TestFolders.h"
#include "support/WorkbookFixture.h"
#include "support/ZipFixture.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace vant;
using namespace vant::test;

namespace {

const QString kPassword = QLatin1String(kFixturePassword);
// Zip entry names of the first and second worksheet; tests that inspect the raw XML read these
// parts.
const std::string kRequestPart = "xl/worksheets/sheet1.xml";
const std::string kBobPart = "xl/worksheets/sheet2.xml";

QString Q(const char *s) {
    return QString::fromUtf8(s);
}

// What a worksheet part holds, read with Qt's XML reader rather than ours.
struct SheetSnapshot {
    // Fields stay empty when the attribute or element is absent. hasValue records a v element, and
    // preserve records xml:space="preserve" on the inline text element.
    struct Cell {
        QString style, type, formula, storedText;
        bool hasValue = false;
        bool preserve = false;
    };
    QStringList children; // children of <worksheet>, in order
    QStringList rows;     // row numbers in order
    // Keyed by the row number as text; each list holds that row's cell references in document
    // order.
    std::map<QString, QStringList> cellsOfRow;
    // Only rows that carry a spans attribute get an entry here.
    std::map<QString, QString> spans;
    std::map<QString, Cell> cells;
    QString dimension, activeCell, sqref;
    // Every attribute of sheetProtection by name, so a test can compare the complete set.
    std::map<QString, QString> protection;
};

SheetSnapshot Snapshot(const QByteArray &xml) {
    // Walks the XML once while tracking element depth. Depth 2 is a direct child of worksheet, and
    // the current row and cell are remembered so that later f, v and t elements attach to the
    // right cell.
    SheetSnapshot s;
    QXmlStreamReader r(xml);
    QString row, cell;
    int depth = 0;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const QString name = r.name().toString();
        const auto attr = [&r](const char *a) { return r.attributes().value(Q(a)).toString(); };
        if (depth == 2)
            s.children << name;
        if (name == Q("dimension")) {
            s.dimension = attr("ref");
        } else if (name == Q("row")) {
            row = attr("r");
            s.rows << row;
            if (r.attributes().hasAttribute(Q("spans")))
                s.spans[row] = attr("spans");
        } else if (name == Q("c")) {
            cell = attr("r");
            s.cellsOfRow[row] << cell;
            s.cells[cell].style = attr("s");
            s.cells[cell].type = attr("t");
        } else if (name == Q("f")) {
            s.cells[cell].formula = r.readElementText();
            // readElementText reads past the end tag, so no EndElement is seen for it and the
            // depth is lowered here instead.
            --depth;
        } else if (name == Q("v")) {
            s.cells[cell].hasValue = true;
        } else if (name == Q("t") && depth == 6) {
            s.cells[cell].preserve = r.attributes().value(Q("xml:space")) == Q("preserve");
            s.cells[cell].storedText = r.readElementText();
            --depth;
        } else if (name == Q("selection")) {
            s.activeCell = attr("activeCell");
            s.sqref = attr("sqref");
        } else if (name == Q("sheetProtection")) {
            for (const auto &a : r.attributes())
                s.protection[a.name().toString()] = a.value().toString();
        }
    }
    // A malformed saved part fails the test here rather than producing a half-filled snapshot.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return s;
}

class WorkbookFillerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WriteZip(m_template, FormWorkbookParts())); }

    // Saves a copy into the temporary folder under the given name and returns its path for the zip
    // readers.
    QString Saved(Workbook &book, const char *name = "out.xlsm") {
        const QString target = m_dir.file(Q(name));
        book.SaveWorkbookAs(target);
        return target;
    }

    // Returns the code of the thrown SpreadsheetError and also requires that it carries a
    // description. If nothing is thrown, the test fails and UnexpectedFailure is returned.
    static SpreadsheetErrorCode CodeOf(const std::function<void()> &action) {
        try {
            action();
        } catch (const SpreadsheetError &e) {
            EXPECT_FALSE(e.description().isEmpty());
            return e.code();
        }
        ADD_FAILURE() << "no error";
        return SpreadsheetErrorCode::UnexpectedFailure;
    }

    TempFolder m_dir;
    // Built after m_dir because members are constructed in declaration order, so the folder exists
    // when this path is formed.
    QString m_template = m_dir.file(Q("template.xlsm"));
};

} // namespace

TEST_F(WorkbookFillerTest, FillsEveryKindOfReference) {
    // Each case gives a sheet, a target, the cell where the text must land, and the part that
    // holds that sheet. An empty cell marks a target that must be refused as NotFillable.
    struct Case {
        const char *sheet;
        const char *target;
        const char *cell; // where the text lands
        const char *part;
    } const cases[] = {
        {"Request", "GCName", "B2", "sheet1"},        // workbook-wide name
        {"Request", "gcNAME", "B2", "sheet1"},        // any letter case
        {"Request", "TProjectName", "B4", "sheet1"},  // a range: its top-left cell
        {"Request", "TDate", "B8", "sheet1"},         // the sheet's own name wins
        {"Request", "$C$7", "C7", "sheet1"},          // an address, cell missing in its row
        {"Request", "B5", "B5", "sheet1"},            // an address, row missing
        {"Request", "C4", "B4", "sheet1"},            // inside a merged area
        {"Bob's Data", "TDate", "B2", "sheet2"},      // workbook name, quoted sheet
        {"bob's data", "Notes", "C3", "sheet2"},      // quoted with a doubled quote, new row
        {"Bob's Data", "BobOnly", "B2", "sheet2"},    // scoped to the second sheet
        {"Bob's Data", "TProjectName", "", "sheet2"}, // another sheet's cells: refused
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.target);
        Workbook book(m_template);
        book.UseWorksheet(Q(c.sheet));
        book.Unprotect(kPassword);
        if (!*c.cell) {
            EXPECT_EQ(CodeOf([&] { book.SetNamedCell(Q(c.target), Q("x")); }),
                      SpreadsheetErrorCode::NotFillable);
            continue;
        }
        // After saving, the landing cell must be an inline string holding the text, and reading
        // back through the same target must return it.
        book.SetNamedCell(Q(c.target), Q("Heath Flowers"));
        const QString saved = Saved(book);
        const SheetSnapshot sheet =
            Snapshot(ZipPart(saved, "xl/worksheets/" + std::string(c.part) + ".xml"));
        const auto it = sheet.cells.find(Q(c.cell));
        ASSERT_NE(it, sheet.cells.end());
        EXPECT_EQ(it->second.type, Q("inlineStr"));
        EXPECT_EQ(it->second.storedText, Q("Heath Flowers"));
        EXPECT_EQ(book.CellText(Q(c.target)), Q("Heath Flowers"));
    }
}

TEST_F(WorkbookFillerTest, RefusesWhatItCannotFill) {
    struct Case {
        const char *target;
        SpreadsheetErrorCode code;
    } const cases[] = {
        {"NoSuchName", SpreadsheetErrorCode::MissingName},
        {"BobOnly", SpreadsheetErrorCode::MissingName}, // scoped to another sheet
        {"XFE1", SpreadsheetErrorCode::MissingName},    // past the last column: no address
        {"Print_Area", SpreadsheetErrorCode::MissingName},
        {"Notes", SpreadsheetErrorCode::NotFillable}, // points to another sheet
        {"BadRef", SpreadsheetErrorCode::NotFillable},
        {"Union", SpreadsheetErrorCode::NotFillable},
        {"Constant", SpreadsheetErrorCode::NotFillable},
        {"External", SpreadsheetErrorCode::NotFillable},
        {"ThreeD", SpreadsheetErrorCode::NotFillable},
        {"D7", SpreadsheetErrorCode::NotFillable}, // a formula D8 shares
    };
    Workbook book(m_template);
    // Unprotected first, so the codes come from the references themselves and not from
    // ProtectedCell.
    book.Unprotect(kPassword);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(CodeOf([&] { book.SetNamedCell(Q(c.target), Q("x")); }), c.code);
    }
    // UseWorksheet refuses this sheet name with MissingSheet.
    EXPECT_EQ(CodeOf([&] { book.UseWorksheet(Q("Chart")); }), SpreadsheetErrorCode::MissingSheet);
    // The cell that only uses the shared formula can be replaced.
    book.SetNamedCell(Q("D8"), Q("own value"));
    EXPECT_EQ(book.CellText(Q("D8")), Q("own value"));
}

TEST_F(WorkbookFillerTest, OpensOnlyReadableWorkbooks) {
    // A missing file and a file that is not a readable zip are both CannotOpen at construction.
    EXPECT_EQ(CodeOf([&] { Workbook(m_dir.file(Q("missing.xlsm"))); }),
              SpreadsheetErrorCode::CannotOpen);

    ASSERT_TRUE(WriteBytes(m_dir.file(Q("garbage.xlsm")), "PK\x03\x04 not really a zip"));
    EXPECT_EQ(CodeOf([&] { Workbook(m_dir.file(Q("garbage.xlsm"))); }),
              SpreadsheetErrorCode::CannotOpen);

    // A word-processor document is a package, but no workbook.
    PartList document = {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
        {"word/document.xml", "<w:document xmlns:w=\"urn:w\"><w:body/></w:document>"},
    };
    // The package has content types and a main relationship, but its main part is a document, so
    // the result is NotAWorkbook rather than CannotOpen.
    ASSERT_TRUE(WriteZip(m_dir.file(Q("letter.xlsm")), document));
    EXPECT_EQ(CodeOf([&] { Workbook(m_dir.file(Q("letter.xlsm"))); }),
              SpreadsheetErrorCode::NotAWorkbook);

    PartList damaged = FormWorkbookParts();
    // The row element is never closed. The constructor still succeeds, and the error appears only
    // at the first fill, when the sheet is parsed.
    SetPart(damaged, kRequestPart, "<worksheet><sheetData><row r=\"1\"></sheetData>");
    ASSERT_TRUE(WriteZip(m_dir.file(Q("damaged.xlsm")), damaged));
    Workbook book(m_dir.file(Q("damaged.xlsm")));
    EXPECT_EQ(CodeOf([&] { book.SetNamedCell(Q("GCName"), Q("x")); }),
              SpreadsheetErrorCode::CannotOpen);
}

TEST_F(WorkbookFillerTest, FirstWorksheetSkipsChartSheets) {
    WorkbookFixtureOptions options;
    // A chart sheet placed first is left out of WorksheetNames, and UseFirstWorksheet skips it.
    options.chartSheetFirst = true;
    ASSERT_TRUE(WriteFormWorkbook(m_template, options));
    Workbook book(m_template);
    EXPECT_EQ(book.WorksheetNames(), QStringList({Q("Request"), Q("Bob's Data")}));
    book.UseWorksheet(Q("Bob's Data"));
    book.UseFirstWorksheet();
    EXPECT_EQ(book.CurrentSheetName(), Q("Request"));
    // Sheet-scoped names count chart sheets in their position.
    book.Unprotect(kPassword);
    book.SetNamedCell(Q("TDate"), Q("Mar 05, 2024"));
    // B8 shows that the sheet-scoped TDate was chosen over the workbook-wide one, even with the
    // chart sheet shifting positions.
    EXPECT_EQ(book.CellText(Q("B8")), Q("Mar 05, 2024"));
}

TEST_F(WorkbookFillerTest, ProtectionRoundTrip) {
    Workbook book(m_template);
    // The template starts protected.
    ASSERT_TRUE(book.IsProtected());
    // Unlocked input cells take values while the sheet is protected; locked
    // ones do not.
    book.SetNamedCell(Q("GCName"), Q("Quillmark Builders"));
    EXPECT_EQ(CodeOf([&] { book.SetNamedCell(Q("C7"), Q("x")); }),
              SpreadsheetErrorCode::ProtectedCell);
    // A wrong password throws and leaves the sheet protected.
    EXPECT_EQ(CodeOf([&] { book.Unprotect(Q("template-1")); }),
              SpreadsheetErrorCode::WrongPassword);
    EXPECT_TRUE(book.IsProtected());

    book.Unprotect(kPassword);
    EXPECT_FALSE(book.IsProtected());
    book.SetNamedCell(Q("C7"), Q("x"));
    // Re-protecting with a new password writes the short legacy hash, with the sheet, objects and
    // scenarios flags set.
    book.Protect(Q("m52830tz"));
    const QString saved = Saved(book);

    const SheetSnapshot sheet = Snapshot(ZipPart(saved, kRequestPart));
    EXPECT_EQ(sheet.protection, (std::map<QString, QString>{{Q("password"), Q("863D")},
                                                            {Q("sheet"), Q("1")},
                                                            {Q("objects"), Q("1")},
                                                            {Q("scenarios"), Q("1")}}));
    // In its schema place: right after the cells, before the merged areas.
    EXPECT_EQ(sheet.children.indexOf(Q("sheetProtection")),
              sheet.children.indexOf(Q("sheetData")) + 1);
    // Exactly one element: the protection is replaced in place, not added a second time.
    EXPECT_EQ(sheet.children.count(Q("sheetProtection")), 1);

    // Reopened from disk, the old fixture password no longer unlocks the sheet; only the new one
    // does.
    Workbook again(saved);
    EXPECT_EQ(CodeOf([&] { again.Unprotect(kPassword); }), SpreadsheetErrorCode::WrongPassword);
    again.Unprotect(Q("m52830tz"));
    EXPECT_FALSE(again.IsProtected());
}

TEST_F(WorkbookFillerTest, UnprotectAcceptsTheSaltedForm) {
    // The legacy password attribute is swapped for the salted SHA-512 form with each case's spin
    // count. Unprotect must hash every candidate that way, refusing the fixture password and
    // accepting the case's own password.
    struct Case {
        const char *password;
        const char *spinCount;
        const char *hash;
    } const cases[] = {
        {"m52830tz", "1000",
         "kjJz6IJdgr+Y0M4PN1wQnip55L1pgXe1OydhfZRNRD6Zw9XtSbscdoQn7ZmXlYof9VYVxl+jgoJQIDAUMmVIBg="
         "="},
        {"secret", "100000",
         "M5SOVnbQG4SHyBnRVAYzAx8mPtxyyzMuWxcMv7tkyFO3MBXX9OJjklwPglNHdoHVkKPm4MPfUblqHmAsXfF5HA="
         "="},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.password);
        PartList parts = FormWorkbookParts();
        QByteArray sheet = GetPart(parts, kRequestPart);
        // The fixture must contain this exact attribute text; otherwise replace changes nothing
        // and the sheet keeps its legacy form.
        const QByteArray legacy = QByteArray("password=\"") + kFixturePasswordHash + "\"";
        const QByteArray salted = QByteArray("algorithmName=\"SHA-512\" hashValue=\"") + c.hash +
                                  "\" saltValue=\"AAECAwQFBgcICQoLDA0ODw==\" spinCount=\"" +
                                  c.spinCount + "\"";
        sheet.replace(legacy, salted);
        SetPart(parts, kRequestPart, sheet);
        ASSERT_TRUE(WriteZip(m_template, parts));

        Workbook book(m_template);
        EXPECT_EQ(CodeOf([&] { book.Unprotect(kPassword); }), SpreadsheetErrorCode::WrongPassword);
        book.Unprotect(Q(c.password));
        EXPECT_FALSE(book.IsProtected());
    }
}

TEST_F(WorkbookFillerTest, StoresTextThatReadsBackUnchanged) {
    // stored is the element text after XML unescaping, and nullptr means it equals the input. Edge
    // spaces or a lone newline need xml:space="preserve". Carriage returns and control characters
    // become _xHHHH_ escapes, while tabs stay as they are. A typed _xHHHH_ gets its underscore
    // escaped as _x005F_, so it reads back as typed.
    struct Case {
        const char *text;
        const char *stored; // the element text a reader sees
        bool preserve;
    } const cases[] = {
        {"  Unit 4, rear  ", "  Unit 4, rear  ", true},
        {"Smith & Sons <Ltd> \"quoted\" 'single'", "Smith & Sons <Ltd> \"quoted\" 'single'", false},
        {"Caf\u00e9 M\u00fcller \u2013 \u6771\u4eac \U0001F3D7", nullptr, false},
        {"line 1\r\nline 2", "line 1_x000D_\nline 2", false},
        {"keep _x0041_ as typed", "keep _x005F_x0041_ as typed", false},
        {"bell\x07 and tab\tinside", "bell_x0007_ and tab\tinside", false},
        {"\n", "\n", true},
    };
    Workbook book(m_template);
    book.Unprotect(kPassword);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        book.SetNamedCell(Q("GCName"), Q(c.text));
        const QString saved = Saved(book);
        const auto cell = Snapshot(ZipPart(saved, kRequestPart)).cells.at(Q("B2"));
        EXPECT_EQ(cell.storedText, Q(c.stored ? c.stored : c.text));
        EXPECT_EQ(cell.preserve, c.preserve);
        // Reading a fresh Workbook from the saved file must return exactly the text that was set.
        EXPECT_EQ(Workbook(saved).CellText(Q("GCName")), Q(c.text));
    }
    // The empty text empties the cell but keeps its style.
    book.SetNamedCell(Q("GCName"), QString());
    const auto cell = Snapshot(ZipPart(Saved(book), kRequestPart)).cells.at(Q("B2"));
    EXPECT_EQ(cell.type, QString());
    // The cell keeps its original s attribute while losing its type and text.
    EXPECT_EQ(cell.style, Q("2"));
    EXPECT_TRUE(cell.storedText.isEmpty());
}

TEST_F(WorkbookFillerTest, ReadsValuesOfEveryStoredKind) {
    Workbook book(m_template);
    EXPECT_EQ(book.CellText(Q("A1")), Q("REQUEST FOR INFORMATION")); // shared string
    EXPECT_EQ(book.CellText(Q("C1")), Q("REQUEST FOR INFORMATION")); // merged with A1
    EXPECT_EQ(book.CellText(Q("A2")), Q("From: "));                  // rich text runs
    EXPECT_EQ(book.CellText(Q("A7")), Q("7"));                       // number
    EXPECT_EQ(book.CellText(Q("C6")), Q("old!"));                    // formula result
    EXPECT_EQ(book.CellText(Q("Z99")), QString());                   // no such cell
    book.UseWorksheet(Q("Bob's Data"));
    // Here the workbook-wide TDate points at this sheet, and its value is read from a prefixed
    // inline string.
    EXPECT_EQ(book.CellText(Q("TDate")), Q("before")); // prefixed inline string
}

TEST_F(WorkbookFillerTest, CreatesMissingRowsAndCellsInOrder) {
    Workbook book(m_template);
    book.Unprotect(kPassword);
    // Addresses are filled out of order, so the writer must sort what it inserts. New rows 10 and
    // 12 come after 8, C7 lands between A7 and D7, and A6 lands before C6.
    for (const char *address : {"F12", "C7", "B5", "A6", "B10", "B3"})
        book.SetNamedCell(Q(address), Q(address));
    const SheetSnapshot sheet = Snapshot(ZipPart(Saved(book), kRequestPart));

    EXPECT_EQ(sheet.rows, QStringList({Q("1"), Q("2"), Q("3"), Q("4"), Q("5"), Q("6"), Q("7"),
                                       Q("8"), Q("10"), Q("12")}));
    EXPECT_EQ(sheet.cellsOfRow.at(Q("7")), QStringList({Q("A7"), Q("C7"), Q("D7")}));
    EXPECT_EQ(sheet.cellsOfRow.at(Q("6")), QStringList({Q("A6"), Q("C6")}));
    // Row 6's spans cover A6 to C6 after the insert, and the dimension grows to A1:F12 to include
    // F12.
    EXPECT_EQ(sheet.spans.at(Q("6")), Q("1:3"));
    EXPECT_EQ(sheet.dimension, Q("A1:F12"));
    // New cells take the row's style where the row has one, else the column's.
    EXPECT_EQ(sheet.cells.at(Q("C7")).style, Q("1"));
    EXPECT_EQ(sheet.cells.at(Q("B10")).style, Q("2"));
    // F12 is in a new row, and neither that row nor its column has a style, so the cell gets no s
    // attribute.
    EXPECT_EQ(sheet.cells.at(Q("F12")).style, QString());
}

TEST_F(WorkbookFillerTest, FormulasAreRecalculatedWhenOpened) {
    Workbook book(m_template);
    book.Unprotect(kPassword);
    book.SetNamedCell(Q("GCName"), Q("Quillmark Builders"));
    QString saved = Saved(book);
    SheetSnapshot sheet = Snapshot(ZipPart(saved, kRequestPart));
    // No stale results: the formulas stay, their stored values go.
    EXPECT_EQ(sheet.cells.at(Q("C6")).formula, Q("B2&\"!\""));
    EXPECT_FALSE(sheet.cells.at(Q("C6")).hasValue);
    EXPECT_EQ(sheet.cells.at(Q("C6")).type, QString());
    EXPECT_FALSE(sheet.cells.at(Q("D7")).hasValue);
    EXPECT_TRUE(sheet.cells.at(Q("A7")).hasValue);
    const QByteArray workbook = ZipPart(saved, "xl/workbook.xml");
    EXPECT_TRUE(workbook.contains("<calcPr calcId=\"191029\" fullCalcOnLoad=\"1\"/>"))
        << workbook.constData();
    EXPECT_FALSE(ZipPart(saved, "xl/calcChain.xml").isEmpty());

    // Replacing a formula makes the calculation chain stale: it goes, with
    // its relationship and content type.
    book.SetNamedCell(Q("TTotal"), Q("fixed"));
    saved = Saved(book, "second.xlsm");
    for (const ZipEntry &e : ReadZip(saved))
        EXPECT_NE(e.name, "xl/calcChain.xml");
    EXPECT_FALSE(ZipPart(saved, "xl/_rels/workbook.xml.rels").contains("calcChain"));
    EXPECT_FALSE(ZipPart(saved, "[Content_Types].xml").contains("calcChain"));
    // The formerly computed cell reads back as the plain text that replaced it.
    EXPECT_EQ(Workbook(saved).CellText(Q("TTotal")), Q("fixed"));
}

TEST_F(WorkbookFillerTest, SelectsTheStartCell) {
    struct Case {
        // Each case selects a target and expects the saved selection's activeCell and sqref. A
        // target inside a merged range selects the whole area, with its top-left cell active.
        const char *sheet;
        const char *target;
        const char *active;
        const char *sqref;
    } const cases[] = {
        {"Request", "Z8", "Z8", "Z8"},
        {"Request", "TProjectName", "B4", "B4:D4"},
        {"Request", "C4", "B4", "B4:D4"}, // a merged cell selects its area
        {"Bob's Data", "B5", "B5", "B5"}, // a sheet without views gets one
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        Workbook book(m_template);
        book.UseWorksheet(Q(c.sheet));
        book.SelectCell(Q(c.target));
        const SheetSnapshot sheet = Snapshot(
            ZipPart(Saved(book), std::string(c.sheet) == "Request" ? kRequestPart : kBobPart));
        EXPECT_EQ(sheet.activeCell, Q(c.active));
        EXPECT_EQ(sheet.sqref, Q(c.sqref));
        // sheetViews must sit after dimension and before sheetData, including when it has to be
        // created.
        EXPECT_LT(sheet.children.indexOf(Q("sheetViews")), sheet.children.indexOf(Q("sheetData")));
        EXPECT_GT(sheet.children.indexOf(Q("sheetViews")), sheet.children.indexOf(Q("dimension")));
    }
}

TEST_F(WorkbookFillerTest, KeepsEveryUntouchedPartByteForByte) {
    const QByteArray templateBytes = ReadBytes(m_template);
    Workbook book(m_template);
    book.Unprotect(kPassword);
    book.SetNamedCell(Q("GCName"), Q("Quillmark Builders"));
    book.SetNamedCell(Q("TProjectName"), Q("Heath Flowers"));
    book.Protect(kPassword);
    book.SelectCell(Q("Z8"));
    const QString saved = Saved(book);

    const std::vector<ZipEntry> before = ReadZip(m_template);
    const std::vector<ZipEntry> after = ReadZip(saved);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].name);
        EXPECT_EQ(after[i].name, before[i].name); // same order
        // Only these two parts are rewritten: the filled, protected sheet and the workbook with
        // its calculation setting. Every other entry keeps its order, bytes and compression flag.
        if (before[i].name == kRequestPart || before[i].name == "xl/workbook.xml")
            continue;
        EXPECT_EQ(after[i].data, before[i].data);
        EXPECT_EQ(after[i].compressed, before[i].compressed);
    }
    // The template itself is never written.
    EXPECT_EQ(ReadBytes(m_template), templateBytes);
}

TEST_F(WorkbookFillerTest, SavesInPlaceAndNeverHalfway) {
    const QString copy = m_dir.file(Q("24007 - PCWS.XLSM"));
    ASSERT_TRUE(QFile::copy(m_template, copy));
    {
        Workbook book(copy);
        book.Unprotect(kPassword);
        book.SetNamedCell(Q("GCName"), Q("first run"));
        // Save writes back to the path the workbook was opened from.
        book.Save();
    }
    {
        Workbook book(copy);
        EXPECT_EQ(book.CellText(Q("GCName")), Q("first run"));
        // Protection was removed in the first session and never set again, so the saved file opens
        // unprotected.
        EXPECT_FALSE(book.IsProtected());
        book.SetNamedCell(Q("GCName"), Q("second run"));
        book.Save();
        EXPECT_EQ(book.path(), copy);
    }
    EXPECT_EQ(Workbook(copy).CellText(Q("GCName")), Q("second run"));

    // A refused save leaves an existing target as it was and no stray file.
    const QString existing = m_dir.file(Q("existing.xlsx"));
    ASSERT_TRUE(WriteBytes(existing, "old content"));
    Workbook book(m_template);
    // Saving over the existing file is refused and leaves its content intact; a target inside a
    // folder that does not exist is refused as well.
    EXPECT_EQ(CodeOf([&] { book.SaveWorkbookAs(existing); }), SpreadsheetErrorCode::SaveFailed);
    EXPECT_EQ(ReadBytes(existing), QByteArray("old content"));
    EXPECT_EQ(CodeOf([&] { book.SaveWorkbookAs(m_dir.file(Q("no folder/x.xlsm"))); }),
              SpreadsheetErrorCode::SaveFailed);
    // Only the template, the copy and existing.xlsx remain; no temporary or partial output is left
    // behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 3);
}
