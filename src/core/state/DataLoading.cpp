/*
 * Fills the data side of AppState. At start-up, member-pointer tables copy the business, clock and
 * folder settings from the registry; the BPO setting is checked to be a number, and the address
 * database is opened. Switching between live and sample data sets the program folder and the five
 * data folders, from the registry or from SAMPLEDATA. It then runs OpenDataSet: database,
 * counters, stage folders, stopping at the first error. Every number taken from a settings file
 * goes through ToWholeNumber, which returns a numbered failure instead of a value.
 */
#include "state/DataLoading.h"

#include "addressbook/AddressBook.h"
#include "platform/CasePath.h"
#include "projects/DataFolderLayout.h"
#include "settings/SettingsCatalogue.h"
#include "setup/InstallationLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>
#include <limits>

namespace vant {
namespace {

// Each table is matched index by index with its settings array, and ReadInto's shared N makes the
// two lengths agree at compile time.
constexpr std::array<QString AppState::*, 8> kBusinessFields = {
    &AppState::BusinessName,      &AppState::BusinessAddress,    &AppState::BusinessCity,
    &AppState::BusinessProvState, &AppState::BusinessPostalCode, &AppState::BusinessPhone,
    &AppState::BusinessFax,       &AppState::BusinessEmail};
constexpr std::array<QString AppState::*, 5> kClockFields = {
    &AppState::ClockMode, &AppState::ClockFace, &AppState::HourHandColour,
    &AppState::MinuteHandColour, &AppState::SecondHandColour};
constexpr std::array<QString AppState::*, 5> kFolderFields = {
    &AppState::DataFolder, &AppState::ProjectsFolder, &AppState::QuickQuotesFolder,
    &AppState::TemplatesFolder, &AppState::UpdatesFolder};

template <std::size_t N>
void ReadInto(AppState &state, const RegistryStore &registry,
              const std::array<RegistrySetting, N> &settings,
              const std::array<QString AppState::*, N> &fields) {
    // Registry reads cannot fail here; each value is assigned through the member pointer,
    // overwriting the field.
    for (std::size_t i = 0; i < N; ++i)
        state.*fields[i] = ReadSetting(registry, settings[i]);
}

// Gives key + " in " + the settings file path in native separators, for use in error descriptions.
QString Describe(const FileSetting &setting, const AppState &state) {
    return QLatin1String(setting.key) + QStringLiteral(" in ") +
           QDir::toNativeSeparators(SettingsFilePath(state, setting.file));
}

Outcome<std::int32_t> ReadNumber(const AppState &state, const FileSetting &setting) {
    return ToWholeNumber(ReadSetting(state, setting), Describe(setting, state));
}

// The project counter is stored before the bid counter is read. If the bid counter fails,
// NextProjectNumber is already updated and NextBidNumber is left unchanged.
std::optional<ErrorInfo> LoadCounters(AppState &state) {
    const auto project = ReadNumber(state, settings::NextProjectNumber);
    if (!project)
        return project.error();
    state.NextProjectNumber = *project;
    const auto bid = ReadNumber(state, settings::NextBidNumber);
    if (!bid)
        return bid.error();
    state.NextBidNumber = *bid;
    return std::nullopt;
}

// Steps 3 to 5 of both switches: database, counters, stage folders.
std::optional<ErrorInfo> OpenDataSet(AppState &state, const DatabaseOptions &options) {
    if (auto error = OpenAddressDatabase(state, options))
        return error;
    if (auto error = LoadCounters(state))
        return error;
    // The stage folders are computed only after the database and both counters have succeeded.
    ComputeStageFolders(state);
    return std::nullopt;
}

// words already ends in ": ", so a type mismatch reads "Live data error: 13", a blank line, then
// its description.
QString SwitchMessage(const char *words, const ErrorInfo &error) {
    return QLatin1String(words) + QString::number(error.number) + QStringLiteral("\r\n\r\n") +
           error.description;
}

} // namespace

Outcome<std::int32_t> ToWholeNumber(const QString &text, const QString &what) {
    // Surrounding whitespace and one sign are allowed, and digits only: " -3 " passes, while "",
    // "1.5" and "1e3" are type mismatches.
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    if (!wholeNumber.match(text).hasMatch()) {
        return ErrorInfo{
            errors::kTypeMismatch,
            QStringLiteral("Type mismatch: %1 holds \"%2\", not a whole number.").arg(what, text)};
    }
    bool ok = false;
    // "3000000000" parses but is above 2147483647, so it is an overflow. A digit string too long
    // for a 64-bit integer makes ok false and is reported as an overflow too.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return ErrorInfo{
            errors::kOverflow,
            QStringLiteral("Overflow: %1 holds %2, which is too large.").arg(what, text.trimmed())};
    }
    return static_cast<std::int32_t>(value);
}

