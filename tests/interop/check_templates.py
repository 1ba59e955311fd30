#!/usr/bin/python3
"""Reads the installed document templates back with openpyxl and checks what
the document generators rely on: every named cell a document writes exists
on its first worksheet (and on the cost workbook's other sheets), start cells
are input cells on the page, the sheets are protected with the legacy hash of
the template password, pages are set up for letter paper, and macro-enabled
workbooks say so in their content type.

The table below is this check's own list, taken from what each document
writes; nothing is read from the generator.

Usage: check_templates.py --folder DIR (--settings TEMPLATES.INI | --password PW)
"""

import argparse
import os
import re
import sys
import zipfile
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field

import openpyxl
from openpyxl.utils.cell import column_index_from_string, coordinate_from_string, range_boundaries

XLSM_TYPE = "application/vnd.ms-excel.sheet.macroEnabled.main+xml"
DOCX_TYPE = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"
NS_MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
NS_REL = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"
NS_PKG = "{http://schemas.openxmlformats.org/package/2006/relationships}"
NS_CT = "{http://schemas.openxmlformats.org/package/2006/content-types}"


@dataclass
class Form:
    names: tuple  # defined names written on the first worksheet
    start: str = None  # cell (or name) selected before saving
    cells: tuple = ()  # plain cells written on the first worksheet
    other_sheets: dict = field(default_factory=dict)  # sheet -> (names, cells)


BUSINESS_AND_PROJECT = (
    "GCName", "TProjectNumber", "TProjectName", "TProjectAddress",
    "TProjectCity", "TProjectPrSt", "TProjectPcZc", "GCFullInfo",
)


def site(start, *extra):
    return Form(BUSINESS_AND_PROJECT + extra, start)


FORMS = {
    "RFI230202-01.xlsm": Form(BUSINESS_AND_PROJECT + ("TRFINumber",), "Z8"),
    "RFC230202-01.xlsm": Form(BUSINESS_AND_PROJECT + ("TRFCNumber",), "Z8"),
    "TXM230202-01.xlsm": Form((
        "GCName", "TTXMNumber", "TDate", "TProjectNumber", "TProjectName", "TProjectAddress",
        "TProjectCity", "TProjectPrSt", "TProjectPcZc", "GCAddr", "GCCPP", "GCFullInfo")),
    "PO230205-01.xlsm": Form(("GCName", "GCAddr", "GCCPP", "GCTF", "TPONumber", "TDate", "TProjectName")),
    "CE230413-01.xlsm": Form(
        ("GCName", "GCAddr", "GCCPP", "GCTF", "TCENumber", "TDate", "TProjectName"), "B10"),
    "QE230202-01.xlsm": Form(("GCName", "TDate", "TProjectNumber", "TProjectName", "TPM"), "G10"),
    "GCSC230202-01.xlsm": Form(
        ("GCName", "TProjectNumber", "TProjectName", "TProjectAddress", "TProjectCityPrSt",
         "TProjectPcZc", "TStartDate"), "G11", cells=("B20",)),
    "SSI230202-01.xlsm": site("AD6"),
    "JDR230202-01.xlsm": site("D12"),
    "OA230202-01.xlsm": site("B14"),
    "OQ230202-01.xlsm": site("AA5"),
    "SMR230202-02.xlsm": site("AD6"),
    "TBM230202-01.xlsm": site("AD6"),
    "ETS230202-01.xlsm": Form(("GCName",), "B5"),
    "SUC230202-01.xlsm": site("AE6", "TPM"),
    "EI230202-01.xlsm": site("B13"),
    "ER230202-01.xlsm": site("B15"),
    "EP230202-01.xlsm": site("AG15"),
    "HA230202-01.xlsm": site("J12"),
    "NMR230202-01.xlsm": site("B13"),
    "AR230202-01.xlsm": site("D12"),
    "EN230202-01.xlsm": site("D12"),
    "SMR230202-01.xlsm": site("AD6"),
    "PCWS.xlsm": Form(
        ("GCName", "ProjectName", "ProjectBidNumber", "ProjectJobNumber", "ProjectAddress",
         "ProjectCityProv", "PM", "StartDate", "Weeks"),
        "Weeks",
        other_sheets={"TCR": (("ClosingDate",), ()), "LOI": ((), ("B38", "B39", "B40"))}),
}
DOCUMENTS = ("Company Safety Plan.docx", "Letterhead.docx", "Facsimile.docx")


