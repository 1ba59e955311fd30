/*
 * Builds a data folder from setup files. InstallDataFolder walks install::kDataFolderSteps in
 * order, creating folders and copying files; each problem is appended to the caller's
 * InstallFailures and the walk goes on. InstallSampleData runs the same steps for the sample data
 * folder, with both the setup folder and the sample set as sources. It then copies the sample
 * projects tree and adds project sub-folders, and DescribeFailures turns the collected list into
 * text.
 */
#include "setup/DataFolderInstaller.h"

#include "platform/CasePath.h"
#include "projects/DataFolderLayout.h"
#include "setup/InstallationLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <filesystem>
#include <system_error>

namespace vant {
namespace {

std::filesystem::path FsPath(const QString &path) {
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdU16String());
}

// Creates one level only: the parent must already be a folder, so a step list must create a parent
// before its children.
void MakeFolder(const QString &wanted, InstallFailures &failures) {
    const QString path = ResolveCase(wanted);
    const QFileInfo info(path);
    if (info.isDir())
        return;
    if (info.exists()) {
        failures.push_back({path, QStringLiteral("a file of that name is in the way")});
        return;
    }
    // Cleaning drops a trailing separator, so fileName() gives the folder's own name rather than
    // an empty text.
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    const QFileInfo parent(QFileInfo(clean).absolutePath());
    if (!parent.isDir()) {
        failures.push_back({path, QStringLiteral("the folder it belongs in does not exist")});
        return;
    }
    if (!QDir(parent.absoluteFilePath()).mkdir(QFileInfo(clean).fileName()))
        failures.push_back({path, QStringLiteral("the folder could not be created")});
}

// Replaces target with a copy of source in one step, so a reader never sees
// half a file.
bool ReplaceWithCopy(const QString &source, const QString &target, QString &reason) {
    // A leftover temp file from an earlier run is removed first, because QFile::copy does not
    // overwrite an existing file.
    const QString temp = target + QStringLiteral(".vant-copy");
    QFile::remove(temp);
    QFile from(source);
    if (!from.copy(temp)) {
        reason = QStringLiteral("the copy failed: ") + from.errorString();
        QFile::remove(temp);
        return false;
    }
    std::error_code ec;
    // The rename replaces the target with the finished copy; if it fails, the target is left as it
    // was and the temp file is removed.
    std::filesystem::rename(FsPath(temp), FsPath(target), ec);
    if (ec) {
        reason = QStringLiteral("the copy failed: ") + QString::fromLocal8Bit(ec.message());
        QFile::remove(temp);
        return false;
    }
    return true;
}

// A file in the preferred folder wins; otherwise the setup folder's path is returned whether or
// not it exists, and the caller checks.
QString SourceFile(const SetupSources &sources, const QString &name) {
    if (!sources.preferredFolder.isEmpty()) {
        const QString preferred = ResolveCase(JoinPath(sources.preferredFolder, name));
        if (QFileInfo(preferred).isFile())
            return preferred;
    }
    return ResolveCase(JoinPath(sources.setupFolder, name));
}

// Checks run in order: missing source, a folder at the target, a missing parent, then the database
// journal; the first problem is recorded and nothing is copied.
void CopySetupFile(const SetupSources &sources, const QString &name, const QString &wanted,
                   InstallFailures &failures) {
    const QString source = SourceFile(sources, name);
    const QString target = ResolveCase(wanted);
    if (!QFileInfo(source).isFile()) {
        failures.push_back({target, QStringLiteral("the setup file %1 is missing").arg(name)});
        return;
    }
    if (QFileInfo(target).isDir()) {
        failures.push_back({target, QStringLiteral("a folder of that name is in the way")});
        return;
    }
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir()) {
        failures.push_back({target, QStringLiteral("the folder it belongs in does not exist")});
        return;
    }
    // A journal left beside the database belongs to the old file; the engine
    // would otherwise play it back into the new one.
    if (target.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) {
        const QString journal = ResolveCase(target + QStringLiteral("-journal"));
        if (QFileInfo::exists(journal) && !QFile::remove(journal)) {
            failures.push_back({target, QStringLiteral("the old database journal could not "
                                                       "be removed")});
            return;
        }
    }
    QString reason;
    if (!ReplaceWithCopy(source, target, reason))
        failures.push_back({target, reason});
}

