#!/usr/bin/python3
"""Opens every installed template in LibreOffice (headless, with a private
profile) and prints it to PDF: each must convert, give a non-empty PDF on
letter paper, and the one-page forms must print on one page.

Usage: convert_templates.py --folder DIR [--soffice PATH]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

TEMPLATES = (
    "AR230202-01.xlsm", "CE230413-01.xlsm", "EI230202-01.xlsm", "EN230202-01.xlsm",
    "EP230202-01.xlsm", "ER230202-01.xlsm", "ETS230202-01.xlsm", "GCSC230202-01.xlsm",
    "HA230202-01.xlsm", "JDR230202-01.xlsm", "NMR230202-01.xlsm", "OA230202-01.xlsm",
    "OQ230202-01.xlsm", "PCWS.xlsm", "PO230205-01.xlsm", "QE230202-01.xlsm",
    "RFC230202-01.xlsm", "RFI230202-01.xlsm", "SMR230202-01.xlsm", "SMR230202-02.xlsm",
    "SSI230202-01.xlsm", "SUC230202-01.xlsm", "TBM230202-01.xlsm", "TXM230202-01.xlsm",
    "Company Safety Plan.docx", "Letterhead.docx", "Facsimile.docx",
)
# Documents that run over several pages; every other form is one page.
LONGER = {"PCWS.xlsm", "GCSC230202-01.xlsm", "Company Safety Plan.docx"}
LETTER = {(612, 792), (792, 612)}


def pdf_pages(pdf):
    """Page count and the distinct page sizes in points, from pdfinfo."""
    info = subprocess.run(["pdfinfo", "-l", "9999", pdf], capture_output=True, text=True, check=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    sizes = {
        (round(float(w)), round(float(h)))
        for w, h in re.findall(r"^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", info, re.M)
    }
    return pages, sizes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--soffice", default="soffice")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="vant_templates_pdf_")
    try:
        profile = os.path.join(work, "profile")
        out = os.path.join(work, "pdf")
        sources = [os.path.join(args.folder, name) for name in TEMPLATES]
        missing = [s for s in sources if not os.path.isfile(s)]
        for path in missing:
            print(f"{os.path.basename(path)}: missing")
        run = subprocess.run(
            [args.soffice, f"-env:UserInstallation=file://{profile}", "--headless",
             "--convert-to", "pdf", "--outdir", out] + [s for s in sources if s not in missing],
            capture_output=True, text=True, timeout=540)
        complaints = [line for line in (run.stdout + run.stderr).splitlines() if "Error" in line]
        for line in complaints:
            print(f"LibreOffice: {line}")
        if run.returncode != 0:
            print(f"LibreOffice ended with exit code {run.returncode}")
        failures = len(missing) + len(complaints) + (run.returncode != 0)
        for name in TEMPLATES:
            if os.path.join(args.folder, name) in missing:
                continue
            pdf = os.path.join(out, os.path.splitext(name)[0] + ".pdf")
            if not os.path.isfile(pdf) or os.path.getsize(pdf) == 0:
                problem = "no PDF"
            else:
                pages, sizes = pdf_pages(pdf)
                if not sizes <= LETTER:
                    problem = f"pages are not letter size: {sorted(sizes)}"
                elif name not in LONGER and pages != 1:
                    problem = f"prints on {pages} pages instead of one"
                else:
                    problem = None
            if problem:
                print(f"{name}: {problem}")
                failures += 1
        print(f"{max(len(TEMPLATES) - failures, 0)} of {len(TEMPLATES)} templates print")
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
