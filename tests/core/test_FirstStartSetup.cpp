/*
 * Tests first-start setup. It covers laying out a new data folder from the setup files, refreshing
 * an existing folder, collecting failed steps, installing the sample data, and WriteInfo.
 * WriteInfo asks for confirmation and then creates or connects to the data. It stores the business
 * details and folder paths scrambled in the registry store and marks setup complete in vant.ini.
 * The fixture builds a program folder from the build's setup files, adds any missing template as a
 * small text file, and starts vant.ini at SetupComplete=0. Tree and Snapshot list and read whole
 * folders, so a test can compare an entire layout or prove nothing changed.
 */
#include "addressbook/AddressDatabase.h"
#include "projects/DataFolderLayout.h"
#include "settings/FileRegistryStore.h"
#include "settings/IniFile.h"
#include "settings/Scrambler.h"
#include "settings/SettingsCatalogue.h"
#include "setup/DataFolderInstaller.h"
#include "setup/FirstStartSetup.h"
#include "setup/InstallationLayout.h"

#include "support/ScriptedDialogs.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>

using namespace vant;
using vant::test::ReadBytes;
using vant::test::ScriptedDialogs;
using vant::test::TempFolder;
using vant::test::WriteBytes;

namespace {

// The file names expected under TEMPLATES. The fixture writes any of them that the copied setup
// files lack.
const QStringList kTemplates = {
    "AR230202-01.xlsm",  "CE230413-01.xlsm",  "Company Safety Plan.docx", "EI230202-01.xlsm",
    "EN230202-01.xlsm",  "EP230202-01.xlsm",  "ER230202-01.xlsm",         "ETS230202-01.xlsm",
    "Facsimile.docx",    "Files.txt",         "GCSC230202-01.xlsm",       "HA230202-01.xlsm",
    "JDR230202-01.xlsm", "Letterhead.docx",   "NMR230202-01.xlsm",        "OA230202-01.xlsm",
    "OQ230202-01.xlsm",  "PCWS.xlsm",         "PO230205-01.xlsm",         "QE230202-01.xlsm",
    "RFC230202-01.xlsm", "RFI230202-01.xlsm", "SMR230202-01.xlsm",        "SMR230202-02.xlsm",
    "SSI230202-01.xlsm", "SUC230202-01.xlsm", "TBM230202-01.xlsm",        "Templates.ini",
    "TXM230202-01.xlsm"};

// Every entry below root, relative, folders ending with '/'.
QStringList Tree(const QString &root) {
    // Hidden entries are included so nothing escapes the comparison. Folders get a trailing '/' so
    // an empty folder still differs from a file, and the list is sorted so the result does not
    // depend on the iteration order.
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        it.next();
        QString rel = base.relativeFilePath(it.filePath());
        if (it.fileInfo().isDir())
            rel += QLatin1Char('/');
        entries << rel;
    }
    entries.sort();
    return entries;
}

// Relative path -> content, to show that nothing changed.
std::map<QString, QByteArray> Snapshot(const QString &root) {
    // Folders map to empty bytes and files to their contents. Two snapshots differ if any entry is
    // added, removed or changed.
    std::map<QString, QByteArray> out;
    for (const QString &entry : Tree(root))
        out[entry] = entry.endsWith(QLatin1Char('/')) ? QByteArray() : ReadBytes(root + entry);
    return out;
}

// The exact layout a new data folder should have, spelled in the case the installer uses. One
// folder is added inside NEW FOLDERS for each entry of layout::kProjectSubFolders, and each
// template goes under TEMPLATES. The list is sorted as Tree sorts.
QStringList ExpectedDataTree() {
    QStringList tree = {"VANT.mdb",
                        "pos.ini",
                        "OTHER/",
                        "PROJECTS/",
                        "PROJECTS/projects.ini",
                        "PROJECTS/ACTIVE/",
                        "PROJECTS/BIDDING/",
                        "PROJECTS/COMPLETED/",
                        "PROJECTS/DELETED/",
                        "PROJECTS/LOST/",
                        "PROJECTS/NEW FOLDERS/",
                        "PROJECTS/NEW FOLDERS/VANT.prj",
                        "PROJECTS/NEW FOLDERS/prjNotes.txt",
                        "QUICK QUOTES/",
                        "TEMPLATES/",
                        "UPDATES/"};
    for (const char *sub : layout::kProjectSubFolders)
        tree << QStringLiteral("PROJECTS/NEW FOLDERS/") + QLatin1String(sub) + QLatin1Char('/');
    for (const QString &name : kTemplates)
        tree << QStringLiteral("TEMPLATES/") + name;
    tree.sort();
    return tree;
}

