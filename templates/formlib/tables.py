"""Table-like blocks of the forms: ruled tables with row numbers, inputs,
fixed texts, tick boxes, formulas and totals; checklists of questions
answered with tick boxes; squared paper to sketch on."""

from .blocks import fill
from .cellref import cell_name, parse_range


def table(ctx, b):
    """A ruled table: a heading row, then rows of inputs, row numbers,
    fixed texts, tick boxes and formulas, then optional totals."""
    row = b["row"]
    columns = b["columns"]
    count = b["rows"]
    if b.get("header", True):
        for col in columns:
            c1, c2 = ctx.cols(col["cols"])
            ctx.area(row, c1, row, c2, col.get("title", ""), "th", col.get("header_style_keys"))
        ctx.sheet.height(row, b.get("header_height", 24))
        first = row + 1
    else:
        first = row
    last = first + count - 1
    for i in range(count):
        r = first + i
        for col in columns:
            c1, c2 = ctx.cols(col["cols"])
            kind = col.get("kind", "input")
            values = col.get("values", [])
            prefill = values[i] if i < len(values) else ""
            if "formula" in col:
                col_formula = fill(col["formula"], r=r, first=first, last=last)
            if kind == "seq":
                ctx.area(r, c1, r, c2, i + 1 + col.get("offset", 0), "td_seq", col)
            elif kind == "text" and col.get("group"):  # one text over several rows
                group = col["group"]
                if i % group == 0:
                    label = values[i // group] if i // group < len(values) else ""
                    ctx.area(r, c1, min(r + group - 1, last), c2, label, "td_text", col, v="top")
            elif kind == "text":
                ctx.area(r, c1, r, c2, prefill, "td_text", col)
            elif kind == "formula":
                ctx.area(r, c1, r, c2, "=" + col_formula, col.get("style", "td_formula"), col)
            elif kind == "check":
                ctx.area(r, c1, r, c2, prefill, "td_check", col)
            elif kind == "number":
                ctx.area(r, c1, r, c2, prefill, col.get("style", "td_number"), col)
            else:
                ctx.area(r, c1, r, c2, prefill, col.get("style", "td_input"), col)
        ctx.sheet.height(r, b.get("row_height", 17))
    for col in columns:
        if "choices" in col:
            c1, _ = ctx.cols(col["cols"])
            ctx.sheet.validations.append(
                (f"{cell_name(first, c1)}:{cell_name(last, c1)}", col["choices"]))
    if b.get("ref"):
        ctx.refs[b["ref"] + ":first"] = (ctx.sheet, first, 1)
    r = last + 1
    total_rows = {f"T{n}": last + n for n in range(1, len(b.get("totals", [])) + 1)}
    for total in b.get("totals", []):
        l1, l2 = ctx.cols(total["label_cols"])
        ctx.area(r, l1, r, l2, total["label"], total.get("label_style", "total_label"), total.get("label_keys"))
        if "input_cols" in total:
            i1, i2 = ctx.cols(total["input_cols"])
            ctx.area(r, i1, r, i2, total.get("value", ""), total.get("input_style", "td_percent"), total.get("input_keys"))
        c1, c2 = ctx.cols(total["cols"])
        if "formula" in total:
            formula = fill(total["formula"], r=r, first=first, last=last, **total_rows)
            ctx.area(r, c1, r, c2, "=" + formula, total.get("style", "total_money"), total,
                     ref=total.get("ref"))
        else:
            ctx.area(r, c1, r, c2, total.get("value", ""), total.get("style", "td_number"), total,
                     ref=total.get("ref"))
        ctx.sheet.height(r, total.get("height", 17))
        r += 1


def checklist(ctx, b):
    """Numbered questions in groups, each answered with tick boxes (or a
    chosen answer) and an optional comment."""
    row = b["row"]
    n1, n2 = ctx.cols(b.get("number_cols", "A"))
    i1, i2 = ctx.cols(b["item_cols"])
    answers = [(ctx.cols(a["cols"]), a) for a in b["answers"]]
    comment = ctx.cols(b["comment_cols"]) if b.get("comment_cols") else None
    ctx.area(row, n1, row, n2, "No.", "th")
    ctx.area(row, i1, row, i2, b.get("item_title", "Item"), "th", h="left", indent=1)
    for (a1, a2), a in answers:
        ctx.area(row, a1, row, a2, a["title"], "th")
    if comment:
        ctx.area(row, comment[0], row, comment[1], b.get("comment_title", "Comments"), "th")
    ctx.sheet.height(row, b.get("header_height", 18))
    row += 1
    number = 0
    last_col = max([i2] + [a2 for (_, a2), _ in answers] + ([comment[1]] if comment else []))
    for group in b["groups"]:
        if group.get("title"):
            ctx.area(row, n1, row, last_col, group["title"], "group")
            ctx.sheet.height(row, 15)
            row += 1
        for question in group["items"]:
            number += 1
            ctx.area(row, n1, row, n2, number, "td_seq")
            ctx.area(row, i1, row, i2, question, "td_question")
            for (a1, a2), a in answers:
                ctx.area(row, a1, row, a2, "", "td_choice" if a.get("choices") else "td_check")
                if a.get("choices"):
                    ctx.sheet.validations.append((cell_name(row, a1), a["choices"]))
            if comment:
                ctx.area(row, comment[0], row, comment[1], "", "td_input")
            ctx.fit_height(row, i1, i2, question, "td_question", b.get("row_height", 17))
            row += 1


def grid(ctx, b):
    """Squared paper to sketch on (each square an input cell)."""
    r1, c1, r2, c2 = parse_range(b["range"])
    xf = ctx.xf(b.get("style", "grid"))
    for r in range(r1, r2 + 1):
        for c in range(c1, c2 + 1):
            ctx.sheet.put(r, c, "", xf)
        ctx.sheet.height(r, b.get("row_height", 14))


TABLE_BLOCKS = {
    "table": table,
    "checklist": checklist,
    "grid": grid,
}
