"""A1-style cell and column references."""

import re

_CELL = re.compile(r"^([A-Z]{1,3})([0-9]+)$")


def col_index(letters):
    n = 0
    for ch in letters.upper():
        n = n * 26 + (ord(ch) - 64)
    return n


def col_letters(index):
    out = ""
    while index:
        index, rem = divmod(index - 1, 26)
        out = chr(65 + rem) + out
    return out


def parse_cell(ref):
    m = _CELL.match(ref.upper())
    if not m:
        raise ValueError(f"not a cell reference: {ref!r}")
    return int(m.group(2)), col_index(m.group(1))


def cell_name(row, col):
    return f"{col_letters(col)}{row}"


def parse_cols(spec):
    """'F:R' -> (6, 18); 'F' -> (6, 6)."""
    first, _, last = spec.partition(":")
    a = col_index(first)
    b = col_index(last) if last else a
    if b < a:
        raise ValueError(f"columns run backwards: {spec!r}")
    return a, b


def parse_range(spec):
    """'A20:AJ27' -> (20, 1, 27, 36); a single cell gives a 1x1 range."""
    first, _, last = spec.partition(":")
    r1, c1 = parse_cell(first)
    r2, c2 = parse_cell(last) if last else (r1, c1)
    return min(r1, r2), min(c1, c2), max(r1, r2), max(c1, c2)


def absolute(row, col):
    return f"${col_letters(col)}${row}"
