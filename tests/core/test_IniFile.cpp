/*
 * Tests ReadSetting and WriteSetting against INI files built byte by byte in a temporary folder,
 * then checked with ReadBytes or by reading the values back. The reading cases pin down the
 * parsing rules. Section and key names match without regard to case, and only the first matching
 * section and key count. Values are trimmed, lose one matching pair of quotes, and bytes are read
 * as Windows-1252. The writing cases pin down the exact bytes produced. They also check that a
 * failed write leaves files and folders as they were, and that a reader running during a rewrite
 * never sees a partly written file.
 */
#include "settings/IniFile.h"

#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace vant;
using vant::test::ReadBytes;
using vant::test::TempFolder;
using vant::test::WriteBytes;

namespace {

// Section name used by most cases; other cases pass "main" or "Main" against it to check case
// folding.
const QString kMain = QStringLiteral("MAIN");

// Latin-1 conversion is enough because every literal passed through it is ASCII; the ANSI row
// builds its expected text with QStringLiteral instead.
QString Q(const char *s) {
    return QString::fromLatin1(s);
}

} // namespace

// One file mixes CRLF, LF-only and CR-only line ends, a comment, a line before any section, a
// repeated key and a repeated section, so each row of the table meets a different rule. The ANSI
// literal is split after the \x80 escape so the following 5 is not read as part of that escape.
TEST(ReadSetting, FollowsTheFileRules) {
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("vant.prj"));
    ASSERT_TRUE(WriteBytes(file, "; a comment line\r\n"
                                 "orphan=before any section\r\n"
                                 "[Main]\r\n"
                                 "PRJNA=  Heath Flowers  \r\n"
                                 "prjna=second occurrence\r\n"
                                 "QUOTED=\"  inside quotes  \"\r\n"
                                 "SINGLE='single'\r\n"
                                 "HALF=\"only one\r\n"
                                 "MIXED=\"abc'\r\n"
                                 "EQUALS=a=b=c\r\n"
                                 "no equals sign here\r\n"
                                 "  SPACED  =  x  \r\n"
                                 "EMPTY=\r\n"
                                 "LF=unix line\n"
                                 "CRONLY=old mac\r"
                                 "ANSI=Caf\xe9 \x80"
                                 "5\r\n"
                                 "[LOGS]\r\n"
                                 "RFI=7\r\n"
                                 "[main]\r\n"
                                 "LATE=in a repeated section\r\n"));

    // An empty QString in expected means nothing must be found; an empty value and an absent key
    // give the same result.
    struct Case {
        const char *section;
        const char *key;
        QString expected;
    } const cases[] = {
        {"MAIN", "PRJNA", Q("Heath Flowers")},      // trimmed, first occurrence
        {"main", "prjNA", Q("Heath Flowers")},      // names ignore case
        {"MAIN", "QUOTED", Q("  inside quotes  ")}, // one pair of quotes removed
        {"MAIN", "SINGLE", Q("single")},
        {"MAIN", "HALF", Q("\"only one")}, // unmatched quote stays
        {"MAIN", "MIXED", Q("\"abc'")},
        {"MAIN", "EQUALS", Q("a=b=c")}, // split at the first '='
        {"MAIN", "SPACED", Q("x")},
        {"MAIN", "EMPTY", QString()},
        {"MAIN", "LF", Q("unix line")},
        {"MAIN", "CRONLY", Q("old mac")},
        {"MAIN", "ANSI", QStringLiteral("Caf\u00e9 \u20ac5")},
        {"LOGS", "RFI", Q("7")},
        {"LOGS", "PRJNA", QString()},  // key of another section
        {"MAIN", "orphan", QString()}, // line before any section
        {"MAIN", "LATE", QString()},   // only the first section counts
        {"MAIN", "no equals sign here", QString()},
        {"NOPE", "PRJNA", QString()},
    };
    // SCOPED_TRACE labels each failure with section/key so the failing row can be found.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ReadSetting(Q(c.section), Q(c.key), file), c.expected);
    }
}

// Opening for reading must not create the file. An empty path and a folder path give empty text
// rather than an error.
TEST(ReadSetting, MissingFileGivesEmptyTextAndCreatesNothing) {
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("missing.ini"));
    EXPECT_EQ(ReadSetting(kMain, QStringLiteral("X"), file), QString());
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(ReadSetting(kMain, QStringLiteral("X"), QString()), QString());
    EXPECT_EQ(ReadSetting(kMain, QStringLiteral("X"), dir.path()), QString()); // a folder
}

// The value on disk is 300 bytes; only its first 254 characters come back.
TEST(ReadSetting, LongValuesAreCutTo254Characters) {
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("long.ini"));
    const QByteArray value(300, 'v');
    ASSERT_TRUE(WriteBytes(file, "[MAIN]\r\nK=" + value + "\r\n"));
    EXPECT_EQ(ReadSetting(kMain, QStringLiteral("K"), file), QString(254, QLatin1Char('v')));
}

