/*
 * Builds every part of a small xlsx or xlsm package as literal XML byte arrays and hands the list
 * to the zip writer. FormWorkbookParts calls one builder per part. The options choose the workbook
 * content type, add or leave out the VBA part and its relationship, and can put a chart sheet
 * ahead of the worksheets, which moves the sheet-local name indexes. Ids must agree across parts:
 * the workbook's r:id values match WorkbookRels, and the sheet's drawing id matches
 * RequestSheetRels. The sheet's s and shared-string values index Styles and SharedStrings. SetPart
 * and GetPart let a test edit the list before it is written.
 */
#include "support/WorkbookFixture.h"

namespace vant::test {

namespace {

// Namespace of the spreadsheet parts, spliced into each root element below.
const char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Relationship namespace; each standard relationship Type below is built by appending a suffix
// such as /worksheet to it.
const char kRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Parts ending in xml or rels are typed by extension, and the others by an override, so a part
// added without an override here is typed only as application/xml.
QByteArray ContentTypes(const WorkbookFixtureOptions &o) {
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                   "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                   "<Default Extension=\"rels\" "
                   "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                   "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    // With VBA the workbook carries the macro-enabled main type, and the project part is typed by
    // its .bin extension rather than by an override.
    if (o.withVba)
        x += "<Default Extension=\"bin\" ContentType=\"application/vnd.ms-office.vbaProject\"/>"
             "<Override PartName=\"/xl/workbook.xml\" "
             "ContentType=\"application/vnd.ms-excel.sheet.macroEnabled.main+xml\"/>";
    else
        x += "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    x += "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet2.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    // Added under the same option as the chart sheet part, so the type list and the part list stay
    // in step.
    if (o.chartSheetFirst)
        x += "<Override PartName=\"/xl/chartsheets/sheet1.xml\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml\"/>";
    x += "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
         "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
         "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/>"
         "<Override PartName=\"/xl/drawings/drawing1.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/>"
         "</Types>";
    return x;
}

// The single package relationship; it leads a reader from the package root to xl/workbook.xml.
QByteArray RootRels() {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                      "<Relationships "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"rId1\" Type=\"") +
           kRel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
}

QByteArray Workbook(const WorkbookFixtureOptions &o) {
    // localSheetId counts every sheet in tab order, chart sheets included.
    const QByteArray request = o.chartSheetFirst ? "1" : "0";
    // With chartSheetFirst the tab order is Chart, Request, then the second sheet, so request is 1
    // and bob is 2; without it they are 0 and 1.
    const QByteArray bob = o.chartSheetFirst ? "2" : "1";
    QByteArray x = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                              "<workbook xmlns=\"") +
                   kMain + "\" xmlns:r=\"" + kRel +
                   "\"><workbookPr codeName=\"ThisWorkbook\"/>"
                   "<bookViews><workbookView activeTab=\"0\"/></bookViews><sheets>";
    // The chart sheet comes first in the list but keeps sheetId 3, because sheetId is an
    // identifier and tab position comes only from the order of the sheet elements.
    if (o.chartSheetFirst)
        x += "<sheet name=\"Chart\" sheetId=\"3\" r:id=\"rId9\"/>";
    // TDate is defined twice, once workbook-wide on the second sheet and once local to Request, so
    // a scoped lookup can be checked against the global one. BadRef, Constant, External, ThreeD
    // and Union do not resolve to one range on one sheet. The apostrophe in the second sheet's
    // name is doubled inside its quoted references.
    x += "<sheet name=\"Request\" sheetId=\"1\" r:id=\"rId1\"/>"
         "<sheet name=\"Bob's Data\" sheetId=\"2\" r:id=\"rId2\"/>"
         "</sheets><definedNames>"
         "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"" +
         request +
         "\">Request!$A$1:$D$10</definedName>"
         "<definedName name=\"BadRef\">#REF!</definedName>"
         "<definedName name=\"Constant\">\"abc\"</definedName>"
         "<definedName name=\"External\">[1]Sheet1!$A$1</definedName>"
         "<definedName name=\"GCName\">Request!$B$2</definedName>"
         "<definedName name=\"Notes\">'Bob''s Data'!$C$3</definedName>"
         "<definedName name=\"TDate\">'Bob''s Data'!$B$2</definedName>"
         "<definedName name=\"TDate\" localSheetId=\"" +
         request +
         "\">Request!$B$8</definedName>"
         "<definedName name=\"ThreeD\">Request:'Bob''s Data'!$A$1</definedName>"
         "<definedName name=\"TProjectName\">Request!$B$4:$D$4</definedName>"
         "<definedName name=\"TTotal\">Request!$C$6</definedName>"
         "<definedName name=\"Union\">Request!$B$2,Request!$B$8</definedName>"
         "<definedName name=\"BobOnly\" localSheetId=\"" +
         bob +
         "\">'Bob''s Data'!$B$2</definedName>"
         "</definedNames><calcPr calcId=\"191029\"/></workbook>";
    return x;
}

