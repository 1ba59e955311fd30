/*
 * Tests FileRegistryStore, which keeps registry-style keys and values in a text file laid out like
 * a .reg export, and ValueByLook, which decides whether a text is stored as a 32-bit dword or as a
 * string. The fixture gives each test a fresh store in a temporary folder. The tests cover missing
 * values, the two value kinds, how text is cleaned on write, case-insensitive names, key creation,
 * lines the store does not understand, two writers on one file, and the default location.
 */
#include "settings/FileRegistryStore.h"
#include "settings/Scrambler.h"

#include "support/TestFolders.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <thread>

using namespace vant;
using vant::test::ReadBytes;
using vant::test::TempFolder;
using vant::test::WriteBytes;

namespace {

const QString kKey = QStringLiteral("Software\\Quillmark\\VANT");

// The store's file lies in a subfolder that does not exist at the start, so the first write has to
// create it.
class RegistryTest : public ::testing::Test {
protected:
    TempFolder dir;
    FileRegistryStore store{dir.file(QStringLiteral("Quillmark/registry.reg"))};
    QByteArray stored() const { return ReadBytes(store.filePath()); }
};

} // namespace

// Text becomes a number only when it reads as a plain decimal. It is trimmed and rounded half away
// from zero (2.6 to 3, -2.5 to -3), and a value beyond 32 bits becomes 0. Leading zeros such as
// 007, empty text, exponents and hex prefixes all keep the value as text.
TEST(RegistryValueByLook, DecidesBetweenNumberAndText) {
    struct Case {
        const char *text;
        bool number;
        std::int32_t value;
    } const cases[] = {
        {"0", true, 0},
        {"1", true, 1},
        {"-16", true, -16},
        {" 42 ", true, 42},
        {"2.6", true, 3},
        {"-2.5", true, -3},
        {"4294967296", true, 0}, // outside 32 bits
        {"000|000|000", false, 0},
        {"007", false, 0},
        {"000006414243", false, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const RegistryValue v = ValueByLook(QString::fromLatin1(c.text));
        // ASSERT rather than EXPECT, so the std::get below is never called on the other
        // alternative.
        ASSERT_EQ(std::holds_alternative<std::int32_t>(v), c.number);
        if (c.number)
            EXPECT_EQ(std::get<std::int32_t>(v), c.value);
        else
            EXPECT_EQ(std::get<QString>(v), QString::fromLatin1(c.text));
    }
}

// Querying a missing value neither creates the key nor writes the store's file.
TEST_F(RegistryTest, MissingValuesReadEmptyAndCreateNothing) {
    EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("TIKR")), QString());
    EXPECT_FALSE(store.KeyExists(kKey));
    EXPECT_FALSE(QFileInfo::exists(store.filePath()));
}

// A dword is written as eight lowercase hex digits, with -2 in two's complement as fffffffe, and
// is read back as decimal text. SetValue with an explicit text value skips the look rule.
TEST_F(RegistryTest, KeepsTheTwoKindsOfValue) {
    store.SetValueByLook(kKey, QStringLiteral("TIKR"), QStringLiteral("0"));
    store.SetValueByLook(kKey, QStringLiteral("HHND"), QStringLiteral("000|000|000"));
    store.SetValue(kKey, QStringLiteral("W01"), RegistryValue{Scramble(QStringLiteral("\x01"))});
    store.SetValue(kKey, QStringLiteral("NEG"), RegistryValue{std::int32_t{-2}});

    EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("TIKR")), QStringLiteral("0"));
    EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("HHND")), QStringLiteral("000|000|000"));
    EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("NEG")), QStringLiteral("-2"));
    const QByteArray file = stored();
    EXPECT_TRUE(file.contains("\"TIKR\"=dword:00000000")) << file.constData();
    EXPECT_TRUE(file.contains("\"HHND\"=\"000|000|000\"")) << file.constData();
    EXPECT_TRUE(file.contains("\"NEG\"=dword:fffffffe")) << file.constData();
    // A scrambled form stays text even when it is all digits.
    const QString digitsOnly = Scramble(QStringLiteral("\x01"));
    EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("W01")), digitsOnly);
    EXPECT_TRUE(file.contains(QByteArray("\"W01\"=\"" + digitsOnly.toLatin1() + '"')));
}