// A program folder as an installation has it: the built setup files, the
// templates (stand-ins here) and vant.ini before the first start.
class InstallationTest : public ::testing::Test {
protected:
    // Only files are copied from the built tree; its folder entries end with '/' and are skipped.
    // The set-up state points at this program folder and its vant.ini, which WriteInfo updates.
    void SetUp() override {
        const QString built = QStringLiteral(VANT_PROGRAM_DIR "/setupfiles/");
        ASSERT_TRUE(QFileInfo(built + QStringLiteral("VANT.mdb")).isFile())
            << "build the vant_setupfiles target first";
        for (const QString &entry : Tree(built)) {
            if (!entry.endsWith(QLatin1Char('/'))) {
                ASSERT_TRUE(WriteBytes(setupFolder() + entry, ReadBytes(built + entry)));
            }
        }
        // Templates supplied by the build are kept as they are; only absent ones get the small
        // text.
        for (const QString &name : kTemplates) {
            if (!QFileInfo::exists(setupFolder() + name))
                WriteBytes(setupFolder() + name, "template " + name.toUtf8());
        }
        WriteBytes(program() + QStringLiteral("vant.ini"), "[MAIN]\r\nSetupComplete=0\r\n");
        state.ProgramFolder = program();
        state.SettingsFile = program() + QStringLiteral("vant.ini");
    }

    QString program() const { return dir.file(QStringLiteral("program/")); }
    QString setupFolder() const { return program() + QStringLiteral("setupfiles/"); }
    // The folder the user picks. The data goes into VANTDATA inside it, and the blank in its name
    // puts a space in every path.
    QString chosen() const { return dir.file(QStringLiteral("shared drive/")); }
    QString dataFolder() const { return chosen() + QStringLiteral("VANTDATA/"); }
    QString sampleFolder() const { return program() + QStringLiteral("SAMPLEDATA/"); }

    // The eight business fields are in the order the Finish test pairs with the registry names
    // name, addr, city and so on. ConnectExisting chooses between connecting and creating.
    FirstStartInput Input(bool connectExisting) const {
        FirstStartInput in;
        in.BusinessInfo = {"Prairie Peak Builders Ltd.",
                           "4810 Ross Street",
                           "Red Deer",
                           "AB",
                           "T4N 1X4",
                           "(403) 555-0110",
                           "(403) 555-0111",
                           "office@prairiepeak.example"};
        in.ConnectExisting = connectExisting;
        in.DataLocation = chosen();
        return in;
    }

    QString setupComplete() const {
        return ReadSetting(QStringLiteral("MAIN"), QStringLiteral("SetupComplete"),
                           program() + QStringLiteral("vant.ini"));
    }

