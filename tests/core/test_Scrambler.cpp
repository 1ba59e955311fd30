#include "settings/Ansi.h"
#include "settings/Scrambler.h"

#include <gtest/gtest.h>

using namespace vant;

TEST(Scrambler, KeyIs128Bytes) {
    const QByteArray key = BuildKey();
    EXPECT_EQ(key.size(), kScramblerKeyLength);
    EXPECT_EQ(key, BuildKey());
}

TEST(Scrambler, StoredFormHasLengthPrefixAndUpperCaseHexPairs) {
    EXPECT_EQ(Scramble(QString()), QStringLiteral("000000"));
    const QString s = Scramble(QStringLiteral("abc"));
    ASSERT_EQ(s.size(), 6 + 6);
    EXPECT_TRUE(s.startsWith(QStringLiteral("000006")));
    EXPECT_EQ(s, s.toUpper());

    // The first character xor the key's first byte, as two hex digits.
    const QByteArray key = BuildKey();
    const int code = 'a' ^ static_cast<unsigned char>(key[0]);
    EXPECT_EQ(s.mid(6, 2), QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper());
}

TEST(Scrambler, CodesBelowSixteenKeepALeadingZero) {
    const QByteArray key = BuildKey();
    // A character equal to the key byte scrambles to code 0.
    const QString text = FromAnsi(key.left(3));
    EXPECT_EQ(Scramble(text), QStringLiteral("000006000000"));
}

TEST(Scrambler, KeyRepeatsAfter128Characters) {
    const QString text(129, QLatin1Char('Q'));
    const QString s = Scramble(text);
    ASSERT_EQ(s.size(), 6 + 258);
    EXPECT_TRUE(s.startsWith(QStringLiteral("000258")));
    EXPECT_EQ(s.mid(6 + 128 * 2, 2), s.mid(6, 2));
    EXPECT_NE(s.mid(6 + 127 * 2, 2), s.mid(6, 2));
}

TEST(Scrambler, EverySingleByteCodeSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = FromAnsi(all);
    EXPECT_EQ(Unscramble(Scramble(text)), text);
    const QString path = QStringLiteral("C:\\VANTDATA\\ Caf\u00e9 \u20ac");
    EXPECT_EQ(Unscramble(Scramble(path)), path);
}

TEST(Unscramble, ReadsWhatItIsGiven) {
    const QByteArray key = BuildKey();
    auto plain = [&](std::initializer_list<int> codes) {
        QByteArray b;
        int i = 0;
        for (int c : codes)
            b.append(static_cast<char>(c ^ static_cast<unsigned char>(key[i++])));
        return FromAnsi(b);
    };
    EXPECT_EQ(Unscramble(QString()), QString());
    EXPECT_EQ(Unscramble(QStringLiteral("000000")), QString());
    EXPECT_EQ(Unscramble(QStringLiteral("00000")), QString());
    // The prefix is not checked; lower-case hex is accepted.
    EXPECT_EQ(Unscramble(QStringLiteral("999999") + QStringLiteral("4a")), plain({0x4A}));
    // A final single digit is read alone.
    EXPECT_EQ(Unscramble(QStringLiteral("0000034AB")), plain({0x4A, 0x0B}));
    // A pair that starts with a non-hex character gives 0; a bad second digit
    // gives the first digit's value.
    EXPECT_EQ(Unscramble(QStringLiteral("000004zz7q")), plain({0, 7}));
}