// On write, text is trimmed and cut at an embedded NUL, and a character outside the code page
// becomes '?' while é survives. A CRLF inside the text comes back unchanged.
TEST_F(RegistryTest, TextIsTrimmedKeptInTheCodePageAndEndsAtAZero) {
    store.SetValue(kKey, QStringLiteral("A"), RegistryValue{QStringLiteral("  padded  ")});
    store.SetValue(kKey, QStringLiteral("B"),
                   RegistryValue{QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")});
    store.SetValue(kKey, QStringLiteral("C"),
                   RegistryValue{QStringLiteral("C:\\VANTDATA\\ \"q\" \u00e9 \u4e2d")});
    store.SetValue(kKey, QStringLiteral("D"), RegistryValue{QStringLiteral("two\r\nlines")});
    EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("A")), QStringLiteral("padded"));
    EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("B")), QStringLiteral("ab"));
    EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("C")),
              QStringLiteral("C:\\VANTDATA\\ \"q\" \u00e9 ?"));
    EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("D")), QStringLiteral("two\r\nlines"));
}

// The key path and the value name both match without regard to case. The second write replaces the
// first, and the file keeps a single entry still spelled KFCE.
TEST_F(RegistryTest, ReplacesValuesAndMatchesNamesWithoutCase) {
    store.SetValueByLook(kKey, QStringLiteral("KFCE"), QStringLiteral("1"));
    store.SetValueByLook(kKey.toLower(), QStringLiteral("kfce"), QStringLiteral("3"));
    EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("KFCE")), QStringLiteral("3"));
    EXPECT_EQ(stored().count("KFCE"), 1);
}

// CreateKey also creates each missing parent but no sibling, and setting a value under a deeper
// key creates the keys above it.
TEST_F(RegistryTest, CreatesKeysWithTheirParents) {
    store.CreateKey(QStringLiteral("Software\\Quillmark\\Installed Products"));
    EXPECT_TRUE(store.KeyExists(QStringLiteral("Software\\Quillmark\\Installed Products")));
    EXPECT_TRUE(store.KeyExists(QStringLiteral("software\\quillmark")));
    EXPECT_FALSE(store.KeyExists(QStringLiteral("Software\\Quillmark\\VANT")));
    store.SetValueByLook(QStringLiteral("Software\\Quillmark\\VANT\\BI"), QStringLiteral("name"),
                         QStringLiteral("x"));
    EXPECT_TRUE(store.KeyExists(QStringLiteral("Software\\Quillmark\\VANT")));
}

// A binary value, a qword and a string without its closing quote all read as empty. The broken
// line does not stop the next line from being read, and these lines are written back untouched
// when the store saves.
TEST_F(RegistryTest, ValuesOfAnotherKindReadEmpty) {
    ASSERT_TRUE(WriteBytes(store.filePath(), "[Software\\Quillmark\\VANT]\n"
                                             "\"BIN\"=hex:01,02\n"
                                             "\"BIG\"=qword:0000000000000001\n"
                                             "\"BROKEN\"=\"no closing quote\n"
                                             "\"OK\"=\"fine\"\n"));
    EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("BIN")), QString());
    EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("BIG")), QString());
    EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("BROKEN")), QString());
    EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("OK")), QStringLiteral("fine"));
    // Values we do not understand survive our writes.
    store.SetValueByLook(kKey, QStringLiteral("NEW"), QStringLiteral("1"));
    EXPECT_TRUE(stored().contains("\"BIN\"=hex:01,02"));
}

// Two store objects share one file, and each writes 40 values from its own thread. All 80 values
// must be present afterwards, so neither writer may replace the file with contents that lack the
// other's values.
TEST_F(RegistryTest, TwoWritersLoseNoValues) {
    FileRegistryStore other(store.filePath());
    auto write = [](FileRegistryStore &s, const QString &prefix) {
        for (int i = 0; i < 40; ++i)
            s.SetValueByLook(kKey, prefix + QString::number(i), QString::number(i));
    };
    std::thread t1([&] { write(store, QStringLiteral("a")); });
    std::thread t2([&] { write(other, QStringLiteral("b")); });
    t1.join();
    t2.join();
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("a") + QString::number(i)),
                  QString::number(i));
        EXPECT_EQ(store.QueryValue(kKey, QStringLiteral("b") + QString::number(i)),
                  QString::number(i));
    }
}

// DefaultPath puts the file at Quillmark/registry.reg under XDG_CONFIG_HOME; the variable's
// earlier value is set back at the end.
TEST(FileRegistryStoreLocation, FollowsXdgConfigHome) {
    TempFolder dir;
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    EXPECT_EQ(QFileInfo(FileRegistryStore::DefaultPath()).absoluteFilePath(),
              QFileInfo(dir.file(QStringLiteral("Quillmark/registry.reg"))).absoluteFilePath());
    qputenv("XDG_CONFIG_HOME", old);
}
