/*
 * Checks the sheet-protection password helpers against fixed expected values. It covers the
 * four-hex-digit legacy hash, the salted and spun hash returned as base64, and the matcher that
 * compares a typed password with a stored spun hash.
 */
#include "documents/SheetPassword.h"

#include <gtest/gtest.h>

using namespace vant;

TEST(SheetPassword, LegacyHashKnownValues) {
    struct Case {
        const char *password;
        const char *hash;
    } const cases[] = {
        {"password", "83AF"}, {"secret", "DAA7"},   {"test", "CBEB"},       {"abc", "CC1A"},
        {"a", "CE88"},        {"m52830tz", "863D"}, {"Template-1", "9FD4"},
    };
    // Each password goes in as Latin-1, and the password is streamed after a failed check so the
    // failing case is named.
    for (const Case &c : cases)
        EXPECT_EQ(LegacyPasswordHash(QString::fromLatin1(c.password)), QLatin1String(c.hash))
            << c.password;
}

TEST(SheetPassword, SaltedHashKnownValue) {
    QByteArray salt;
    // Builds a 16-byte salt holding the bytes 0 through 15 in order.
    for (char i = 0; i < 16; ++i)
        salt += i;
    EXPECT_EQ(SpunPasswordHash(QStringLiteral("SHA-512"), salt, 100000, QStringLiteral("secret")),
              QByteArray("M5SOVnbQG4SHyBnRVAYzAx8mPtxyyzMuWxcMv7tkyFO3MBXX9OJjklwPglNHdoHVkKPm4MP"
                         "fUblqHmAsXfF5HA=="));
    // An algorithm name the helper does not support gives no value, even with a spin count of only
    // 1.
    EXPECT_EQ(SpunPasswordHash(QStringLiteral("RIPEMD-128"), salt, 1, QStringLiteral("secret")),
              std::nullopt);
}

TEST(SheetPassword, RemembersOnlyRealMatches) {
    const QByteArray salt = QByteArray::fromBase64("AAECAwQFBgcICQoLDA0ODw==");
    const QByteArray stored = QByteArray::fromBase64(
        "kjJz6IJdgr+Y0M4PN1wQnip55L1pgXe1OydhfZRNRD6Zw9XtSbscdoQn7ZmXlYof9VYVxl+jgoJQIDAUMmVIBg==");
    const QString algorithm = QStringLiteral("SHA-512");
    // Runs the checks twice, so anything remembered from the first round must still reject the
    // wrong letter case and the spin count one short of 1000.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(SpunPasswordMatches(algorithm, salt, 1000, stored, QStringLiteral("m52830tz")));
        EXPECT_FALSE(
            SpunPasswordMatches(algorithm, salt, 1000, stored, QStringLiteral("M52830TZ")));
        EXPECT_FALSE(SpunPasswordMatches(algorithm, salt, 999, stored, QStringLiteral("m52830tz")));
    }
}
