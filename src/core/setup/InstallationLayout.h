#pragma once
// What an installation lays out: the setup files beside the program, the
// steps that turn them into a data folder, the template files, and the
// sample data set with its three sample projects.

#include <QString>
#include <array>

namespace vant {

namespace install {

// Folders of the program folder.
inline constexpr char kSetupFilesFolder[] = "setupfiles";
inline constexpr char kSampleDataFolder[] = "SAMPLEDATA";
// Inside setupfiles: the sample data set, whose files take the place of the
// setup files of the same name when the sample data folder is laid out.
inline constexpr char kSampleSetFolder[] = "sample";

// The data folder made inside the folder the user chooses.
inline constexpr char kDataFolderName[] = "VANTDATA";

enum class StepKind {
    Folder,            // create target
    File,              // copy source from the setup files to target
    ProjectSubFolders, // the standard project sub-folders inside target
    TemplateFiles,     // every template file into target
};

struct InstallStep {
    StepKind kind;
    const char *target; // relative to the data folder, '/' between levels; "" the folder itself
    const char *source; // setup file name for File steps
};

// The data folder's steps, in order; parents always come before children.
inline constexpr std::array<InstallStep, 19> kDataFolderSteps = {{
    {StepKind::Folder, "", nullptr},
    {StepKind::File, "VANT.mdb", "VANT.mdb"},
    {StepKind::File, "pos.ini", "pos.ini"},
    {StepKind::Folder, "OTHER", nullptr},
    {StepKind::Folder, "PROJECTS", nullptr},
    {StepKind::File, "PROJECTS/projects.ini", "projects.ini"},
    {StepKind::Folder, "PROJECTS/ACTIVE", nullptr},
    {StepKind::Folder, "PROJECTS/BIDDING", nullptr},
    {StepKind::Folder, "PROJECTS/COMPLETED", nullptr},
    {StepKind::Folder, "PROJECTS/DELETED", nullptr},
    {StepKind::Folder, "PROJECTS/LOST", nullptr},
    {StepKind::Folder, "PROJECTS/NEW FOLDERS", nullptr},
    {StepKind::File, "PROJECTS/NEW FOLDERS/VANT.prj", "VANT.prj"},
    {StepKind::File, "PROJECTS/NEW FOLDERS/prjNotes.txt", "prjNotes.txt"},
    {StepKind::ProjectSubFolders, "PROJECTS/NEW FOLDERS", nullptr},
    {StepKind::Folder, "QUICK QUOTES", nullptr},
    {StepKind::Folder, "TEMPLATES", nullptr},
    {StepKind::TemplateFiles, "TEMPLATES", nullptr},
    {StepKind::Folder, "UPDATES", nullptr},
}};

// The template files, in the order they are copied.
inline constexpr std::array<const char *, 29> kTemplateFiles = {
    "AR230202-01.xlsm",  "CE230413-01.xlsm",  "Company Safety Plan.docx", "EI230202-01.xlsm",
    "EN230202-01.xlsm",  "EP230202-01.xlsm",  "ER230202-01.xlsm",         "ETS230202-01.xlsm",
    "Facsimile.docx",    "Files.txt",         "GCSC230202-01.xlsm",       "HA230202-01.xlsm",
    "JDR230202-01.xlsm", "Letterhead.docx",   "NMR230202-01.xlsm",        "OA230202-01.xlsm",
    "OQ230202-01.xlsm",  "PCWS.xlsm",         "PO230205-01.xlsm",         "QE230202-01.xlsm",
    "RFC230202-01.xlsm", "RFI230202-01.xlsm", "SMR230202-01.xlsm",        "SMR230202-02.xlsm",
    "SSI230202-01.xlsm", "SUC230202-01.xlsm", "TBM230202-01.xlsm",        "Templates.ini",
    "TXM230202-01.xlsm",
};

// The sample projects, relative to the sample data folder, in the order
// their standard sub-folders are made.
inline constexpr std::array<const char *, 3> kSampleProjects = {
    "PROJECTS/ACTIVE/2023001 - Arm & Leg Gas",
    "PROJECTS/BIDDING/23001 - Heath Flowers",
    "PROJECTS/BIDDING/23003 - Haver Hockey Rink",
};

} // namespace install

// The five folders of a data folder, each with a trailing separator, as the
// application state and the registry keep them.
struct DataPaths {
    QString DataFolder;
    QString ProjectsFolder;
    QString QuickQuotesFolder;
    QString TemplatesFolder;
    QString UpdatesFolder;

    bool operator==(const DataPaths &) const = default;
};

// The paths of the data folder dataFolder (VANTDATA or SAMPLEDATA itself).
DataPaths DataPathsOf(const QString &dataFolder);

// The paths of the data folder VANTDATA inside the chosen folder.
DataPaths DataPathsInChosenFolder(const QString &chosenFolder);

// ProgramFolder + SAMPLEDATA, with a trailing separator.
QString SampleDataFolder(const QString &programFolder);

// ProgramFolder + setupfiles, with a trailing separator.
QString SetupFilesFolder(const QString &programFolder);

} // namespace vant
