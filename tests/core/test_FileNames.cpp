/*
 * Tests the file-name rules. FileNameRefusal returns a message for any name that cannot stand as a
 * single file name in a folder, or nothing when the name is usable. SafeFileNamePart turns
 * arbitrary text into a usable part of a name.
 */
#include "platform/FileNames.h"

#include <gtest/gtest.h>

using namespace vant;

// Refused names: the empty name, "..", separators, reserved characters, a tab, a trailing dot or
// blank, device names in any case or with an extension, and more than 255 characters. A leading
// blank or dot is allowed, and COM10 is not a device name.
TEST(FileNames, RefusesNamesThatCouldLeaveTheFolderOrThatAFileSystemRefuses) {
    const NameKind kind{QStringLiteral("A file name"), QStringLiteral("a file name")};
    struct Case {
        QString name;
        bool refused;
    } const cases[] = {
        {QStringLiteral("Heath Flowers - RFI-7.xlsm"), false},
        {QStringLiteral("Caf\u00e9 & Bar (draft).docx"), false},
        {QStringLiteral(".hidden"), false},
        {QString(), true},
        {QStringLiteral(".."), true},
        {QStringLiteral("../escape.xlsm"), true},
        {QStringLiteral("sub/dir.xlsm"), true},
        {QStringLiteral("sub\\dir.xlsm"), true},
        {QStringLiteral("a:b"), true},
        {QStringLiteral("what?.txt"), true},
        {QStringLiteral("say \"hi\""), true},
        {QStringLiteral("tab\there"), true},
        {QStringLiteral("ends with dot."), true},
        {QStringLiteral("ends with blank "), true},
        {QStringLiteral(" leading blank"), false},
        {QStringLiteral("CON"), true},
        {QStringLiteral("lpt1.txt"), true},
        {QStringLiteral("COM10"), false},
        {QString(256, QLatin1Char('x')), true},
        {QString(255, QLatin1Char('x')), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto refusal = FileNameRefusal(c.name, kind);
        EXPECT_EQ(refusal.has_value(), c.refused);
        // Empty and device names have their own messages, so only the other refusals must start
        // with the label from NameKind.
        if (refusal && !c.name.isEmpty() && !IsReservedDeviceName(c.name)) {
            EXPECT_TRUE(refusal->startsWith(QStringLiteral("A file name")))
                << refusal->toStdString();
        }
    }
}

// Each separator or reserved character becomes '_', trailing dots and blanks are dropped ("name. "
// becomes "name"), and ".." becomes empty. In "../../etc/x" the dots are kept because an
// underscore follows them.
TEST(FileNames, SafePartsStayInsideTheirFolder) {
    EXPECT_EQ(SafeFileNamePart(QStringLiteral("Arm & Leg Gas")), QStringLiteral("Arm & Leg Gas"));
    EXPECT_EQ(SafeFileNamePart(QStringLiteral("../../etc/x")), QStringLiteral(".._.._etc_x"));
    EXPECT_EQ(SafeFileNamePart(QStringLiteral("a:b*c?")), QStringLiteral("a_b_c_"));
    EXPECT_EQ(SafeFileNamePart(QStringLiteral("..")), QString());
    EXPECT_EQ(SafeFileNamePart(QStringLiteral("name. ")), QStringLiteral("name"));
}
