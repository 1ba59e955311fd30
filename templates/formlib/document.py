"""Word-processor documents (.docx) from a description (documents/*.toml)
whose header, footer and body are written in a small line-based markup:

  # Heading            ## Sub-heading        ### Minor heading
  - bullet item        1. numbered item (a run of them is one list)
  | cell | cell |      table row; a |---| row after the first makes it a heading row
  @cols 20,80          column widths (percent) of the next table
  @rowheight 600       least row height (twentieths of a point) of the next table
  @title text          @subtitle text        @center text      @right text
  @small text          @banner text (large business name)
  @rule                a line across the page
  @space 12            an empty paragraph so many points high
  @pagebreak
  text ending in \\     a line break inside the paragraph
  **bold**             {PAGE} {NUMPAGES}     page numbers (header and footer)

Plain lines that follow each other make one paragraph; a blank line ends it.
"""

import re
import tomllib

from .package import XML_HEAD, write_package, xml_attr, xml_text

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships"
CT_MAIN = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"
CT_BASE = "application/vnd.openxmlformats-officedocument.wordprocessingml"

NAVY = "1F3A5F"
PALE = "DCE4EE"
# Letter page in twentieths of a point; text width with one-inch margins.
PAGE_W, PAGE_H = 12240, 15840
TEXT_W = 12240 - 2 * 1440


def build_document(description_path, target):
    with open(description_path, "rb") as handle:
        spec = tomllib.load(handle)
    body = spec.get("body", "")
    if "body_file" in spec:
        with open(description_path.parent / spec["body_file"], encoding="utf-8") as handle:
            body = handle.read()
    writer = _Writer()
    body_xml = writer.render(body)
    header_xml = writer.render(spec["header"]) if spec.get("header") else None
    footer_xml = writer.render(spec["footer"]) if spec.get("footer") else None
    parts = _package(spec, body_xml, header_xml, footer_xml, writer.numbering_xml())
    write_package(target, parts)


