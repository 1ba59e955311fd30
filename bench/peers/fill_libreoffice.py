"""The request-for-information fill done by LibreOffice over UNO, the way the
office suite's automation would do it, for comparison.

Starts a headless office with a private profile, then per document: load the
template hidden, lift the first sheet's protection, write the nine named
cells, protect it, select Z8, store it under a new name as a macro-enabled
workbook and close it. The first documents warm the office; the median of the
rest is the warm figure. Prints the times as JSON.

Usage: fill_libreoffice.py TEMPLATE OUTDIR PASSWORD COUNT
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import uuid

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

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


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect(pipe, office):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.time() + 60
    while True:
        try:
            context = resolver.resolve(
                f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
            return context.ServiceManager.createInstanceWithContext(
                "com.sun.star.frame.Desktop", context)
        except NoConnectException:
            if time.time() > deadline or office.poll() is not None:
                raise
            time.sleep(0.1)


def fill(desktop, template, target, password):
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(template), "_blank", 0,
                                       (prop("Hidden", True),))
    try:
        sheet = doc.Sheets.getByIndex(0)
        sheet.unprotect(password)
        for name, value in VALUES:
            cells = doc.NamedRanges.getByName(name).getReferredCells()
            cells.getCellByPosition(0, 0).setString(value)
        sheet.protect(password)
        doc.getCurrentController().select(sheet.getCellRangeByName("Z8"))
        doc.storeToURL(uno.systemPathToFileUrl(target),
                       (prop("FilterName", "Calc MS Excel 2007 VBA XML"),
                        prop("Overwrite", True)))
    finally:
        doc.close(True)


def main():
    template, outdir, password, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    template = os.path.abspath(template)
    profile = tempfile.mkdtemp(prefix="vant-bench-lo-")
    pipe = "vant_bench_" + uuid.uuid4().hex
    started = time.perf_counter()
    office = subprocess.Popen(
        ["soffice", f"-env:UserInstallation={uno.systemPathToFileUrl(profile)}", "--headless",
         "--invisible", "--nologo", "--norestore", "--nodefault",
         f"--accept=pipe,name={pipe};urp;StarOffice.ComponentContext"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        desktop = connect(pipe, office)
        times = []
        for i in range(count + 3):
            target = os.path.join(outdir, f"libreoffice - RFI-{i}.xlsm")
            start = time.perf_counter()
            fill(desktop, template, target, password)
            elapsed = time.perf_counter() - start
            if i == 0:
                cold = time.perf_counter() - started
            if i >= 3:  # the first documents warm the office
                times.append(elapsed)
        json.dump({"per_doc_s": statistics.median(times), "min_s": min(times),
                   "cold_first_doc_s": cold, "docs": len(times)}, sys.stdout)
        try:
            desktop.terminate()
        except Exception:  # the office may close the bridge while answering
            pass
    finally:
        try:
            office.wait(timeout=30)
        except subprocess.TimeoutExpired:
            office.kill()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
