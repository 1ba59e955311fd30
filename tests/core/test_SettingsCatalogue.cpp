/*
 * Tests the settings catalogue, which names each setting once and sends its reads and writes to
 * one of two places. Some settings go to the registry store, either scrambled or stored by their
 * look. Others go to an ini file in a folder taken from AppState.
 */
#include "settings/FileRegistryStore.h"
#include "settings/IniFile.h"
#include "settings/Scrambler.h"
#include "settings/SettingsCatalogue.h"
#include "state/AppState.h"

#include "support/TestFolders.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vant;
using vant::test::TempFolder;

// The data folder is stored under the DD subkey as value dpth in scrambled form, yet ReadSetting
// hands back the plain text.
TEST(SettingsCatalogue, ScrambledValuesAreStoredAsTextInTheirStoredForm) {
    TempFolder dir;
    FileRegistryStore store(dir.file(QStringLiteral("registry.reg")));
    const QString folder = QStringLiteral("/srv/share/VANTDATA/");
    WriteSetting(store, settings::DataFolder, folder);
    WriteSetting(store, settings::BusinessName, QStringLiteral("Arm & Leg Builders"));

    const QString raw =
        store.QueryValue(QStringLiteral("Software\\Quillmark\\VANT\\DD"), QStringLiteral("dpth"));
    EXPECT_EQ(raw, Scramble(folder));
    EXPECT_EQ(ReadSetting(store, settings::DataFolder), folder);
    EXPECT_EQ(ReadSetting(store, settings::BusinessName), QStringLiteral("Arm & Leg Builders"));
    EXPECT_EQ(ReadSetting(store, settings::BusinessFax), QString()); // missing reads empty
}

// Plain settings go through the look rule, so "0" becomes a dword while the colour triple stays
// text.
TEST(SettingsCatalogue, PlainValuesAreStoredByTheirLook) {
    TempFolder dir;
    FileRegistryStore store(dir.file(QStringLiteral("registry.reg")));
    WriteSetting(store, settings::ClockMode, QStringLiteral("0"));
    WriteSetting(store, settings::SecondHandColour,
                 QLatin1String(settings::kDefaultSecondHandColour));
    EXPECT_EQ(ReadSetting(store, settings::ClockMode), QStringLiteral("0"));
    EXPECT_EQ(ReadSetting(store, settings::SecondHandColour), QStringLiteral("255|000|000"));
    const QByteArray file = vant::test::ReadBytes(store.filePath());
    EXPECT_TRUE(file.contains("\"TIKR\"=dword:00000000"));
    EXPECT_TRUE(file.contains("\"SHND\"=\"255|000|000\""));
}

// Each file setting goes to the MAIN section of its own ini file: vant.ini in the program folder,
// projects.ini in the projects folder, pos.ini in the data folder and templates.ini in the
// templates folder. A successful write returns non-zero. Reading the file directly confirms where
// each value landed, apart from the catalogue.
TEST(SettingsCatalogue, EachFileSettingLivesInItsFolder) {
    TempFolder dir;
    AppState state;
    state.ProgramFolder = dir.file(QStringLiteral("prog/"));
    state.DataFolder = dir.file(QStringLiteral("VANTDATA/"));
    state.ProjectsFolder = dir.file(QStringLiteral("VANTDATA/PROJECTS/"));
    state.TemplatesFolder = dir.file(QStringLiteral("VANTDATA/TEMPLATES/"));
    for (const char *sub : {"prog", "VANTDATA/PROJECTS", "VANTDATA/TEMPLATES"})
        ASSERT_TRUE(QDir().mkpath(dir.file(QLatin1String(sub))));

    struct Case {
        FileSetting setting;
        const char *file;
    } const cases[] = {
        {settings::SetupComplete, "prog/vant.ini"},
        {settings::WindowLeft, "prog/vant.ini"},
        {settings::NextBidNumber, "VANTDATA/PROJECTS/projects.ini"},
        {settings::NextPurchaseOrder, "VANTDATA/pos.ini"},
        {settings::BlankPurchaseOrderNumbered, "VANTDATA/pos.ini"},
        {settings::SafetyPlanAdapted, "VANTDATA/TEMPLATES/templates.ini"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting.key);
        ASSERT_NE(WriteSetting(state, c.setting, QStringLiteral("5")), 0);
        EXPECT_EQ(ReadSetting(QStringLiteral("MAIN"), QLatin1String(c.setting.key),
                              dir.file(QLatin1String(c.file))),
                  QStringLiteral("5"));
        EXPECT_EQ(ReadSetting(state, c.setting), QStringLiteral("5"));
    }
}

// With every folder empty the catalogue has no file path, a write returns 0 and a read gives empty
// text.
TEST(SettingsCatalogue, NoFolderMeansNoFile) {
    AppState state; // start-up values: every folder empty
    EXPECT_EQ(SettingsFilePath(state, SettingsFileKind::PurchaseOrders), QString());
    EXPECT_EQ(WriteSetting(state, settings::NextPurchaseOrder, QStringLiteral("1")), 0);
    EXPECT_EQ(ReadSetting(state, settings::NextPurchaseOrder), QString());
}
