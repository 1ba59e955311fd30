#include "state/StartupChecks.h"

#include "support/TestFolders.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace vant;

TEST(StartupChecks, ReadsSetupCompleteAsAFlag) {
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

TEST(StartupChecks, FatalTextCarriesNumberAndDescription) {
    EXPECT_EQ(FatalErrorText(TypeMismatch()),
              QStringLiteral("Error: 13 - Type mismatch\r\n\r\nCannot continue!"));
    EXPECT_EQ(ReadWholeNumber(QStringLiteral(" 0 ")), 0);
    EXPECT_EQ(ReadWholeNumber(QString()), std::nullopt);
    EXPECT_EQ(ReadWholeNumber(QStringLiteral("1.5")), std::nullopt);
}

TEST(StartupChecks, OnlyOneInstanceHoldsTheLock) {
    vant::test::TempFolder dir;
    {
        InstanceLock first(dir.path());
        ASSERT_TRUE(first.acquired());
        InstanceLock second(dir.path());
        EXPECT_FALSE(second.acquired());
    }
    // Released with its owner.
    InstanceLock again(dir.path());
    EXPECT_TRUE(again.acquired());
}
