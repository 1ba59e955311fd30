/*
 * Checks the text formats used for project records: English dates and 12-hour date-times, bid and
 * project numbers built from a year and a counter, the folder name a bid takes when it becomes a
 * project, and the parsing of counters and of the project number box.
 */
#include "projects/ProjectTexts.h"

#include "support/TestFolders.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace vant;

TEST(ProjectTexts, DatesUseEnglishMonthsWhateverTheLocale) {
    // The default locale is switched to German to show that month names stay English, and it is
    // put back at the end; EXPECT failures do not end the test, so the restore still runs.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        QDateTime when;
        const char *date;
        const char *dateTime;
    } const cases[] = {
        {QDateTime(QDate(2020, 2, 1), QTime(0, 0)), "Feb 01, 2020", "Feb 01, 2020 @ 12:00 AM"},
        {QDateTime(QDate(2020, 1, 15), QTime(14, 0)), "Jan 15, 2020", "Jan 15, 2020 @ 2:00 PM"},
        {QDateTime(QDate(2024, 3, 15), QTime(9, 5)), "Mar 15, 2024", "Mar 15, 2024 @ 9:05 AM"},
        {QDateTime(QDate(2023, 12, 31), QTime(12, 30)), "Dec 31, 2023", "Dec 31, 2023 @ 12:30 PM"},
        {QDateTime(QDate(2023, 5, 9), QTime(23, 59)), "May 09, 2023", "May 09, 2023 @ 11:59 PM"},
    };
    // Midnight reads 12:00 AM, the hour has no leading zero, and the day keeps one.
    for (const Case &c : cases) {
        EXPECT_EQ(DateText(c.when.date()), QLatin1String(c.date));
        EXPECT_EQ(DateTimeText(c.when), QLatin1String(c.dateTime));
    }
    QLocale::setDefault(saved);
}

// A bid number is the two-digit year plus the counter padded to three digits, and a project number
// is the four-digit year plus the same padding. A longer counter is kept whole, so 2023 and 1000
// give 231000 and 20231000.
TEST(ProjectTexts, NumbersKeepEveryDigitOfTheCounter) {
    struct Case {
        int year;
        std::int32_t counter;
        const char *bid;
        const char *project;
    } const cases[] = {
        {2023, 1, "23001", "2023001"},
        {2023, 7, "23007", "2023007"},
        {2023, 999, "23999", "2023999"},
        {2023, 1000, "231000", "20231000"},
        {2000, 42, "00042", "2000042"},
        {2009, 0, "09000", "2009000"},
        {2024, 123456, "24123456", "2024123456"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BidNumber(c.year, c.counter), QLatin1String(c.bid));
        EXPECT_EQ(ProjectNumber(c.year, c.counter), QLatin1String(c.project));
    }
    EXPECT_EQ(BidFolderName(QStringLiteral("23001"), QStringLiteral("Heath Flowers")),
              QStringLiteral("23001 - Heath Flowers"));
}

// The old folder name loses its first eight characters, the length of a bid prefix such as "23001
// - ", and the new number and " - " go before what is left. When nothing but blanks would remain,
// the whole old name is used, trimmed, so "231000 - " becomes "2023001 - 231000 -".
TEST(ProjectTexts, NumberingCutsTheBidPrefixOfEightCharacters) {
    struct Case {
        const char *folder;
        const char *numbered;
    } const cases[] = {
        {"23001 - Heath Flowers", "2023001 - Heath Flowers"},
        // A four-digit counter leaves the blank that stood before the name.
        {"231000 - Shed", "2023001 -  Shed"},
        // A folder already numbered keeps a remnant of its old number.
        {"2022005 - Arm & Leg Gas", "2023001 - - Arm & Leg Gas"},
        // Nothing would be left after the cut: the name is kept whole.
        {"Shed", "2023001 - Shed"},
        {"12345678", "2023001 - 12345678"},
        {"231000 - ", "2023001 - 231000 -"},
        // Hand-made folders of nine or more characters are cut all the same.
        {"Warehouse", "2023001 - e"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberedFolderName(QStringLiteral("2023001"), QLatin1String(c.folder)),
                  QLatin1String(c.numbered))
            << c.folder;
}

TEST(ProjectTexts, CountersAndTheProjectNumberBox) {
    EXPECT_EQ(ParseCounter(QStringLiteral("7")), 7);
    EXPECT_EQ(ParseCounter(QStringLiteral(" 1000 ")), 1000);
    EXPECT_EQ(ParseCounter(QStringLiteral("0")), 0);
    // A counter must be a trimmed, non-negative whole number; negatives, fractions, words,
    // 2147483647 and anything larger are refused.
    for (const char *bad : {"", "abc", "-3", "1.5", "2147483647", "99999999999"})
        EXPECT_FALSE(ParseCounter(QLatin1String(bad)).has_value()) << bad;

    // HasProjectNumber is true for any text that reads as a non-zero number, including the
    // exponent form 1e3. It is false for empty text, zero in any written form, words, nan and inf.
    for (const char *numbered : {"2023001", " 7 ", "1e3"})
        EXPECT_TRUE(HasProjectNumber(QLatin1String(numbered))) << numbered;
    for (const char *none : {"", "0", " 0 ", "0.0", "none", "nan", "inf"})
        EXPECT_FALSE(HasProjectNumber(QLatin1String(none))) << none;
}
