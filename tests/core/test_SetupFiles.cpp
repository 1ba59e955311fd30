// The installation's setup files as the build lays them out in the program
// folder: what a new data folder and the sample data start from.

#include "addressbook/AddressDatabase.h"
#include "settings/IniFile.h"
#include "settings/SettingsCatalogue.h"
#include "setup/InstallationLayout.h"
#include "state/AppState.h"

#include "support/TestFolders.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace vant;
using vant::test::ReadBytes;

namespace {

// VANT_PROGRAM_DIR comes from the build, and the trailing slash lets file names be appended
// directly.
const QString kSetup = QStringLiteral(VANT_PROGRAM_DIR "/setupfiles/");
const QString kSample = kSetup + QStringLiteral("sample/");

// Reads one key of one section; the file comes last, in the order ReadSetting takes.
QString Read(const QString &file, const char *section, const char *key) {
    return ReadSetting(QLatin1String(section), QLatin1String(key), file);
}

} // namespace

// Each setup ini file must hold its starting value and use CRLF throughout. The count of LF must
// equal the count of CRLF, and the last line must be ended.
TEST(SetupFiles, SettingsFilesHoldTheirFirstValuesWithCrlfLineEnds) {
    struct Case {
        QString file;
        const char *key;
        const char *value;
    } const cases[] = {
        {kSetup + "pos.ini", "PO", "1"},
        {kSetup + "pos.ini", "BPO", "0"},
        {kSetup + "projects.ini", "PNUM", "1"},
        {kSetup + "projects.ini", "BNUM", "1"},
        {kSetup + "Templates.ini", "CSP", "0"},
        // The installation's copy; the program folder's own copy is the
        // developer's to finish setup in.
        {QStringLiteral(VANT_SOURCE_DIR "/setupfiles/vant.ini"), "SetupComplete", "0"},
        {kSetup + "VANT.prj", "PRJNM", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString() + " " + c.key);
        EXPECT_EQ(Read(c.file, "MAIN", c.key), QLatin1String(c.value));
        const QByteArray bytes = ReadBytes(c.file);
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
        EXPECT_TRUE(bytes.endsWith("\r\n"));
    }
    // The template password reaches the program through the catalogue entry.
    AppState state;
    // With the templates folder pointed at the setup folder, the catalogue entry reads the setup
    // copy of the templates settings file.
    state.TemplatesFolder = kSetup;
    EXPECT_EQ(ReadSetting(state, settings::TemplatePassword), QStringLiteral("m52830tz"));
    EXPECT_TRUE(QFileInfo(kSetup + "prjNotes.txt").isFile());
    // Each log counter in the blank project file starts at 1.
    for (const char *log : {"RFI", "RFC", "TXM", "QTE", "EXT"})
        EXPECT_EQ(Read(kSetup + "VANT.prj", "LOGS", log), QStringLiteral("1")) << log;
}

// Files.txt must mention each template the installation lists, compared without regard to case.
TEST(SetupFiles, FilesListNamesEveryTemplate) {
    const QString list = QString::fromLatin1(ReadBytes(kSetup + "Files.txt"));
    for (const char *name : install::kTemplateFiles)
        EXPECT_TRUE(list.contains(QLatin1String(name), Qt::CaseInsensitive)) << name;
}

// The blank database holds 40 to 60 disciplines with non-blank names, among them the trades listed
// below, and no clients, contacts or users.
TEST(SetupFiles, EmptyDatabaseCarriesOnlyTheDisciplines) {
    const auto db = AddressDatabase::Open(kSetup + "VANT.mdb");
    ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
    const auto disciplines = (*db)->Disciplines();
    ASSERT_TRUE(disciplines.ok());
    EXPECT_GE(disciplines->size(), 40u);
    EXPECT_LE(disciplines->size(), 60u);
    QSet<QString> names;
    for (const DisciplineRecord &d : *disciplines) {
        ASSERT_TRUE(d.DisciplineName.has_value());
        EXPECT_FALSE(d.DisciplineName->trimmed().isEmpty());
        names.insert(d.DisciplineName->toLower());
    }
    // The set merges names that differ only in case, so equal sizes mean no two disciplines share
    // a name.
    EXPECT_EQ(static_cast<std::size_t>(names.size()), disciplines->size());
    for (const char *trade :
         {"Concrete", "Framing", "Drywall", "Electrical", "Plumbing", "HVAC", "Roofing"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(trade).toLower())) << trade;
    EXPECT_TRUE((*db)->Clients()->empty());
    EXPECT_TRUE((*db)->Contacts()->empty());
    EXPECT_TRUE((*db)->Users()->empty());
}

