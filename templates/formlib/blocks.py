"""The building blocks of the forms. A form description lists blocks; each
block here turns its parameters into cells, merges, names and row heights of
the current sheet. The common parts every form shares (letterhead, project
box, fields, tables, check boxes, signature lines) live here once."""

import re

from .cellref import cell_name, col_letters, parse_cols, parse_range
from .textfit import height_for
from .workbook import Formula

# Keys of a block item that adjust its cell style.
STYLE_KEYS = (
    "size", "bold", "italic", "underline", "color", "fill", "h", "v", "wrap",
    "indent", "shrink", "format", "border", "border_top", "border_bottom",
    "border_left", "border_right", "border_color", "font", "locked",
)

FIELD_HEIGHT = 17
LABELS = {
    "TProjectNumber": "Project No.",
    "TProjectName": "Project",
    "TProjectAddress": "Address",
    "TProjectCity": "City / Prov.",
    "TProjectCityPrSt": "City / Prov.",
    "TProjectPcZc": "Postal / Zip",
    "TPM": "Project Manager",
    "TStartDate": "Start Date",
}

_LATE = re.compile(r"\{@([A-Za-z0-9_:.-]+)\}")
_PLACEHOLDER = re.compile(r"\{([A-Za-z0-9_]+)\}")


def fill(template, **values):
    """Puts row numbers into a formula template ({r}, {first}, {last},
    {T1}...); other braces, such as late references {@key}, stay."""
    return _PLACEHOLDER.sub(
        lambda m: str(values[m.group(1)]) if m.group(1) in values else m.group(0), template
    ).lstrip("=")


class Context:
    """The form being built: its workbook, the current sheet and the cells
    that blocks registered for formulas elsewhere to refer to."""

    def __init__(self, workbook, form):
        self.workbook = workbook
        self.form = form
        self.sheet = None
        self.ncols = 0
        self.refs = {}  # key -> (sheet, row, col)
        self.late = []  # (sheet, row, col, formula with {@key} references)

    def begin_sheet(self, sheet, ncols):
        self.sheet = sheet
        self.ncols = ncols

    def cols(self, spec):
        if spec is None:
            return 1, self.ncols
        return parse_cols(spec)

    def xf(self, style, item=None, **extra):
        overrides = {k: item[k] for k in STYLE_KEYS if item and k in item}
        overrides.update(extra)
        return self.workbook.styles.xf(self.workbook.styles.resolve(style, **overrides))

    def area(self, r1, c1, r2, c2, value, style, item=None, name=None, ref=None, **extra):
        xf = self.xf(style, item, **extra)
        if isinstance(value, str) and value.startswith("="):
            value = Formula(value[1:])
        if isinstance(value, Formula) and _LATE.search(value):
            self.late.append((self.sheet, r1, c1, value))
        self.sheet.area(r1, c1, r2, c2, value, xf)
        if name:
            self.workbook.define(name, self.sheet, r1, c1)
        if ref:
            self.refs[ref] = (self.sheet, r1, c1)
        return xf

    def resolve_late(self):
        for sheet, row, col, formula in self.late:
            def address(match):
                key = match.group(1)
                if key not in self.refs:
                    raise KeyError(f"{sheet.name}!{cell_name(row, col)}: no cell registered as {key!r}")
                target, r, c = self.refs[key]
                prefix = "" if target is sheet else "'" + target.name.replace("'", "''") + "'!"
                return f"{prefix}{cell_name(r, c)}"

            value, xf = sheet.cells[(row, col)]
            sheet.cells[(row, col)] = (Formula(_LATE.sub(address, formula)), xf)

    def fit_height(self, row, c1, c2, text, style, minimum):
        size = self.workbook.styles.resolve(style).get("size", 10)
        needed = height_for(text, self.sheet.span_pixels(c1, c2), size, minimum)
        self.sheet.height(row, max(needed, self.sheet.heights.get(row, 0)))


def _value_of(item):
    """What a field part holds: ('name', n) | ('formula', f) | ('text', t) |
    ('caption', t) | ('input', prefill)."""
    for kind in ("name", "formula", "text", "caption"):
        if kind in item:
            return kind, item[kind]
    return "input", item.get("value", "")


def _put_part(ctx, row, c1, c2, item, value_style="value", input_style="input"):
    if "choices" in item:  # a drop-down list of the usual answers
        ctx.sheet.validations.append((cell_name(row, c1), item["choices"]))
    kind, content = _value_of(item)
    style = item.get("style")
    if kind == "name":
        ctx.area(row, c1, row, c2, "", style or value_style, item, name=content, ref=item.get("ref"))
    elif kind == "formula":
        ctx.area(row, c1, row, c2, "=" + content.lstrip("="), style or value_style, item,
                 ref=item.get("ref"))
    elif kind == "text":
        ctx.area(row, c1, row, c2, content, style or value_style, item, ref=item.get("ref"))
    elif kind == "caption":
        ctx.area(row, c1, row, c2, content, style or "label", item)
    else:
        ctx.area(row, c1, row, c2, content, style or input_style, item, ref=item.get("ref"))


