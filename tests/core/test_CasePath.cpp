/*
 * Tests ResolveCase, which matches each component of a path against the spelling found on disk,
 * and the separator handling of JoinPath and WithTrailingSeparator.
 */
#include "platform/CasePath.h"

#include "support/TestFolders.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vant;
using vant::test::TempFolder;

TEST(CasePath, ResolvesEachComponentWithoutRegardToCase) {
    TempFolder dir;
    ASSERT_TRUE(
        QDir().mkpath(dir.file(QStringLiteral("VANTDATA/PROJECTS/BIDDING/23001 - Heath Flowers"))));
    const QString wanted =
        dir.file(QStringLiteral("VANTDATA/PROJECTS/BIDDING/23001 - Heath Flowers"));

    // Every component differs from the disk only in case, and each comes back spelled as on disk.
    EXPECT_EQ(
        ResolveCase(dir.file(QStringLiteral("VantData/Projects/Bidding/23001 - heath flowers"))),
        wanted);
    // A path already spelled as on disk comes back unchanged.
    EXPECT_EQ(ResolveCase(wanted), wanted);
    // A missing tail is kept as given, under the resolved existing part.
    EXPECT_EQ(ResolveCase(dir.file(QStringLiteral("vantdata/projects/Active/new.txt"))),
              dir.file(QStringLiteral("VANTDATA/PROJECTS/Active/new.txt")));
    // A trailing separator stays.
    EXPECT_EQ(ResolveCase(dir.file(QStringLiteral("vantdata/"))),
              dir.file(QStringLiteral("VANTDATA/")));
}

TEST(CasePath, JoinsWithOneSeparator) {
    // The expected values go through toNativeSeparators, so the results use the platform's
    // separator. A trailing slash on the first part does not double the separator.
    EXPECT_EQ(JoinPath(QStringLiteral("/a/b/"), QStringLiteral("c/d")),
              QDir::toNativeSeparators(QStringLiteral("/a/b/c/d")));
    EXPECT_EQ(JoinPath(QStringLiteral("/a/b"), QStringLiteral("c")),
              QDir::toNativeSeparators(QStringLiteral("/a/b/c")));
    EXPECT_EQ(WithTrailingSeparator(QStringLiteral("/a")),
              QDir::toNativeSeparators(QStringLiteral("/a/")));
    // An empty path stays empty rather than becoming a lone separator.
    EXPECT_EQ(WithTrailingSeparator(QString()), QString());
}
