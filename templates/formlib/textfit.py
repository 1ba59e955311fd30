"""Row heights for wrapped text. Spreadsheet programs do not grow rows under
merged cells by themselves, so the generator estimates the lines a text needs
in a given width (Arial metrics, slightly generous)."""

import math

# Average advance of Arial text in ems, by kind of character.
_NARROW = set("iljtfrI.,;:'!|() -")
_WIDE = set("mwMW@%")


def text_width_px(text, size_pt):
    em = size_pt * 96 / 72
    total = 0.0
    for ch in text:
        if ch in _NARROW:
            total += 0.30
        elif ch in _WIDE:
            total += 0.85
        elif ch.isupper() or ch.isdigit():
            total += 0.66
        else:
            total += 0.52
    return total * em


def wrapped_lines(text, width_px, size_pt):
    lines = 0
    for paragraph in str(text).split("\n"):
        words = paragraph.split(" ")
        line = ""
        count = 1
        for word in words:
            candidate = f"{line} {word}" if line else word
            if text_width_px(candidate, size_pt) <= width_px - 6 or not line:
                line = candidate
            else:
                count += 1
                line = word
        lines += count
    return lines


def height_for(text, width_px, size_pt, min_height=0.0):
    lines = wrapped_lines(text, width_px, size_pt)
    return max(min_height, math.ceil(lines * size_pt * 1.25 + 4))
