"""The sheet password: where it comes from and its legacy 16-bit hash."""


def legacy_hash(password):
    """The 16-bit sheet-protection hash as four upper-case hex digits.

    Kept to ASCII passwords: other office suites hash non-ASCII text
    differently, so such a password would not open everywhere.
    """
    data = password.encode("ascii")
    value = 0
    for byte in reversed(data):
        value = ((value << 1) & 0x7FFF) | (value >> 14)
        value ^= byte
    value = ((value << 1) & 0x7FFF) | (value >> 14)
    value ^= len(data) ^ 0xCE4B
    return f"{value:04X}"


def read_setting(path, section, key):
    """One value of a settings file the way the program reads it: Windows-1252,
    names without regard to case, first occurrence wins, value trimmed and
    one pair of enclosing quotes removed. Missing file/section/key: ''."""
    try:
        with open(path, "rb") as handle:
            text = handle.read().decode("cp1252", errors="replace")
    except OSError:
        return ""
    current = None
    for raw in text.splitlines():
        line = raw.strip()
        if line.startswith("[") and "]" in line:
            current = line[1 : line.index("]")].strip().lower()
            continue
        if current != section.lower() or "=" not in line:
            continue
        name, _, value = line.partition("=")
        if name.strip().lower() == key.lower():
            value = value.strip()
            if len(value) >= 2 and value[0] == value[-1] == '"':
                value = value[1:-1]
            return value
    return ""