class _Writer:
    def __init__(self):
        self.numbered_lists = 0

    # -- markup -------------------------------------------------------------
    def render(self, markup):
        out = []
        lines = markup.strip("\n").split("\n")
        i = 0
        pending = []  # plain text lines of the paragraph being collected
        widths = None
        row_height = 360

        def flush():
            if pending:
                text = ""
                for piece, hard_break in pending:
                    text += piece + ("\n" if hard_break else " ")
                out.append(self._paragraph(text.rstrip()))
                pending.clear()

        list_open = False
        while i < len(lines):
            line = lines[i].rstrip()
            stripped = line.strip()
            numbered = re.match(r"^(\d+)\.\s+(.*)$", stripped)
            if not stripped:
                flush()
                list_open = False
            elif stripped.startswith("|"):
                flush()
                rows = []
                while i < len(lines) and lines[i].strip().startswith("|"):
                    rows.append(lines[i].strip())
                    i += 1
                out.append(self._table(rows, widths, row_height))
                widths, row_height = None, 360
                continue
            elif stripped.startswith("@"):
                flush()
                word, _, rest = stripped[1:].partition(" ")
                if word == "cols":
                    widths = [float(w) for w in rest.split(",")]
                elif word == "rowheight":
                    row_height = int(rest)
                else:
                    out.append(self._directive(word, rest))
            elif stripped.startswith("### "):
                flush()
                out.append(self._paragraph(stripped[4:], style="Heading3"))
            elif stripped.startswith("## "):
                flush()
                out.append(self._paragraph(stripped[3:], style="Heading2"))
            elif stripped.startswith("# "):
                flush()
                out.append(self._paragraph(stripped[2:], style="Heading1"))
            elif stripped.startswith("- "):
                flush()
                out.append(self._paragraph(stripped[2:], style="ListBullet", num=1))
            elif numbered:
                flush()
                if not list_open:
                    self.numbered_lists += 1
                    list_open = True
                out.append(
                    self._paragraph(numbered.group(2), style="ListNumber", num=1 + self.numbered_lists)
                )
            else:
                if stripped.endswith("\\"):
                    pending.append((stripped[:-1].strip(), True))
                else:
                    pending.append((stripped, False))
            i += 1
        flush()
        return "".join(out)

    def _directive(self, word, rest):
        if word == "pagebreak":
            return '<w:p><w:r><w:br w:type="page"/></w:r></w:p>'
        if word == "space":
            points = float(rest or 12)
            return (
                f'<w:p><w:pPr><w:spacing w:before="0" w:after="0" w:line="{int(points * 20)}" '
                'w:lineRule="exact"/></w:pPr></w:p>'
            )
        if word == "rule":
            return (
                '<w:p><w:pPr><w:pBdr><w:bottom w:val="single" w:sz="12" w:space="1" '
                f'w:color="{NAVY}"/></w:pBdr><w:spacing w:before="0" w:after="120"/>'
                '<w:rPr><w:sz w:val="4"/></w:rPr></w:pPr></w:p>'
            )
        styles = {
            "title": ("Title", None),
            "subtitle": ("Subtitle", None),
            "banner": ("Banner", None),
            "center": (None, "center"),
            "right": (None, "right"),
            "small": ("Small", None),
        }
        if word not in styles:
            raise ValueError(f"unknown directive @{word}")
        style, align = styles[word]
        return self._paragraph(rest, style=style, align=align)

    # -- XML ----------------------------------------------------------------
    def _paragraph(self, text, style=None, align=None, num=None):
        props = []
        if style:
            props.append(f'<w:pStyle w:val="{style}"/>')
        if num:
            props.append(f'<w:numPr><w:ilvl w:val="0"/><w:numId w:val="{num}"/></w:numPr>')
        if align:
            props.append(f'<w:jc w:val="{align}"/>')
        ppr = f"<w:pPr>{''.join(props)}</w:pPr>" if props else ""
        return f"<w:p>{ppr}{_runs(text)}</w:p>"

    def _table(self, rows, widths, row_height=360):
        cells = [[c.strip() for c in row.strip("|").split("|")] for row in rows]
        heading = len(cells) > 1 and all(re.fullmatch(r":?-{3,}:?", c) for c in cells[1])
        if heading:
            cells = [cells[0]] + cells[2:]
        ncols = max(len(r) for r in cells)
        widths = widths or [100 / ncols] * ncols
        twips = [int(TEXT_W * w / sum(widths)) for w in widths]
        grid = "".join(f'<w:gridCol w:w="{t}"/>' for t in twips)
        out = [
            '<w:tbl><w:tblPr><w:tblStyle w:val="FormTable"/>'
            f'<w:tblW w:w="{sum(twips)}" w:type="dxa"/><w:tblLayout w:type="fixed"/>'
            f"</w:tblPr><w:tblGrid>{grid}</w:tblGrid>"
        ]
        for r, row in enumerate(cells):
            head = heading and r == 0
            trpr = "<w:trPr><w:tblHeader/></w:trPr>" if head else f'<w:trPr><w:trHeight w:val="{row_height}"/></w:trPr>'
            out.append(f"<w:tr>{trpr}")
            for c in range(ncols):
                text = row[c] if c < len(row) else ""
                shade = f'<w:shd w:val="clear" w:color="auto" w:fill="{PALE}"/>' if head else ""
                runs = _runs(f"**{text}**" if head and text else text)
                out.append(
                    f'<w:tc><w:tcPr><w:tcW w:w="{twips[c]}" w:type="dxa"/>{shade}'
                    '<w:vAlign w:val="center"/></w:tcPr>'
                    f'<w:p><w:pPr><w:pStyle w:val="TableText"/></w:pPr>{runs}</w:p></w:tc>'
                )
            out.append("</w:tr>")
        out.append("</w:tbl>")
        # A table directly followed by another table would merge with it.
        out.append('<w:p><w:pPr><w:spacing w:before="0" w:after="0"/></w:pPr></w:p>')
        return "".join(out)

    def numbering_xml(self):
        out = [XML_HEAD, f'<w:numbering xmlns:w="{W}">']
        out.append(
            '<w:abstractNum w:abstractNumId="0"><w:multiLevelType w:val="singleLevel"/>'
            '<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="bullet"/>'
            '<w:lvlText w:val="\u2022"/><w:lvlJc w:val="left"/>'
            '<w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr>'
            '<w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial"/></w:rPr></w:lvl></w:abstractNum>'
        )
        out.append(
            '<w:abstractNum w:abstractNumId="1"><w:multiLevelType w:val="singleLevel"/>'
            '<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/>'
            '<w:lvlText w:val="%1."/><w:lvlJc w:val="left"/>'
            '<w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr></w:lvl></w:abstractNum>'
        )
        out.append('<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>')
        for n in range(1, self.numbered_lists + 1):
            out.append(
                f'<w:num w:numId="{1 + n}"><w:abstractNumId w:val="1"/>'
                '<w:lvlOverride w:ilvl="0"><w:startOverride w:val="1"/></w:lvlOverride></w:num>'
            )
        out.append("</w:numbering>")
        return "".join(out)