def legacy_hash(password):
    value = 0
    data = password.encode("ascii")
    for byte in data[::-1]:
        value = (((value << 1) | (value >> 14)) & 0x7FFF) ^ byte
    value = ((value << 1) | (value >> 14)) & 0x7FFF
    return f"{value ^ len(data) ^ 0xCE4B:04X}"


def read_setting(path, section, key):
    """[section] key=value of a settings file as the program reads it."""
    with open(path, "rb") as handle:
        text = handle.read().decode("cp1252")
    current = None
    for line in (raw.strip() for raw in text.splitlines()):
        if line.startswith("[") and "]" in line:
            current = line[1:line.index("]")].strip().upper()
        elif current == section.upper() and "=" in line:
            name, _, value = line.partition("=")
            if name.strip().upper() == key.upper():
                value = value.strip()
                return value[1:-1] if len(value) > 1 and value[0] == value[-1] == '"' else value
    return ""


def content_type(path, part):
    with zipfile.ZipFile(path) as package:
        types = ET.fromstring(package.read("[Content_Types].xml"))
    for override in types.iter(f"{NS_CT}Override"):
        if override.get("PartName") == part:
            return override.get("ContentType")
    return None


def raw_protection(path):
    """The sheetProtection attributes of every sheet, in workbook order,
    read straight from the package: openpyxl hashes a stored hash again."""
    with zipfile.ZipFile(path) as package:
        workbook = ET.fromstring(package.read("xl/workbook.xml"))
        rels = ET.fromstring(package.read("xl/_rels/workbook.xml.rels"))
        targets = {rel.get("Id"): rel.get("Target") for rel in rels.iter(f"{NS_PKG}Relationship")}
        out = []
        for sheet in workbook.iter(f"{NS_MAIN}sheet"):
            target = targets[sheet.get(f"{NS_REL}id")]
            part = target.lstrip("/") if target.startswith("/") else "xl/" + target
            element = ET.fromstring(package.read(part)).find(f"{NS_MAIN}sheetProtection")
            out.append((sheet.get("name"), element.attrib if element is not None else None))
        return out


def single_cell(ref):
    ref = ref.replace("$", "")
    first = ref.split(":")[0]
    return first


def in_area(ws, ref):
    if not ws.print_area:
        return False
    col, row = coordinate_from_string(ref)
    col = column_index_from_string(col)
    # A list of ranges in openpyxl 3.0, one text in later versions.
    areas = ws.print_area if isinstance(ws.print_area, list) else ws.print_area.split(",")
    for area in areas:
        c1, r1, c2, r2 = range_boundaries(area.split("!")[-1].replace("$", ""))
        if c1 <= col <= c2 and r1 <= row <= r2:
            return True
    return False


