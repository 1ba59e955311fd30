/*
 * Tests for the file browser's open, rename and delete commands, run on a temporary folder that
 * holds report.xlsm and photo.jpg. ScriptedDialogs answers input boxes and questions in the order
 * they were planned and records every dialog shown, and RecordingDesktop records paths it is asked
 * to open. Each command takes the folder and the selected names, acts only when exactly one name
 * is selected, and reports problems through the dialogs. Rename asks for the new name with the old
 * one as default, refuses unusable names, asks before replacing another file, and copies the file
 * before deleting the original.
 */
#include "browser/FileCommands.h"
#include "platform/Desktop.h"

#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vant;
using vant::test::ReadBytes;
using vant::test::RecordingDesktop;
using vant::test::ScriptedDialogs;
using vant::test::TempFolder;
using vant::test::WriteBytes;

namespace {

// The two files hold different bytes, so a test can tell whose contents ended up under which name.
class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteBytes(dir.file(QStringLiteral("report.xlsm")), "report"));
        ASSERT_TRUE(WriteBytes(dir.file(QStringLiteral("photo.jpg")), "photo"));
    }
    // Name order without IgnoreCase is case-sensitive, which is why capitalized names come before
    // "photo.jpg" in the expected lists.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    TempFolder dir;
    ScriptedDialogs dialogs;
};

} // namespace

// An empty selection and a two-name selection give the same "multiple" message for each command,
// and nothing reaches the desktop. A single selection hands exactly one path to the desktop.
TEST_F(FileCommandsTest, OpenRenameAndDeleteActOnExactlyOneFile) {
    RecordingDesktop desktop;
    const QStringList none;
    const QStringList two{QStringLiteral("report.xlsm"), QStringLiteral("photo.jpg")};
    for (const QStringList &selection : {none, two}) {
        // Clearing each round leaves texts() with only this round's three messages.
        dialogs.clear();
        OpenSelectedFile(dialogs, desktop, dir.path(), selection);
        EXPECT_FALSE(RenameSelectedFile(dialogs, dir.path(), selection));
        EXPECT_FALSE(DeleteSelectedFile(dialogs, dir.path(), selection));
        EXPECT_EQ(dialogs.texts(),
                  (std::vector<QString>{QStringLiteral("Cannot select multiple files to open."),
                                        QStringLiteral("Cannot select multiple files to rename."),
                                        QStringLiteral("Cannot delete multiple files.")}));
    }
    EXPECT_TRUE(desktop.paths.isEmpty());
    OpenSelectedFile(dialogs, desktop, dir.path(), {QStringLiteral("photo.jpg")});
    ASSERT_EQ(desktop.paths.size(), 1);
    EXPECT_EQ(QFileInfo(desktop.paths.first()).fileName(), QStringLiteral("photo.jpg"));
}

// The input box offers the old name as its default, and the new file keeps the old contents. The
// original name is gone from the listing, and photo.jpg is untouched.
TEST_F(FileCommandsTest, RenameCopiesThenDeletesTheOldFile) {
    dialogs.PlanText(QStringLiteral("RFI-7 answered.xlsm"));
    EXPECT_TRUE(RenameSelectedFile(dialogs, dir.path(), {QStringLiteral("report.xlsm")}));
    EXPECT_EQ(files(),
              (QStringList{QStringLiteral("RFI-7 answered.xlsm"), QStringLiteral("photo.jpg")}));
    EXPECT_EQ(ReadBytes(dir.file(QStringLiteral("RFI-7 answered.xlsm"))), QByteArray("report"));
    const auto &ask = dialogs.shown().front();
    EXPECT_EQ(ask.text, QStringLiteral("Enter NEW filename..."));
    EXPECT_EQ(ask.defaultText, QStringLiteral("report.xlsm"));
}

