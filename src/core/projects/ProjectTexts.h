#pragma once
// The texts that identify a project: bid and project numbers, folder names,
// and the date texts kept in project files. None depends on the user's locale.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace vant {

// "Feb 01, 2020": English month abbreviation, two-digit day, four-digit year.
QString DateText(const QDate &date);

// "Jan 15, 2020 @ 2:00 PM": the date text, " @ ", the hour 1 to 12 without a
// leading zero, two-digit minutes and AM or PM.
QString DateTimeText(const QDateTime &dateTime);

// The year's last two digits and the counter with at least three digits:
// (2023, 7) -> "23007", (2023, 1000) -> "231000".
QString BidNumber(int year, std::int32_t counter);

// The four-digit year and the counter with at least three digits:
// (2023, 1) -> "2023001".
QString ProjectNumber(int year, std::int32_t counter);

// The folder name of a new project: bid number + " - " + name.
QString BidFolderName(const QString &bidNumber, const QString &projectName);

// The folder name a project takes when it is numbered: the project number,
// " - " and the current folder name without its first eight characters (the
// five-digit bid number and " - "). A name with nothing left after the cut
// is kept whole instead.
QString NumberedFolderName(const QString &projectNumber, const QString &folderName);

// Reads a counter of projects.ini: a whole number from 0 to the largest value
// a counter can still be advanced from; nothing for any other text.
std::optional<std::int32_t> ParseCounter(const QString &text);

// True when the "Project #" box holds a number other than 0, that is, the
// project already has a project number. Empty or non-numeric text counts as 0.
bool HasProjectNumber(const QString &boxText);

} // namespace vant
