/*
 * Test fixtures for code that works on the projects data folder: a clock that returns a time the
 * test sets, a helper for dates, and a DataFolder that lays out the folder tree and its seed
 * files. DataFolder fills an AppState with the folder paths. Tests hand that AppState to the code
 * under test, then check the results on disk through the reading helpers, which use the same paths
 * and stage names.
 */
#pragma once
// A data folder laid out as the installation leaves it (stage folders in
// capitals, the "New Folders" files, the cost workbook template, projects.ini)
// and a clock fixed at a chosen moment.

#include "platform/Clock.h"
#include "projects/DataFolderLayout.h"
#include "projects/ProjectList.h"
#include "settings/IniFile.h"
#include "state/AppState.h"

#include "support/TestFolders.h"

#include <QDir>
#include <gtest/gtest.h>

namespace vant::test {

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime Now() const override { return m_now; }
    // Lets a test move time forward between calls to the code under test.
    void Set(const QDateTime &now) { m_now = now; }

private:
    QDateTime m_now;
};

inline QDateTime At(int year, int month, int day) {
    // Every date falls at 10:30, so a test that needs a moment only has to give the day.
    return QDateTime(QDate(year, month, day), QTime(10, 30));
}

inline const QByteArray kWorkbookBytes = QByteArrayLiteral("PK\x03\x04 cost workbook template");
inline const QByteArray kNotesBytes = QByteArrayLiteral("Project notes\r\n");

class DataFolder {
public:
    // root: an existing folder to lay the data folder out in (another
    // process's); empty for a fresh temporary folder.
    explicit DataFolder(const QString &root = QString()) {
        // The temporary folder is always made, but it is used as the base only when no root is
        // given. A given root gets a trailing slash if it lacks one, so "/tmp/x" becomes
        // "/tmp/x/VANTDATA/".
        const QString base = root.isEmpty() ? m_dir.path() : WithSeparator(root);
        m_state.DataFolder = base + QStringLiteral("VANTDATA/");
        m_state.ProjectsFolder = m_state.DataFolder + QStringLiteral("PROJECTS/");
        m_state.TemplatesFolder = m_state.DataFolder + QStringLiteral("TEMPLATES/");
        ComputeStageFolders(m_state);
        // When a given root already holds a PROJECTS folder, nothing is written. A second fixture
        // can then share that layout without resetting its counters or seed files.
        if (!root.isEmpty() && QFileInfo::exists(m_state.ProjectsFolder))
            return;
        // A failed step is recorded, but the constructor still tries the rest of the layout.
        for (const char *sub : {"BIDDING", "ACTIVE", "COMPLETED", "LOST", "DELETED", "NEW FOLDERS"})
            EXPECT_TRUE(MakeFolder(m_state.ProjectsFolder + QLatin1String(sub)));
        EXPECT_TRUE(
            WriteBytes(m_state.ProjectsFolder + QStringLiteral("NEW FOLDERS/vant.prj"), {}));
        EXPECT_TRUE(WriteBytes(m_state.ProjectsFolder + QStringLiteral("NEW FOLDERS/prjNotes.txt"),
                               kNotesBytes));
        EXPECT_TRUE(
            WriteBytes(m_state.TemplatesFolder + QStringLiteral("PCWS.xlsm"), kWorkbookBytes));
        // Both counters start at 1.
        EXPECT_TRUE(WriteBytes(CountersFile(), "[MAIN]\r\nPNUM=1\r\nBNUM=1\r\n"));
    }

    AppState &state() { return m_state; }
    QString root() const { return m_dir.path(); }

    QString CountersFile() const { return m_state.ProjectsFolder + QStringLiteral("projects.ini"); }
    QString Counter(const char *key) const {
        return ReadSetting(QStringLiteral("MAIN"), QLatin1String(key), CountersFile());
    }
    void SetCounter(const char *key, const QString &value) {
        // A zero result from WriteSetting counts as failure. The fatal assertion returns from
        // SetCounter only; the calling test goes on.
        ASSERT_NE(WriteSetting(QStringLiteral("MAIN"), QLatin1String(key), value, CountersFile()),
                  0);
    }

    // Where a project of a stage (0..3, 4 for deleted) lies, as the disk spells it.
    QString Folder(int stage, const QString &name) const {
        // The stage indexes this five-entry table, so it must be 0 to 4. For example, Folder(1,
        // "23001 X") gives ProjectsFolder + "ACTIVE/23001 X".
        static const char *const stages[] = {"BIDDING", "ACTIVE", "COMPLETED", "LOST", "DELETED"};
        return m_state.ProjectsFolder + QLatin1String(stages[stage]) + QLatin1Char('/') + name;
    }
    bool Exists(int stage, const QString &name) const {
        return QFileInfo(Folder(stage, name)).isDir();
    }
    QStringList List(int stage) const {
        // An empty name gives the stage folder itself with a trailing slash. Its subfolders are
        // listed sorted by name, without "." and "..".
        return QDir(Folder(stage, QString()))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    QString ProjectKey(int stage, const QString &name, const char *key) const {
        return ReadSetting(QStringLiteral("MAIN"), QLatin1String(key),
                           Folder(stage, name) + QStringLiteral("/vant.prj"));
    }

    // A project folder with a project file holding its numbers.
    void AddProject(int stage, const QString &name, const QString &prjnm = QStringLiteral("0")) {
        ASSERT_TRUE(MakeFolder(Folder(stage, name)));
        const QString file = Folder(stage, name) + QStringLiteral("/vant.prj");
        // PRJNB takes the first five characters of the folder name, so "23001 - Heath Flowers"
        // stores "23001".
        ASSERT_NE(WriteSetting(QStringLiteral("MAIN"), QStringLiteral("PRJNB"), name.left(5), file),
                  0);
        ASSERT_NE(WriteSetting(QStringLiteral("MAIN"), QStringLiteral("PRJNM"), prjnm, file), 0);
        // Adds an ordinary file beside the project file, so the folder has content besides
        // vant.prj.
        ASSERT_TRUE(WriteBytes(Folder(stage, name) + QStringLiteral("/drawing.pdf"), "%PDF"));
    }

private:
    static QString WithSeparator(const QString &p) {
        return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
    }

    TempFolder m_dir;
    AppState m_state;
};

} // namespace vant::test
