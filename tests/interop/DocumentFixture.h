#pragma once
// A data folder laid out as an installation leaves it, with the program's
// real templates; projects with their standard sub-folders; a clock fixed at
// 5 March 2024; scripted dialogs; a desktop that records what it is handed;
// and the read-back of saved workbooks with openpyxl, a reader this project
// did not write.

#include "documents/GeneratorSupport.h"
#include "platform/CasePath.h"
#include "projects/DataFolderLayout.h"
#include "settings/IniFile.h"

#include "core/ProjectStoreFixture.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <gtest/gtest.h>

namespace vant::test {

inline QString Q(const char *s) {
    return QString::fromUtf8(s);
}

inline const QString kSetupFiles = Q(VANT_PROGRAM_DIR "/setupfiles/");

// Records every file handed over; answers as told.
enum StageIndex { kBid = 0, kActive = 1, kCompleted = 2, kLost = 3 };

// The two projects most tests work on.
inline const QString kBidProject = Q("24007 - Main Street");
inline const QString kActiveProject = Q("2024012 - Harbour Road");

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(QFile::exists(kSetupFiles + Q("RFI230202-01.xlsm")))
            << "build the templates first (target vant_templates)";
        const QString data = m_dir.path() + Q("VANTDATA/");
        m_state.DataFolder = data;
        m_state.ProjectsFolder = data + Q("PROJECTS/");
        m_state.TemplatesFolder = data + Q("TEMPLATES/");
        ComputeStageFolders(m_state);
        for (const char *folder : {"PROJECTS/BIDDING", "PROJECTS/ACTIVE", "PROJECTS/COMPLETED",
                                   "PROJECTS/LOST", "OTHER", "QUICK QUOTES", "TEMPLATES"})
            ASSERT_TRUE(MakeFolder(data + Q(folder)));
        // The installation's templates and their settings file, spelt as installed.
        const QDir setup(kSetupFiles);
        for (const QString &name :
             setup.entryList({Q("*.xlsm"), Q("*.docx"), Q("Templates.ini")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(setup.filePath(name), m_state.TemplatesFolder + name));
        ASSERT_TRUE(WriteBytes(data + Q("pos.ini"), "[MAIN]\r\nPO=5\r\nBPO=0\r\n"));
        m_password = ReadSetting(m_state, settings::TemplatePassword);
        ASSERT_FALSE(m_password.isEmpty());

        m_state.BusinessName = Q("Quillmark Builders");
        m_state.BusinessAddress = Q("12 Mill Rd");
        m_state.BusinessCity = Q("Guelph");
        m_state.BusinessProvState = Q("ON");
        m_state.BusinessPostalCode = Q("N1H 1A1");
        m_state.BusinessPhone = Q("519-555-0100");
        m_state.BusinessFax = Q("519-555-0101");
        m_state.BusinessEmail = Q("office@quillmark.example");

        AddProject(kBid, kBidProject,
                   {{"PRJNB", "24007"}, {"PRJNM", "0"}, {"PRJNA", "Main Street"}});
        AddProject(kActive, kActiveProject,
                   {{"PRJNB", "24003"}, {"PRJNM", "2024012"}, {"PRJNA", "Harbour Road"}});
    }

    // A project folder with every standard sub-folder and a project file:
    // the given MAIN values over a full set of defaults, and LOGS RFI=7,
    // RFC=1, TXM=12, QTE=3, EXT=3.
    void AddProject(int stage, const QString &entry,
                    std::vector<std::pair<const char *, const char *>> values) {
        const QString folder = ProjectFolder(stage, entry);
        for (const char *sub : layout::kProjectSubFolders)
            ASSERT_TRUE(MakeFolder(folder + Q(sub)));
        const std::vector<std::pair<const char *, const char *>> defaults = {
            {"PRJA1", "120 Main Street"}, {"PRJA2", "Guelph"},       {"PRJA3", "ON"},
            {"PRJA4", "N1H 2K5"},         {"PRJST", "Feb 01, 2020"}, {"PRJCL", "Jan 15, 2020"}};
        QByteArray text = "[MAIN]\r\n";
        for (const auto &[key, value] : values)
            text += QByteArray(key) + '=' + value + "\r\n";
        // The first entry of a key counts: the given values win.
        for (const auto &[key, value] : defaults)
            text += QByteArray(key) + '=' + value + "\r\n";
        text += "[LOGS]\r\nRFI=7\r\nRFC=1\r\nTXM=12\r\nQTE=3\r\nEXT=3\r\n";
        ASSERT_TRUE(WriteBytes(folder + Q("vant.prj"), text));
    }

    QString ProjectFolder(int stage, const QString &entry) const {
        static const char *const stages[] = {"BIDDING/", "ACTIVE/", "COMPLETED/", "LOST/"};
        return m_state.ProjectsFolder + Q(stages[stage]) + entry + QLatin1Char('/');
    }
    QString ProjectFile(int stage, const QString &entry) const {
        return ProjectFolder(stage, entry) + Q("vant.prj");
    }
    // A project file value ("LOGS", "RFI").
    QString ProjectValue(int stage, const QString &entry, const char *section,
                         const char *key) const {
        return ReadSetting(Q(section), Q(key), ProjectFile(stage, entry));
    }
    void SetProjectValue(int stage, const QString &entry, const char *section, const char *key,
                         const QString &value) {
        ASSERT_NE(WriteSetting(Q(section), Q(key), value, ProjectFile(stage, entry)), 0);
    }
    QString PosValue(const char *key) const {
        return ReadSetting(Q("MAIN"), Q(key), m_state.DataFolder + Q("pos.ini"));
    }
    void SetPosValue(const char *key, const QString &value) {
        ASSERT_NE(WriteSetting(Q("MAIN"), Q(key), value, m_state.DataFolder + Q("pos.ini")), 0);
    }

    // Shows the stage in the list, as the user would before a command.
    void Show(int stage) { m_state.SelectedStage = stage; }

    // The files of a folder, hidden ones included, sorted.
    QStringList FilesIn(const QString &folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // openpyxl's findings for each workbook, keyed by path.
    QJsonObject ReadBack(const QStringList &workbooks) const {
        QProcess python;
        python.start(Q("/usr/bin/python3"),
                     QStringList{Q("-B"), Q(VANT_SOURCE_DIR "/tests/interop/read_workbook.py"),
                                 Q("--password"), m_password} +
                         workbooks);
        EXPECT_TRUE(python.waitForFinished(120000));
        const QJsonObject read = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
        EXPECT_EQ(read.size(), workbooks.size()) << python.readAllStandardError().toStdString();
        return read;
    }
    QJsonObject ReadBack(const QString &workbook) const {
        return ReadBack(QStringList{workbook})[workbook].toObject();
    }

    // The values of a read-back's named cells.
    static QJsonObject Named(const QJsonObject &read) { return read[Q("named")].toObject(); }
    static bool ProtectedWithPassword(const QJsonObject &read) {
        const QJsonObject p = read[Q("protection")].toObject();
        return p[Q("sheet")].toBool() && p[Q("matchesTemplatePassword")].toBool();
    }
    static bool Unprotected(const QJsonObject &read) {
        return !read[Q("protection")].toObject()[Q("sheet")].toBool();
    }

    // The texts of the boxes shown, for failure messages.
    std::string Shown() const {
        std::string out;
        for (const QString &t : m_dialogs.texts())
            out += "[" + t.toStdString() + "] ";
        return out;
    }

    TempFolder m_dir;
    AppState m_state;
    QString m_password;
    ScriptedDialogs m_dialogs;
    RecordingDesktop m_desktop;
    FixedClock m_clock{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    DocumentServices m_services{m_state, m_dialogs, m_desktop, m_clock};
};

// The business texts as the documents carry them.
inline const QString kFullInfo =
    Q("Quillmark Builders  12 Mill Rd, Guelph, ON  N1H 1A1   Phone: 519-555-0100  Fax: "
      "519-555-0101  Email: office@quillmark.example");
inline const QString kCityLine = Q("Guelph, ON  N1H 1A1");
inline const QString kTelFaxLine = Q("Tel: 519-555-0100  Fax: 519-555-0101");

} // namespace vant::test
