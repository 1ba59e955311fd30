"""Blocks of the project cost workbook: cost lines grouped by division with
their subtotals, and the summary that gathers the divisions and adds the
mark-ups. Both read the form's list of divisions, so a division is described
once."""

from .blocks import FIELD_HEIGHT
from .cellref import cell_name


def _columns(ctx, b):
    spec = b["columns"]
    return {key: ctx.cols(value) for key, value in spec.items()}


def cost_divisions(ctx, b):
    cols = _columns(ctx, b)
    row = b["row"]
    headings = b["headings"]
    for key, (c1, c2) in cols.items():
        ctx.area(row, c1, row, c2, headings.get(key, ""), "th")
    ctx.sheet.height(row, 20)
    row += 1
    q, rate, amount = cols["quantity"][0], cols["rate"][0], cols["amount"][0]
    # A division is not split over two pages: a page break goes before any
    # division that would not fit on the rest of the page.
    page = b.get("page_height", 740)
    used = b.get("page_used", 0) + 20
    for division in ctx.form["division"]:
        a1, _ = cols["code"]
        _, z2 = cols["notes"]
        height = 18 + 16 * max(b.get("lines", 6), len(division.get("lines", []))) + 17 + 15
        if used + height > page:
            ctx.sheet.row_breaks.append(row)
            used = 0
        used += height
        ctx.area(row, a1, row, a1, division["code"], "division_code")
        ctx.area(row, a1 + 1, row, z2, division["title"], "division")
        ctx.sheet.height(row, 18)
        row += 1
        lines = division.get("lines", [])
        count = max(b.get("lines", 6), len(lines))
        first = row
        for i in range(count):
            line = lines[i] if i < len(lines) else {}
            code = line.get("code", "")
            ctx.area(row, *_span(cols["code"], row), code, "td_input", h="center")
            ctx.area(row, *_span(cols["description"], row), line.get("description", ""), "td_input")
            ctx.area(row, *_span(cols["quantity"], row), line.get("quantity", ""), "td_qty")
            ctx.area(row, *_span(cols["unit"], row), line.get("unit", ""), "td_input", h="center")
            ctx.area(row, *_span(cols["rate"], row), line.get("rate", ""), "td_number")
            ctx.area(row, *_span(cols["amount"], row),
                     f"=IF(COUNT({_a(q, row)},{_a(rate, row)})=2,{_a(q, row)}*{_a(rate, row)},\"\")",
                     "td_formula")
            ctx.area(row, *_span(cols["notes"], row), line.get("notes", ""), "td_input", size=8.5)
            ctx.sheet.height(row, 16)
            row += 1
        last = row - 1
        ctx.area(row, cols["code"][0], row, cols["rate"][1],
                 f"Total Division {division['code']}  {division['title']}", "total_label")
        ctx.area(row, *_span(cols["amount"], row), f"=SUM({_a(amount, first)}:{_a(amount, last)})",
                 "total_money", ref=f"div:{division['code']}")
        ctx.sheet.height(row, 17)
        row += 2


def cost_summary(ctx, b):
    cols = _columns(ctx, b)
    row = b["row"]
    headings = b["headings"]
    for key, (c1, c2) in cols.items():
        ctx.area(row, c1, row, c2, headings.get(key, ""), "th")
    ctx.sheet.height(row, 18)
    row += 1
    amount = cols["amount"][0]
    first = row
    for division in ctx.form["division"]:
        ctx.area(row, *_span(cols["code"], row), division["code"], "td_seq")
        ctx.area(row, cols["title"][0], row, cols["rate"][1], division["title"], "td_text")
        ctx.area(row, *_span(cols["amount"], row), f"={{@div:{division['code']}}}", "td_formula")
        ctx.area(row, *_span(cols["share"], row),
                 f"=IF(N({{@direct}})=0,\"\",{_a(amount, row)}/{{@direct}})", "td_percent_formula")
        ctx.sheet.height(row, 14)
        row += 1
    last = row - 1
    label = (cols["code"][0], cols["title"][1])
    rate = cols["rate"]

    def total_row(text, formula, ref, style="total_money", label_style="total_label", percent=None):
        nonlocal row
        ctx.area(row, label[0], row, label[1], text, label_style)
        if percent is not None:
            ctx.area(row, rate[0], row, rate[1], percent, "td_percent", ref=f"{ref}:rate")
        else:
            ctx.area(row, rate[0], row, rate[1], "", "plain")
        ctx.area(row, *_span(cols["amount"], row), formula, style, ref=ref)
        ctx.area(row, *_span(cols["share"], row), "", "plain")
        ctx.sheet.height(row, FIELD_HEIGHT)
        row += 1

    total_row("Direct cost subtotal", f"=SUM({_a(amount, first)}:{_a(amount, last)})", "direct")
    running = ["{@direct}"]
    for markup in b.get("markups", []):
        key = markup["key"]
        total_row(markup["label"], f"=ROUND({{@direct}}*N({{@{key}:rate}}),2)", key,
                  style="td_formula", label_style="markup_label", percent=markup["percent"])
        running.append(f"{{@{key}}}")
    total_row("Total before tax", "=" + "+".join(running), "before_tax")
    total_row(b.get("tax_label", "Sales tax"), "=ROUND({@before_tax}*N({@tax:rate}),2)", "tax",
              style="td_formula", label_style="markup_label", percent=b.get("tax", 0.05))
    total_row("TOTAL TENDER PRICE", "={@before_tax}+{@tax}", "total", style="grand_total",
              label_style="grand_label")


def _span(cols, row):
    c1, c2 = cols
    return c1, row, c2


def _a(col, row):
    return cell_name(row, col)


COST_BLOCKS = {
    "cost_divisions": cost_divisions,
    "cost_summary": cost_summary,
}
