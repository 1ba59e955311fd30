#pragma once
// Lays out a data folder from the setup files beside the program: the live
// data folder VANTDATA in the folder the user chose, and the sample data
// folder SAMPLEDATA in the program folder. Files are copied over existing
// ones; existing folders are kept, and so is everything the steps do not name
// (existing projects). A step that fails is recorded and the next one runs.

#include <QString>
#include <vector>

namespace vant {

struct InstallFailure {
    QString target; // the folder or file the step was to make
    QString reason;
};
using InstallFailures = std::vector<InstallFailure>;

struct SetupSources {
    QString setupFolder;
    // When set, a file of this folder takes the place of the setup file of
    // the same name.
    QString preferredFolder;
};

// The steps of install::kDataFolderSteps, in order, into dataFolder.
void InstallDataFolder(const QString &dataFolder, const SetupSources &sources,
                       InstallFailures &failures);

// ProgramFolder/SAMPLEDATA: the same steps, with the sample set's address
// database and counters, then the sample projects' files and the standard
// sub-folders inside each sample project.
void InstallSampleData(const QString &programFolder, InstallFailures &failures);

// One line per failure, for a message.
QString DescribeFailures(const InstallFailures &failures, int maxLines = 15);

} // namespace vant
