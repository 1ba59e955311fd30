/*
 * Checks that AppState::Reset returns changed fields to their start-up values, and that the
 * product-info functions return the expected version and build texts.
 */
#include "state/AppState.h"
#include "state/ProductInfo.h"

#include <gtest/gtest.h>

using namespace vant;

TEST(AppState, ResetGivesTheStartUpValues) {
    AppState s;
    s.ProgramFolder = QStringLiteral("/opt/vant/");
    s.BusinessName = QStringLiteral("ABC");
    s.IsSetupComplete = true;
    s.SelectedStage = 3;
    s.CalendarTarget = 2;
    s.CalendarViewOnly = true;
    s.NextBidNumber = 12;
    s.BackupItemTotal = 99;
    s.Reset();
    EXPECT_TRUE(s.ProgramFolder.isEmpty());
    EXPECT_TRUE(s.BusinessName.isEmpty());
    EXPECT_FALSE(s.IsSetupComplete);
    // Stage 3 was set above; after the reset, the accessor reports Bidding.
    EXPECT_EQ(s.selectedStage(), Stage::Bidding);
    EXPECT_EQ(s.CalendarTarget, 0);
    EXPECT_FALSE(s.CalendarViewOnly);
    EXPECT_EQ(s.NextBidNumber, 0);
    EXPECT_EQ(s.BackupItemTotal, 0);
}

TEST(ProductInfo, VersionTexts) {
    EXPECT_EQ(VersionText(), QStringLiteral("Version 2.04"));
    EXPECT_EQ(BuildText(), QStringLiteral("Build: 0012"));
    // The listed form drops the leading zeros of both parts: "2.04" and "0012" become "2.4.12".
    EXPECT_EQ(ListedVersionText(), QStringLiteral("2.4.12"));
}
