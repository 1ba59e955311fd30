/*
 * Tests RecordInstalledProduct against a FileRegistryStore kept in a temporary file. The list key
 * holds NIP as the entry count, and each entry n has two-digit N, V, P and W values for name,
 * version, path and a scrambled marker. The cases cover creating the list, appending after another
 * product, refreshing only the version when the name is already listed, writing nothing when the
 * version matches, and starting at 01 when the key has no count.
 */
#include "listing/InstalledProducts.h"
#include "settings/FileRegistryStore.h"
#include "settings/Scrambler.h"
#include "state/ProductInfo.h"

#include "support/TestFolders.h"

#include <gtest/gtest.h>

using namespace vant;
using vant::test::ReadBytes;
using vant::test::TempFolder;

namespace {

const QString kList = QStringLiteral("Software\\Quillmark\\Installed Products");

// Each test gets a fresh folder and store; marker is what RecordInstalledProduct receives for the
// W value.
class InstalledProductsTest : public ::testing::Test {
protected:
    TempFolder dir;
    FileRegistryStore store{dir.file(QStringLiteral("registry.reg"))};
    ListedProduct product{QStringLiteral("Quillmark VANT v2"), QStringLiteral("2.4.12"),
                          QStringLiteral("/opt/vant/")};
    QString marker = Scramble(UpdateMarkerAddress());
    // Reads one value of the list key by name, e.g. value("N01").
    QString value(const char *name) const { return store.QueryValue(kList, QLatin1String(name)); }
};

} // namespace

TEST_F(InstalledProductsTest, FirstStartCreatesTheListWithOneEntry) {
    RecordInstalledProduct(store, product, marker);
    EXPECT_TRUE(store.KeyExists(QStringLiteral("Software\\Quillmark")));
    EXPECT_EQ(value("NIP"), QStringLiteral("1"));
    EXPECT_EQ(value("N01"), QStringLiteral("Quillmark VANT v2"));
    EXPECT_EQ(value("V01"), QStringLiteral("2.4.12"));
    EXPECT_EQ(value("P01"), QStringLiteral("/opt/vant/"));
    EXPECT_EQ(Unscramble(value("W01")),
              QStringLiteral("https://www.quillmark.example/products/vant/update.vnu"));
    // Every value of the list is text.
    EXPECT_FALSE(ReadBytes(store.filePath()).contains("dword"));
}

TEST_F(InstalledProductsTest, AnotherProductOfTheMakerMakesThisTheSecondEntry) {
    store.SetValue(kList, QStringLiteral("NIP"), RegistryValue{QStringLiteral("1")});
    store.SetValue(kList, QStringLiteral("N01"), RegistryValue{QStringLiteral("Quillmark Ledger")});
    RecordInstalledProduct(store, product, marker);
    EXPECT_EQ(value("NIP"), QStringLiteral("2"));
    EXPECT_EQ(value("N01"), QStringLiteral("Quillmark Ledger"));
    EXPECT_EQ(value("N02"), QStringLiteral("Quillmark VANT v2"));
    EXPECT_EQ(value("P02"), QStringLiteral("/opt/vant/"));
}

// The second call changes version, path and marker, but only V01 follows it; P01 and W01 keep the
// first call's values and NIP stays 1.
TEST_F(InstalledProductsTest, ANewVersionOnlyRefreshesTheVersion) {
    RecordInstalledProduct(store, product, marker);
    ListedProduct moved{product.name, QStringLiteral("2.4.13"), QStringLiteral("/elsewhere/")};
    RecordInstalledProduct(store, moved, Scramble(QStringLiteral("other")));
    EXPECT_EQ(value("NIP"), QStringLiteral("1"));
    EXPECT_EQ(value("V01"), QStringLiteral("2.4.13"));
    EXPECT_EQ(value("P01"), QStringLiteral("/opt/vant/"));
    EXPECT_EQ(value("W01"), marker);
}

// Comparing the whole store file byte by byte shows the repeated call leaves it unchanged.
TEST_F(InstalledProductsTest, TheSameVersionWritesNothing) {
    RecordInstalledProduct(store, product, marker);
    const QByteArray before = ReadBytes(store.filePath());
    RecordInstalledProduct(store, product, marker);
    EXPECT_EQ(ReadBytes(store.filePath()), before);
}

// The key exists but has no NIP, so the product still becomes entry 01.
TEST_F(InstalledProductsTest, AnEmptyCountStartsAtOne) {
    store.CreateKey(kList);
    RecordInstalledProduct(store, product, marker);
    EXPECT_EQ(value("NIP"), QStringLiteral("1"));
    EXPECT_EQ(value("N01"), QStringLiteral("Quillmark VANT v2"));
}
