/*
 * Checks how project notes are saved and read back. A save turns inner line breaks into CRLF and
 * ends the text with one CRLF, a read turns any line ending into \n, a missing file reads as empty
 * text, and a save that cannot create its file returns false.
 */
#include "projects/ProjectNotes.h"

#include "support/TestFolders.h"

#include <gtest/gtest.h>

using namespace vant;
using vant::test::ReadBytes;
using vant::test::TempFolder;
using vant::test::WriteBytes;

// Text that fits Windows-1252 is saved in that single-byte code page, with é as E9 and € as 80;
// text with any other character is saved as UTF-8 after a byte order mark.
TEST(ProjectNotes, SavesTheTextWithOneLineBreakInWindowsForm) {
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("prjNotes.txt"));
    struct Case {
        QString text;
        QByteArray bytes;
    } const cases[] = {
        {QStringLiteral("abc"), "abc\r\n"},
        {QStringLiteral("line 1\nline 2"), "line 1\r\nline 2\r\n"},
        {QString(), "\r\n"},
        {QStringLiteral("Caf\u00e9 \u20ac5"), "Caf\xe9 \x80"
                                              "5\r\n"},
        {QStringLiteral("Crane \u2192 site \u4e2d"), "\xEF\xBB\xBF"
                                                     "Crane \xE2\x86\x92 site \xE4\xB8\xAD\r\n"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(WriteProjectNotes(file, c.text));
        EXPECT_EQ(ReadBytes(file), c.bytes);
        // Reading back gives the text plus the line break the save added.
        EXPECT_EQ(ReadProjectNotes(file), c.text + QLatin1Char('\n'));
    }
}

TEST(ProjectNotes, ReadsWhateverLineEndsTheFileHas) {
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("PRJNOTES.TXT"));
    ASSERT_TRUE(WriteBytes(file, "a\r\nb\nc\rd"));
    // The file was written in capitals but is read under a mixed-case name, and the read is still
    // expected to find it.
    EXPECT_EQ(ReadProjectNotes(dir.file(QStringLiteral("prjNotes.txt"))),
              QStringLiteral("a\nb\nc\nd"));
    EXPECT_EQ(ReadProjectNotes(dir.file(QStringLiteral("missing.txt"))), QString());
}

TEST(ProjectNotes, ReportsASaveThatCannotHappen) {
    TempFolder dir;
    EXPECT_FALSE(
        WriteProjectNotes(dir.file(QStringLiteral("no folder/prjNotes.txt")), QStringLiteral("x")));
    // A folder standing where the file should be.
    ASSERT_TRUE(vant::test::MakeFolder(dir.file(QStringLiteral("prjNotes.txt"))));
    EXPECT_FALSE(WriteProjectNotes(dir.file(QStringLiteral("prjNotes.txt")), QStringLiteral("x")));
}