    TempFolder dir;
    AppState state;
    // Declared after dir because its initializer calls dir.file.
    FileRegistryStore registry{dir.file(QStringLiteral("registry.reg"))};
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(InstallationTest, NewDataFolderHasExactlyTheInstalledTree) {
    ASSERT_TRUE(QDir().mkpath(chosen()));
    InstallFailures failures;
    InstallDataFolder(dataFolder(), SetupSources{setupFolder(), {}}, failures);
    EXPECT_TRUE(failures.empty()) << DescribeFailures(failures).toStdString();
    EXPECT_EQ(Tree(dataFolder()), ExpectedDataTree());

    // Each pair gives a setup file and where it lands, relative to the data folder.
    const std::pair<const char *, const char *> copies[] = {
        {"VANT.mdb", "VANT.mdb"},
        {"pos.ini", "pos.ini"},
        {"projects.ini", "PROJECTS/projects.ini"},
        {"VANT.prj", "PROJECTS/NEW FOLDERS/VANT.prj"},
        {"Templates.ini", "TEMPLATES/Templates.ini"},
        {"PCWS.xlsm", "TEMPLATES/PCWS.xlsm"},
    };
    for (const auto &[from, to] : copies) {
        SCOPED_TRACE(to);
        EXPECT_EQ(ReadBytes(dataFolder() + QLatin1String(to)),
                  ReadBytes(setupFolder() + QLatin1String(from)));
    }
    const auto db = AddressDatabase::Open(dataFolder() + QStringLiteral("vant.mdb"));
    ASSERT_TRUE(db.ok());
    EXPECT_GE((*db)->Disciplines()->size(), 40u);
    EXPECT_TRUE((*db)->Clients()->empty());
}

// The existing folder uses mixed case. The refresh reuses the existing folders and files whatever
// their case, so no PROJECTS or VANT.mdb entry is added beside them. The stale journal is removed,
// the project's own file is kept, and pos.ini and the database are replaced by the setup copies,
// so the PO=57 counter is lost.
TEST_F(InstallationTest, RefreshReplacesFilesKeepsProjectsAndMatchesNamesWithoutCase) {
    // A data folder that came from another workstation, in mixed case.
    const QString data = dataFolder();
    const QString project = data + QStringLiteral("Projects/Bidding/23005 - Kept Project/");
    ASSERT_TRUE(WriteBytes(project + QStringLiteral("vant.prj"), "[MAIN]\r\nPRJNA=Kept\r\n"));
    ASSERT_TRUE(WriteBytes(data + QStringLiteral("pos.ini"), "[MAIN]\r\nPO=57\r\nBPO=1\r\n"));
    ASSERT_TRUE(WriteBytes(data + QStringLiteral("vant.mdb"), "old database"));
    ASSERT_TRUE(WriteBytes(data + QStringLiteral("vant.mdb-journal"), "old journal"));

    InstallFailures failures;
    InstallDataFolder(data, SetupSources{setupFolder(), {}}, failures);
    EXPECT_TRUE(failures.empty()) << DescribeFailures(failures).toStdString();

    const QStringList tree = Tree(data);
    EXPECT_FALSE(tree.contains(QStringLiteral("PROJECTS/")));
    EXPECT_FALSE(tree.contains(QStringLiteral("VANT.mdb")));
    EXPECT_TRUE(tree.contains(QStringLiteral("Projects/Bidding/")));
    EXPECT_FALSE(tree.contains(QStringLiteral("Projects/BIDDING/")));
    EXPECT_FALSE(tree.contains(QStringLiteral("vant.mdb-journal")));
    EXPECT_EQ(ReadBytes(project + QStringLiteral("vant.prj")), "[MAIN]\r\nPRJNA=Kept\r\n");
    EXPECT_EQ(ReadBytes(data + QStringLiteral("pos.ini")),
              ReadBytes(setupFolder() + QStringLiteral("pos.ini")));
    EXPECT_TRUE(AddressDatabase::Open(data + QStringLiteral("vant.mdb")).ok());
}

// Two missing sources and a file sitting where UPDATES should go give exactly three failures, in
// step order. The later template copies still happen. With a missing parent folder every step
// fails, at least 19 of them, and nothing is created. DescribeFailures limited to 5 ends with "...
// and N more": with 19 failures that is "... and 14 more".
TEST_F(InstallationTest, FailedStepsAreCollectedAndTheOthersStillRun) {
    ASSERT_TRUE(QDir().mkpath(chosen()));
    QFile::remove(setupFolder() + QStringLiteral("pos.ini"));
    QFile::remove(setupFolder() + QStringLiteral("PCWS.xlsm"));
    ASSERT_TRUE(WriteBytes(dataFolder() + QStringLiteral("UPDATES"), "a file in the way"));

    InstallFailures failures;
    InstallDataFolder(dataFolder(), SetupSources{setupFolder(), {}}, failures);
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_TRUE(failures[0].reason.contains(QLatin1String("pos.ini")));
    EXPECT_TRUE(failures[1].reason.contains(QLatin1String("PCWS.xlsm")));
    EXPECT_TRUE(failures[2].target.endsWith(QLatin1String("UPDATES")));
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("TEMPLATES/TXM230202-01.xlsm")));

    // Nowhere to put the data folder: every step fails, nothing appears.
    InstallFailures nowhere;
    const QString missing = dir.file(QStringLiteral("no such drive/VANTDATA/"));
    InstallDataFolder(missing, SetupSources{setupFolder(), {}}, nowhere);
    EXPECT_GE(nowhere.size(), 19u);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("no such drive"))));
    const QString described = DescribeFailures(nowhere, 5);
    EXPECT_EQ(described.count(QLatin1String("\r\n")), 5);
    EXPECT_TRUE(described.endsWith(QStringLiteral("... and %1 more").arg(nowhere.size() - 5)));
}

