"""The request-for-information fill done with openpyxl, for comparison.

Per document: load the template (macros kept), lift the first sheet's
protection, write the nine named cells, protect it with the password, select
Z8 and save under a new name. Prints the per-document times as JSON.

Usage: fill_openpyxl.py TEMPLATE OUTDIR PASSWORD COUNT
"""
import json
import os
import statistics
import sys
import time
import warnings

from openpyxl import load_workbook

VALUES = [
    ("GCName", "Quillmark Builders Ltd."),
    ("TProjectNumber", "24007"),
    ("TProjectName", "Main Street Medical Centre"),
    ("TProjectAddress", "1250 Main Street West"),
    ("TProjectCity", "Guelph"),
    ("TProjectPrSt", "ON"),
    ("TProjectPcZc", "N1H 1A1"),
    ("GCFullInfo", "Quillmark Builders Ltd.  12 Mill Rd, Guelph, ON  N1H 1A1   Phone: "
                   "519-555-0100  Fax: 519-555-0101  Email: office@quillmark.example"),
    ("TRFINumber", "007"),
]


def fill(template, target, password):
    book = load_workbook(template, keep_vba=True)
    sheet = book.worksheets[0]
    sheet.protection.sheet = False  # openpyxl does not check the password
    for name, value in VALUES:
        for title, ref in book.defined_names[name].destinations:
            book[title][ref.split(":")[0].replace("$", "")].value = value
    sheet.protection.set_password(password)
    sheet.protection.sheet = True
    sheet.sheet_view.selection[0].activeCell = "Z8"
    sheet.sheet_view.selection[0].sqref = "Z8"
    book.save(target)
    if book.vba_archive is not None:
        book.vba_archive.close()


def main():
    template, outdir, password, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    warnings.simplefilter("ignore")
    times = []
    for i in range(count + 2):
        target = os.path.join(outdir, f"openpyxl - RFI-{i}.xlsm")
        start = time.perf_counter()
        fill(template, target, password)
        if i >= 2:  # the first two warm the caches
            times.append(time.perf_counter() - start)
    json.dump({"per_doc_s": statistics.median(times), "min_s": min(times), "docs": len(times)},
              sys.stdout)


if __name__ == "__main__":
    main()
