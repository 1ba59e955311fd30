/*
 * Converts cell text to and from its stored form with "_xHHHH_" escapes. Encoding passes valid
 * surrogate pairs through and escapes lone surrogates and characters XML cannot hold. It also
 * escapes the underscore of any text already shaped like an escape. Decoding turns each
 * well-formed "_xHHHH_" back into its UTF-16 unit.
 */
#include "documents/CellTextCodec.h"

namespace vant {

namespace {

bool IsHex(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

// "_xHHHH_" starting at i.
bool IsEscapeAt(const QString &text, qsizetype i) {
    if (i + 7 > text.size() || text[i] != QLatin1Char('_') || text[i + 1] != QLatin1Char('x') ||
        text[i + 6] != QLatin1Char('_'))
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        if (!IsHex(text[k]))
            return false;
    }
    return true;
}

void AppendEscape(QString &out, char16_t unit) {
    out += QStringLiteral("_x") +
           QStringLiteral("%1").arg(uint(unit), 4, 16, QLatin1Char('0')).toUpper() +
           QLatin1Char('_');
}

// Below U+0020 only tab and newline are kept, so a carriage return is written as "_x000D_". U+FFFE
// and U+FFFF are escaped too.
bool AllowedInXml(char16_t c) {
    if (c < 0x20)
        return c == u'\t' || c == u'\n';
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

std::string EncodeCellText(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += text[i];
            out += text[++i];
        } else if (QChar::isSurrogate(c) || !AllowedInXml(c)) {
            AppendEscape(out, c);
        } else if (IsEscapeAt(text, i)) {
            AppendEscape(out, u'_');
        } else {
            out += text[i];
        }
    }
    const QByteArray utf8 = out.toUtf8();
    return std::string(utf8.constData(), size_t(utf8.size()));
}

QString DecodeCellText(std::string_view stored) {
    const QString text = QString::fromUtf8(stored.data(), qsizetype(stored.size()));
    // Text without "_x" cannot hold an escape, so it is returned straight after the UTF-8
    // conversion.
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsEscapeAt(text, i)) {
            // Lower-case hex digits decode as well. i += 6 plus the loop's step skips all seven
            // characters.
            out += QChar(char16_t(text.mid(i + 2, 4).toUShort(nullptr, 16)));
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

// QChar::isSpace counts tabs and line breaks as well as spaces.
bool NeedsSpacePreserved(const QString &text) {
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

} // namespace vant
