"""Builds one workbook from its description (a TOML file in forms/)."""

import tomllib

from .blocks import BLOCKS as FORM_BLOCKS
from .blocks import Context
from .costs import COST_BLOCKS
from .tables import TABLE_BLOCKS
from .cellref import cell_name, parse_cell, parse_range
from .workbook import PIXELS_PER_WIDTH, Workbook

BLOCKS = {**FORM_BLOCKS, **TABLE_BLOCKS, **COST_BLOCKS}

# Printable width in screen pixels of a letter page with half-inch side
# margins, kept a little short so no program rounds it onto a second page.
_PRINTABLE_PX = {"portrait": 700, "landscape": 940}


def load_styles(path):
    with open(path, "rb") as handle:
        return tomllib.load(handle)


def build_workbook(description_path, named_styles, footer):
    with open(description_path, "rb") as handle:
        form = tomllib.load(handle)
    workbook = Workbook(named_styles)
    ctx = Context(workbook, form)
    _build_sheet(ctx, form, footer)
    for extra in form.get("sheet", []):
        _build_sheet(ctx, dict(extra, division=form.get("division", [])), footer)
    ctx.resolve_late()
    return workbook, form


def _build_sheet(ctx, spec, footer):
    sheet = ctx.workbook.add_sheet(spec["name"])
    orientation = spec.get("orientation", "portrait")
    sheet.orientation = orientation
    sheet.fit_height = spec.get("fit_height", 1)
    sheet.footer_left = footer
    if "widths" in spec:
        ncols = len(spec["widths"])
        for i, width in enumerate(spec["widths"], 1):
            sheet.widths[i] = width
    else:
        ncols = spec.get("columns", 36)
        width = round(_PRINTABLE_PX[orientation] // ncols / PIXELS_PER_WIDTH, 4)
        for i in range(1, ncols + 1):
            sheet.widths[i] = width
        for letters, override in spec.get("width_overrides", {}).items():
            sheet.widths[parse_cell(letters + "1")[1]] = override
    ctx.begin_sheet(sheet, ncols)
    ctx.form = dict(ctx.form, title=spec.get("title", ctx.form.get("title", "")))
    for block in spec.get("block", []):
        kind = block.get("use")
        if kind not in BLOCKS:
            raise ValueError(f"{spec['name']}: unknown block {kind!r}")
        BLOCKS[kind](ctx, block)
    for break_row in spec.get("page_breaks", []):
        sheet.row_breaks.append(break_row)

    max_row, _ = sheet.used_extent()
    if "print_area" in spec:
        sheet.print_area = parse_range(spec["print_area"])
    else:
        sheet.print_area = (1, 1, max_row, ncols)
    default_height = spec.get("row_height", 15)
    for row in range(1, sheet.print_area[2] + 1):
        sheet.heights.setdefault(row, default_height)
    for row, height in spec.get("heights", {}).items():
        sheet.heights[int(row)] = height
    if "start" in spec:
        sheet.start = parse_cell(spec["start"])
        _require_input(sheet, sheet.start, spec["name"])
    sheet.protect = spec.get("protect", True)


def _require_input(sheet, cell, name):
    """The start cell must be where the user types: unlocked, on the page."""
    row, col = cell
    r1, c1, r2, c2 = sheet.print_area
    if not (r1 <= row <= r2 and c1 <= col <= c2):
        raise ValueError(f"{name}: start cell {cell_name(row, col)} is off the page")
    _, xf = sheet.cells.get((row, col), (None, 0))
    if sheet.styles.is_locked(xf):
        raise ValueError(f"{name}: start cell {cell_name(row, col)} is not an input cell")