def check_workbook(path, form, expected_hash):
    problems = []
    fail = problems.append
    if content_type(path, "/xl/workbook.xml") != XLSM_TYPE:
        fail("workbook part is not of the macro-enabled workbook type")
    try:
        wb = openpyxl.load_workbook(path)
    except Exception as error:  # any failure to read is the finding
        return problems + [f"openpyxl cannot read it: {error}"]
    first = wb.worksheets[0]

    def check_sheet(ws, names, cells):
        for name in names:
            defined = wb.defined_names.get(name)
            if defined is None:
                fail(f"name {name} is missing")
                continue
            places = list(defined.destinations)
            if len(places) != 1 or places[0][0] != ws.title:
                fail(f"name {name} points at {places}, not at sheet {ws.title!r}")
                continue
            if not in_area(ws, single_cell(places[0][1])):
                fail(f"name {name} ({places[0][1]}) lies outside the print area of {ws.title!r}")
        for ref in cells:
            if not in_area(ws, ref):
                fail(f"cell {ws.title}!{ref} lies outside the print area")
        setup = ws.page_setup
        if str(setup.paperSize) != "1":
            fail(f"sheet {ws.title!r} is not set up for letter paper")
        if not ws.sheet_properties.pageSetUpPr or not ws.sheet_properties.pageSetUpPr.fitToPage \
                or str(setup.fitToWidth) != "1":
            fail(f"sheet {ws.title!r} is not fitted to one page wide")

    check_sheet(first, form.names, form.cells)
    for title, (names, cells) in form.other_sheets.items():
        if title not in wb.sheetnames:
            fail(f"sheet {title!r} is missing")
        else:
            check_sheet(wb[title], names, cells)

    if form.start:
        start = form.start
        if not re.fullmatch(r"[A-Z]{1,3}[0-9]+", start):
            defined = wb.defined_names.get(start)
            start = single_cell(list(defined.destinations)[0][1]) if defined else None
        if start is None:
            fail(f"start cell {form.start} cannot be found")
        elif not in_area(first, start):
            fail(f"start cell {form.start} lies outside the print area")
        elif first[start].protection.locked:
            fail(f"start cell {form.start} is locked")
    if not any(not cell.protection.locked for row in first.iter_rows() for cell in row):
        fail("the first sheet has no cell for the user to fill in")

    protected = [first.title] + list(form.other_sheets)
    if not first.protection.sheet:
        fail("openpyxl does not see the first sheet as protected")
    for title, attrs in raw_protection(path):
        if title not in protected:
            continue
        if attrs is None or attrs.get("sheet") not in ("1", "true"):
            fail(f"sheet {title!r} is not protected")
        elif "hashValue" in attrs or "algorithmName" in attrs:
            fail(f"sheet {title!r} uses the SHA form, not the legacy hash")
        elif attrs.get("password", "").upper() != expected_hash:
            fail(f"sheet {title!r} hash {attrs.get('password')} is not that of the template password")
    return problems


def check_document(path):
    if content_type(path, "/word/document.xml") != DOCX_TYPE:
        return ["document part is not of the word-processing document type"]
    with zipfile.ZipFile(path) as package:
        body = ET.fromstring(package.read("word/document.xml"))
    ns = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
    text = "".join(t.text or "" for t in body.iter(f"{ns}t"))
    return [] if text.strip() else ["the document has no text"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--settings")
    source.add_argument("--password")
    args = parser.parse_args()

    # The hash must be right before it can judge the templates.
    known = {"password": "83AF", "secret": "DAA7", "test": "CBEB", "abc": "CC1A", "a": "CE88"}
    assert all(legacy_hash(k) == v for k, v in known.items()), "legacy hash is wrong"

    password = args.password if args.password is not None else read_setting(args.settings, "MAIN", "PWD")
    if not password:
        print("no template password given")
        return 1
    expected = legacy_hash(password)

    failures = 0
    for name, form in FORMS.items():
        path = os.path.join(args.folder, name)
        problems = check_workbook(path, form, expected) if os.path.isfile(path) else ["missing"]
        for problem in problems:
            print(f"{name}: {problem}")
        failures += bool(problems)
    for name in DOCUMENTS:
        path = os.path.join(args.folder, name)
        problems = check_document(path) if os.path.isfile(path) else ["missing"]
        for problem in problems:
            print(f"{name}: {problem}")
        failures += bool(problems)
    total = len(FORMS) + len(DOCUMENTS)
    print(f"{total - failures} of {total} templates pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
