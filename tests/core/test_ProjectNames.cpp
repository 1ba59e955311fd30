/*
 * Exercises ProjectNameRefusal, which returns no value for a name it accepts and otherwise the
 * exact sentence to show the user. The first test passes names that must be accepted, including
 * accented letters, apostrophes, the euro sign, names that only start like a reserved device name,
 * and a name of exactly 75 characters. The second test pairs each refused name with its full
 * expected message. That also fixes which rule answers first when a name breaks several, such as a
 * relative path that begins with dots but is reported for its slashes.
 */
#include "projects/ProjectNames.h"

#include "support/TestFolders.h"

#include <gtest/gtest.h>

using namespace vant;

// COM10 must pass while COM1 is refused below, and CONCORD Plaza must pass while CON is refused.
// The 75-character name sits exactly on the limit that the 76-character case exceeds.
TEST(ProjectNames, AcceptsOrdinaryNames) {
    for (const QString &name :
         {QStringLiteral("Heath Flowers"), QStringLiteral("Arm & Leg Gas"),
          QStringLiteral("project name"), QStringLiteral("Café Müller, Phase 2 (East)"),
          QStringLiteral("St. John's Hall"), QStringLiteral("'Til Dawn Bakery"),
          QStringLiteral("CONCORD Plaza"), QStringLiteral("COM10"), QStringLiteral("50% Fit-out €"),
          QString(75, QLatin1Char('x'))})
        EXPECT_FALSE(ProjectNameRefusal(name).has_value()) << name.toStdString();
}

TEST(ProjectNames, RefusesNamesThatCannotBecomeAFolder) {
    // The empty name and the all-capitals PROJECT NAME both get this general message, so the empty
    // string is caught before the rule whose message mentions emptiness.
    const QString invalid = QStringLiteral("Not a valid project name.");
    const QString characters =
        QStringLiteral("A project name cannot contain any of these characters:\r\n\r\n"
                       "\\ / : * ? \" < > |");
    const QString controls = QStringLiteral(
        "A project name cannot contain control characters such as tabs or line breaks.");
    const QString leading = QStringLiteral("A project name cannot begin with a blank.");
    // A name of blanks only also begins with a blank but gets this message, so the ending is
    // checked before the beginning.
    const QString trailing = QStringLiteral("A project name cannot end with a blank or a dot.");
    const QString dots = QStringLiteral("A project name cannot be empty, \".\" or \"..\".");
    // A device name stays reserved in any mix of case, after COM with a superscript digit, and
    // when followed by a dot and any extension, even with a blank before the dot as in "prn .doc".
    // A character outside Windows-1252 is quoted whole in the message, so the rocket emoji appears
    // complete rather than as half of a surrogate pair.
    struct Case {
        QString name;
        QString message;
    } const cases[] = {
        {QString(), invalid},
        {QStringLiteral("PROJECT NAME"), invalid},
        {QStringLiteral("../Active/Take over"), characters},
        {QStringLiteral("a/b"), characters},
        {QStringLiteral("a\\b"), characters},
        {QStringLiteral("C:Shed"), characters},
        {QStringLiteral("What?"), characters},
        {QStringLiteral("Star*"), characters},
        {QStringLiteral("\"Quoted\""), characters},
        {QStringLiteral("<Arrow>"), characters},
        {QStringLiteral("Pipe|Line"), characters},
        {QStringLiteral("Tab\there"), controls},
        {QStringLiteral("Two\r\nlines"), controls},
        {QString(QChar(0x7F)) + QStringLiteral("Shed"), controls},
        {QStringLiteral(" Shed"), leading},
        {QStringLiteral("   "), trailing},
        {QStringLiteral("Shed "), trailing},
        {QStringLiteral("Shed."), trailing},
        {QStringLiteral(".."), dots},
        {QStringLiteral("."), dots},
        {QStringLiteral("CON"),
         QStringLiteral(
             "\"CON\" is a device name reserved by Windows and cannot be used as a project name.")},
        {QStringLiteral("nul.txt"),
         QStringLiteral("\"nul.txt\" is a device name reserved by "
                        "Windows and cannot be used as a project name.")},
        {QStringLiteral("Aux"), QStringLiteral("\"Aux\" is a device name reserved by Windows and "
                                               "cannot be used as a project name.")},
        {QStringLiteral("prn .doc"), QStringLiteral("\"prn .doc\" is a device name reserved by "
                                                    "Windows and cannot be used as a project "
                                                    "name.")},
        {QStringLiteral("COM1"), QStringLiteral("\"COM1\" is a device name reserved by Windows "
                                                "and cannot be used as a project name.")},
        {QStringLiteral("lpt9.x"), QStringLiteral("\"lpt9.x\" is a device name reserved by "
                                                  "Windows and cannot be used as a project name.")},
        {QStringLiteral("COM") + QChar(0x00B9),
         QStringLiteral("\"COM") + QChar(0x00B9) +
             QStringLiteral("\" is a device name reserved by Windows and cannot be used as a "
                            "project name.")},
        {QStringLiteral("'Quoted'"),
         QStringLiteral("A project name cannot both begin and end with an apostrophe.")},
        {QString(76, QLatin1Char('x')),
         QStringLiteral("A project name can have at most 75 characters.")},
        {QStringLiteral("Tower ") + QChar(0x0141) + QStringLiteral("odz"),
         QStringLiteral("A project name can only use characters of the Western European "
                        "(Windows-1252) character set; \"") +
             QChar(0x0141) + QStringLiteral("\" is not one of them.")},
        {QStringLiteral("Rocket ") + QString::fromUcs4(U"\U0001F680"),
         QStringLiteral("A project name can only use characters of the Western European "
                        "(Windows-1252) character set; \"") +
             QString::fromUcs4(U"\U0001F680") + QStringLiteral("\" is not one of them.")},
    };
    // value_or turns a wrongly accepted name into the text <accepted>, so the comparison fails
    // with a readable value instead of touching an empty optional.
    for (const Case &c : cases)
        EXPECT_EQ(ProjectNameRefusal(c.name).value_or(QStringLiteral("<accepted>")), c.message)
            << c.name.toStdString();
}
