/*
 * Turns text into its stored hex form and back. Scramble converts the text to single-byte codes,
 * Combine exclusive-ors them with the key from BuildKey, and the bytes are written as upper-case
 * hex after a six-digit count. Unscramble reads the hex pairs back and applies the same Combine,
 * because exclusive-or with the same key undoes itself.
 */
#include "settings/Scrambler.h"

#include "settings/Ansi.h"

#include <array>

namespace vant {
namespace {

// Sixteen groups of eight codes; no stored copy of the joined key is kept.
constexpr std::array<std::array<unsigned char, 8>, 16> kKeyGroups = {{
    {0x51, 0xB7, 0x2E, 0x9C, 0x63, 0xD4, 0x18, 0xA5},
    {0x7F, 0x3A, 0xE9, 0x06, 0xC2, 0x4D, 0x95, 0x21},
    {0xF0, 0x6B, 0x8E, 0x37, 0xAD, 0x12, 0x5C, 0xE3},
    {0x44, 0x99, 0x0F, 0xBA, 0x76, 0x2B, 0xD8, 0x61},
    {0x3E, 0xC9, 0x85, 0x1A, 0xF6, 0x57, 0x0B, 0xA2},
    {0x6D, 0xE0, 0x34, 0x9F, 0x48, 0xB3, 0x27, 0xCE},
    {0x81, 0x15, 0x7A, 0xDB, 0x62, 0x09, 0xF4, 0x3D},
    {0xA8, 0x5F, 0xC6, 0x23, 0x90, 0x4E, 0xE7, 0x1C},
    {0x72, 0xBD, 0x08, 0x69, 0xD1, 0x36, 0x8B, 0xF9},
    {0x2F, 0x94, 0x5A, 0xC3, 0x17, 0xEC, 0x40, 0xB6},
    {0x0D, 0x78, 0xA1, 0x4B, 0xDE, 0x33, 0x87, 0x6E},
    {0xC5, 0x1F, 0x92, 0x5D, 0x26, 0xFB, 0x6A, 0xB0},
    {0x39, 0xE5, 0x03, 0x8D, 0x74, 0xA9, 0x1E, 0xD7},
    {0x66, 0x2A, 0xBF, 0x05, 0xCB, 0x58, 0x93, 0x4F},
    {0xEA, 0x31, 0x7C, 0xA4, 0x0E, 0xD9, 0x65, 0x13},
    {0x8F, 0x47, 0xF2, 0x2C, 0xB9, 0x70, 0x1B, 0xC8},
}};

// Byte i uses key byte i mod kScramblerKeyLength, so a text longer than the key reuses the key
// from its start.
QByteArray Combine(QByteArray bytes) {
    const QByteArray key = BuildKey();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ key[i % kScramblerKeyLength]);
    return bytes;
}

// Gives -1 for any character that is not a hex digit.
int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

// The groups are appended in table order, giving kScramblerKeyLength bytes.
QByteArray BuildKey() {
    QByteArray key;
    key.reserve(kScramblerKeyLength);
    for (const auto &group : kKeyGroups)
        key.append(reinterpret_cast<const char *>(group.data()),
                   static_cast<qsizetype>(group.size()));
    return key;
}

QString Scramble(const QString &text) {
    const QByteArray mixed = Combine(ToAnsi(text));
    const QString hex = QString::fromLatin1(mixed.toHex().toUpper());
    // The prefix counts hex digits, twice the byte count, so a 3-byte text gives "000006".
    return QStringLiteral("%1").arg(hex.size(), 6, 10, QLatin1Char('0')) + hex;
}

QString Unscramble(const QString &stored) {
    // Anything shorter than the prefix plus one digit gives an empty text; the prefix is skipped
    // and never checked.
    if (stored.size() < 7)
        return {};
    const QString digits = stored.mid(6);
    QByteArray bytes;
    bytes.reserve(digits.size() / 2 + 1);
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const int hi = HexValue(digits[i]);
        // A bad first digit gives byte 0; a bad second digit or a final lone digit keeps only the
        // first digit's value, so "4G" and a trailing "4" both give 4.
        int code = 0;
        if (hi >= 0) {
            const int lo = i + 1 < digits.size() ? HexValue(digits[i + 1]) : -1;
            code = (i + 1 >= digits.size()) ? hi : (lo >= 0 ? hi * 16 + lo : hi);
        }
        bytes.append(static_cast<char>(code));
    }
    return FromAnsi(Combine(bytes));
}

} // namespace vant
