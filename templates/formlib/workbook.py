"""A small in-memory workbook (cells, merges, names, page setup, protection)
and its writer to an Office Open XML package."""

from .cellref import absolute, cell_name
from .package import XML_HEAD, write_package, xml_attr, xml_text
from .styles import StyleBook

NS_MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
NS_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
NS_PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships"
CT_XLSM = "application/vnd.ms-excel.sheet.macroEnabled.main+xml"
CT_XLSX = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"
CT_SHEET = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"
CT_STYLES = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"
CT_STRINGS = "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"
REL_DOC = f"{NS_REL}/officeDocument"

# Excel column width units per screen pixel with a 10-point Arial default font
# (maximum digit width 7 pixels).
PIXELS_PER_WIDTH = 7.0


class Formula(str):
    """A cell formula, without the leading '='."""


class Sheet:
    def __init__(self, name, styles):
        self.name = name
        self.styles = styles
        self.widths = {}  # column -> width in characters
        self.heights = {}  # row -> points
        self.cells = {}  # (row, col) -> (value, xf)
        self.merges = []
        self.validations = []  # (sqref, list of choices)
        self.row_breaks = []
        self.orientation = "portrait"
        self.fit_height = 1  # pages tall; 0 lets the height run on
        self.margins = dict(left=0.5, right=0.5, top=0.5, bottom=0.6, header=0.3, footer=0.3)
        self.print_area = None  # (r1, c1, r2, c2)
        self.start = None  # (row, col)
        self.protect = True
        self.footer_left = ""
        self.tab_color = None

    # -- building ----------------------------------------------------------
    def put(self, row, col, value=None, xf=0):
        old = self.cells.get((row, col))
        if value is None and old is not None:
            value = old[0]
        self.cells[(row, col)] = (value, xf)

    def area(self, r1, c1, r2, c2, value=None, xf=0):
        """Styles every cell of the area (borders of merged cells are drawn
        from their edge cells), merges it when larger than one cell and puts
        the value into its top-left cell."""
        for r in range(r1, r2 + 1):
            for c in range(c1, c2 + 1):
                self.put(r, c, value if (r, c) == (r1, c1) else None, xf)
        if (r1, c1) != (r2, c2):
            for m in self.merges:
                if not (r2 < m[0] or r1 > m[2] or c2 < m[1] or c1 > m[3]):
                    raise ValueError(
                        f"{self.name}: merge {cell_name(r1, c1)}:{cell_name(r2, c2)} "
                        f"overlaps {cell_name(m[0], m[1])}:{cell_name(m[2], m[3])}"
                    )
            self.merges.append((r1, c1, r2, c2))

    def height(self, row, points):
        self.heights[row] = points

    def column_pixels(self, col):
        return round(self.widths.get(col, 8.43) * PIXELS_PER_WIDTH)

    def span_pixels(self, c1, c2):
        return sum(self.column_pixels(c) for c in range(c1, c2 + 1))

    def used_extent(self):
        rows = [r for r, _ in self.cells] or [1]
        cols = [c for _, c in self.cells] or [1]
        return max(rows), max(cols)

    # -- writing -----------------------------------------------------------
    def xml(self, strings, password_hash, selected):
        max_row, max_col = self.used_extent()
        out = [XML_HEAD, f'<worksheet xmlns="{NS_MAIN}" xmlns:r="{NS_REL}">']
        tab = f'<tabColor rgb="FF{self.tab_color}"/>' if self.tab_color else ""
        out.append(f'<sheetPr>{tab}<pageSetUpPr fitToPage="1"/></sheetPr>')
        out.append(f'<dimension ref="A1:{cell_name(max_row, max_col)}"/>')
        view = '<sheetView showGridLines="0" zoomScale="100" workbookViewId="0"'
        if selected:
            view = view.replace("<sheetView ", '<sheetView tabSelected="1" ')
        if self.start:
            ref = cell_name(*self.start)
            out.append(
                f'<sheetViews>{view}><selection activeCell="{ref}" sqref="{ref}"/>'
                "</sheetView></sheetViews>"
            )
        else:
            out.append(f"<sheetViews>{view}/></sheetViews>")
        out.append('<sheetFormatPr defaultRowHeight="15" customHeight="1"/>')
        out.append(self._cols_xml(max_col))
        out.append("<sheetData>")
        for row in range(1, max_row + 1):
            cells = sorted((c, v) for (r, c), v in self.cells.items() if r == row)
            attrs = f'r="{row}"'
            if row in self.heights:
                attrs += f' ht="{self.heights[row]:g}" customHeight="1"'
            if not cells and row not in self.heights:
                continue
            out.append(f"<row {attrs}>")
            for col, (value, xf) in cells:
                out.append(_cell_xml(cell_name(row, col), value, xf, strings))
            out.append("</row>")
        out.append("</sheetData>")
        if self.protect and password_hash:
            out.append(
                f'<sheetProtection password="{password_hash}" sheet="1" objects="1" '
                'scenarios="1"/>'
            )
        if self.merges:
            out.append(f'<mergeCells count="{len(self.merges)}">')
            for r1, c1, r2, c2 in sorted(self.merges):
                out.append(f'<mergeCell ref="{cell_name(r1, c1)}:{cell_name(r2, c2)}"/>')
            out.append("</mergeCells>")
        if self.validations:
            out.append(f'<dataValidations count="{len(self.validations)}">')
            for sqref, choices in self.validations:
                listed = xml_text('"' + ",".join(choices) + '"')
                out.append(
                    f'<dataValidation type="list" allowBlank="1" showErrorMessage="1" '
                    f'sqref="{sqref}"><formula1>{listed}</formula1></dataValidation>'
                )
            out.append("</dataValidations>")
        out.append('<printOptions horizontalCentered="1"/>')
        m = self.margins
        out.append(
            f'<pageMargins left="{m["left"]}" right="{m["right"]}" top="{m["top"]}" '
            f'bottom="{m["bottom"]}" header="{m["header"]}" footer="{m["footer"]}"/>'
        )
        out.append(
            f'<pageSetup paperSize="1" orientation="{self.orientation}" fitToWidth="1" '
            f'fitToHeight="{self.fit_height}"/>'
        )
        footer = "&amp;R&amp;8Page &amp;P of &amp;N"
        if self.footer_left:
            footer = f"&amp;L&amp;8{xml_text(self.footer_left)}" + footer
        out.append(f"<headerFooter><oddFooter>{footer}</oddFooter></headerFooter>")
        if self.row_breaks:
            out.append(
                f'<rowBreaks count="{len(self.row_breaks)}" manualBreakCount="{len(self.row_breaks)}">'
            )
            for row in sorted(self.row_breaks):
                out.append(f'<brk id="{row - 1}" max="16383" man="1"/>')
            out.append("</rowBreaks>")
        out.append("</worksheet>")
        return "".join(out)

    def _cols_xml(self, max_col):
        last = max(max_col, max(self.widths, default=1))
        groups = []
        for col in range(1, last + 1):
            width = self.widths.get(col)
            if width is None:
                continue
            if groups and groups[-1][1] == col - 1 and groups[-1][2] == width:
                groups[-1][1] = col
            else:
                groups.append([col, col, width])
        if not groups:
            return ""
        body = "".join(
            f'<col min="{a}" max="{b}" width="{w:.4f}" customWidth="1"/>' for a, b, w in groups
        )
        return f"<cols>{body}</cols>"


