/*
 * Builds the project list of a stage and the selection of one entry. ListFolders collects visible
 * sub-folders through ForEachVisibleFolder, filters them with a case-blind wildcard, sorts them
 * with CompareUpperCase and caps the count. The path helpers refuse entries that are not plain
 * folder names and resolve case. SelectProject uses them to set ProjectFile and FilesTitle in the
 * shared state, then reads the panel values from that file.
 */
#include "projects/ProjectList.h"

#include "platform/CasePath.h"
#include "projects/DataFolderLayout.h"
#include "projects/ProjectFile.h"
#include "state/AppState.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#ifndef Q_OS_WIN
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace vant {
namespace {

bool MatchesAll(const QString &pattern) {
    // An empty pattern also means every name, and all three cases skip building a regular
    // expression.
    return pattern.isEmpty() || pattern == QLatin1String("*") || pattern == QLatin1String("*.*");
}

char16_t UpperCase(char16_t c) {
    // ASCII, the common case, is mapped by hand without the Unicode table.
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
    // A surrogate half has no case of its own, so it is compared unchanged.
    if (QChar::isSurrogate(c))
        return c;
    return static_cast<char16_t>(QChar::toUpper(static_cast<char32_t>(c)));
}

// Orders names as Windows file systems list a folder: by their upper-case
// form. Compares in place, as upper-casing thousands of names first costs
// more than the listing itself.
int CompareUpperCase(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Equal code units skip upper-casing. Example: "abc" against "ABD": a/A and b/B match once
        // upper-cased, then C is below D, which gives -1.
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        const char16_t ux = UpperCase(x);
        const char16_t uy = UpperCase(y);
        if (ux != uy)
            return ux < uy ? -1 : 1;
    }
    // When one name is a prefix of the other, the shorter sorts first: "Plaza" before "plaza 2".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Calls add with the name of every sub-folder of folder that is neither
// hidden nor a system entry (a link to a missing target, a device).
template <typename Add> void ForEachVisibleFolder(const QString &folder, Add add) {
#ifdef Q_OS_WIN
    // Hidden and system are attributes here; Qt reads them.
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        add(it.fileName());
    }
#else
    // Hidden names start with a dot. The directory entries' own types spare
    // a status call per folder, which matters with thousands of projects.
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr)
        return;
    const int fd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        // This also skips "." and "..".
        if (entry->d_name[0] == '.')
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        // Links and file systems that report no type need a status call. fstatat follows the link,
        // so a link to a folder counts and a broken link is left out.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat target {};
            isFolder = ::fstatat(fd, entry->d_name, &target, 0) == 0 && S_ISDIR(target.st_mode);
        }
        if (isFolder)
            add(QFile::decodeName(entry->d_name));
    }
    ::closedir(dir);
#endif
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

    std::optional<QRegularExpression> filter;
    if (!MatchesAll(pattern))
        filter = QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                    QRegularExpression::CaseInsensitiveOption);

    std::vector<QString> entries;
    ForEachVisibleFolder(ResolveCase(root), [&](QString name) {
        if (name.contains(QLatin1Char('\\')))
            return;
        if (filter && !filter->match(name).hasMatch())
            return;
        entries.push_back(std::move(name));
    });
    // Names equal but for case fall back to their own order, so that the
    // order is the same everywhere.
    std::sort(entries.begin(), entries.end(), [](const QString &a, const QString &b) {
        const int c = CompareUpperCase(a, b);
        // Example: "abc" and "ABC" are equal once upper-cased, so the plain comparison puts "ABC"
        // first every time.
        return c != 0 ? c < 0 : a < b;
    });

    QStringList names;
    // maxNames is positive here, so the cast is exact; the names dropped are the last in sort
    // order.
    const auto count = std::min(entries.size(), static_cast<std::size_t>(maxNames));
    names.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i)
        names.append(std::move(entries[i]));
    return names;
}

bool IsPlainFolderName(const QString &entry) {
    return !entry.isEmpty() && entry != QLatin1String(".") && entry != QLatin1String("..") &&
           !entry.contains(QLatin1Char('/')) && !entry.contains(QLatin1Char('\\'));
}

QString ProjectFolderPath(const AppState &state, int stage, const QString &entry) {
    const QString stageFolder = StageFolder(state, stage);
    // Either failure gives the empty text, which ProjectFilePath passes on.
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
    // Any value other than "0" counts as checked, including the empty text of a missing key.
    v.mandatory = !IsUnchecked(ReadProjectSetting(projectFile, projectfile::PreBidMandatory));
    v.faxAmended = !IsUnchecked(ReadProjectSetting(projectFile, projectfile::FaxAmended));
    bool ok = false;
    // When the text is no number, for example the empty text, toInt fails and managerIndex stays
    // empty.
    const int index = ReadProjectSetting(projectFile, projectfile::ProjectManager).toInt(&ok);
    if (ok)
        v.managerIndex = index;
    return v;
}

ProjectSelection SelectProject(AppState &state, const QString &entry) {
    ProjectSelection s;
    // Nothing to select: only the controls for no selection are returned.
    if (entry.isEmpty()) {
        s.controls = SelectionControls(false, state.SelectedStage);
        return s;
    }
    s.selected = true;
    s.controls = SelectionControls(true, state.SelectedStage);
    // The stage's move-command states replace those of SelectionControls, name by name.
    for (const auto &[name, control] : MoveCommandStates(state.SelectedStage))
        s.controls[name] = control;

    // Both paths are empty when entry is no plain folder name, and ProjectFile is then cleared.
    state.ProjectFile = ProjectFilePath(state, state.SelectedStage, entry);
    s.projectFolder = ProjectFolderPath(state, state.SelectedStage, entry);
    s.filesTitle = QStringLiteral("Project Files && Folders - ") + entry;
    s.panelTitle = QStringLiteral("- ") + entry;
    state.FilesTitle = s.filesTitle;
    s.panel = ReadPanelValues(state.ProjectFile);
    return s;
}

} // namespace vant