// rId2 uses an absolute package path while the other targets are relative to xl/, so a reader
// meets both target forms.
QByteArray WorkbookRels(const WorkbookFixtureOptions &o) {
    QByteArray x =
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/"
                   "2006/relationships\">"
                   "<Relationship Id=\"rId1\" Type=\"") +
        kRel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>" +
        "<Relationship Id=\"rId2\" Type=\"" + kRel +
        "/worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"" +
        kRel + "/styles\" Target=\"styles.xml\"/>" + "<Relationship Id=\"rId4\" Type=\"" + kRel +
        "/sharedStrings\" Target=\"sharedStrings.xml\"/>" + "<Relationship Id=\"rId5\" Type=\"" +
        kRel + "/calcChain\" Target=\"calcChain.xml\"/>";
    // rId6 exists only together with the .bin part and its content type.
    if (o.withVba)
        x += "<Relationship Id=\"rId6\" "
             "Type=\"http://schemas.microsoft.com/office/2006/relationships/vbaProject\" "
             "Target=\"vbaProject.bin\"/>";
    // Must match the r:id given to the chart sheet in Workbook.
    if (o.chartSheetFirst)
        x += QByteArray("<Relationship Id=\"rId9\" Type=\"") + kRel +
             "/chartsheet\" Target=\"chartsheets/sheet1.xml\"/>";
    x += "</Relationships>";
    return x;
}

