/*
 * Tests SearchPattern, which finds typed text anywhere in a value regardless of case. A '*' stands
 * for any run of characters and a '?' for exactly one character. It also matches raw byte buffers
 * that need not be valid UTF-8.
 */
#include "addressbook/SearchPattern.h"

#include <gtest/gtest.h>

using namespace vant;

TEST(SearchPattern, MatchesTypedTextAnywhereWithItsWildcards) {
    const QString longName =
        QString(300, QLatin1Char('x')) + QStringLiteral("Smith") + QString(300, QChar(0x00E9));
    struct Case {
        QString typed;
        QString value;
        bool matches;
    } const cases[] = {
        {"smith", "Goldsmith & Sons", true},
        {"SMITH", "smithson", true},
        {"smith", "Smyth", false},
        {"s*th", "Smyth", true},
        {"a*b*c", "xxaxxbxxbxxcxx", true}, // a '*' has to try more than one place
        {"a*b*c", "xxaxxbxxbxx", false},
        {"?", "", false},
        {"", "", true},
        {"??", "é", false}, // one character, two bytes
        {"?", "é", true},
        {"ÉCOLE", "école", true},
        {"ß", "SS", false}, // letters fold one to one
        {"smith", longName, true},
        {QString(300, QChar(0x00C9)), longName, true},
        {"[a]", "[a] brackets", true},
        {"#1", "Unit #1", true},
        {"#", "Unit 1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QString(c.typed.left(20) + QStringLiteral(" in ") + c.value.left(20)).toStdString());
        EXPECT_EQ(SearchPattern(c.typed).Matches(c.value), c.matches);
    }
}

TEST(SearchPattern, MalformedBytesNeitherStallNorMatchLetters) {
    const QByteArray bytes("caf\xC3", 4); // cut in the middle of a character
    EXPECT_TRUE(SearchPattern(QStringLiteral("caf")).Matches(bytes.constData(), bytes.size()));
    EXPECT_FALSE(SearchPattern(QStringLiteral("café")).Matches(bytes.constData(), bytes.size()));
    const QByteArray stray("\xFF\xFE"
                           "abc\x80",
                           6);
    EXPECT_TRUE(SearchPattern(QStringLiteral("abc")).Matches(stray.constData(), stray.size()));
    EXPECT_TRUE(SearchPattern(QStringLiteral("??abc?")).Matches(stray.constData(), stray.size()));
}
