"""Reads a filled workbook with openpyxl and prints what it finds as JSON.

Usage: read_workbook.py WORKBOOK PASSWORD
"""
import json
import sys
import warnings

from openpyxl import load_workbook
from openpyxl.utils.protection import hash_password


def main():
    path, password = sys.argv[1], sys.argv[2]
    warnings.simplefilter("ignore")
    book = load_workbook(path, keep_vba=True)
    result = {"sheets": book.sheetnames, "cells": {}, "names": {}}
    for sheet in book.worksheets:
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    result["cells"][f"{sheet.title}!{cell.coordinate}"] = str(cell.value)
    for name in book.defined_names.definedName:
        key = name.name if name.localSheetId is None else f"{name.name}@{name.localSheetId}"
        try:
            result["names"][key] = [f"{s}!{r}" for s, r in name.destinations]
        except (AttributeError, ValueError):
            result["names"][key] = [name.attr_text]
    first = book.worksheets[0]
    protection = first.protection
    result["protection"] = {
        "sheet": bool(protection.sheet),
        "password": protection.password or "",
        "algorithmName": protection.algorithmName or "",
        "matchesTemplatePassword": protection.password == hash_password(password),
    }
    result["activeCell"] = first.sheet_view.selection[0].activeCell
    result["fullCalcOnLoad"] = bool(book.calculation.fullCalcOnLoad)
    if book.vba_archive is not None:
        book.vba_archive.close()
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