_INLINE = re.compile(r"(\*\*.+?\*\*|\{PAGE\}|\{NUMPAGES\})")


def _runs(text):
    out = []
    for piece in _INLINE.split(text):
        if not piece:
            continue
        if piece in ("{PAGE}", "{NUMPAGES}"):
            out.append(f'<w:fldSimple w:instr=" {piece[1:-1]} "><w:r><w:t>1</w:t></w:r></w:fldSimple>')
            continue
        bold = piece.startswith("**") and piece.endswith("**")
        if bold:
            piece = piece[2:-2]
        rpr = "<w:rPr><w:b/></w:rPr>" if bold else ""
        for k, line in enumerate(piece.split("\n")):
            if k:
                out.append("<w:r><w:br/></w:r>")
            if line:
                out.append(f'<w:r>{rpr}<w:t xml:space="preserve">{xml_text(line)}</w:t></w:r>')
    return "".join(out)


def _package(spec, body_xml, header_xml, footer_xml, numbering_xml):
    margins = dict(top=1080, bottom=1080, left=1440, right=1440, header=540, footer=540)
    margins.update(spec.get("margins", {}))
    rels = [
        ("rId1", "styles", "styles.xml"),
        ("rId2", "numbering", "numbering.xml"),
        ("rId3", "settings", "settings.xml"),
    ]
    refs = ""
    if header_xml is not None:
        rels.append(("rId4", "header", "header1.xml"))
        refs += '<w:headerReference w:type="default" r:id="rId4"/>'
    if footer_xml is not None:
        rels.append(("rId5", "footer", "footer1.xml"))
        refs += '<w:footerReference w:type="default" r:id="rId5"/>'
    sect = (
        f"<w:sectPr>{refs}<w:pgSz w:w=\"{PAGE_W}\" w:h=\"{PAGE_H}\"/>"
        f'<w:pgMar w:top="{margins["top"]}" w:right="{margins["right"]}" '
        f'w:bottom="{margins["bottom"]}" w:left="{margins["left"]}" '
        f'w:header="{margins["header"]}" w:footer="{margins["footer"]}" w:gutter="0"/>'
        "</w:sectPr>"
    )
    document = (
        f'{XML_HEAD}<w:document xmlns:w="{W}" xmlns:r="{R}"><w:body>{body_xml}{sect}'
        "</w:body></w:document>"
    )
    types = [
        ("/word/document.xml", CT_MAIN),
        ("/word/styles.xml", f"{CT_BASE}.styles+xml"),
        ("/word/numbering.xml", f"{CT_BASE}.numbering+xml"),
        ("/word/settings.xml", f"{CT_BASE}.settings+xml"),
    ]
    if header_xml is not None:
        types.append(("/word/header1.xml", f"{CT_BASE}.header+xml"))
    if footer_xml is not None:
        types.append(("/word/footer1.xml", f"{CT_BASE}.footer+xml"))
    content_types = (
        XML_HEAD
        + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        + '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        + '<Default Extension="xml" ContentType="application/xml"/>'
        + "".join(f'<Override PartName="{p}" ContentType="{t}"/>' for p, t in types)
        + '<Override PartName="/docProps/core.xml" '
        'ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>'
        + "</Types>"
    )
    root_rels = (
        f'{XML_HEAD}<Relationships xmlns="{PKG_REL}">'
        f'<Relationship Id="rId1" Type="{R}/officeDocument" Target="word/document.xml"/>'
        '<Relationship Id="rId2" '
        'Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" '
        'Target="docProps/core.xml"/></Relationships>'
    )
    doc_rels = (
        f'{XML_HEAD}<Relationships xmlns="{PKG_REL}">'
        + "".join(f'<Relationship Id="{i}" Type="{R}/{t}" Target="{target}"/>' for i, t, target in rels)
        + "</Relationships>"
    )
    core = (
        f"{XML_HEAD}<cp:coreProperties "
        'xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
        'xmlns:dc="http://purl.org/dc/elements/1.1/">'
        f"<dc:title>{xml_text(spec.get('title', ''))}</dc:title></cp:coreProperties>"
    )
    settings = (
        f'{XML_HEAD}<w:settings xmlns:w="{W}"><w:defaultTabStop w:val="720"/>'
        '<w:characterSpacingControl w:val="doNotCompress"/><w:compat>'
        '<w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" '
        'w:val="15"/></w:compat></w:settings>'
    )
    parts = [
        ("[Content_Types].xml", content_types),
        ("_rels/.rels", root_rels),
        ("docProps/core.xml", core),
        ("word/document.xml", document),
        ("word/_rels/document.xml.rels", doc_rels),
        ("word/styles.xml", _styles_xml(spec.get("font", "Arial"))),
        ("word/numbering.xml", numbering_xml),
        ("word/settings.xml", settings),
    ]
    if header_xml is not None:
        parts.append(("word/header1.xml", _part("hdr", header_xml)))
    if footer_xml is not None:
        parts.append(("word/footer1.xml", _part("ftr", footer_xml)))
    return parts


