#include "projects/ProjectList.h"

#include "platform/CasePath.h"
#include "projects/DataFolderLayout.h"
#include "projects/ProjectFile.h"
#include "state/AppState.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace vant {
namespace {

bool MatchesAll(const QString &pattern) {
    return pattern.isEmpty() || pattern == QLatin1String("*") || pattern == QLatin1String("*.*");
}

bool IsUnchecked(const QString &flag) {
    return flag == QLatin1String("0");
}

} // namespace

QStringList ListFolders(const QString &root, const QString &pattern) {
    return ListFolders(root, pattern, kMaxListedFolders);
}

QStringList ListFolders(const QString &root, const QString &pattern, int maxNames) {
    if (root.isEmpty() || maxNames <= 0)
        return {};
    const QString folder = ResolveCase(root);

    std::optional<QRegularExpression> filter;
    if (!MatchesAll(pattern))
        filter = QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                    QRegularExpression::CaseInsensitiveOption);

    // Sorted by the upper-case form, as Windows file systems order names,
    // then by the name itself so that the order is the same everywhere.
    struct Entry {
        QString key;
        QString name;
    };
    std::vector<Entry> entries;
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        QString name = it.fileName();
        if (name.contains(QLatin1Char('\\')))
            continue;
        if (filter && !filter->match(name).hasMatch())
            continue;
        entries.push_back(Entry{name.toUpper(), std::move(name)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : a.name < b.name;
    });

    QStringList names;
    const auto count = std::min(entries.size(), static_cast<std::size_t>(maxNames));
    names.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i)
        names.append(std::move(entries[i].name));
    return names;
}

bool IsPlainFolderName(const QString &entry) {
    return !entry.isEmpty() && entry != QLatin1String(".") && entry != QLatin1String("..") &&
           !entry.contains(QLatin1Char('/')) && !entry.contains(QLatin1Char('\\'));
}

QString ProjectFolderPath(const AppState &state, int stage, const QString &entry) {
    const QString stageFolder = StageFolder(state, stage);
    if (stageFolder.isEmpty() || !IsPlainFolderName(entry))
        return {};
    return ResolveCase(JoinPath(stageFolder, entry));
}

QString ProjectFilePath(const AppState &state, int stage, const QString &entry) {
    const QString folder = ProjectFolderPath(state, stage, entry);
    if (folder.isEmpty())
        return {};
    return ResolveCase(JoinPath(folder, QLatin1String(layout::kProjectFile)));
}

PanelValues ReadPanelValues(const QString &projectFile) {
    PanelValues v;
    for (std::size_t i = 0; i < projectfile::kPanelBoxes.size(); ++i)
        v.boxes[i] = ReadProjectSetting(projectFile, projectfile::kPanelBoxes[i]);
    v.mandatory = !IsUnchecked(ReadProjectSetting(projectFile, projectfile::PreBidMandatory));
    v.faxAmended = !IsUnchecked(ReadProjectSetting(projectFile, projectfile::FaxAmended));
    bool ok = false;
    const int index = ReadProjectSetting(projectFile, projectfile::ProjectManager).toInt(&ok);
    if (ok)
        v.managerIndex = index;
    return v;
}

ProjectSelection SelectProject(AppState &state, const QString &entry) {
    ProjectSelection s;
    if (entry.isEmpty()) {
        s.controls = SelectionControls(false, state.SelectedStage);
        return s;
    }
    s.selected = true;
    s.controls = SelectionControls(true, state.SelectedStage);
    for (const auto &[name, control] : MoveCommandStates(state.SelectedStage))
        s.controls[name] = control;

    state.ProjectFile = ProjectFilePath(state, state.SelectedStage, entry);
    s.projectFolder = ProjectFolderPath(state, state.SelectedStage, entry);
    s.filesTitle = QStringLiteral("Project Files && Folders - ") + entry;
    s.panelTitle = QStringLiteral("- ") + entry;
    state.FilesTitle = s.filesTitle;
    s.panel = ReadPanelValues(state.ProjectFile);
    return s;
}

} // namespace vant
