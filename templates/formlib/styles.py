"""Cell styles: named, flat descriptions (styles.toml) resolved into the
font, fill, border and cell-format tables of a workbook's styles part.

A style is a dict of flat keys:
  font, size, bold, italic, underline, color      text
  fill                                            background colour
  border, border_top/_bottom/_left/_right,        line style of all / one side
  border_color
  h, v, wrap, indent, shrink, rotate              alignment
  format                                          number format code
  locked                                          False for input cells
A style may name a 'base' style whose keys it extends.
"""

import json

from .package import XML_HEAD, xml_attr

DEFAULT_FONT = "Arial"
DEFAULT_SIZE = 10

_BUILTIN_FORMATS = {
    "General": 0,
    "0": 1,
    "0.00": 2,
    "#,##0": 3,
    "#,##0.00": 4,
    "0%": 9,
    "0.00%": 10,
    "mm-dd-yy": 14,
}

_SIDES = ("left", "right", "top", "bottom")


class StyleBook:
    """Named styles plus the registry of distinct resolved styles of one
    workbook."""

    def __init__(self, named):
        self._named = named
        self._xfs = []  # resolved dicts, index = cellXfs index
        self._index = {}
        self.xf({})  # index 0: the default cell format

    def resolve(self, name=None, **overrides):
        out = {}
        if name:
            out.update(self._resolve_named(name, set()))
        out.update({k: v for k, v in overrides.items() if v is not None})
        return out

    def _resolve_named(self, name, seen):
        if name not in self._named:
            raise KeyError(f"unknown style {name!r}")
        if name in seen:
            raise ValueError(f"style {name!r} extends itself")
        spec = dict(self._named[name])
        base = spec.pop("base", None)
        out = self._resolve_named(base, seen | {name}) if base else {}
        out.update(spec)
        return out

    def xf(self, style):
        key = json.dumps(style, sort_keys=True)
        if key not in self._index:
            self._index[key] = len(self._xfs)
            self._xfs.append(dict(style))
        return self._index[key]

    def is_locked(self, index):
        return self._xfs[index].get("locked", True)

    def xml(self):
        fonts, fills, borders, formats = [], [], [], {}

        def intern(table, item):
            if item not in table:
                table.append(item)
            return table.index(item)

        intern(fonts, _font_xml({}))
        intern(fills, '<fill><patternFill patternType="none"/></fill>')
        intern(fills, '<fill><patternFill patternType="gray125"/></fill>')
        intern(borders, _border_xml({}))

        xfs = []
        for style in self._xfs:
            font_id = intern(fonts, _font_xml(style))
            fill_id = intern(fills, _fill_xml(style)) if style.get("fill") else 0
            border_id = intern(borders, _border_xml(style))
            fmt = style.get("format", "General")
            if fmt in _BUILTIN_FORMATS:
                fmt_id = _BUILTIN_FORMATS[fmt]
            else:
                fmt_id = formats.setdefault(fmt, 164 + len(formats))
            attrs = (
                f'numFmtId="{fmt_id}" fontId="{font_id}" fillId="{fill_id}" '
                f'borderId="{border_id}" xfId="0"'
            )
            if fmt_id:
                attrs += ' applyNumberFormat="1"'
            if font_id:
                attrs += ' applyFont="1"'
            if fill_id:
                attrs += ' applyFill="1"'
            if border_id:
                attrs += ' applyBorder="1"'
            align = _alignment_xml(style)
            locked = style.get("locked", True)
            if align:
                attrs += ' applyAlignment="1"'
            if not locked:
                attrs += ' applyProtection="1"'
            inner = align + ("" if locked else '<protection locked="0"/>')
            xfs.append(f"<xf {attrs}>{inner}</xf>" if inner else f"<xf {attrs}/>")

        out = [XML_HEAD]
        out.append(
            '<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
        )
        if formats:
            out.append(f'<numFmts count="{len(formats)}">')
            for code, fmt_id in formats.items():
                out.append(f'<numFmt numFmtId="{fmt_id}" formatCode={xml_attr(code)}/>')
            out.append("</numFmts>")
        out.append(f'<fonts count="{len(fonts)}">{"".join(fonts)}</fonts>')
        out.append(f'<fills count="{len(fills)}">{"".join(fills)}</fills>')
        out.append(f'<borders count="{len(borders)}">{"".join(borders)}</borders>')
        out.append(
            '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>'
            "</cellStyleXfs>"
        )
        out.append(f'<cellXfs count="{len(xfs)}">{"".join(xfs)}</cellXfs>')
        out.append(
            '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>'
        )
        out.append('<dxfs count="0"/><tableStyles count="0"/>')
        out.append("</styleSheet>")
        return "".join(out)


def _font_xml(style):
    parts = []
    if style.get("bold"):
        parts.append("<b/>")
    if style.get("italic"):
        parts.append("<i/>")
    if style.get("underline"):
        parts.append('<u val="single"/>')
    parts.append(f'<sz val="{style.get("size", DEFAULT_SIZE)}"/>')
    color = style.get("color")
    parts.append(f'<color rgb="FF{color or "000000"}"/>')
    parts.append(f'<name val={xml_attr(style.get("font", DEFAULT_FONT))}/>')
    parts.append('<family val="2"/>')
    return f"<font>{''.join(parts)}</font>"


def _fill_xml(style):
    color = style["fill"]
    return (
        f'<fill><patternFill patternType="solid"><fgColor rgb="FF{color}"/>'
        f'<bgColor indexed="64"/></patternFill></fill>'
    )


def _border_xml(style):
    every = style.get("border")
    color = style.get("border_color", "000000")
    parts = []
    for side in _SIDES:
        line = style.get(f"border_{side}", every)
        if line and line != "none":
            parts.append(f'<{side} style="{line}"><color rgb="FF{color}"/></{side}>')
        else:
            parts.append(f"<{side}/>")
    return f"<border>{''.join(parts)}<diagonal/></border>"


def _alignment_xml(style):
    attrs = []
    if style.get("h"):
        attrs.append(f'horizontal="{style["h"]}"')
    if style.get("v"):
        attrs.append(f'vertical="{style["v"]}"')
    if style.get("rotate"):
        attrs.append(f'textRotation="{style["rotate"]}"')
    if style.get("wrap"):
        attrs.append('wrapText="1"')
    if style.get("indent"):
        attrs.append(f'indent="{style["indent"]}"')
    if style.get("shrink"):
        attrs.append('shrinkToFit="1"')
    return f"<alignment {' '.join(attrs)}/>" if attrs else ""