// The same name gives "No change made!". A cancel and an empty answer both end with no further
// dialog. Names with a path separator or a parent reference get the general refusal, and a device
// name gets its own message. In every case the function returns false and both files stay as they
// were.
TEST_F(FileCommandsTest, RenameChangesNothingForTheSameNameCancelOrARefusedName) {
    struct Case {
        std::optional<QString> answer;
        QString message; // empty: no message
    } const cases[] = {
        {QStringLiteral("report.xlsm"), QStringLiteral("No change made!")},
        {std::nullopt, QString()},
        {QString(), QString()},
        {QStringLiteral("../report.xlsm"), QStringLiteral("A file name cannot contain")},
        {QStringLiteral("sub/report.xlsm"), QStringLiteral("A file name cannot contain")},
        {QStringLiteral("NUL.xlsm"), QStringLiteral("\"NUL.xlsm\" is a device name")},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE needs text, so a cancel is shown by a placeholder.
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("<cancel>")).toStdString());
        dialogs.clear();
        // An empty answer and a cancel are different replies from the dialog, yet both must end
        // quietly.
        if (c.answer)
            dialogs.PlanText(*c.answer);
        else
            dialogs.PlanCancel();
        EXPECT_FALSE(RenameSelectedFile(dialogs, dir.path(), {QStringLiteral("report.xlsm")}));
        EXPECT_EQ(files(),
                  (QStringList{QStringLiteral("photo.jpg"), QStringLiteral("report.xlsm")}));
        if (c.message.isEmpty()) {
            EXPECT_EQ(dialogs.shown().size(), 1u); // only the input box
        } else {
            ASSERT_EQ(dialogs.shown().size(), 2u);
            // Only the start is compared because refusal messages go on to list what is not
            // allowed.
            EXPECT_TRUE(dialogs.last().text.startsWith(c.message))
                << dialogs.last().text.toStdString();
        }
    }
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("report.xlsm"))));
}

TEST_F(FileCommandsTest, RenamingOntoAnotherFileAsksFirst) {
    dialogs.PlanText(QStringLiteral("PHOTO.JPG"));
    dialogs.PlanNo();
    EXPECT_FALSE(RenameSelectedFile(dialogs, dir.path(), {QStringLiteral("report.xlsm")}));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("A file named photo.jpg already exists in this "
                                                  "folder.\r\n\r\nDo you want to replace it?"));
    EXPECT_FALSE(dialogs.last().defaultYes);
    EXPECT_EQ(ReadBytes(dir.file(QStringLiteral("photo.jpg"))), QByteArray("photo"));

    dialogs.PlanText(QStringLiteral("PHOTO.JPG"));
    dialogs.PlanYes();
    EXPECT_TRUE(RenameSelectedFile(dialogs, dir.path(), {QStringLiteral("report.xlsm")}));
    EXPECT_EQ(files(), QStringList{QStringLiteral("PHOTO.JPG")});
    EXPECT_EQ(ReadBytes(dir.file(QStringLiteral("PHOTO.JPG"))), QByteArray("report"));
}

// A name that differs only in case is neither answered with "No change made!" nor treated as a
// clash. Only the input box is shown, and the file is renamed in place.
TEST_F(FileCommandsTest, ACaseChangeRenamesInPlace) {
    dialogs.PlanText(QStringLiteral("Report.XLSM"));
    EXPECT_TRUE(RenameSelectedFile(dialogs, dir.path(), {QStringLiteral("report.xlsm")}));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("Report.XLSM"), QStringLiteral("photo.jpg")}));
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

// A folder named "taken" blocks the copy. The message starts with "File error: " and the original
// keeps its bytes, because the old file is only removed after a successful copy.
TEST_F(FileCommandsTest, AFailedCopyKeepsTheOriginalAndSaysSo) {
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("taken"))));
    dialogs.PlanText(QStringLiteral("taken"));
    EXPECT_FALSE(RenameSelectedFile(dialogs, dir.path(), {QStringLiteral("report.xlsm")}));
    EXPECT_TRUE(dialogs.last().text.startsWith(QStringLiteral("File error: ")))
        << dialogs.last().text.toStdString();
    EXPECT_EQ(ReadBytes(dir.file(QStringLiteral("report.xlsm"))), QByteArray("report"));
}

// The question shows the file name after "DELETE FILE:" with the Question icon and No as the
// default. No keeps the file, and Yes deletes it. A second delete of the now missing file returns
// false and reports "File not found" with the full path.
TEST_F(FileCommandsTest, DeleteAsksAndReportsFailures) {
    dialogs.PlanNo();
    EXPECT_FALSE(DeleteSelectedFile(dialogs, dir.path(), {QStringLiteral("photo.jpg")}));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("DELETE FILE:\r\n\r\nphoto.jpg"));
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Question);
    EXPECT_FALSE(dialogs.last().defaultYes);
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("photo.jpg"))));

    dialogs.PlanYes();
    EXPECT_TRUE(DeleteSelectedFile(dialogs, dir.path(), {QStringLiteral("photo.jpg")}));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("photo.jpg"))));

    dialogs.PlanYes();
    EXPECT_FALSE(DeleteSelectedFile(dialogs, dir.path(), {QStringLiteral("photo.jpg")}));
    EXPECT_EQ(dialogs.last().text,
              QStringLiteral("DeleteFile Error: 53 - File not found\r\n\r\n - ") +
                  dir.file(QStringLiteral("photo.jpg")));
}
