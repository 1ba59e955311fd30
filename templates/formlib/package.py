"""Zip packages with fixed timestamps and entry order, so that the same
sources always give byte-identical files and rebuilds do not churn."""

import zipfile
from xml.sax.saxutils import escape, quoteattr

_FIXED_TIME = (1980, 1, 1, 0, 0, 0)


def xml_text(value):
    """Text content for an element, with characters XML 1.0 forbids dropped."""
    text = "".join(ch for ch in str(value) if ch in "\t\n" or ord(ch) >= 0x20)
    return escape(text)


def xml_attr(value):
    return quoteattr(str(value))


def write_package(path, parts):
    """parts: list of (name inside the package, text); written in that order."""
    with zipfile.ZipFile(path, "w") as archive:
        for name, text in parts:
            info = zipfile.ZipInfo(name, date_time=_FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0
            info.external_attr = 0
            archive.writestr(info, text.encode("utf-8"), compresslevel=9)


XML_HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