// Each line probes one malformed input, and every lookup must still return a sensible value rather
// than fail.
TEST(ReadSetting, SurvivesMalformedContent) {
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("odd.ini"));
    // '[MAIN' lacks its closing bracket, yet A is still expected under MAIN.
    QByteArray data = "[MAIN\r\nA=unclosed section header\r\n";
    // A 100 KiB value is cut to 254 characters like any long value.
    data += "B=" + QByteArray(100 * 1024, 'x') + "\r\n";
    // The length 16 is passed so the array keeps the NUL byte and what follows; built from the
    // literal alone it would stop at the NUL.
    data += QByteArray("C=before\0after\r\n", 16);
    // Six single bytes above 0x7F; only the count of characters read is checked, not what they map
    // to.
    data += "D=\x81\x8d\x8f\x90\x9d\xff\r\n";
    data += "=no key\r\n[]\r\nE=in empty section\r\n";
    ASSERT_TRUE(WriteBytes(file, data));

    EXPECT_EQ(ReadSetting(kMain, QStringLiteral("A"), file),
              QStringLiteral("unclosed section header"));
    EXPECT_EQ(ReadSetting(kMain, QStringLiteral("B"), file).size(), 254);
    EXPECT_TRUE(ReadSetting(kMain, QStringLiteral("C"), file).startsWith(QStringLiteral("before")));
    EXPECT_EQ(ReadSetting(kMain, QStringLiteral("D"), file).size(), 6);
    // An empty section argument matches the '[]' header, so E is found there.
    EXPECT_EQ(ReadSetting(QString(), QStringLiteral("E"), file),
              QStringLiteral("in empty section"));
}

// The file is made with upper-case folders and name and read through a path that differs only in
// case, so the lookup has to match each path part without regard to case.
TEST(ReadSetting, FindsFilesWithoutRegardToCase) {
    TempFolder dir;
    ASSERT_TRUE(WriteBytes(dir.file(QStringLiteral("PROJECTS/BIDDING/23001 - X/VANT.PRJ")),
                           "[MAIN]\r\nPRJNB=23001\r\n"));
    EXPECT_EQ(ReadSetting(kMain, QStringLiteral("PRJNB"),
                          dir.file(QStringLiteral("Projects/Bidding/23001 - x/vant.prj"))),
              QStringLiteral("23001"));
}

// Each row gets its own folder, optionally writes before, calls WriteSetting and compares the
// whole file with after, so untouched lines must keep their exact bytes and line ends. In the last
// row the CR LF pair inside the value becomes one space, giving "x INJECTED=1" on a single line.
TEST(WriteSetting, ProducesTheExactBytes) {
    struct Case {
        const char *name;
        QByteArray before; // empty: no file
        const char *section;
        const char *key;
        const char *value;
        QByteArray after;
    } const cases[] = {
        {"new file", {}, "MAIN", "PNUM", "1", "[MAIN]\r\nPNUM=1\r\n"},
        {"replace in place keeps the file's spelling of the key", "[MAIN]\r\nPnum=1\r\nBNUM=2\r\n",
         "main", "PNUM", "7", "[MAIN]\r\nPnum=7\r\nBNUM=2\r\n"},
        {"only the first occurrence is replaced", "[MAIN]\r\nA=1\r\nA=2\r\n", "MAIN", "A", "3",
         "[MAIN]\r\nA=3\r\nA=2\r\n"},
        {"missing key goes after the section's last line, before blank lines",
         "[MAIN]\r\nA=1\r\n\r\n[LOGS]\r\nRFI=1\r\n", "MAIN", "B", "2",
         "[MAIN]\r\nA=1\r\nB=2\r\n\r\n[LOGS]\r\nRFI=1\r\n"},
        {"missing key in the last section", "[MAIN]\r\nA=1\r\n[LOGS]\r\nRFI=1\r\n", "LOGS", "RFC",
         "1", "[MAIN]\r\nA=1\r\n[LOGS]\r\nRFI=1\r\nRFC=1\r\n"},
        {"missing section at the end", "[MAIN]\r\nA=1\r\n", "LOGS", "RFI", "1",
         "[MAIN]\r\nA=1\r\n[LOGS]\r\nRFI=1\r\n"},
        {"last line without a line end", "[MAIN]\r\nA=1", "MAIN", "B", "2",
         "[MAIN]\r\nA=1\r\nB=2\r\n"},
        {"other lines keep their bytes", "junk\n[MAIN]\nweird line\x81\xff\nA=1\nB= spaced \r\n",
         "MAIN", "A", "2", "junk\n[MAIN]\nweird line\x81\xff\nA=2\nB= spaced \r\n"},
        {"text goes out as Windows-1252",
         {},
         "MAIN",
         "N",
         "Caf\xc3\xa9 \xe2\x82\xac",
         "[MAIN]\r\nN=Caf\xe9 \x80\r\n"},
        {"line breaks cannot start new entries",
         {},
         "MAIN",
         "A",
         "x\r\nINJECTED=1",
         "[MAIN]\r\nA=x INJECTED=1\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const QString file = dir.file(QStringLiteral("s.ini"));
        // An empty before leaves no file, which takes the new-file path.
        if (!c.before.isEmpty()) {
            ASSERT_TRUE(WriteBytes(file, c.before));
        }
        // Nonzero means success. The value goes through fromUtf8 so the Windows-1252 row starts
        // from real Unicode text.
        EXPECT_NE(WriteSetting(Q(c.section), Q(c.key), QString::fromUtf8(c.value), file), 0);
        EXPECT_EQ(ReadBytes(file), c.after);
    }
}

// Padding is kept on disk but trimmed on reading. Writing b under main, then B under MAIN,
// replaces the line spelled b instead of adding a B line.
TEST(WriteSetting, WrittenValuesReadBack) {
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("s.ini"));
    ASSERT_NE(WriteSetting(kMain, QStringLiteral("A"), QStringLiteral("  padded  "), file), 0);
    ASSERT_NE(WriteSetting(QStringLiteral("main"), QStringLiteral("b"), QStringLiteral("x"), file),
              0);
    ASSERT_NE(WriteSetting(kMain, QStringLiteral("B"), QStringLiteral("y"), file), 0);
    EXPECT_EQ(ReadSetting(kMain, QStringLiteral("A"), file), QStringLiteral("padded"));
    EXPECT_EQ(ReadSetting(kMain, QStringLiteral("B"), file), QStringLiteral("y"));
    EXPECT_EQ(ReadBytes(file), QByteArray("[MAIN]\r\nA=  padded  \r\nb=y\r\n"));
}

