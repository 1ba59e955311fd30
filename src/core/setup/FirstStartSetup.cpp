/*
 * Carries out the finished first-start wizard: clock defaults and business information go to the
 * registry, the user confirms, the data folder is installed (unless an existing one is connected)
 * and the sample data refreshed, then the chosen data folder is probed with CheckDataFolder. Only
 * when the probe passes are the five data folder paths written and setup marked complete. Install
 * failures gathered along the way are reported together in one warning at the end. The probe runs
 * on its own throwaway AppState, so opening and closing its database leaves the caller's state as
 * it was.
 */
#include "setup/FirstStartSetup.h"

#include "addressbook/AddressBook.h"
#include "settings/SettingsCatalogue.h"
#include "state/DataLoading.h"

#include <QDir>

namespace vant {
namespace {

// Two CRLF pairs, giving one blank line between the paragraphs of each message.
const QString kLineBreaks = QStringLiteral("\r\n\r\n");

// Clock mode and face start at "0"; the hour and minute hands share one default colour from the
// catalogue, and the second hand has its own.
void WriteClockDefaults(RegistryStore &registry) {
    registry.CreateKey(QLatin1String(settings::kMakerKey));
    registry.CreateKey(QLatin1String(settings::kProgramKey));
    WriteSetting(registry, settings::ClockMode, QStringLiteral("0"));
    WriteSetting(registry, settings::ClockFace, QStringLiteral("0"));
    WriteSetting(registry, settings::HourHandColour, QLatin1String(settings::kDefaultHandColour));
    WriteSetting(registry, settings::MinuteHandColour, QLatin1String(settings::kDefaultHandColour));
    WriteSetting(registry, settings::SecondHandColour,
                 QLatin1String(settings::kDefaultSecondHandColour));
}

// BusinessInfo[i] is written under kBusinessSettings[i], so the input array must follow the
// catalogue's order index by index.
void WriteBusinessInfo(RegistryStore &registry, const FirstStartInput &input) {
    registry.CreateKey(QLatin1String(settings::kBusinessKey));
    for (std::size_t i = 0; i < settings::kBusinessSettings.size(); ++i)
        WriteSetting(registry, settings::kBusinessSettings[i], input.BusinessInfo[i]);
}

void WriteDataFolders(RegistryStore &registry, const DataPaths &paths) {
    registry.CreateKey(QLatin1String(settings::kFoldersKey));
    // This order must match kFolderSettings, which is also the order LoadStartupData's
    // kFolderFields reads them back in.
    const QString values[] = {paths.DataFolder, paths.ProjectsFolder, paths.QuickQuotesFolder,
                              paths.TemplatesFolder, paths.UpdatesFolder};
    for (std::size_t i = 0; i < settings::kFolderSettings.size(); ++i)
        WriteSetting(registry, settings::kFolderSettings[i], values[i]);
}

// Gives the data folder, the probe's error number and description, the failed steps if there were
// any, and a closing request to finish setup again.
QString FailedSetupMessage(const DataPaths &paths, const ErrorInfo &error,
                           const InstallFailures &failures) {
    QString text = QStringLiteral("Setup is not complete: the data folder ") +
                   QDir::toNativeSeparators(paths.DataFolder) + QStringLiteral(" cannot be used.") +
                   kLineBreaks + QStringLiteral("Error ") + QString::number(error.number) +
                   QStringLiteral(" - ") + error.description;
    if (!failures.empty())
        text +=
            kLineBreaks + QStringLiteral("These steps failed:\r\n") + DescribeFailures(failures);
    return text + kLineBreaks + QStringLiteral("Check the chosen folder and finish setup again.");
}

QString PartialSetupMessage(const InstallFailures &failures) {
    return QStringLiteral("Setup is complete, but these steps failed:") + kLineBreaks +
           DescribeFailures(failures);
}

} // namespace

// Only the data and projects folders are set on the probe; the caller's state is never touched.
std::optional<ErrorInfo> CheckDataFolder(const DataPaths &paths, const DatabaseOptions &options) {
    AppState probe;
    probe.DataFolder = paths.DataFolder;
    probe.ProjectsFolder = paths.ProjectsFolder;
    if (auto error = OpenAddressDatabase(probe, options))
        return error;
    // The database is closed straight away because the probe only has to show that it opens.
    CloseDatabase(probe);
    // Each of the three counters must pass ToWholeNumber. The first one that fails is returned: a
    // NextBidNumber holding "abc" gives a type mismatch naming its key and file.
    const FileSetting numbers[] = {settings::BlankPurchaseOrderNumbered,
                                   settings::NextProjectNumber, settings::NextBidNumber};
    for (const FileSetting &setting : numbers) {
        const QString file = SettingsFilePath(probe, setting.file);
        const auto value = ToWholeNumber(ReadSetting(probe, setting),
                                         QLatin1String(setting.key) + QStringLiteral(" in ") +
                                             QDir::toNativeSeparators(file));
        if (!value)
            return value.error();
    }
    return std::nullopt;
}

FirstStartResult WriteInfo(AppState &state, RegistryStore &registry, Dialogs &dialogs,
                           const FirstStartInput &input, const DatabaseOptions &options) {
    FirstStartResult result;
    // The location is trimmed and given native separators. An empty or relative path, or an
    // unknown program folder, stops here with the default outcome Failed.
    const QString location = QDir::toNativeSeparators(input.DataLocation.trimmed());
    if (location.isEmpty() || QDir::isRelativePath(location) || state.ProgramFolder.isEmpty()) {
        dialogs.Notify(QStringLiteral("Choose the folder for the VANT data first."),
                       DialogIcon::Warning);
        return result;
    }

    // These registry writes happen before the confirmation question, so they stay in place even
    // when the user answers No.
    WriteClockDefaults(registry);
    WriteBusinessInfo(registry, input);

    const char *question =
        input.ConnectExisting ? texts::kConfirmConnectExisting : texts::kConfirmCreateNew;
    if (!dialogs.AskYesNo(QLatin1String(question), DialogIcon::Critical, false)) {
        result.outcome = FirstStartOutcome::Declined;
        return result;
    }

    const DataPaths paths = DataPathsInChosenFolder(location);
    const QString setupFolder = SetupFilesFolder(state.ProgramFolder);
    // Connecting to an existing folder skips the data folder install, but the sample data is
    // refreshed either way. An empty preferred folder means the setup files alone are used.
    if (!input.ConnectExisting)
        InstallDataFolder(paths.DataFolder, SetupSources{setupFolder, {}}, result.failures);
    InstallSampleData(state.ProgramFolder, result.failures);

    // A data folder that start-up cannot use would end every later start in
    // a fatal error with no way back to this wizard: leave setup incomplete.
    if (const auto unusable = CheckDataFolder(paths, options)) {
        result.outcome = FirstStartOutcome::Failed;
        dialogs.Notify(FailedSetupMessage(paths, *unusable, result.failures), DialogIcon::Warning);
        return result;
    }

    WriteDataFolders(registry, paths);
    state.IsSetupComplete = true;
    // IsSetupComplete is set in memory first. If the setting cannot be written, this is only
    // recorded as a failure and the outcome is still Completed.
    if (!WriteSetting(state, settings::SetupComplete, QStringLiteral("1"))) {
        result.failures.push_back(
            {SettingsFilePath(state, SettingsFileKind::Program),
             QStringLiteral("SetupComplete could not be written; setup will run again at the "
                            "next start")});
    }
    result.outcome = FirstStartOutcome::Completed;
    // The partial-success warning appears only when some step failed.
    if (!result.failures.empty())
        dialogs.Notify(PartialSetupMessage(result.failures), DialogIcon::Warning);
    return result;
}

} // namespace vant
