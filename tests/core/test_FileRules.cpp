/*
 * Tests how the file browser sorts a name into System, OpenOnly or Ordinary, whether a
 * double-click opens it, and which commands each class enables.
 */
#include "browser/FileRules.h"

#include <gtest/gtest.h>

using namespace vant;

// Case never matters. PCWS.XLSM counts after any prefix, but prjnotes.txt counts only as the whole
// name and pcws.xlsx not at all. The .prj and .ini system files and backupprj do not open on a
// double-click, while the .mdb and .ldb ones do.
TEST(FileRules, ClassifiesByTheEndOfTheNameWithoutRegardToCase) {
    struct Case {
        const char *name;
        FileClass cls;
        bool opensOnDoubleClick;
    } const cases[] = {
        {"vant.prj", FileClass::System, false},
        {"VANT.PRJ", FileClass::System, false},
        {"vant.ini", FileClass::System, false},
        {"vant.mdb", FileClass::System, true},
        {"vant.ldb", FileClass::System, true},
        {"backupprj", FileClass::System, false},
        {"Job 12 PCWS.XLSM", FileClass::OpenOnly, true},
        {"23001 - PCWS.XLSM", FileClass::OpenOnly, true},
        {"prjnotes.txt", FileClass::OpenOnly, true},
        {"old prjNotes.txt", FileClass::Ordinary, true},
        {"Heath Flowers - RFI-7.xlsm", FileClass::Ordinary, true},
        {"site photo.JPG", FileClass::Ordinary, true},
        {"pcws.xlsx", FileClass::Ordinary, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyFile(QString::fromLatin1(c.name)), c.cls);
        EXPECT_EQ(OpensOnDoubleClick(QString::fromLatin1(c.name)), c.opensOnDoubleClick);
    }
}

// The command number runs 0 to 4 in the order listed. The reserved slot, 3, is enabled for no
// class.
TEST(FileRules, CommandsEnabledByClass) {
    // open, rename, mail, reserved, delete
    const bool system[] = {false, false, false, false, false};
    const bool openOnly[] = {true, false, false, false, false};
    const bool ordinary[] = {true, true, true, false, true};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(FileCommandEnabled(FileClass::System, i), system[i]);
        EXPECT_EQ(FileCommandEnabled(FileClass::OpenOnly, i), openOnly[i]);
        EXPECT_EQ(FileCommandEnabled(FileClass::Ordinary, i), ordinary[i]);
    }
}