// SAMPLEDATA holds the whole data folder layout. It also holds one folder for each of the three
// install::kSampleProjects, each with vant.prj, prjNotes.txt and every sub-folder. The size check
// counts 1 + 2 + 39 entries per project, 126 in all, beyond the base tree. The sample database has
// clients, contacts and four users, and its PNUM is 2.
TEST_F(InstallationTest, SampleDataKeepsItsRecordsAndItsProjects) {
    InstallFailures failures;
    InstallSampleData(program(), failures);
    EXPECT_TRUE(failures.empty()) << DescribeFailures(failures).toStdString();

    const QStringList tree = Tree(sampleFolder());
    for (const QString &entry : ExpectedDataTree())
        EXPECT_TRUE(tree.contains(entry)) << entry.toStdString();
    for (const char *project : install::kSampleProjects) {
        const QString folder = QLatin1String(project) + QLatin1Char('/');
        SCOPED_TRACE(project);
        EXPECT_TRUE(tree.contains(folder + QStringLiteral("vant.prj")));
        EXPECT_TRUE(tree.contains(folder + QStringLiteral("prjNotes.txt")));
        for (const char *sub : layout::kProjectSubFolders)
            EXPECT_TRUE(tree.contains(folder + QLatin1String(sub) + QLatin1Char('/'))) << sub;
    }
    // The three projects and their sub-folders are all there is besides the
    // data folder's own tree.
    EXPECT_EQ(tree.size(), ExpectedDataTree().size() + 3 * (1 + 2 + 39));

    const auto db = AddressDatabase::Open(sampleFolder() + QStringLiteral("vant.mdb"));
    ASSERT_TRUE(db.ok());
    EXPECT_FALSE((*db)->Clients()->empty());
    EXPECT_FALSE((*db)->Contacts()->empty());
    EXPECT_EQ((*db)->UserNames()->size(), 4);
    EXPECT_EQ(ReadSetting(QStringLiteral("MAIN"), QStringLiteral("PNUM"),
                          sampleFolder() + QStringLiteral("PROJECTS/projects.ini")),
              QStringLiteral("2"));
}

