// The notes, calendar and full project information windows.
#include "extras/NotesWindow.h"
#include "platform/Clock.h"
#include "projects/CalendarWindow.h"
#include "projects/FullProjectInfoWindow.h"
#include "settings/IniFile.h"
#include "state/AppState.h"

#include "support/ScriptedDialogs.h"
#include "support/TestFolders.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vant;
using vant::test::ReadBytes;
using vant::test::ScriptedDialogs;
using vant::test::TempFolder;
using vant::test::WriteBytes;

namespace {

// Stands in for the real clock so the calendar's starting date is always 15 March 2024, which
// makes the formatted date texts checked below exact.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime Now() const override { return m_now; }

private:
    QDateTime m_now;
};

// Looks a widget up by its object name; Qt's findChild gives nullptr when no child has that name,
// so a renamed widget fails the test.
template <typename T> T *Child(QWidget *w, const char *name) {
    return w->findChild<T *>(QLatin1String(name));
}

} // namespace

TEST(NotesWindow, LoadsSavesAndAsksBeforeLosingChanges) {
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("prjNotes.txt"));
    // The file ends with a CRLF, but the editor shows the text without it. Saving writes a CRLF
    // after the text again, as the "abc" to "abc\r\n" check at the end shows.
    ASSERT_TRUE(WriteBytes(file, "Gas line by the north fence.\r\n"));
    ScriptedDialogs dialogs;

    NotesWindow notes(dialogs, file, QStringLiteral("Arm & Leg Gas"), nullptr);
    notes.show();
    auto *editor = Child<QPlainTextEdit>(&notes, "rtNotes");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Gas line by the north fence."));
    EXPECT_FALSE(notes.isChanged());
    EXPECT_EQ(editor->toolTip(), QStringLiteral("Enter any notes about Arm & Leg Gas here..."));
    EXPECT_EQ(Child<QPushButton>(&notes, "cmdNotes_0")->toolTip(),
              QStringLiteral("Save Arm & Leg Gas notes..."));
    // cmdNotes_1 is the default button, so pressing Enter triggers it rather than Save
    // (cmdNotes_0).
    EXPECT_TRUE(Child<QPushButton>(&notes, "cmdNotes_1")->isDefault());

    // Unchanged: Close closes at once.
    notes.closeNotes();
    EXPECT_FALSE(notes.isVisible());
    EXPECT_TRUE(dialogs.shown().empty());

    // Changed: Close asks; No keeps the text.
    notes.show();
    // A single typed character is enough to mark the notes as changed.
    QTest::keyClicks(editor, QStringLiteral("x"));
    EXPECT_TRUE(notes.isChanged());
    // Scripts the next question to be answered No, so the close is cancelled and the window stays
    // open.
    dialogs.PlanNo();
    notes.closeNotes();
    EXPECT_TRUE(notes.isVisible());
    EXPECT_EQ(dialogs.last().text,
              QStringLiteral("This will lose any changes made.\r\n\r\nContinue?"));
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Question);

    editor->setPlainText(QStringLiteral("abc"));
    // A successful save also hides the window.
    notes.save();
    EXPECT_FALSE(notes.isVisible());
    EXPECT_EQ(ReadBytes(file), QByteArray("abc\r\n"));
}

TEST(NotesWindow, AFailedSaveKeepsTheWindowAndTheText) {
    TempFolder dir;
    ScriptedDialogs dialogs;
    // The project folder is gone: the notes cannot be written.
    NotesWindow notes(dialogs, dir.file(QStringLiteral("gone/prjNotes.txt")), QStringLiteral("X"),
                      nullptr);
    notes.show();
    auto *editor = Child<QPlainTextEdit>(&notes, "rtNotes");
    // When the notes file does not exist, the editor opens empty rather than failing.
    EXPECT_TRUE(editor->toPlainText().isEmpty());
    editor->setPlainText(QStringLiteral("typed text"));
    // The write fails because the parent folder does not exist. The window stays open and the
    // typed text is kept, and only an error message is shown.
    notes.save();
    EXPECT_TRUE(notes.isVisible());
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("typed text"));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Error with project notes"));
}