// Every failing call returns 0 and leaves no trace. The final count includes hidden files, and its
// single entry is ro.ini, so no temporary file remains.
TEST(WriteSetting, FailsWithoutChangingAnything) {
    TempFolder dir;
    // A folder that does not exist.
    const QString inMissing = dir.file(QStringLiteral("no such folder/s.ini"));
    EXPECT_EQ(WriteSetting(kMain, QStringLiteral("A"), QStringLiteral("1"), inMissing), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("no such folder"))));

    // A read-only file.
    const QString readOnly = dir.file(QStringLiteral("ro.ini"));
    ASSERT_TRUE(WriteBytes(readOnly, "[MAIN]\r\nA=1\r\n"));
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    EXPECT_EQ(WriteSetting(kMain, QStringLiteral("A"), QStringLiteral("2"), readOnly), 0);
    EXPECT_EQ(ReadBytes(readOnly), QByteArray("[MAIN]\r\nA=1\r\n"));

    // A folder where the file should be, and no path at all.
    EXPECT_EQ(WriteSetting(kMain, QStringLiteral("A"), QStringLiteral("2"), dir.path()), 0);
    EXPECT_EQ(WriteSetting(kMain, QStringLiteral("A"), QStringLiteral("2"), QString()), 0);

    // Nothing but the files we made is left behind (no temporary files).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The existing file is updated through a path whose case differs, and the folder list still holds
// only PROJECTS, so no second folder was created.
TEST(WriteSetting, WritesThroughAPathOfAnotherCase) {
    TempFolder dir;
    ASSERT_TRUE(
        WriteBytes(dir.file(QStringLiteral("PROJECTS/projects.ini")), "[MAIN]\r\nPNUM=1\r\n"));
    const QString mixed = dir.file(QStringLiteral("Projects/Projects.INI"));
    EXPECT_NE(WriteSetting(kMain, QStringLiteral("PNUM"), QStringLiteral("2"), mixed), 0);
    EXPECT_EQ(ReadBytes(dir.file(QStringLiteral("PROJECTS/projects.ini"))),
              QByteArray("[MAIN]\r\nPNUM=2\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("PROJECTS")});
}

// A writer thread swaps V between 200 a's and 200 b's while this thread reads, and each read must
// equal one of them. An empty read, as when the file is briefly missing, also counts as bad. The
// 2000 filler lines of about 70 bytes make the file near 140 KB, so each rewrite lasts long enough
// to overlap reads.
TEST(WriteSetting, ReadersSeeTheOldOrTheNewContentNeverAMix) {
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("shared.ini"));
    // Large enough that a non-atomic rewrite would be caught half-way.
    const QString a(200, QLatin1Char('a'));
    const QString b(200, QLatin1Char('b'));
    QByteArray filler;
    for (int i = 0; i < 2000; ++i)
        filler += "FILL" + QByteArray::number(i) + "=" + QByteArray(60, 'f') + "\r\n";
    ASSERT_TRUE(WriteBytes(file, "[MAIN]\r\n" + filler + "V=" + a.toLatin1() + "\r\n"));

    // Set only by the writer after its last write; the read loop runs until then.
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; i < 200 && !stop; ++i)
            WriteSetting(kMain, QStringLiteral("V"), (i % 2) ? a : b, file);
        stop = true;
    });
    int reads = 0;
    int bad = 0;
    while (!stop) {
        const QString v = ReadSetting(kMain, QStringLiteral("V"), file);
        ++reads;
        if (v != a && v != b)
            ++bad;
    }
    writer.join();
    // Ensures at least one read happened; otherwise bad == 0 would prove nothing.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(bad, 0);
}