// The s values index cellXfs in Styles: 1 is bordered, 2 is bordered and unlocked, 3 is the bold
// title font. The t="s" values index SharedStrings, so A1 shows item 0 and A2 item 1. C6 holds a
// string formula with a stale cached value. D7 is the master of a shared formula over D7:D8 (si
// 0), and D8 only refers back to it. B2, the B4:D4 cells and B8 exist as empty styled cells.
QByteArray RequestSheet() {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                      "<worksheet xmlns=\"") +
           kMain + "\" xmlns:r=\"" + kRel +
           "\">"
           "<sheetPr codeName=\"Sheet1\"/>"
           "<dimension ref=\"A1:D10\"/>"
           "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
           "<selection activeCell=\"A1\" sqref=\"A1\"/></sheetView></sheetViews>"
           "<sheetFormatPr defaultRowHeight=\"15\"/>"
           "<cols><col min=\"1\" max=\"1\" width=\"14\" customWidth=\"1\"/>"
           "<col min=\"2\" max=\"4\" width=\"20\" style=\"1\" customWidth=\"1\"/></cols>"
           "<sheetData>"
           "<row r=\"1\" spans=\"1:4\"><c r=\"A1\" s=\"3\" t=\"s\"><v>0</v></c></row>"
           "<row r=\"2\" spans=\"1:4\"><c r=\"A2\" s=\"1\" t=\"s\"><v>1</v></c>"
           "<c r=\"B2\" s=\"2\"/></row>"
           "<row r=\"4\" spans=\"2:4\"><c r=\"B4\" s=\"2\"/><c r=\"C4\" s=\"2\"/>"
           "<c r=\"D4\" s=\"2\"/></row>"
           "<row r=\"6\" spans=\"3:3\"><c r=\"C6\" s=\"2\" t=\"str\"><f>B2&amp;\"!\"</f>"
           "<v>old!</v></c></row>"
           "<row r=\"7\" spans=\"1:4\"><c r=\"A7\" s=\"1\"><v>7</v></c>"
           "<c r=\"D7\" s=\"1\"><f t=\"shared\" ref=\"D7:D8\" si=\"0\">A7*2</f>"
           "<v>14</v></c></row>"
           "<row r=\"8\" spans=\"1:4\"><c r=\"B8\" s=\"2\"/>"
           "<c r=\"D8\" s=\"1\"><f t=\"shared\" si=\"0\"/><v>0</v></c></row>"
           "<row r=\"10\" s=\"2\" customFormat=\"1\"><c r=\"A10\" s=\"1\"/></row>"
           "</sheetData>"
           "<sheetProtection password=\"" +
           kFixturePasswordHash +
           "\" sheet=\"1\" objects=\"1\" scenarios=\"1\"/>"
           "<mergeCells count=\"2\"><mergeCell ref=\"A1:D1\"/><mergeCell ref=\"B4:D4\"/>"
           "</mergeCells>"
           "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
           "header=\"0.3\" footer=\"0.3\"/>"
           "<drawing r:id=\"rId1\"/>"
           "</worksheet>";
}

// Sheet-level relationships have their own id space, so rId1 here is the drawing and has nothing
// to do with the workbook's rId1. The target is relative to xl/worksheets/.
QByteArray RequestSheetRels() {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                      "relationships\"><Relationship Id=\"rId1\" Type=\"") +
           kRel + "/drawing\" Target=\"../drawings/drawing1.xml\"/></Relationships>";
}

// Holds only B2, as an inline string rather than a shared one; there is no cell at C3, although
// the Notes name points there.
QByteArray BobSheet() {
    // Another producer's habit: a prefix on every element.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                      "<x:worksheet xmlns:x=\"") +
           kMain +
           "\">"
           "<x:dimension ref=\"B2\"/>"
           "<x:sheetData><x:row r=\"2\"><x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>before</x:t>"
           "</x:is></x:c></x:row></x:sheetData>"
           "<x:pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
           "header=\"0.3\" footer=\"0.3\"/>"
           "</x:worksheet>";
}

// Minimal chart sheet body with no relationships part of its own.
QByteArray ChartSheet() {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                      "<chartsheet xmlns=\"") +
           kMain + "\"><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews></chartsheet>";
}

// Fonts, fills, borders and cellXfs are indexed from 0. Entry 2 is the only one with locked="0",
// which is what leaves its cells editable while the sheet is protected.
QByteArray Styles() {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                      "<styleSheet xmlns=\"") +
           kMain +
           "\">"
           "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
           "<font><b/><sz val=\"14\"/><name val=\"Calibri\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
           "<border><left style=\"thin\"/><right style=\"thin\"/><top style=\"thin\"/>"
           "<bottom style=\"thin\"/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"4\">"
           "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
           "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" "
           "applyBorder=\"1\"/>"
           "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" "
           "applyBorder=\"1\" applyProtection=\"1\"><protection locked=\"0\"/></xf>"
           "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyFont=\"1\"/>"
           "</cellXfs>"
           "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
           "</cellStyles></styleSheet>";
}

// count and uniqueCount match the two si items. The second item is rich text split into runs, and
// xml:space="preserve" keeps the space after the colon.
QByteArray SharedStrings() {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                      "<sst xmlns=\"") +
           kMain +
           "\" count=\"2\" uniqueCount=\"2\">"
           "<si><t>REQUEST FOR INFORMATION</t></si>"
           "<si><r><t>From</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">: </t></r></si>"
           "</sst>";
}