// Creating new data shows one question with the Critical icon and No as the default. It lays out
// the data and sample folders and stores five display settings as plain text. The business details
// are stored scrambled under BI and the folder paths under DD. Paths are stored as native paths
// with trailing separators. vant.ini and state.IsSetupComplete both record completion.
TEST_F(InstallationTest, FinishCreatesTheDataAndRecordsEverySetting) {
    dialogs.PlanYes();
    ASSERT_TRUE(QDir().mkpath(chosen()));
    const FirstStartResult result = WriteInfo(state, registry, dialogs, Input(false));
    EXPECT_EQ(result.outcome, FirstStartOutcome::Completed);

    ASSERT_EQ(dialogs.shown().size(), 1u); // the question, and no failure notice
    const auto &question = dialogs.shown()[0];
    EXPECT_EQ(question.text, QLatin1String(texts::kConfirmCreateNew));
    EXPECT_EQ(question.text,
              QStringLiteral("READ CAREFULLY!\r\n\r\nYou have chosen to create a NEW copy of "
                             "the VANT data.\r\n\r\nThis WILL OVERWRITE any existing "
                             "data.\r\n\r\nDo you wish to continue?"));
    EXPECT_EQ(question.icon, DialogIcon::Critical);
    EXPECT_FALSE(question.defaultYes);
    EXPECT_EQ(question.title, QStringLiteral("Quillmark VANT v2"));

    EXPECT_EQ(Tree(dataFolder()), ExpectedDataTree());
    EXPECT_TRUE(QFileInfo(sampleFolder() + QLatin1String(install::kSampleProjects[0])).isDir());

    const QString programKey = QStringLiteral("Software\\Quillmark\\VANT");
    EXPECT_EQ(registry.QueryValue(programKey, QStringLiteral("TIKR")), QStringLiteral("0"));
    EXPECT_EQ(registry.QueryValue(programKey, QStringLiteral("KFCE")), QStringLiteral("0"));
    EXPECT_EQ(registry.QueryValue(programKey, QStringLiteral("HHND")),
              QStringLiteral("000|000|000"));
    EXPECT_EQ(registry.QueryValue(programKey, QStringLiteral("MHND")),
              QStringLiteral("000|000|000"));
    EXPECT_EQ(registry.QueryValue(programKey, QStringLiteral("SHND")),
              QStringLiteral("255|000|000"));

    const FirstStartInput input = Input(false);
    // These names follow the order of BusinessInfo, so index i pairs a name with its field.
    const char *business[] = {"name", "addr", "city", "prst", "pczc", "tele", "facs", "mail"};
    for (int i = 0; i < 8; ++i) {
        const QString stored =
            registry.QueryValue(programKey + QStringLiteral("\\BI"), QLatin1String(business[i]));
        EXPECT_EQ(stored, Scramble(input.BusinessInfo[i])) << business[i];
        // A stored value equal to the plain text would mean it was not scrambled.
        EXPECT_NE(stored, input.BusinessInfo[i]);
    }
    const QString data = QDir::toNativeSeparators(dataFolder());
    const std::pair<const char *, QString> folders[] = {
        {"dpth", data},
        {"ppth", data + QDir::toNativeSeparators(QStringLiteral("PROJECTS/"))},
        {"qpth", data + QDir::toNativeSeparators(QStringLiteral("QUICK QUOTES/"))},
        {"tpth", data + QDir::toNativeSeparators(QStringLiteral("TEMPLATES/"))},
        {"upth", data + QDir::toNativeSeparators(QStringLiteral("UPDATES/"))},
    };
    for (const auto &[name, path] : folders) {
        const QString stored =
            registry.QueryValue(programKey + QStringLiteral("\\DD"), QLatin1String(name));
        EXPECT_EQ(Unscramble(stored), path) << name;
        EXPECT_NE(stored, path);
    }
    EXPECT_EQ(setupComplete(), QStringLiteral("1"));
    EXPECT_TRUE(state.IsSetupComplete);
}

// A No in either mode returns Declined. The chosen folder stays empty, there is no sample folder
// and no DD key, and setup stays incomplete.
TEST_F(InstallationTest, AnsweringNoCreatesNothing) {
    ASSERT_TRUE(QDir().mkpath(chosen()));
    for (const bool connect : {false, true}) {
        SCOPED_TRACE(connect);
        dialogs.PlanNo();
        const FirstStartResult result = WriteInfo(state, registry, dialogs, Input(connect));
        EXPECT_EQ(result.outcome, FirstStartOutcome::Declined);
        EXPECT_TRUE(Tree(chosen()).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(sampleFolder()));
        EXPECT_FALSE(registry.KeyExists(QStringLiteral("Software\\Quillmark\\VANT\\DD")));
        // What was written before the question stays; a later Finish rewrites it.
        EXPECT_FALSE(
            registry.QueryValue(QStringLiteral("Software\\Quillmark\\VANT\\BI"), "name").isEmpty());
        EXPECT_EQ(setupComplete(), QStringLiteral("0"));
        EXPECT_FALSE(state.IsSetupComplete);
    }
}