// The sample data must have 3 or 4 users, at least 3 clients, and a discipline in the table for
// each contact. Each sample project file must have every main key filled, log counters of at least
// 1, and dates in the formats DateText and DateTimeText produce.
TEST(SetupFiles, SampleProjectsAreCompleteAndAgreeWithTheSampleData) {
    const auto db = AddressDatabase::Open(kSample + "VANT.mdb");
    ASSERT_TRUE(db.ok());
    const int users = static_cast<int>((*db)->UserNames()->size());
    EXPECT_GE(users, 3);
    EXPECT_LE(users, 4);
    const auto contacts = (*db)->Contacts();
    ASSERT_TRUE(contacts.ok());
    for (const ContactRecord &c : *contacts) {
        ASSERT_TRUE(c.ContactDiscipline.has_value()) << c.ContactBName->toStdString();
        EXPECT_TRUE((*db)->FindDiscipline(*c.ContactDiscipline)->has_value());
    }
    EXPECT_GE((*db)->Clients()->size(), 3u);

    const int nextProject = Read(kSample + "projects.ini", "MAIN", "PNUM").toInt();
    const int nextBid = Read(kSample + "projects.ini", "MAIN", "BNUM").toInt();
    const QStringList mainKeys = {"PRJNB", "PRJNM", "PRJNA", "PRJA1", "PRJA2", "PRJA3",
                                  "PRJA4", "PRJCN", "PRJCT", "PRJCE", "PRJSM", "PRJMM",
                                  "PRJCL", "PRJFA", "PRJST", "PRJEN", "PRJES"};
    // Hours run from 1 to 12 without a leading zero, matching DateTimeText.
    const QRegularExpression dateTime(
        QStringLiteral("^[A-Z][a-z]{2} \\d{2}, \\d{4} @ (1[0-2]|[1-9]):\\d{2} (AM|PM)$"));
    const QRegularExpression date(QStringLiteral("^[A-Z][a-z]{2} \\d{2}, \\d{4}$"));
    for (const char *project : install::kSampleProjects) {
        SCOPED_TRACE(project);
        const QString file = kSample + QLatin1String(project) + "/vant.prj";
        for (const QString &key : mainKeys)
            EXPECT_FALSE(ReadSetting("MAIN", key, file).isEmpty()) << key.toStdString();
        for (const char *log : {"RFI", "RFC", "TXM", "QTE", "EXT"})
            EXPECT_GE(Read(file, "LOGS", log).toInt(), 1) << log;
        EXPECT_TRUE(dateTime.match(Read(file, "MAIN", "PRJSM")).hasMatch());
        EXPECT_TRUE(dateTime.match(Read(file, "MAIN", "PRJCL")).hasMatch());
        EXPECT_TRUE(date.match(Read(file, "MAIN", "PRJST")).hasMatch());
        EXPECT_TRUE(date.match(Read(file, "MAIN", "PRJEN")).hasMatch());
        // PRJES must stay below the number of users.
        EXPECT_LT(Read(file, "MAIN", "PRJES").toInt(), users);
        EXPECT_FALSE(ReadBytes(kSample + QLatin1String(project) + "/prjNotes.txt").isEmpty());

        // The folder name is the project's number, " - " and its name; the
        // counters are past every number the samples use.
        const QString folder = QFileInfo(QLatin1String(project)).fileName();
        const QString bid = Read(file, "MAIN", "PRJNB");
        const QString job = Read(file, "MAIN", "PRJNM");
        // A project not yet numbered has PRJNM 0, and its folder then carries the bid number.
        const QString number = job == QLatin1String("0") ? bid : job;
        EXPECT_EQ(folder, number + " - " + Read(file, "MAIN", "PRJNA"));
        // Only the last three digits are compared, which is the counter part for counters below
        // 1000.
        EXPECT_LT(bid.right(3).toInt(), nextBid);
        if (job != QLatin1String("0")) {
            EXPECT_LT(job.right(3).toInt(), nextProject);
        }
    }
}

// Opens the sample database read-only through a file URI, so the check changes nothing. The script
// prints the journal mode, the user version, the row count and column names of each of four
// tables, and the discipline name of the lowest-numbered contact.
TEST(SetupFiles, DatabasesAreOrdinarySqliteFilesForOtherReaders) {
    // Read back with Python's own SQLite module, not with our code.
    const QString script = QStringLiteral(
        "import sqlite3, sys\n"
        "db = sqlite3.connect('file:' + sys.argv[1] + '?mode=ro', uri=True)\n"
        "print(db.execute('pragma journal_mode').fetchone()[0])\n"
        "print(db.execute('pragma user_version').fetchone()[0])\n"
        "for t in ('Clients', 'Contacts', 'Disciplines', 'Users'):\n"
        "    cols = [r[1] for r in db.execute('pragma table_info(' + t + ')')]\n"
        "    n = db.execute('select count(*) from ' + t).fetchone()[0]\n"
        "    print(t, n, ','.join(cols))\n"
        "print(db.execute('select d.DisciplineName from Contacts c join Disciplines d on "
        "c.ContactDiscipline = d.DisciplineID order by c.ContactID limit 1').fetchone()[0])\n");
    QProcess python;
    // The interpreter must be at /usr/bin/python3, and a run longer than 30 seconds fails the
    // test.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), script, kSample + QStringLiteral("VANT.mdb")});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList lines =
        QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);
    // Journal mode delete means the database stays a single file with no WAL side files.
    EXPECT_EQ(lines[0], QStringLiteral("delete"));
    EXPECT_EQ(lines[1], QStringLiteral("1"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Clients ")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(
        "ClientID,ClientBName,ClientAddress,ClientAddress2,ClientCity,ClientPRST,ClientPCZC,"
        "ClientBCountry,ClientBTelephone,ClientBFacsimile,ClientBEmail,ClientCName,"
        "ClientCTelephone,ClientCCellular,ClientCEmail,ClientNotes")));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral(
        "ContactID,ContactBName,ContactAddress,ContactAddress2,ContactCity,ContactPRST,"
        "ContactPCZC,ContactBCountry,ContactBTelephone,ContactBFacsimile,ContactBEmail,"
        "ContactBWebsite,ContactCName,ContactCTelephone,ContactCCellular,ContactCEmail,"
        "ContactDiscipline,ContactNotes")));
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("DisciplineID,DisciplineName")));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("Users 4 ")));
    EXPECT_TRUE(
        lines[5].endsWith(QStringLiteral("uID,uName,uTelephone,uExtension,uCellular,uEmail")));
    // The first contact's discipline is found by joining ContactDiscipline to DisciplineID.
    EXPECT_EQ(lines[6], QStringLiteral("Ready-Mix Concrete"));
}
