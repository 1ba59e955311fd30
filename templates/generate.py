#!/usr/bin/env python3
"""Writes the installation's document templates: the spreadsheet forms
described in forms/ and the word-processor documents in documents/.

Each description forms/<file name>.toml gives the template <file name>.
The sheet password is read from the installation's templates settings file
(--settings) or given directly (--password)."""

import argparse
import os
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from formlib import document, forms  # noqa: E402
from formlib.protection import legacy_hash, read_setting  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="folder the templates are written to")
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--settings", help="templates settings file holding [MAIN] PWD")
    source.add_argument("--password", help="the sheet password itself")
    parser.add_argument("only", nargs="*", help="build only these templates")
    args = parser.parse_args()

    password = args.password if args.password is not None else read_setting(args.settings, "MAIN", "PWD")
    if not password:
        parser.error("no sheet password: the settings file lacks [MAIN] PWD")
    try:
        password_hash = legacy_hash(password)
    except UnicodeEncodeError:
        parser.error("the sheet password must be plain ASCII")

    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    styles = forms.load_styles(HERE / "styles.toml")
    wanted = set(args.only)
    for path in sorted((HERE / "forms").glob("*.toml")):
        target = path.stem  # e.g. RFI230202-01.xlsm
        if wanted and target not in wanted:
            continue
        workbook, _ = forms.build_workbook(path, styles, footer=target.rsplit(".", 1)[0])
        _replace(out / target, lambda tmp: workbook.write(tmp, password_hash, target.lower().endswith(".xlsm")))
    for path in sorted((HERE / "documents").glob("*.toml")):
        target = path.stem
        if wanted and target not in wanted:
            continue
        _replace(out / target, lambda tmp: document.build_document(path, tmp))


def _replace(target, write):
    """Writes beside the target and renames, so a failed run leaves no
    half-written template behind."""
    tmp = target.with_name(target.name + ".tmp")
    try:
        write(tmp)
        os.replace(tmp, target)
    finally:
        if tmp.exists():
            tmp.unlink()


if __name__ == "__main__":
    main()