// One entry per formula cell on Request. The i on the first entry names the sheet, and the later
// entries without i belong to the same sheet.
QByteArray CalcChain() {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                      "<calcChain xmlns=\"") +
           kMain + "\"><c r=\"C6\" i=\"1\"/><c r=\"D7\"/><c r=\"D8\"/></calcChain>";
}

// One rectangle shape with a two-cell anchor. The zero-based columns 5 to 7 and rows 1 to 4 place
// it to the right of the form's columns A to D.
QByteArray Drawing() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
           "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/"
           "spreadsheetDrawing\" xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
           "<xdr:twoCellAnchor><xdr:from><xdr:col>5</xdr:col><xdr:colOff>0</xdr:colOff>"
           "<xdr:row>1</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>"
           "<xdr:to><xdr:col>7</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>4</xdr:row>"
           "<xdr:rowOff>0</xdr:rowOff></xdr:to>"
           "<xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr><xdr:cNvPr id=\"2\" name=\"Logo\"/>"
           "<xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr><a:prstGeom prst=\"rect\"><a:avLst/>"
           "</a:prstGeom></xdr:spPr></xdr:sp><xdr:clientData/></xdr:twoCellAnchor></xdr:wsDr>";
}

QByteArray VbaProject() {
    // Stands in for a macro project: opaque bytes that must come through
    // unchanged.
    QByteArray bytes;
    // 37 and 256 share no factor, so each run of 256 consecutive i yields every byte value once,
    // zero and bytes above 127 included. For example, i = 0 gives 11 and i = 1 gives 48.
    for (int i = 0; i < 3000; ++i)
        bytes += char((i * 37 + 11) % 256);
    return bytes;
}

} // namespace

// The fixed parts come first, with [Content_Types].xml at the front; WriteZip keeps this order in
// the archive.
PartList FormWorkbookParts(const WorkbookFixtureOptions &options) {
    PartList parts = {
        {"[Content_Types].xml", ContentTypes(options)},
        {"_rels/.rels", RootRels()},
        {"xl/workbook.xml", Workbook(options)},
        {"xl/_rels/workbook.xml.rels", WorkbookRels(options)},
        {"xl/worksheets/sheet1.xml", RequestSheet()},
        {"xl/worksheets/_rels/sheet1.xml.rels", RequestSheetRels()},
        {"xl/worksheets/sheet2.xml", BobSheet()},
        {"xl/styles.xml", Styles()},
        {"xl/sharedStrings.xml", SharedStrings()},
        {"xl/calcChain.xml", CalcChain()},
        {"xl/drawings/drawing1.xml", Drawing()},
    };
    // Optional parts go at the end; their content types and relationships come from the builders
    // above under the same options.
    if (options.withVba)
        parts.emplace_back("xl/vbaProject.bin", VbaProject());
    if (options.chartSheetFirst)
        parts.emplace_back("xl/chartsheets/sheet1.xml", ChartSheet());
    return parts;
}

// Overwrites the first part with that name in place, so it keeps its position in the archive
// order; a new name is appended and is written last.
void SetPart(PartList &parts, const std::string &name, const QByteArray &data) {
    for (auto &[n, d] : parts) {
        if (n == name) {
            d = data;
            return;
        }
    }
    parts.emplace_back(name, data);
}

// An absent part and a present but empty part both give an empty array.
QByteArray GetPart(const PartList &parts, const std::string &name) {
    for (const auto &[n, d] : parts) {
        if (n == name)
            return d;
    }
    return {};
}

// The temporary part list lives until WriteZip returns, which matters because libzip reads buffer
// sources without copying them.
bool WriteFormWorkbook(const QString &path, const WorkbookFixtureOptions &options) {
    return WriteZip(path, FormWorkbookParts(options));
}

} // namespace vant::test