TEST(CalendarWindow, BuildsDateAndTimeTextsForItsTarget) {
    AppState state;
    FixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    CalendarWindow calendar(state, clock, nullptr);
    QSignalSpy chosen(&calendar, &CalendarWindow::chosen);

    // Target 0 shows the time boxes and target 1 does not. The time boxes start at 2:00 PM even
    // though the clock reads 10:00.
    calendar.openFor(0);
    EXPECT_TRUE(calendar.timeShown());
    EXPECT_EQ(calendar.timeBox(0)->text(), QStringLiteral("2"));
    EXPECT_EQ(calendar.timeBox(1)->text(), QStringLiteral("00"));
    EXPECT_EQ(calendar.timeBox(2)->text(), QStringLiteral("PM"));
    // Arrow 0 sets the hour, arrow 1 the minute and arrow 2 AM/PM, where 0 is AM and 1 is PM. The
    // minute box is zero-padded, so 5 shows as "05".
    calendar.arrows(0)->setValue(9);
    calendar.arrows(1)->setValue(5);
    calendar.arrows(2)->setValue(0);
    EXPECT_EQ(calendar.timeBox(1)->text(), QStringLiteral("05"));
    EXPECT_EQ(calendar.timeBox(2)->text(), QStringLiteral("AM"));
    // The chosen signal carries the target index and the text. Here hour 9, minute 5 and AM give
    // "Mar 15, 2024 @ 9:05 AM", with the hour left unpadded.
    QTest::mouseClick(Child<QPushButton>(&calendar, "cmdCal_0"), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 0);
    EXPECT_EQ(chosen.at(0).at(1).toString(), QStringLiteral("Mar 15, 2024 @ 9:05 AM"));

    calendar.openFor(1);
    EXPECT_FALSE(calendar.timeShown());
    QTest::mouseClick(Child<QPushButton>(&calendar, "cmdCal_0"), Qt::LeftButton);
    EXPECT_EQ(chosen.at(1).at(1).toString(), QStringLiteral("Mar 15, 2024"));

    // Noon and midnight.
    calendar.openFor(3);
    calendar.arrows(0)->setValue(12);
    calendar.arrows(2)->setValue(1);
    EXPECT_EQ(calendar.chosenText(), QStringLiteral("Mar 15, 2024 @ 12:00 PM"));
    calendar.arrows(2)->setValue(0);
    EXPECT_EQ(calendar.chosenText(), QStringLiteral("Mar 15, 2024 @ 12:00 AM"));
    // Rejecting closes the window without emitting chosen.
    calendar.reject();
}

TEST(CalendarWindow, ViewOnlyChangesNothingAndEndsWithTheWindow) {
    AppState state;
    // View-only mode hides the time boxes and makes OK emit nothing. It also clears the flag, so
    // the next open picks dates normally.
    state.CalendarViewOnly = true;
    FixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    CalendarWindow calendar(state, clock, nullptr);
    QSignalSpy chosen(&calendar, &CalendarWindow::chosen);
    calendar.openFor(0);
    EXPECT_FALSE(calendar.timeShown());
    QTest::mouseClick(Child<QPushButton>(&calendar, "cmdCal_0"), Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_FALSE(state.CalendarViewOnly);

    // A second date button while open only retargets it.
    calendar.openFor(1);
    EXPECT_FALSE(calendar.timeShown());
    calendar.openFor(3);
    EXPECT_EQ(state.CalendarTarget, 3);
    EXPECT_FALSE(calendar.timeShown());
    // cmdCal_1 emits nothing either.
    QTest::mouseClick(Child<QPushButton>(&calendar, "cmdCal_1"), Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 0);
}

TEST(FullProjectInfoWindow, ShowsAndSavesNameAddressAndNextNumbers) {
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("vant.prj"));
    // The project file holds the name and four address lines under MAIN, and the five next numbers
    // under LOGS.
    ASSERT_TRUE(WriteBytes(file, "[MAIN]\r\nPRJNB=23001\r\nPRJNM=0\r\nPRJNA=Heath Flowers\r\n"
                                 "PRJA1=?\r\nPRJA2=?\r\nPRJA3=?\r\nPRJA4=?\r\n"
                                 "[LOGS]\r\nRFC=1\r\nRFI=1\r\nTXM=1\r\nQTE=1\r\nEXT=1\r\n"));
    ScriptedDialogs dialogs;
    FullProjectInfoWindow window(dialogs, file, nullptr);
    QSignalSpy saved(&window, &FullProjectInfoWindow::saved);
    EXPECT_EQ(window.box(0)->text(), QStringLiteral("Heath Flowers"));
    // Box 3 accepts at most 2 characters and box 4 at most 7.
    EXPECT_EQ(window.box(3)->maxLength(), 2);
    EXPECT_EQ(window.box(4)->maxLength(), 7);
    EXPECT_TRUE(Child<QPushButton>(&window, "cmdFPI_1")->isDefault());

    // Box 1 is saved to MAIN/PRJA1 and box 5 to LOGS/RFI.
    window.box(1)->setText(QStringLiteral("12 Rink Road"));
    window.box(5)->setText(QStringLiteral("7"));
    // save() returns true once both keys are written. The saved signal's second argument carries
    // the first address line.
    ASSERT_TRUE(window.save());
    EXPECT_EQ(ReadSetting(QStringLiteral("LOGS"), QStringLiteral("RFI"), file),
              QStringLiteral("7"));
    EXPECT_EQ(ReadSetting(QStringLiteral("MAIN"), QStringLiteral("PRJA1"), file),
              QStringLiteral("12 Rink Road"));
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.at(0).at(1).toString(), QStringLiteral("12 Rink Road"));
}
