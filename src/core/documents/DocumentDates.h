#pragma once
// The date formats of the documents, with the user's month names, and the
// reading of the program's own date texts ("Feb 01, 2020",
// "Jan 15, 2020 @ 2:00 PM", "2020-02-01") so a stored date can be shown in
// another format.

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

namespace vant {

enum class DateFormat {
    LongMonth,        // "mmmm dd, yyyy": March 05, 2024
    ShortMonth,       // "mmm dd, yyyy": Mar 05, 2024
    LongMonthNoComma, // "mmmm dd yyyy": March 05 2024
    Iso,              // "yyyy-mm-dd": 2024-03-05
    Year,             // "yyyy": 2024
};

QString FormatDate(const QDate &date, DateFormat format, const QLocale &locale = QLocale());

// The date a text stands for; a time after " @ " is ignored. Month names are
// read in English and in the locale's language.
std::optional<QDate> ReadDateText(const QString &text, const QLocale &locale = QLocale());

// The text's date in the format, or the text unchanged when it reads as no
// date.
QString FormatDateText(const QString &text, DateFormat format, const QLocale &locale = QLocale());

} // namespace vant
