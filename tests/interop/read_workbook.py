"""Reads filled workbooks with openpyxl and prints what it finds as JSON.

Usage: read_workbook.py WORKBOOK PASSWORD
       read_workbook.py --password PASSWORD WORKBOOK [WORKBOOK ...]

The first form prints one workbook's findings, the second an object with
one entry per workbook path.

Findings: the sheet names; every cell value ("Sheet!A1"); each defined name's
places and the value of its (top-left) cell; the protection of the first
sheet and of every sheet, with whether the stored legacy hash is that of
PASSWORD; the active cell of the first sheet and of every sheet.
"""
import json
import sys
import warnings

from openpyxl import load_workbook
from openpyxl.utils.protection import hash_password


def protection_of(sheet, password):
    protection = sheet.protection
    return {
        "sheet": bool(protection.sheet),
        "password": protection.password or "",
        "algorithmName": protection.algorithmName or "",
        "matchesTemplatePassword": protection.password == hash_password(password),
    }


def active_cell(sheet):
    return sheet.sheet_view.selection[0].activeCell


def read(path, password):
    book = load_workbook(path, keep_vba=True)
    result = {"sheets": book.sheetnames, "cells": {}, "names": {}, "named": {}}
    for sheet in book.worksheets:
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    result["cells"][f"{sheet.title}!{cell.coordinate}"] = str(cell.value)
    for name in book.defined_names.definedName:
        key = name.name if name.localSheetId is None else f"{name.name}@{name.localSheetId}"
        try:
            places = list(name.destinations)
        except (AttributeError, ValueError):
            result["names"][key] = [name.attr_text]
            continue
        result["names"][key] = [f"{s}!{r}" for s, r in places]
        if len(places) == 1 and places[0][0] in book.sheetnames:
            sheet, ref = places[0]
            top_left = ref.replace("$", "").split(":")[0]
            value = book[sheet][top_left].value
            result["named"][key] = "" if value is None else str(value)
    first = book.worksheets[0]
    result["protection"] = protection_of(first, password)
    result["sheetProtection"] = {s.title: protection_of(s, password) for s in book.worksheets}
    result["activeCell"] = active_cell(first)
    result["activeCells"] = {s.title: active_cell(s) for s in book.worksheets}
    result["fullCalcOnLoad"] = bool(book.calculation.fullCalcOnLoad)
    if book.vba_archive is not None:
        book.vba_archive.close()
    return result


def main():
    warnings.simplefilter("ignore")
    if sys.argv[1] == "--password":
        password = sys.argv[2]
        out = {path: read(path, password) for path in sys.argv[3:]}
    else:
        out = read(sys.argv[1], sys.argv[2])
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