def _cell_xml(ref, value, xf, strings):
    style = f' s="{xf}"' if xf else ""
    if value is None or value == "":
        return f'<c r="{ref}"{style}/>'
    if isinstance(value, Formula):
        return f'<c r="{ref}"{style}><f>{xml_text(value)}</f></c>'
    if isinstance(value, bool):
        raise TypeError("booleans are not cell values here")
    if isinstance(value, (int, float)):
        return f'<c r="{ref}"{style}><v>{value:g}</v></c>'
    return f'<c r="{ref}"{style} t="s"><v>{strings.index(str(value))}</v></c>'


class SharedStrings:
    def __init__(self):
        self._items = []
        self._index = {}

    def index(self, text):
        if text not in self._index:
            self._index[text] = len(self._items)
            self._items.append(text)
        return self._index[text]

    def xml(self, uses):
        out = [XML_HEAD, f'<sst xmlns="{NS_MAIN}" count="{uses}" uniqueCount="{len(self._items)}">']
        for text in self._items:
            keep = ' xml:space="preserve"' if text != text.strip() or "\n" in text else ""
            out.append(f"<si><t{keep}>{xml_text(text)}</t></si>")
        out.append("</sst>")
        return "".join(out)


class Workbook:
    def __init__(self, named_styles):
        self.styles = StyleBook(named_styles)
        self.sheets = []
        self.names = {}  # name -> (sheet, row, col)

    def add_sheet(self, name):
        sheet = Sheet(name, self.styles)
        self.sheets.append(sheet)
        return sheet

    def define(self, name, sheet, row, col):
        key = name.lower()
        if any(existing.lower() == key for existing in self.names):
            raise ValueError(f"name {name!r} defined twice")
        self.names[name] = (sheet, row, col)

    def write(self, path, password_hash, macro_enabled=True):
        strings = SharedStrings()
        uses = 0
        for sheet in self.sheets:
            for value, _ in sheet.cells.values():
                if isinstance(value, str) and not isinstance(value, Formula) and value != "":
                    strings.index(value)
                    uses += 1
        parts = [("[Content_Types].xml", self._content_types(macro_enabled))]
        parts.append(
            (
                "_rels/.rels",
                XML_HEAD
                + f'<Relationships xmlns="{NS_PKG_REL}">'
                + f'<Relationship Id="rId1" Type="{REL_DOC}" Target="xl/workbook.xml"/>'
                + "</Relationships>",
            )
        )
        parts.append(("xl/workbook.xml", self._workbook_xml()))
        parts.append(("xl/_rels/workbook.xml.rels", self._workbook_rels()))
        for i, sheet in enumerate(self.sheets, 1):
            parts.append((f"xl/worksheets/sheet{i}.xml", sheet.xml(strings, password_hash, i == 1)))
        parts.append(("xl/styles.xml", self.styles.xml()))
        parts.append(("xl/sharedStrings.xml", strings.xml(uses)))
        write_package(path, parts)

    def _content_types(self, macro_enabled):
        main = CT_XLSM if macro_enabled else CT_XLSX
        out = [
            XML_HEAD,
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">',
            '<Default Extension="rels" '
            'ContentType="application/vnd.openxmlformats-package.relationships+xml"/>',
            '<Default Extension="xml" ContentType="application/xml"/>',
            f'<Override PartName="/xl/workbook.xml" ContentType="{main}"/>',
        ]
        for i in range(1, len(self.sheets) + 1):
            out.append(f'<Override PartName="/xl/worksheets/sheet{i}.xml" ContentType="{CT_SHEET}"/>')
        out.append(f'<Override PartName="/xl/styles.xml" ContentType="{CT_STYLES}"/>')
        out.append(f'<Override PartName="/xl/sharedStrings.xml" ContentType="{CT_STRINGS}"/>')
        out.append("</Types>")
        return "".join(out)

    def _workbook_xml(self):
        out = [XML_HEAD, f'<workbook xmlns="{NS_MAIN}" xmlns:r="{NS_REL}">']
        out.append(
            '<bookViews><workbookView xWindow="0" yWindow="0" windowWidth="28800" '
            'windowHeight="15600" activeTab="0"/></bookViews>'
        )
        out.append("<sheets>")
        for i, sheet in enumerate(self.sheets, 1):
            out.append(f'<sheet name={xml_attr(sheet.name)} sheetId="{i}" r:id="rId{i}"/>')
        out.append("</sheets>")
        defined = []
        for i, sheet in enumerate(self.sheets):
            if sheet.print_area:
                r1, c1, r2, c2 = sheet.print_area
                ref = f"{_quoted(sheet.name)}!{absolute(r1, c1)}:{absolute(r2, c2)}"
                defined.append(("_xlnm.Print_Area", i, ref))
        for name, (sheet, row, col) in self.names.items():
            defined.append((name, None, f"{_quoted(sheet.name)}!{absolute(row, col)}"))
        if defined:
            out.append("<definedNames>")
            for name, local, ref in sorted(defined, key=lambda d: (d[0].lower(), d[1] or 0)):
                scope = f' localSheetId="{local}"' if local is not None else ""
                out.append(f"<definedName name={xml_attr(name)}{scope}>{xml_text(ref)}</definedName>")
            out.append("</definedNames>")
        out.append('<calcPr calcId="191029" fullCalcOnLoad="1"/>')
        out.append("</workbook>")
        return "".join(out)

    def _workbook_rels(self):
        rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
        out = [XML_HEAD, f'<Relationships xmlns="{NS_PKG_REL}">']
        n = len(self.sheets)
        for i in range(1, n + 1):
            out.append(
                f'<Relationship Id="rId{i}" Type="{rel}/worksheet" '
                f'Target="worksheets/sheet{i}.xml"/>'
            )
        out.append(f'<Relationship Id="rId{n + 1}" Type="{rel}/styles" Target="styles.xml"/>')
        out.append(
            f'<Relationship Id="rId{n + 2}" Type="{rel}/sharedStrings" Target="sharedStrings.xml"/>'
        )
        out.append("</Relationships>")
        return "".join(out)


def _quoted(sheet_name):
    return "'" + sheet_name.replace("'", "''") + "'"