// A data folder is installed and then changed, so its counters and a project differ from the setup
// files. Connecting must leave every entry and byte in the chosen folder as it was. It still
// installs the sample data, records the data path and completes setup.
TEST_F(InstallationTest, ConnectingToExistingDataChangesNothingThere) {
    ASSERT_TRUE(QDir().mkpath(chosen()));
    InstallFailures failures;
    InstallDataFolder(dataFolder(), SetupSources{setupFolder(), {}}, failures);
    ASSERT_TRUE(
        WriteBytes(dataFolder() + QStringLiteral("pos.ini"), "[MAIN]\r\nPO=312\r\nBPO=1\r\n"));
    ASSERT_TRUE(
        WriteBytes(dataFolder() + QStringLiteral("PROJECTS/ACTIVE/2022014 - Firehall/vant.prj"),
                   "[MAIN]\r\nPRJNM=2022014\r\n"));
    // The snapshot covers the whole chosen folder, contents included.
    const auto before = Snapshot(chosen());

    dialogs.PlanYes();
    const FirstStartResult result = WriteInfo(state, registry, dialogs, Input(true));
    EXPECT_EQ(result.outcome, FirstStartOutcome::Completed);
    EXPECT_EQ(dialogs.shown().front().text, QLatin1String(texts::kConfirmConnectExisting));
    EXPECT_TRUE(dialogs.shown().front().text.startsWith(
        QStringLiteral("READ CAREFULLY!\r\n\r\nYou have chosen to connect to an existing company "
                       "data\r\ninstallation. This WILL NOT CREATE OR OVERWRITE any files.")));
    EXPECT_EQ(Snapshot(chosen()), before);
    EXPECT_TRUE(QFileInfo(sampleFolder()).isDir());
    EXPECT_EQ(Unscramble(registry.QueryValue(QStringLiteral("Software\\Quillmark\\VANT\\DD"),
                                             QStringLiteral("dpth"))),
              QDir::toNativeSeparators(dataFolder()));
    EXPECT_EQ(setupComplete(), QStringLiteral("1"));
}

TEST_F(InstallationTest, UnusableDataFolderLeavesSetupIncompleteAndSaysWhy) {
    struct Case {
        const char *name;
        bool connect;
        std::function<void()> prepare;
        const char *inMessage;
    } const cases[] = {
        {"connect without data", true, [&] { QDir().mkpath(chosen()); }, "Could not find file"},
        {"chosen folder missing", false, [] {}, "These steps failed:"},
        {"counters not numbers", false,
         [&] {
             QDir().mkpath(chosen());
             // The bad counters go into the setup folder so the install copies them into the new
             // data folder.
             WriteBytes(setupFolder() + QStringLiteral("projects.ini"), "[MAIN]\r\nPNUM=one\r\n");
         },
         "Type mismatch"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the chosen folder keeps one case's data from serving the next.
        QDir(chosen()).removeRecursively();
        c.prepare();
        dialogs.clear();
        dialogs.PlanYes();
        const FirstStartResult result = WriteInfo(state, registry, dialogs, Input(c.connect));
        EXPECT_EQ(result.outcome, FirstStartOutcome::Failed);
        ASSERT_EQ(dialogs.shown().size(), 2u);
        const auto &notice = dialogs.shown()[1];
        EXPECT_EQ(notice.icon, DialogIcon::Warning);
        EXPECT_TRUE(
            notice.text.startsWith(QStringLiteral("Setup is not complete: the data folder ") +
                                   QDir::toNativeSeparators(dataFolder())));
        EXPECT_TRUE(notice.text.contains(QLatin1String(c.inMessage))) << notice.text.toStdString();
        EXPECT_EQ(setupComplete(), QStringLiteral("0"));
        EXPECT_FALSE(state.IsSetupComplete);
        EXPECT_FALSE(registry.KeyExists(QStringLiteral("Software\\Quillmark\\VANT\\DD")));
    }
}

// A missing template fails one step for the data folder and one for the sample data. Setup still
// completes, with a warning starting "Setup is complete, but these steps failed:". The file name
// appears four times across the two failures.
TEST_F(InstallationTest, MissingTemplatesAreReportedButSetupCompletes) {
    ASSERT_TRUE(QDir().mkpath(chosen()));
    QFile::remove(setupFolder() + QStringLiteral("RFI230202-01.xlsm"));
    dialogs.PlanYes();
    const FirstStartResult result = WriteInfo(state, registry, dialogs, Input(false));
    EXPECT_EQ(result.outcome, FirstStartOutcome::Completed);
    // Missing for the data folder and for the sample data.
    EXPECT_EQ(result.failures.size(), 2u);
    const auto &notice = dialogs.last();
    EXPECT_EQ(notice.icon, DialogIcon::Warning);
    EXPECT_TRUE(
        notice.text.startsWith(QStringLiteral("Setup is complete, but these steps failed:")));
    EXPECT_EQ(notice.text.count(QLatin1String("RFI230202-01.xlsm")), 4);
    EXPECT_EQ(setupComplete(), QStringLiteral("1"));
}
