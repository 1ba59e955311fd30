/*
 * Tests three startup helpers. ReadFlag turns a SetupComplete text into a flag or into no flag.
 * ReadSetupComplete reports error 13 when the setting cannot be read, and finds the settings file
 * in ProgramFolder. InstanceLock lets only one holder lock a folder at a time.
 */
#include "settings/IniFile.h"
#include "state/AppState.h"
#include "state/StartupChecks.h"

#include "support/TestFolders.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vant;
using vant::test::TempFolder;
using vant::test::WriteBytes;

TEST(StartupChecks, ReadsSetupCompleteAsAFlag) {
    // Numeric texts count by their value after trimming, so any nonzero number is true and "0.0"
    // is false. True and False count in any letter case. Anything else, including the empty text,
    // partial numbers and single letters, yields no flag.
    struct Case {
        const char *text;
        std::optional<bool> flag;
    } const cases[] = {
        {"1", true},        {"0", false},          {"-1", true},         {" 2 ", true},
        {"0.0", false},     {"True", true},        {"TRUE", true},       {"false", false},
        {"", std::nullopt}, {"yes", std::nullopt}, {"1x", std::nullopt}, {"T", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadFlag(QString::fromLatin1(c.text)), c.flag);
    }
}

TEST(StartupChecks, AMissingOrUnreadableSetupCompleteIsATypeMismatch) {
    TempFolder dir;
    AppState state;
    state.ProgramFolder = dir.path();
    // No settings file at all.
    Outcome<bool> missing = ReadSetupComplete(state);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().number, 13);
    EXPECT_TRUE(missing.error().description.startsWith(QStringLiteral("Type mismatch")));

    ASSERT_TRUE(WriteBytes(dir.file(QStringLiteral("vant.ini")), "[MAIN]\r\nSetupComplete=0\r\n"));
    ASSERT_TRUE(ReadSetupComplete(state).ok());
    EXPECT_FALSE(*ReadSetupComplete(state));
    // Only the upper-case VANT.INI is left once vant.ini is removed, and the setting is still read
    // from it, here as true.
    ASSERT_TRUE(WriteBytes(dir.file(QStringLiteral("VANT.INI")), "[MAIN]\r\nSetupComplete=1\r\n"));
    QFile::remove(dir.file(QStringLiteral("vant.ini")));
    EXPECT_TRUE(*ReadSetupComplete(state));
}

TEST(StartupChecks, OnlyOneInstanceHoldsTheLock) {
    TempFolder dir;
    {
        InstanceLock first(dir.path());
        ASSERT_TRUE(first.acquired());
        // The second lock on the same folder fails while the first exists; leaving the block
        // releases the folder for the next lock.
        InstanceLock second(dir.path());
        EXPECT_FALSE(second.acquired());
    }
    // Released with its owner.
    InstanceLock again(dir.path());
    EXPECT_TRUE(again.acquired());
}