def _part(tag, inner):
    return f'{XML_HEAD}<w:{tag} xmlns:w="{W}" xmlns:r="{R}">{inner}</w:{tag}>'


def _style(style_id, name, ppr="", rpr="", kind="paragraph", based="Normal", extra=""):
    based_on = f'<w:basedOn w:val="{based}"/>' if based else ""
    default = "" if based else ' w:default="1"'  # the style everything else builds on
    return (
        f'<w:style w:type="{kind}"{default} w:styleId="{style_id}"><w:name w:val={xml_attr(name)}/>'
        f"{based_on}{extra}<w:qFormat/><w:pPr>{ppr}</w:pPr><w:rPr>{rpr}</w:rPr></w:style>"
    )


def _styles_xml(font):
    navy = f'<w:color w:val="{NAVY}"/>'
    styles = [
        _style("Normal", "Normal", '<w:spacing w:after="120" w:line="264" w:lineRule="auto"/>', "", based=None),
        _style("Title", "Title", '<w:spacing w:before="0" w:after="60"/>', f'<w:b/>{navy}<w:sz w:val="44"/>'),
        _style("Subtitle", "Subtitle", '<w:spacing w:after="240"/>', f'{navy}<w:sz w:val="28"/>'),
        _style("Banner", "Banner", '<w:spacing w:before="0" w:after="0"/>', f'<w:b/>{navy}<w:sz w:val="36"/>'),
        _style(
            "Heading1", "heading 1",
            '<w:keepNext/>'
            f'<w:pBdr><w:bottom w:val="single" w:sz="6" w:space="2" w:color="{NAVY}"/></w:pBdr>'
            '<w:spacing w:before="360" w:after="120"/><w:outlineLvl w:val="0"/>',
            f'<w:b/>{navy}<w:sz w:val="28"/>',
        ),
        _style("Heading2", "heading 2", '<w:keepNext/><w:spacing w:before="240" w:after="80"/><w:outlineLvl w:val="1"/>',
               f'<w:b/>{navy}<w:sz w:val="24"/>'),
        _style("Heading3", "heading 3", '<w:keepNext/><w:spacing w:before="160" w:after="60"/><w:outlineLvl w:val="2"/>',
               '<w:b/><w:sz w:val="21"/>'),
        _style("ListBullet", "List Bullet", '<w:spacing w:after="60"/>'),
        _style("ListNumber", "List Number", '<w:spacing w:after="60"/>'),
        _style("Small", "Small", '<w:spacing w:before="0" w:after="0"/>', '<w:color w:val="595959"/><w:sz w:val="16"/>'),
        _style("TableText", "Table Text", '<w:spacing w:before="40" w:after="40" w:line="240" w:lineRule="auto"/>'),
    ]
    table = (
        '<w:style w:type="table" w:styleId="FormTable"><w:name w:val="Form Table"/>'
        '<w:tblPr><w:tblBorders>'
        + "".join(
            f'<w:{side} w:val="single" w:sz="4" w:space="0" w:color="8C8C8C"/>'
            for side in ("top", "left", "bottom", "right", "insideH", "insideV")
        )
        + '</w:tblBorders><w:tblCellMar><w:left w:w="100" w:type="dxa"/>'
        '<w:right w:w="100" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style>'
    )
    return (
        f'{XML_HEAD}<w:styles xmlns:w="{W}"><w:docDefaults><w:rPrDefault><w:rPr>'
        f'<w:rFonts w:ascii={xml_attr(font)} w:hAnsi={xml_attr(font)} w:cs={xml_attr(font)} '
        f'w:eastAsia={xml_attr(font)}/><w:sz w:val="21"/><w:szCs w:val="21"/>'
        '<w:lang w:val="en-CA"/></w:rPr></w:rPrDefault><w:pPrDefault/></w:docDefaults>'
        + "".join(styles)
        + table
        + "</w:styles>"
    )