// Each layout sub-folder is made inside projectFolder, which must already exist.
void MakeProjectSubFolders(const QString &projectFolder, InstallFailures &failures) {
    for (const char *sub : layout::kProjectSubFolders)
        MakeFolder(JoinPath(projectFolder, QLatin1String(sub)), failures);
}

// Copies a folder tree into target, merging with what is there.
void CopyTree(const QString &from, const QString &to, InstallFailures &failures) {
    // Hidden entries are included; names are sorted with files before folders.
    const QDir dir(from);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden,
                          QDir::Name | QDir::DirsLast);
    for (const QFileInfo &entry : entries) {
        const QString target = JoinPath(to, entry.fileName());
        if (entry.isDir()) {
            // A folder that fails is still descended into, so its entries add failures of their
            // own.
            MakeFolder(target, failures);
            CopyTree(entry.absoluteFilePath(), target, failures);
        } else {
            // Each file is copied from its own folder through CopySetupFile, with its checks and
            // one-step replacement.
            SetupSources direct{entry.absolutePath(), {}};
            CopySetupFile(direct, entry.fileName(), target, failures);
        }
    }
}

} // namespace

void InstallDataFolder(const QString &dataFolder, const SetupSources &sources,
                       InstallFailures &failures) {
    using install::StepKind;
    for (const install::InstallStep &step : install::kDataFolderSteps) {
        // Each step's target is relative to the data folder.
        const QString target = JoinPath(dataFolder, QLatin1String(step.target));
        switch (step.kind) {
        case StepKind::Folder:
            MakeFolder(target, failures);
            break;
        case StepKind::File:
            CopySetupFile(sources, QLatin1String(step.source), target, failures);
            break;
        case StepKind::ProjectSubFolders:
            MakeProjectSubFolders(target, failures);
            break;
        case StepKind::TemplateFiles:
            // Each template file goes into the step's target folder under its own name.
            for (const char *name : install::kTemplateFiles)
                CopySetupFile(sources, QLatin1String(name), JoinPath(target, QLatin1String(name)),
                              failures);
            break;
        }
    }
}

void InstallSampleData(const QString &programFolder, InstallFailures &failures) {
    const QString setupFolder = SetupFilesFolder(programFolder);
    const QString sampleSet = JoinPath(setupFolder, QLatin1String(install::kSampleSetFolder));
    const QString sampleData = SampleDataFolder(programFolder);
    InstallDataFolder(sampleData, SetupSources{setupFolder, sampleSet}, failures);

    const QString projectsSource =
        ResolveCase(JoinPath(sampleSet, QLatin1String(layout::kProjectsFolder)));
    // The projects tree is copied only when the sample set has one; its absence is not recorded as
    // a failure.
    if (QFileInfo(projectsSource).isDir()) {
        CopyTree(projectsSource, JoinPath(sampleData, QLatin1String(layout::kProjectsFolder)),
                 failures);
    }
    // MakeFolder skips folders that already exist, so this only adds sub-folders the copied tree
    // lacked.
    for (const char *project : install::kSampleProjects)
        MakeProjectSubFolders(ResolveCase(JoinPath(sampleData, QLatin1String(project))), failures);
}

QString DescribeFailures(const InstallFailures &failures, int maxLines) {
    QStringList lines;
    for (const InstallFailure &f : failures) {
        // With maxLines 2 and five failures, the text is two lines followed by "... and 3 more";
        // maxLines 0 gives only the summary line.
        if (lines.size() == maxLines) {
            lines << QStringLiteral("... and %1 more").arg(failures.size() - maxLines);
            break;
        }
        lines << QDir::toNativeSeparators(f.target) + QStringLiteral(" - ") + f.reason;
    }
    // Lines are joined with CRLF and no final line end; an empty list gives "".
    return lines.join(QLatin1String("\r\n"));
}

} // namespace vant
