/*
 * Tests AskNonProjectFileName, which asks for a name in an input box and returns the folder
 * followed by that name with .xlsm added, or nullopt on Cancel. Refused names get a warning that
 * quotes the typed text, then the input box appears again with that text as its default. Refused
 * names include empty ones, path parts, characters such as '?' or a tab, and reserved device
 * names.
 */
#include "documents/NonProjectFileName.h"

#include "support/ScriptedDialogs.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

using namespace vant;
using namespace vant::test;

namespace {

// UTF-8 conversion so the café row keeps its accented letter.
QString Q(const char *s) {
    return QString::fromUtf8(s);
}

} // namespace

TEST(NonProjectFileName, AsksWithTheProgramsPrompt) {
    TempFolder data;
    const QString other = data.file(Q("OTHER")) + QDir::separator();
    ScriptedDialogs dialogs;
    dialogs.PlanText(Q("Smith Quote"));
    EXPECT_EQ(AskNonProjectFileName(dialogs, other), other + Q("Smith Quote.xlsm"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ShownBox &box = dialogs.last();
    EXPECT_EQ(box.kind, ShownBox::Input);
    EXPECT_EQ(box.title, Q("Save As"));
    EXPECT_EQ(box.defaultText, Q("FILENAME"));
    EXPECT_EQ(box.text, Q("Enter filename to save as...\r\n\r\nAll NON-PROJECT files are saved "
                          "to:\r\n\r\n") +
                            other);
}

// Accepted names come back as data.path() plus the text as typed, spaces included. Only an exact
// lower-case .xlsm ending is left undoubled. A device name is refused even with an extension, as
// LPT1.report shows, but a longer word such as Console is allowed.
TEST(NonProjectFileName, TakesTheTypedNameOnlyAsAFileName) {
    struct Case {
        const char *typed;
        const char *file; // nullptr: refused
    } const cases[] = {
        {"Smith Quote.xlsm", "Smith Quote.xlsm"}, // the ending is not doubled
        {"Smith Quote.XLSM", "Smith Quote.XLSM.xlsm"},
        {"  spaced  ", "  spaced  .xlsm"},
        {"Caf\u00e9 #2 (draft)", "Caf\u00e9 #2 (draft).xlsm"},
        {"", nullptr},
        {".xlsm", nullptr},
        {"../../etc/passwd", nullptr},
        {"..", nullptr},
        {"sub/name", nullptr},
        {"sub\\name", nullptr},
        {"C:name", nullptr},
        {"what?", nullptr},
        {"a\tb", nullptr},
        {"con", nullptr},
        {"LPT1.report", nullptr},
        {"Console", "Console.xlsm"},
    };
    TempFolder data;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedDialogs dialogs;
        dialogs.PlanText(Q(c.typed));
        if (c.file) {
            EXPECT_EQ(AskNonProjectFileName(dialogs, data.path()), data.path() + Q(c.file));
            continue;
        }
        // Refused with a reason, then asked again with the typed text.
        dialogs.PlanText(Q("fine"));
        EXPECT_EQ(AskNonProjectFileName(dialogs, data.path()), data.path() + Q("fine.xlsm"));
        ASSERT_EQ(dialogs.shown().size(), 3u);
        EXPECT_EQ(dialogs.shown()[1].kind, ShownBox::Notice);
        EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Warning);
        EXPECT_TRUE(dialogs.shown()[1].text.startsWith(Q("\"") + Q(c.typed) + Q("\" cannot be")));
        EXPECT_EQ(dialogs.shown()[2].defaultText, Q(c.typed));
    }
}

TEST(NonProjectFileName, CancelGivesNoName) {
    ScriptedDialogs dialogs;
    dialogs.PlanCancel();
    EXPECT_EQ(AskNonProjectFileName(dialogs, Q("/data/OTHER/")), std::nullopt);
}
