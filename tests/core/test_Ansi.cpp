/*
 * Tests the conversion between text and the Windows-1252 single-byte code page: a round trip of
 * all 256 bytes, chosen bytes checked in both directions, and how characters outside the page are
 * written and detected.
 */
#include "settings/Ansi.h"

#include <gtest/gtest.h>

using namespace vant;

TEST(Ansi, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Every byte value, zero and the control bytes included, must come back unchanged.
    EXPECT_EQ(ToAnsi(FromAnsi(all)), all);
}

TEST(Ansi, MapsTheWindows1252Characters) {
    struct Case {
        unsigned char byte;
        char16_t ch;
    };
    const Case cases[] = {{0x80, 0x20AC}, {0x85, 0x2026}, {0x92, 0x2019}, {0x96, 0x2013},
                          {0x9F, 0x0178}, {0xE9, 0x00E9}, {0x41, 'A'},    {0x81, 0x0081}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(FromAnsi(QByteArray(1, static_cast<char>(c.byte))), QString(QChar(c.ch)));
        // Each pair is also checked in reverse, from character to byte.
        EXPECT_EQ(ToAnsi(QString(QChar(c.ch))), QByteArray(1, static_cast<char>(c.byte)));
    }
}

TEST(Ansi, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    const QString text = QStringLiteral("Caf\u00e9 \u4e2d \u0416");
    // Each character the page lacks becomes one question mark, while the accented letter stays a
    // single byte.
    EXPECT_EQ(ToAnsi(text), QByteArray("Caf\xe9 ? ?"));
    EXPECT_FALSE(IsAnsiRepresentable(text));
    EXPECT_TRUE(IsAnsiRepresentable(QStringLiteral("Caf\u00e9 \u20ac5")));
}
