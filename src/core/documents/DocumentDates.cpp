/*
 * Turns dates into the documents' fixed texts and reads the program's stored date texts back into
 * dates. FormatDateText chains the two, so a stored text can be shown in another format or, when
 * it reads as no date, left as it is. Reading tries an ISO date first, then English and the
 * locale's month-name patterns, then the locale's numeric form.
 */
#include "documents/DocumentDates.h"

#include <QStringList>

namespace vant {

QString FormatDate(const QDate &date, DateFormat format, const QLocale &locale) {
    // Day and year are padded by hand, so day 5 gives "05" and year 987 gives "0987"; only the
    // month name comes from the locale.
    const QString day = QString::number(date.day()).rightJustified(2, QLatin1Char('0'));
    const QString year = QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
    switch (format) {
    case DateFormat::LongMonth:
        return locale.monthName(date.month(), QLocale::LongFormat) + QLatin1Char(' ') + day +
               QLatin1String(", ") + year;
    case DateFormat::ShortMonth:
        return locale.monthName(date.month(), QLocale::ShortFormat) + QLatin1Char(' ') + day +
               QLatin1String(", ") + year;
    case DateFormat::LongMonthNoComma:
        return locale.monthName(date.month(), QLocale::LongFormat) + QLatin1Char(' ') + day +
               QLatin1Char(' ') + year;
    case DateFormat::Iso:
        return year + QLatin1Char('-') +
               QString::number(date.month()).rightJustified(2, QLatin1Char('0')) +
               QLatin1Char('-') + day;
    case DateFormat::Year:
        return year;
    }
    // Reached only for a value outside the enum's five cases, which gives an empty text.
    return {};
}

std::optional<QDate> ReadDateText(const QString &text, const QLocale &locale) {
    QString t = text;
    // Cuts the time away, so "Jan 15, 2020 @ 2:00 PM" is read as "Jan 15, 2020".
    if (const qsizetype at = t.indexOf(QLatin1String(" @ ")); at >= 0)
        t.truncate(at);
    t = t.simplified();
    if (t.isEmpty())
        return std::nullopt;

    // The first ten characters must form an ISO date followed by nothing, 'T' or a space, so
    // "2020-02-01T09:00" reads as February 1 while "2020-02-011" falls through to the other
    // patterns.
    if (const QDate iso = QDate::fromString(t.left(10), Qt::ISODate);
        iso.isValid() && (t.size() == 10 || t[10] == QLatin1Char('T') || t[10] == QLatin1Char(' ')))
        return iso;

    static const char *const patterns[] = {
        "MMM d, yyyy", "MMMM d, yyyy", "MMM d yyyy", "MMMM d yyyy", "d MMM yyyy", "d MMMM yyyy",
    };
    // The C locale comes first, so English month names are tried before the user's; each locale
    // tries every month-name pattern before its numeric form.
    for (const QLocale &l : {QLocale::c(), locale}) {
        for (const char *pattern : patterns) {
            const QDate d = l.toDate(t, QLatin1String(pattern));
            if (d.isValid())
                return d;
        }
        // The locale's numeric form, with the year in full.
        QString numeric = l.dateFormat(QLocale::ShortFormat);
        // A two-digit year such as "M/d/yy" becomes "M/d/yyyy", so "2/1/2020" is read with its
        // full year.
        if (!numeric.contains(QLatin1String("yyyy")))
            numeric.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        if (const QDate d = l.toDate(t, numeric); d.isValid())
            return d;
    }
    return std::nullopt;
}

QString FormatDateText(const QString &text, DateFormat format, const QLocale &locale) {
    const auto date = ReadDateText(text, locale);
    return date ? FormatDate(*date, format, locale) : text;
}

} // namespace vant
