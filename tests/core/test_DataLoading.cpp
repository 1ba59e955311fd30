/*
 * Tests for loading the application's data into AppState: the whole-number check used for stored
 * counters, live data found through the registry store, switching to the sample data in the
 * program folder and back, startup loading of settings, and the check for a sample data folder.
 * The fixture copies the setup files from the build into a temporary program folder. It lays out a
 * live data folder and the sample data from them, records the five folder settings in a
 * file-backed registry store, and writes the counters 7 and 12. Each test then runs the load
 * functions on an AppState and compares paths, counters, database contents or the exact error
 * message.
 */
#include "addressbook/AddressDatabase.h"
#include "settings/FileRegistryStore.h"
#include "settings/IniFile.h"
#include "settings/SettingsCatalogue.h"
#include "setup/DataFolderInstaller.h"
#include "setup/InstallationLayout.h"
#include "state/DataLoading.h"

#include "support/TestFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vant;
using vant::test::ReadBytes;
using vant::test::TempFolder;
using vant::test::WriteBytes;

namespace {

// AppState holds paths with native separators, so expected paths are converted the same way before
// comparing; on Windows each '/' becomes '\'.
QString Native(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// A program folder with the built setup files, a live data folder laid out
// from them and the sample data, and the registry pointing at the live data.
class DataLoadingTest : public ::testing::Test {
protected:
    // The order matters: InstallDataFolder and InstallSampleData read from program/setupfiles, so
    // the copy must come first. The "data" parent must exist before VANTDATA is laid out inside
    // it. The counters are written last so they replace whatever projects.ini the install copied.
    void SetUp() override {
        // The macro is joined to the literal at compile time, so VANT_PROGRAM_DIR must expand to a
        // string literal.
        const QString built = QStringLiteral(VANT_PROGRAM_DIR "/setupfiles/");
        QDirIterator it(built, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            // Keeping the path relative to the built folder preserves its sub-folders in the copy.
            const QString rel = QDir(built).relativeFilePath(it.filePath());
            ASSERT_TRUE(WriteBytes(program() + QStringLiteral("setupfiles/") + rel,
                                   ReadBytes(it.filePath())));
        }
        // InstallFailures collects failures instead of stopping, so every install step runs; the
        // list is not checked here.
        InstallFailures ignored; // the templates are not part of this build
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("data"))));
        InstallDataFolder(live(), SetupSources{program() + QStringLiteral("setupfiles/"), {}},
                          ignored);
        InstallSampleData(program(), ignored);
        // DataPathsOf derives every folder path from the live folder, and writing those paths to
        // the registry store is how LoadLiveData later finds them.
        const DataPaths paths = DataPathsOf(live());
        WriteSetting(registry, settings::DataFolder, paths.DataFolder);
        WriteSetting(registry, settings::ProjectsFolder, paths.ProjectsFolder);
        WriteSetting(registry, settings::QuickQuotesFolder, paths.QuickQuotesFolder);
        WriteSetting(registry, settings::TemplatesFolder, paths.TemplatesFolder);
        WriteSetting(registry, settings::UpdatesFolder, paths.UpdatesFolder);
        // The values 7 and 12 differ from the sample data's 2 and 4, so a test can tell which
        // counters file was read.
        setCounters(QStringLiteral("7"), QStringLiteral("12"));
    }

    // Every folder helper ends with '/', so plain concatenation gives the path of a file or
    // sub-folder.
    QString program() const { return dir.file(QStringLiteral("program/")); }
    QString live() const { return dir.file(QStringLiteral("data/VANTDATA/")); }
    QString countersFile() const { return live() + QStringLiteral("PROJECTS/projects.ini"); }
    // Writes a [MAIN] section with CRLF line ends. An empty argument leaves the key with no value,
    // such as "BNUM=", which the failure test uses.
    void setCounters(const QString &pnum, const QString &bnum) {
        WriteBytes(countersFile(),
                   "[MAIN]\r\nPNUM=" + pnum.toUtf8() + "\r\nBNUM=" + bnum.toUtf8() + "\r\n");
    }

    // dir is declared before registry because registry's initializer calls dir.file, and members
    // are initialized in declaration order.
    TempFolder dir;
    FileRegistryStore registry{dir.file(QStringLiteral("registry.reg"))};
    AppState state;
};

} // namespace

