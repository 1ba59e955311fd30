/*
 * Checks typed names against the rules listed in its header and makes names read from files usable
 * as file name parts. FileNameRefusal runs its checks in a fixed order, so a name that breaks
 * several rules gets the message of the first one. IsForbidden is shared by the refusal checks and
 * by SafeFileNamePart.
 */
#include "platform/FileNames.h"

#include <QStringList>

namespace vant {
namespace {

constexpr char kForbidden[] = "\\/:*?\"<>|";

// True for control characters and for the nine characters of kForbidden, which include both path
// separators.
bool IsForbidden(QChar c) {
    if (c.category() == QChar::Other_Control)
        return true;
    for (const char *f = kForbidden; *f; ++f) {
        if (c == QLatin1Char(*f))
            return true;
    }
    return false;
}

} // namespace

bool IsReservedDeviceName(const QString &name) {
    // Only the part before the first dot counts, trimmed and upper-cased, so "con.txt" and " Com1
    // .log" both reach the device checks.
    QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList plain{QStringLiteral("CON"),    QStringLiteral("PRN"),
                                   QStringLiteral("AUX"),    QStringLiteral("NUL"),
                                   QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (plain.contains(base))
        return true;
    // Numbered devices are exactly four characters long: "COM1" is reserved, while "COM10" and
    // "COM0" are not.
    if (base.size() != 4 ||
        !(base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar n = base.at(3);
    // Windows counts the superscript digits as device numbers too.
    return (n >= QLatin1Char('1') && n <= QLatin1Char('9')) || n == QChar(0x00B9) ||
           n == QChar(0x00B2) || n == QChar(0x00B3);
}

std::optional<QString> FileNameRefusal(const QString &name, const NameKind &kind) {
    const QString &what = kind.what;
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return what + QStringLiteral(" cannot be empty, \".\" or \"..\".");
    // Control characters get their own pass before the forbidden-character pass, which would also
    // match them, so they receive the more specific message.
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return what + QStringLiteral(
                              " cannot contain control characters such as tabs or line breaks.");
    }
    for (const QChar c : name) {
        if (IsForbidden(c))
            return what + QStringLiteral(" cannot contain any of these characters:\r\n\r\n") +
                   QStringLiteral("\\ / : * ? \" < > |");
    }
    // The name cannot be empty here, so back() is valid.
    if (name.back() == QLatin1Char(' ') || name.back() == QLatin1Char('.'))
        return what + QStringLiteral(" cannot end with a blank or a dot.");
    if (IsReservedDeviceName(name))
        return QLatin1Char('"') + name +
               QStringLiteral("\" is a device name reserved by Windows and cannot be used as ") +
               kind.asObject + QLatin1Char('.');
    // The limit counts UTF-8 bytes, not characters: 128 two-byte characters make 256 bytes and are
    // refused.
    if (name.toUtf8().size() > 255)
        return what + QStringLiteral(" is too long.");
    return std::nullopt;
}

QString SafeFileNamePart(const QString &text) {
    QString out;
    out.reserve(text.size());
    // Each forbidden character becomes one '_', so "a/b:c" gives "a_b_c".
    for (const QChar c : text)
        out += IsForbidden(c) ? QLatin1Char('_') : c;
    // Also turns "." and ".." into nothing.
    while (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    // The result can be empty, as it is for ".." or "...".
    return out;
}

} // namespace vant
