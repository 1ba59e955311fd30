// The project list of a stage folder holding 10,000 projects, against plain
// listings of the same folder.

#include "projects/ProjectList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The count BM_ListFolders expects back; any other count marks the run as failed.
constexpr int kProjects = 10000;

// A stage folder as years of bidding leave it: numbered project folders in
// mixed case, and a few stray files.
const QString &StageFolder() {
    // Static, so the folder lives for the whole run and is removed at exit; it is made under the
    // system temporary folder.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vant-bench-XXXXXX"));
    // Runs once, on the first call. Example names: i = 0 gives "18000 - South Project 0", i = 7
    // gives "19007 - north Project 7"; from i = 1000 on the padded number is four digits wide.
    static const QString path = []() -> QString {
        QDir root(dir.path());
        for (int i = 0; i < kProjects; ++i) {
            const QString name = QStringLiteral("%1%2 - %3 Project %4")
                                     .arg(18 + i % 6)
                                     .arg(i, 3, 10, QLatin1Char('0'))
                                     .arg(i % 2 ? QStringLiteral("north") : QStringLiteral("South"))
                                     .arg(i);
            root.mkdir(name);
        }
        // Empty stray files; opening each one for writing creates it.
        for (int i = 0; i < 20; ++i) {
            QFile f(root.filePath(QStringLiteral("stray %1.txt").arg(i)));
            f.open(QIODevice::WriteOnly);
        }
        return dir.path() + QLatin1Char('/');
    }();
    return path;
}

void BM_ListFolders(benchmark::State &state) {
    const QString root = StageFolder();
    for (auto _ : state) {
        QStringList names = vant::ListFolders(root, QStringLiteral("*.*"));
        benchmark::DoNotOptimize(names);
        // Only the 10,000 project folders may come back; the stray files must not be counted.
        if (names.size() != kProjects)
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_ListFolders)->Unit(benchmark::kMillisecond);

void BM_QDirEntryListUnsorted(benchmark::State &state) {
    const QString root = StageFolder();
    for (auto _ : state) {
        // Directories only, skipping . and .., left in the order the file system returns them.
        QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_QDirEntryListUnsorted)->Unit(benchmark::kMillisecond);

void BM_QDirEntryListSortedIgnoreCase(benchmark::State &state) {
    const QString root = StageFolder();
    for (auto _ : state) {
        QStringList names =
            QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_QDirEntryListSortedIgnoreCase)->Unit(benchmark::kMillisecond);

void BM_DirectoryIterator(benchmark::State &state) {
    // toStdString converts the path to UTF-8.
    const std::filesystem::path root = StageFolder().toStdString();
    for (auto _ : state) {
        std::vector<std::string> names;
        // The standard iterator never yields . or ..; is_directory leaves out the stray files.
        for (const auto &entry : std::filesystem::directory_iterator(root)) {
            if (entry.is_directory())
                names.push_back(entry.path().filename().string());
        }
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_DirectoryIterator)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