// Each row gives the text, the expected error number (0 when it passes) and the parsed value.
// Surrounding blanks and a leading sign are accepted. Empty text, fractions, exponents and
// trailing letters give 13. Values beyond 32 bits give 6: 2147483647 passes, but one more,
// 2147483648, fails.
TEST(WholeNumbers, OnlyWholeNumbersWithinThirtyTwoBitsPass) {
    struct Case {
        const char *text;
        int number; // 0 when it passes
        std::int32_t value;
    } const cases[] = {
        {"0", 0, 0},
        {"12", 0, 12},
        {" 7 ", 0, 7},
        {"-3", 0, -3},
        {"+5", 0, 5},
        {"2147483647", 0, 2147483647},
        {"", 13, 0},
        {"abc", 13, 0},
        {"1.5", 13, 0},
        {"1e3", 13, 0},
        {"12abc", 13, 0},
        {"2147483648", 6, 0},
        {"99999999999999999999", 6, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The second argument is the setting's name, which every error description must contain.
        const auto n = ToWholeNumber(QString::fromLatin1(c.text), QStringLiteral("PNUM"));
        if (c.number == 0) {
            ASSERT_TRUE(n.ok());
            EXPECT_EQ(*n, c.value);
        } else {
            ASSERT_FALSE(n.ok());
            EXPECT_EQ(n.error().number, c.number);
            EXPECT_TRUE(n.error().description.contains(QLatin1String("PNUM")));
        }
    }
}

// The program folder is passed without a trailing slash, yet ProgramFolder is expected to end with
// a separator. The Bidding and New Folders paths come from the projects folder, and the counters
// come from the values the fixture wrote. The freshly installed database has no clients.
TEST_F(DataLoadingTest, LiveDataFillsPathsDatabaseCountersAndStageFolders) {
    // std::nullopt means loading succeeded; on failure the optional holds the message to show.
    ASSERT_EQ(LoadLiveData(state, registry, dir.file(QStringLiteral("program"))), std::nullopt);
    EXPECT_EQ(state.ProgramFolder, Native(program()));
    EXPECT_EQ(state.SettingsFile, Native(program() + QStringLiteral("vant.ini")));
    EXPECT_EQ(state.DataFolder, Native(live()));
    EXPECT_EQ(state.ProjectsFolder, Native(live() + QStringLiteral("PROJECTS/")));
    EXPECT_EQ(state.QuickQuotesFolder, Native(live() + QStringLiteral("QUICK QUOTES/")));
    EXPECT_EQ(state.TemplatesFolder, Native(live() + QStringLiteral("TEMPLATES/")));
    EXPECT_EQ(state.UpdatesFolder, Native(live() + QStringLiteral("UPDATES/")));
    // The expected spelling "Bidding" differs in case from the installed PROJECTS/BIDDING folder,
    // so this checks the path LoadLiveData builds, not one read from disk.
    EXPECT_EQ(state.BiddingFolder, Native(live() + QStringLiteral("PROJECTS/Bidding/")));
    EXPECT_EQ(state.NewFoldersFolder, Native(live() + QStringLiteral("PROJECTS/New Folders/")));
    EXPECT_EQ(state.NextProjectNumber, 7);
    EXPECT_EQ(state.NextBidNumber, 12);
    ASSERT_TRUE(state.Database);
    EXPECT_TRUE(state.Database->Clients()->empty());
    EXPECT_FALSE(ViewingSampleData(state));
}

// The sample data under program()/SAMPLEDATA has counters 2 and 4 and four users, while the live
// database has none. A user is added to the live database, and the data is then switched back and
// forth. The sample load shows four users again and the live load shows only the added user, so
// each load opens its own database file rather than reusing the one already open.
TEST_F(DataLoadingTest, SwitchingToSampleDataAndBackReopensEachDatabase) {
    ASSERT_TRUE(SampleDataAvailable(program()));
    ASSERT_EQ(LoadSampleData(state, program()), std::nullopt);
    const QString sample = program() + QStringLiteral("SAMPLEDATA/");
    EXPECT_EQ(state.DataFolder, Native(sample));
    EXPECT_EQ(state.ProjectsFolder, Native(sample + QStringLiteral("PROJECTS/")));
    EXPECT_EQ(state.QuickQuotesFolder, Native(sample + QStringLiteral("QUICK QUOTES/")));
    EXPECT_EQ(state.TemplatesFolder, Native(sample + QStringLiteral("TEMPLATES/")));
    EXPECT_EQ(state.UpdatesFolder, Native(sample + QStringLiteral("UPDATES/")));
    EXPECT_EQ(state.ActiveFolder, Native(sample + QStringLiteral("PROJECTS/Active/")));
    EXPECT_TRUE(ViewingSampleData(state));
    EXPECT_EQ(state.NextProjectNumber, 2);
    EXPECT_EQ(state.NextBidNumber, 4);
    EXPECT_EQ(state.Database->UserNames()->size(), 4);

    ASSERT_EQ(LoadLiveData(state, registry, program()), std::nullopt);
    EXPECT_FALSE(ViewingSampleData(state));
    EXPECT_TRUE(state.Database->UserNames()->isEmpty());
    // This gives the live database a record the sample data lacks, so the final live load can be
    // told apart.
    ASSERT_TRUE(state.Database->AddUser(UserRecord{0, QStringLiteral("Live PM"), {}, {}, {}, {}}));

    ASSERT_EQ(LoadSampleData(state, program()), std::nullopt);
    EXPECT_EQ(state.Database->UserNames()->size(), 4);
    ASSERT_EQ(LoadLiveData(state, registry, program()), std::nullopt);
    EXPECT_EQ(*state.Database->UserNames(), QStringList{QStringLiteral("Live PM")});
}

// Each case damages one input, runs a load on a fresh AppState and expects the exact message. The
// message starts with "Live data error: N" or "Sample data error: N" and a blank line. Database is
// set only when the failure comes after opening it, as in the counter cases. BiddingFolder keeps
// its sentinel, so fields after the failing step are never assigned. The missing-database case
// removes VANT.mdb, but the message names vant.mdb. The overflow message shows 4294967296
// unquoted, while type mismatches quote the text.
TEST_F(DataLoadingTest, FailuresStopAtTheFailingStepWithTheExactMessage) {
    // The counters path appears in the messages with native separators.
    const QString counters = Native(countersFile());
    struct Case {
        const char *name;
        std::function<void()> prepare;
        bool sample;
        QString message;
        bool databaseOpen; // the failing step came after the database
    } const cases[] = {
        {"live database missing", [&] { QFile::remove(live() + QStringLiteral("VANT.mdb")); },
         false,
         QStringLiteral("Live data error: 14\r\n\r\nCould not find file '") +
             Native(live() + QStringLiteral("vant.mdb")) + QStringLiteral("'."),
         false},
        {"live database not a database",
         [&] { WriteBytes(live() + QStringLiteral("VANT.mdb"), QByteArray(2048, 'z')); }, false,
         QStringLiteral("Live data error: 26\r\n\r\nfile is not a database"), false},
        {"project counter not a number", [&] { setCounters(QStringLiteral("abc"), "3"); }, false,
         QStringLiteral("Live data error: 13\r\n\r\nType mismatch: PNUM in ") + counters +
             QStringLiteral(" holds \"abc\", not a whole number."),
         true},
        {"bid counter missing", [&] { setCounters("3", QString()); }, false,
         QStringLiteral("Live data error: 13\r\n\r\nType mismatch: BNUM in ") + counters +
             QStringLiteral(" holds \"\", not a whole number."),
         true},
        {"counter too large", [&] { setCounters(QStringLiteral("4294967296"), "3"); }, false,
         QStringLiteral("Live data error: 6\r\n\r\nOverflow: PNUM in ") + counters +
             QStringLiteral(" holds 4294967296, which is too large."),
         true},
        {"sample data missing",
         [&] { QDir(program() + QStringLiteral("SAMPLEDATA")).removeRecursively(); }, true,
         QStringLiteral("Sample data error: 14\r\n\r\nCould not find file '") +
             Native(program() + QStringLiteral("SAMPLEDATA/vant.mdb")) + QStringLiteral("'."),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new AppState per case keeps a database opened by an earlier case from counting.
        AppState s;
        s.BiddingFolder = QStringLiteral("untouched");
        // prepare runs after the fixture has laid out the data, so it damages a complete
        // installation.
        c.prepare();
        const auto message =
            c.sample ? LoadSampleData(s, program()) : LoadLiveData(s, registry, program());
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(*message, c.message);
        EXPECT_EQ(static_cast<bool>(s.Database), c.databaseOpen);
        EXPECT_EQ(s.BiddingFolder, QStringLiteral("untouched"));
        // SetUp copies the setup files again and reinstalls into the same temporary folder. This
        // restores the removed database, the sample folder and the counters.
        SetUp(); // lay the data out afresh for the next case
    }
}

// LoadStartupData copies the business and display settings from the registry store into AppState.
// A setting that was never written comes back empty, as BusinessPhone shows. It then loads the
// live data and opens the database. The second half shows that a pos.ini without BPO fails with
// number 13 before the database is opened. FatalStartupMessage formats that error as "Error: N -
// description", followed by "Cannot continue!".
TEST_F(DataLoadingTest, StartupReadsTheSettingsAndOpensTheDatabase) {
    WriteSetting(registry, settings::BusinessName, QStringLiteral("Prairie Peak Builders Ltd."));
    WriteSetting(registry, settings::BusinessEmail, QStringLiteral("office@prairiepeak.example"));
    WriteSetting(registry, settings::ClockMode, QStringLiteral("2"));
    WriteSetting(registry, settings::SecondHandColour, QStringLiteral("255|000|000"));

    ASSERT_EQ(LoadStartupData(state, registry), std::nullopt);
    EXPECT_EQ(state.BusinessName, QStringLiteral("Prairie Peak Builders Ltd."));
    EXPECT_EQ(state.BusinessEmail, QStringLiteral("office@prairiepeak.example"));
    EXPECT_TRUE(state.BusinessPhone.isEmpty());
    EXPECT_EQ(state.ClockMode, QStringLiteral("2"));
    EXPECT_EQ(state.SecondHandColour, QStringLiteral("255|000|000"));
    EXPECT_EQ(state.DataFolder, Native(live()));
    EXPECT_TRUE(state.Database);

    // BPO must be a number; nothing after that check runs.
    WriteBytes(live() + QStringLiteral("pos.ini"), "[MAIN]\r\nPO=1\r\n");
    // A separate AppState keeps the first load's open database from hiding a missing one.
    AppState second;
    const auto error = LoadStartupData(second, registry);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, 13);
    EXPECT_FALSE(second.Database);
    EXPECT_EQ(FatalStartupMessage(*error),
              QStringLiteral("Error: 13 - Type mismatch: BPO in ") +
                  Native(live() + QStringLiteral("pos.ini")) +
                  QStringLiteral(" holds \"\", not a whole number.\r\n\r\nCannot continue!"));
}

// The check takes the folder itself and looks for a SAMPLEDATA sub-folder. A folder spelled
// "SampleData" counts, and an empty path gives false.
TEST(SampleDataPresence, FoundWithoutRegardToCaseAndAbsentWithoutTheFolder) {
    TempFolder dir;
    EXPECT_FALSE(SampleDataAvailable(dir.path()));
    EXPECT_FALSE(SampleDataAvailable(QString()));
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("SampleData"))));
    EXPECT_TRUE(SampleDataAvailable(dir.path()));
}