# -- blocks ---------------------------------------------------------------

def letterhead(ctx, b):
    """Business name, the one-line business information, the form's title."""
    row = b.get("row", 1)
    c1, c2 = ctx.cols(b.get("cols"))
    ctx.area(row, c1, row, c2, "", "gc_name", name="GCName")
    ctx.sheet.height(row, 24)
    row += 1
    if b.get("info", True):
        ctx.area(row, c1, row, c2, "", "gc_info", name="GCFullInfo")
        ctx.sheet.height(row, 13)
        row += 1
    ctx.area(row, c1, row, c2, b.get("title", ctx.form.get("title", "")), "title_bar")
    ctx.sheet.height(row, 24)


def fields(ctx, b):
    """Rows of a label and a value: a named cell the program fills, a
    formula, a fixed text or an input for the user. A value may be split
    into parts, each with its own columns."""
    row = b["row"]
    l1, l2 = ctx.cols(b.get("label"))
    v1, v2 = ctx.cols(b.get("value"))
    if b.get("header"):
        ctx.area(row, l1, row, v2, b["header"], "section")
        ctx.sheet.height(row, 16)
        row += 1
    for item in b.get("items", []):
        height = item.get("height", b.get("height", FIELD_HEIGHT))
        if item.get("label"):
            ctx.area(row, l1, row, l2, item["label"], item.get("label_style", b.get("label_style", "label")))
        parts = item.get("parts")
        if parts:
            for part in parts:
                p1, p2 = ctx.cols(part["cols"])
                _put_part(ctx, row, p1, p2, part, b.get("value_style", "value"),
                          b.get("input_style", "input"))
        elif not item.get("empty"):
            _put_part(ctx, row, v1, v2, item, b.get("value_style", "value"),
                      b.get("input_style", "input"))
        ctx.sheet.height(row, height)
        row += 1


def project(ctx, b):
    """The project's identity, from the named cells a document writes."""
    names = b["names"]
    labels = dict(LABELS, **b.get("labels", {}))
    v1, v2 = ctx.cols(b.get("value"))
    items = []
    for name in names:
        if name in ("TProjectPrSt",) or (name == "TProjectPcZc" and b.get("compact")):
            continue
        if name == "TProjectCity" and "TProjectPrSt" in names:
            if b.get("compact") and "TProjectPcZc" in names:
                parts = [
                    {"cols": f"{col_letters(v1)}:{col_letters(v2 - 9)}", "name": "TProjectCity"},
                    {"cols": f"{col_letters(v2 - 7)}:{col_letters(v2 - 6)}", "name": "TProjectPrSt", "h": "center"},
                    {"cols": f"{col_letters(v2 - 4)}:{col_letters(v2)}", "name": "TProjectPcZc", "h": "center"},
                ]
                items.append({"label": labels["TProjectCity"], "parts": parts})
            else:
                parts = [
                    {"cols": f"{col_letters(v1)}:{col_letters(v2 - 4)}", "name": "TProjectCity"},
                    {"cols": f"{col_letters(v2 - 2)}:{col_letters(v2)}", "name": "TProjectPrSt", "h": "center"},
                ]
                items.append({"label": labels["TProjectCity"], "parts": parts})
            continue
        items.append({"label": labels.get(name, name), "name": name,
                      **({"style": "value_strong"} if name == "TProjectName" and b.get("strong_name") else {})})
    fields(ctx, dict(b, items=items + b.get("extra", [])))


def section(ctx, b):
    """A shaded heading across the form, optionally with a numbered badge."""
    row = b["row"]
    c1, c2 = ctx.cols(b.get("cols"))
    if "number" in b:
        ctx.area(row, c1, row, c1, str(b["number"]), "badge")
        c1 += 1
    ctx.area(row, c1, row, c2, b["text"], b.get("style", "section"), b)
    ctx.sheet.height(row, b.get("height", 17))


def box(ctx, b):
    """A framed area to write in: one merged, wrapping cell, or ruled lines."""
    r1, c1, r2, c2 = parse_range(b["range"])
    height = b.get("row_height", 16)
    if b.get("ruled"):
        for r in range(r1, r2 + 1):
            ctx.area(r, c1, r, c2, "", b.get("style", "ruled"), b)
            ctx.sheet.height(r, height)
        return
    ctx.area(r1, c1, r2, c2, b.get("text", ""), b.get("style", "box"), b)
    for r in range(r1, r2 + 1):
        ctx.sheet.height(r, height)


def text(ctx, b):
    """Fixed wording: a paragraph, a note or a caption."""
    if "range" in b:
        r1, c1, r2, c2 = parse_range(b["range"])
    else:
        r1 = r2 = b["row"]
        c1, c2 = ctx.cols(b.get("cols"))
    style = b.get("style", "paragraph")
    ctx.area(r1, c1, r2, c2, b["text"], style, b, ref=b.get("ref"))
    if r1 == r2:
        if "height" in b:
            ctx.sheet.height(r1, b["height"])
        else:
            ctx.fit_height(r1, c1, c2, b["text"], style, b.get("min_height", 14))


