/*
 * Builds the fixed-format texts that name projects and dates by hand, from numbers and an English
 * month table, so no text depends on locale settings. The folder-name helpers join a number and a
 * name with " - ". The parse helpers read a counter and the Project # box back into values.
 */
#include "projects/ProjectTexts.h"

#include <array>
#include <cmath>
#include <limits>

namespace vant {
namespace {

constexpr std::array<const char *, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString TwoDigits(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString AtLeastThreeDigits(std::int32_t counter) {
    return QString::number(counter).rightJustified(3, QLatin1Char('0'));
}

} // namespace

QString DateText(const QDate &date) {
    if (!date.isValid())
        return {};
    // month() is 1 to 12 for a valid date, so month - 1 indexes kMonths; 2020-02-01 gives "Feb 01,
    // 2020".
    return QLatin1String(kMonths[static_cast<std::size_t>(date.month() - 1)]) + QLatin1Char(' ') +
           TwoDigits(date.day()) + QLatin1String(", ") +
           QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

QString DateTimeText(const QDateTime &dateTime) {
    if (!dateTime.isValid())
        return {};
    const QTime t = dateTime.time();
    // Hours 0 and 12 both map to 12: 00:05 gives "12:05 AM" and 13:40 gives "1:40 PM".
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return DateText(dateTime.date()) + QLatin1String(" @ ") + QString::number(hour12) +
           QLatin1Char(':') + TwoDigits(t.minute()) + QLatin1String(t.hour() < 12 ? " AM" : " PM");
}

QString BidNumber(int year, std::int32_t counter) {
    // Adding 100 before the second modulo keeps negative years within 0 to 99 too; 2005 with
    // counter 7 gives "05007".
    return TwoDigits(((year % 100) + 100) % 100) + AtLeastThreeDigits(counter);
}

QString ProjectNumber(int year, std::int32_t counter) {
    return QString::number(year).rightJustified(4, QLatin1Char('0')) + AtLeastThreeDigits(counter);
}

QString BidFolderName(const QString &bidNumber, const QString &projectName) {
    return bidNumber + QLatin1String(" - ") + projectName;
}

QString NumberedFolderName(const QString &projectNumber, const QString &folderName) {
    // The bid-stage prefix "23001 - " is eight characters; four-digit counters
    // leave a blank of it behind, which existing data already carries.
    constexpr qsizetype kBidPrefixLength = 8;
    // Example: "23001 - Main St" with "2023001" gives "2023001 - Main St"; "Short" has nothing
    // past eight characters, so it is kept whole as "2023001 - Short".
    QString namePart = folderName.mid(kBidPrefixLength);
    if (namePart.trimmed().isEmpty())
        namePart = folderName.trimmed();
    return projectNumber + QLatin1String(" - ") + namePart;
}

std::optional<std::int32_t> ParseCounter(const QString &text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // The maximum itself is refused so that the counter + 1 a caller stores still fits; " 42 "
    // gives 42, while "-1" and "x" give nothing.
    if (!ok || value < 0 || value >= std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool HasProjectNumber(const QString &boxText) {
    bool ok = false;
    const double value = boxText.trimmed().toDouble(&ok);
    // Parsed as a double, so "7.0" counts, while "0", "0.0", non-numeric text and any infinite or
    // NaN result do not.
    return ok && std::isfinite(value) && value != 0.0;
}

} // namespace vant
