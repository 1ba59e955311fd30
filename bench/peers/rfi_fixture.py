"""Writes a request-for-information form workbook for the fill benchmark.

It is shaped like the program's templates: a narrow-column form on a
protected first sheet with merged, bordered and unlocked input cells, labels
in shared strings, a few formulas, a print setup, a list sheet behind a
drop-down and the named cells the request writes. Saved as .xlsm (the
templates' format) without macros.

Usage: rfi_fixture.py OUT.xlsm PASSWORD
"""
import io
import sys
import zipfile

from openpyxl import Workbook
from openpyxl.styles import Alignment, Border, Font, PatternFill, Protection, Side
from openpyxl.workbook.defined_name import DefinedName
from openpyxl.worksheet.datavalidation import DataValidation

THIN = Side(style="thin")
BOX = Border(left=THIN, right=THIN, top=THIN, bottom=THIN)
INPUT = Protection(locked=False)
LABEL_FONT = Font(name="Arial", size=9, bold=True)
VALUE_FONT = Font(name="Arial", size=10)
SHADE = PatternFill("solid", fgColor="DDEBF7")

# Named input cells: name, top-left, bottom-right.
NAMED = [
    ("GCName", "B2", "Q2"),
    ("GCFullInfo", "B3", "Z3"),
    ("TRFINumber", "V6", "Z6"),
    ("TProjectNumber", "F6", "J6"),
    ("TProjectName", "F7", "Z7"),
    ("TProjectAddress", "F8", "P8"),
    ("TProjectCity", "F9", "K9"),
    ("TProjectPrSt", "P9", "R9"),
    ("TProjectPcZc", "W9", "Z9"),
    ("TDate", "V11", "Z11"),
    ("TPM", "F11", "P11"),
]

LABELS = [
    ("B6", "Project #:"), ("R6", "RFI #:"), ("B7", "Project:"), ("B8", "Address:"),
    ("B9", "City:"), ("L9", "Prov/State:"), ("S9", "Postal/Zip:"), ("B11", "From:"),
    ("R11", "Date:"), ("B13", "To:"), ("B14", "Attention:"), ("B15", "Discipline:"),
    ("B17", "Subject:"), ("B19", "QUESTION / INFORMATION REQUESTED:"),
    ("B32", "SUGGESTED RESOLUTION:"), ("B38", "RESPONSE:"), ("B46", "Requested by:"),
    ("P46", "Response required by:"), ("B48", "Answered by:"), ("P48", "Date answered:"),
    ("B50", "Cost impact:"), ("P50", "Schedule impact:"),
]

BLOCKS = [  # free-text input areas
    ("F13", "Z13"), ("F14", "Z14"), ("F15", "N15"), ("F17", "Z17"), ("B20", "Z30"),
    ("B33", "Z36"), ("B39", "Z44"), ("G46", "N46"), ("V46", "Z46"), ("G48", "N48"),
    ("V48", "Z48"), ("G50", "N50"), ("V50", "Z50"),
]


def build(path, password):
    book = Workbook()
    sheet = book.active
    sheet.title = "RFI"
    for col in range(1, 27):
        sheet.column_dimensions[chr(64 + col)].width = 4.2
    sheet.column_dimensions["A"].width = 1.5
    for row in range(1, 53):
        sheet.row_dimensions[row].height = 15
    sheet.row_dimensions[2].height = 24

    sheet.merge_cells("B4:Z4")
    sheet["B4"] = "REQUEST FOR INFORMATION"
    sheet["B4"].font = Font(name="Arial", size=16, bold=True)
    sheet["B4"].alignment = Alignment(horizontal="center")
    sheet["B4"].fill = SHADE

    for address, text in LABELS:
        sheet[address] = text
        sheet[address].font = LABEL_FONT

    for name, first, last in NAMED:
        sheet.merge_cells(f"{first}:{last}")
        for row in sheet[f"{first}:{last}"]:
            for cell in row:
                cell.border = BOX
                cell.protection = INPUT
                cell.font = VALUE_FONT
        sheet[first].alignment = Alignment(vertical="center")
        ref = f"'{sheet.title}'!${first[0]}${first[1:]}:${last[0]}${last[1:]}"
        book.defined_names.append(DefinedName(name, attr_text=ref))

    for first, last in BLOCKS:
        sheet.merge_cells(f"{first}:{last}")
        for row in sheet[f"{first}:{last}"]:
            for cell in row:
                cell.border = BOX
                cell.protection = INPUT
                cell.font = VALUE_FONT
        sheet[first].alignment = Alignment(wrap_text=True, vertical="top")

    # Formulas that read the filled cells.
    sheet["B52"] = '="RFI-"&V6&" / "&F6'
    sheet["R52"] = '=IF(V11="","",V11)'
    sheet["Z52"] = "=COUNTA(B20:Z30)"

    lists = book.create_sheet("Lists")
    for row, discipline in enumerate(
            ["Architectural", "Structural", "Mechanical", "Electrical", "Civil",
             "Landscape", "Interiors", "Other"], start=1):
        lists.cell(row=row, column=1, value=discipline)
    check = DataValidation(type="list", formula1="Lists!$A$1:$A$8", allow_blank=True)
    sheet.add_data_validation(check)
    check.add("F15")

    sheet.print_area = "A1:Z52"
    sheet.page_setup.orientation = "portrait"
    sheet.page_setup.fitToWidth = 1
    sheet.sheet_properties.pageSetUpPr.fitToPage = True
    sheet.oddFooter.center.text = "Page &P of &N"
    sheet.sheet_view.selection[0].activeCell = "F13"
    sheet.sheet_view.selection[0].sqref = "F13"
    sheet.protection.set_password(password)
    sheet.protection.sheet = True

    # The templates are macro-enabled workbooks: same package, other type.
    buffer = io.BytesIO()
    book.save(buffer)
    with zipfile.ZipFile(io.BytesIO(buffer.getvalue())) as source, \
            zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for item in source.infolist():
            data = source.read(item.filename)
            if item.filename == "[Content_Types].xml":
                data = data.replace(
                    b"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml",
                    b"application/vnd.ms-excel.sheet.macroEnabled.main+xml")
            target.writestr(item, data)


if __name__ == "__main__":
    build(sys.argv[1], sys.argv[2])