std::optional<ErrorInfo> LoadStartupData(AppState &state, const RegistryStore &registry,
                                         const DatabaseOptions &options) {
    // The counters are not loaded here; the database is opened last, after the BPO check has
    // passed.
    ReadInto(state, registry, settings::kBusinessSettings, kBusinessFields);
    ReadInto(state, registry, settings::kClockSettings, kClockFields);
    ReadInto(state, registry, settings::kFolderSettings, kFolderFields);
    // Only checked here: the purchase orders read it afresh at each use.
    const auto blankNumbered = ReadNumber(state, settings::BlankPurchaseOrderNumbered);
    if (!blankNumbered)
        return blankNumbered.error();
    return OpenAddressDatabase(state, options);
}

QString FatalStartupMessage(const ErrorInfo &error) {
    return QStringLiteral("Error: ") + QString::number(error.number) + QStringLiteral(" - ") +
           error.description + QStringLiteral("\r\n\r\nCannot continue!");
}

std::optional<QString> LoadLiveData(AppState &state, const RegistryStore &registry,
                                    const QString &programFolder, const DatabaseOptions &options) {
    // The program folder is normalised first because the settings file path is then worked out
    // from the updated state.
    state.ProgramFolder = WithTrailingSeparator(QDir::toNativeSeparators(programFolder));
    state.SettingsFile = SettingsFilePath(state, SettingsFileKind::Program);
    // The folders are read again from the registry, replacing any SAMPLEDATA paths left from
    // viewing the sample data.
    ReadInto(state, registry, settings::kFolderSettings, kFolderFields);
    if (auto error = OpenDataSet(state, options))
        return SwitchMessage("Live data error: ", *error);
    return std::nullopt;
}

std::optional<QString> LoadSampleData(AppState &state, const QString &programFolder,
                                      const DatabaseOptions &options) {
    state.ProgramFolder = WithTrailingSeparator(QDir::toNativeSeparators(programFolder));
    // The five folders come from the program folder alone. SettingsFile is left as it is.
    const DataPaths sample = DataPathsOf(SampleDataFolder(state.ProgramFolder));
    state.DataFolder = sample.DataFolder;
    state.ProjectsFolder = sample.ProjectsFolder;
    state.QuickQuotesFolder = sample.QuickQuotesFolder;
    state.TemplatesFolder = sample.TemplatesFolder;
    state.UpdatesFolder = sample.UpdatesFolder;
    if (auto error = OpenDataSet(state, options))
        return SwitchMessage("Sample data error: ", *error);
    return std::nullopt;
}

bool SampleDataAvailable(const QString &programFolder) {
    // An empty program folder gives false without any check of the file system.
    if (programFolder.isEmpty())
        return false;
    return QFileInfo(ResolveCase(SampleDataFolder(programFolder))).isDir();
}

bool ViewingSampleData(const AppState &state) {
    // The folder is compared with '/' separators. For example, "C:\Prog\SAMPLEDATA\" becomes
    // "C:/Prog/SAMPLEDATA/" and matches, which relies on the trailing separator.
    const QString marker = QLatin1String(install::kSampleDataFolder) + QLatin1Char('/');
    return QDir::fromNativeSeparators(state.DataFolder).endsWith(marker);
}

} // namespace vant
