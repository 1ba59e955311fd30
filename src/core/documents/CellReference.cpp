/*
 * Parses and prints A1 cell addresses and ranges, and takes apart the formula of a defined name.
 * ParseCellAddress does the character-level work. ParseCellRange splits at a colon and orders the
 * corners. ParseNameReference strips the formula, splits off the sheet, screens out what cannot be
 * written to and passes the rest to ParseCellRange. The QString overloads convert to UTF-8 and
 * call the string_view versions.
 */
#include "documents/CellReference.h"

namespace vant {

namespace {

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

// Accepts an optional '$', one to three letters of either case, an optional '$' and one to seven
// digits, with nothing before or after. "b$4", "$B4" and "$B$4" all give row 4, column 2.
std::optional<CellRef> ParseCellAddress(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && text[i] == '$')
        ++i;
    int column = 0;
    size_t letters = 0;
    while (i < text.size() && (IsUpper(text[i]) || IsLower(text[i]))) {
        const char c = IsLower(text[i]) ? char(text[i] - 'a' + 'A') : text[i];
        // Letters count in base 26 with A as 1: "AB" is 1*26+2 = 28, and "XFD" is 24*676+6*26+4 =
        // 16384, the last column.
        column = column * 26 + (c - 'A' + 1);
        // Stopping at three letters, and below at seven digits, keeps the sums well within int
        // before the sheet limits are checked.
        if (++letters > 3)
            return std::nullopt;
        ++i;
    }
    if (letters == 0 || column > kMaxSheetColumn)
        return std::nullopt;
    if (i < text.size() && text[i] == '$')
        ++i;
    int row = 0;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        row = row * 10 + (text[i] - '0');
        if (++digits > 7)
            return std::nullopt;
        ++i;
    }
    // Rejects trailing text such as "B4x", a leading space, and row 0.
    if (digits == 0 || i != text.size() || row < 1 || row > kMaxSheetRow)
        return std::nullopt;
    return CellRef{row, column};
}

// Non-ASCII characters become multi-byte UTF-8 and never match a letter or digit, so such text is
// refused.
std::optional<CellRef> ParseCellAddress(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    return ParseCellAddress(std::string_view(bytes.constData(), size_t(bytes.size())));
}

std::optional<CellRange> ParseCellRange(std::string_view text) {
    // Only the first colon splits: "A1:B2:C3" fails because "B2:C3" is not an address.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        const auto cell = ParseCellAddress(text);
        if (!cell)
            return std::nullopt;
        return CellRange{*cell, *cell};
    }
    const auto a = ParseCellAddress(text.substr(0, colon));
    const auto b = ParseCellAddress(text.substr(colon + 1));
    if (!a || !b)
        return std::nullopt;
    // "D2:B4" gives first {2,2} and last {4,4}.
    return CellRange{{std::min(a->row, b->row), std::min(a->column, b->column)},
                     {std::max(a->row, b->row), std::max(a->column, b->column)}};
}

std::optional<CellRange> ParseCellRange(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    return ParseCellRange(std::string_view(bytes.constData(), size_t(bytes.size())));
}

// 28 gives rest 1 ('B'), then (28-1)/26 = 1 gives rest 0 ('A'), so "AB". Zero or a negative column
// gives an empty string.
std::string ColumnLetters(int column) {
    std::string letters;
    while (column > 0) {
        const int rest = (column - 1) % 26;
        letters.insert(letters.begin(), char('A' + rest));
        column = (column - 1) / 26;
    }
    return letters;
}

std::string CellAddress(const CellRef &cell) {
    return ColumnLetters(cell.column) + std::to_string(cell.row);
}

std::string RangeAddress(const CellRange &range) {
    if (range.isSingleCell())
        return CellAddress(range.first);
    return CellAddress(range.first) + ':' + CellAddress(range.last);
}

// Trims spaces and tabs and drops one leading '='. The checks run in order and the first problem
// found is reported, leaving range at its default.
NameReference ParseNameReference(std::string_view formula) {
    NameReference ref;
    std::string_view s = Trimmed(formula);
    if (!s.empty() && s.front() == '=')
        s.remove_prefix(1);
    if (s.empty()) {
        ref.problem = "it is empty";
        return ref;
    }

    if (s.find("#REF!") != std::string_view::npos) {
        ref.problem = "the reference is broken (#REF!)";
        return ref;
    }

    // Split off the sheet: quoted with embedded quotes doubled, or plain up
    // to the last '!'.
    std::string_view cells = s;
    const bool quoted = s.front() == '\'';
    // A doubled quote inside a quoted name counts as one quote: "'Bob''s Sheet'!$B$2" gives sheet
    // "Bob's Sheet" and cells "$B$2".
    if (quoted) {
        size_t i = 1;
        bool closed = false;
        while (i < s.size()) {
            if (s[i] == '\'') {
                if (i + 1 < s.size() && s[i + 1] == '\'') {
                    ref.sheet += '\'';
                    i += 2;
                    continue;
                }
                closed = true;
                ++i;
                break;
            }
            ref.sheet += s[i++];
        }
        if (!closed || i >= s.size() || s[i] != '!') {
            ref.problem = "its sheet name is not closed by a quote and '!'";
            return ref;
        }
        cells = s.substr(i + 1);
    } else if (const size_t bang = s.rfind('!'); bang != std::string_view::npos) {
        ref.sheet = std::string(s.substr(0, bang));
        cells = s.substr(bang + 1);
    }

    const auto has = [](std::string_view text, std::string_view chars) {
        return text.find_first_of(chars) != std::string_view::npos;
    };
    if (has(ref.sheet, "[") || has(cells, "[")) {
        ref.problem = "it points into another workbook";
    } else if (has(ref.sheet, ":")) {
        ref.problem = "it spans several sheets";
    } else if ((!quoted && has(ref.sheet, "()\",; ")) || has(cells, "()\"")) {
        ref.problem = "it is a formula or a constant, not a cell reference";
    } else if (has(cells, ", ")) {
        ref.problem = "it joins several ranges";
    } else if (quoted && ref.sheet.empty()) {
        ref.problem = "its sheet name is empty";
    } else if (const auto range = ParseCellRange(cells)) {
        ref.range = *range;
    } else {
        ref.problem = "it is not a cell or a range of cells";
    }
    return ref;
}

} // namespace vant