def paragraphs(ctx, b):
    """Several paragraphs one under the other, each row as tall as its text."""
    row = b["row"]
    c1, c2 = ctx.cols(b.get("cols"))
    for entry in b["items"]:
        item = entry if isinstance(entry, dict) else {"text": entry}
        i1, i2 = ctx.cols(item["cols"]) if "cols" in item else (c1, c2)
        if "space" in item:  # an empty row of the given height
            ctx.sheet.height(row, item["space"])
            row += 1
            continue
        if "box" in item:  # a framed area of so many rows to write in
            box(ctx, {"range": f"{cell_name(row, i1)}:{cell_name(row + item['box'] - 1, i2)}"})
            row += item["box"]
            continue
        if item.get("page_break"):  # the next row starts a new page
            ctx.sheet.row_breaks.append(row)
            continue
        if "row_cells" in item:  # several cells side by side on one row
            for part in item["row_cells"]:
                p1, p2 = ctx.cols(part["cols"])
                _put_part(ctx, row, p1, p2, part)
            ctx.sheet.height(row, item.get("height", FIELD_HEIGHT))
            row += 1
            continue
        if "signatures" in item:  # signature lines with their captions
            signatures(ctx, {"row": row, "items": item["signatures"],
                             "height": item.get("height", 26)})
            row += 2
            continue
        if "ruled" in item:  # so many ruled lines to write on
            box(ctx, {"range": f"{cell_name(row, i1)}:{cell_name(row + item['ruled'] - 1, i2)}",
                      "ruled": True})
            row += item["ruled"]
            continue
        style = item.get("style", b.get("style", "paragraph"))
        kind, content = _value_of(item)
        if kind == "input":
            ctx.area(row, i1, row, i2, content, item.get("style", "input"), item)
            ctx.sheet.height(row, item.get("height", FIELD_HEIGHT))
        else:
            value = content if kind != "formula" else "=" + content.lstrip("=")
            ctx.area(row, i1, row, i2, value, style, item, name=item.get("name_cell"))
            if "height" in item:
                ctx.sheet.height(row, item["height"])
            elif kind == "formula":
                ctx.sheet.height(row, b.get("min_height", 15))
            else:
                ctx.fit_height(row, i1, i2, content, style, b.get("min_height", 14))
        row += 1 + item.get("gap", b.get("gap", 0))


def cells(ctx, b):
    """Individual cells for anything the other blocks do not cover."""
    for item in b["cells"]:
        r1, c1, r2, c2 = parse_range(item["at"])
        kind, content = _value_of(item)
        style = item.get("style")
        if kind == "name":
            ctx.area(r1, c1, r2, c2, item.get("value", ""), style or "value", item, name=content,
                     ref=item.get("ref"))
        elif kind == "formula":
            ctx.area(r1, c1, r2, c2, "=" + content.lstrip("="), style or "value", item, ref=item.get("ref"))
        elif kind in ("text", "caption"):
            ctx.area(r1, c1, r2, c2, content, style or ("label" if kind == "caption" else "value"), item,
                     ref=item.get("ref"))
        else:
            ctx.area(r1, c1, r2, c2, content, style or "input", item, ref=item.get("ref"))
        if "height" in item:
            for r in range(r1, r2 + 1):
                ctx.sheet.height(r, item["height"])


def checks(ctx, b):
    """A row of tick boxes, each followed by its caption."""
    row = b["row"]
    if b.get("label"):
        l1, l2 = ctx.cols(b["label_cols"])
        ctx.area(row, l1, row, l2, b["label"], b.get("label_style", "label"), v="center")
    for option in b["options"]:
        at = parse_cols(option["at"])[0]
        ctx.area(row, at, row, at, "", "check")
        t1, t2 = ctx.cols(option["cols"]) if "cols" in option else (at + 1, at + option.get("width", 3))
        if option.get("input"):
            ctx.area(row, t1, row, t2, "", "input", option)
        else:
            ctx.area(row, t1, row, t2, option["text"], "option", option)
    ctx.sheet.height(row, b.get("height", 15))


def signatures(ctx, b):
    """Lines to sign or write a name and date on, captioned underneath."""
    row = b["row"]
    for item in b["items"]:
        c1, c2 = ctx.cols(item["cols"])
        kind, content = _value_of(item)
        if kind == "name":
            ctx.area(row, c1, row, c2, "", "sig_value", item, name=content)
        elif kind == "formula":
            ctx.area(row, c1, row, c2, "=" + content.lstrip("="), "sig_value", item)
        else:
            ctx.area(row, c1, row, c2, content, item.get("style", "sig_line"), item)
        ctx.area(row + 1, c1, row + 1, c2, item.get("label", ""), "sig_caption")
    ctx.sheet.height(row, b.get("height", 26))
    ctx.sheet.height(row + 1, 12)


BLOCKS = {
    "letterhead": letterhead,
    "fields": fields,
    "project": project,
    "section": section,
    "box": box,
    "text": text,
    "paragraphs": paragraphs,
    "cells": cells,
    "checks": checks,
    "signatures": signatures,
}
