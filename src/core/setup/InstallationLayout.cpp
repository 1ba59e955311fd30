/*
 * Builds the installation's paths from a base folder: the VANTDATA data folder in the chosen
 * folder, plus SAMPLEDATA and setupfiles in the program folder. Each result ends with a separator.
 */
#include "setup/InstallationLayout.h"

#include "platform/CasePath.h"
#include "projects/DataFolderLayout.h"

namespace vant {

// The root gets its separator first, so each sub-folder is joined to a complete folder path and
// then given its own trailing separator.
DataPaths DataPathsOf(const QString &dataFolder) {
    const QString root = WithTrailingSeparator(dataFolder);
    const auto in = [&](const char *name) {
        return WithTrailingSeparator(JoinPath(root, QLatin1String(name)));
    };
    return DataPaths{root, in(layout::kProjectsFolder), in(layout::kQuickQuotesFolder),
                     in(layout::kTemplatesFolder), in(layout::kUpdatesFolder)};
}

// The chosen folder is the folder that holds VANTDATA, not the data folder itself.
DataPaths DataPathsInChosenFolder(const QString &chosenFolder) {
    return DataPathsOf(JoinPath(chosenFolder, QLatin1String(install::kDataFolderName)));
}

QString SampleDataFolder(const QString &programFolder) {
    return WithTrailingSeparator(
        JoinPath(programFolder, QLatin1String(install::kSampleDataFolder)));
}

QString SetupFilesFolder(const QString &programFolder) {
    return WithTrailingSeparator(
        JoinPath(programFolder, QLatin1String(install::kSetupFilesFolder)));
}

} // namespace vant
