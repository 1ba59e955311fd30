// Filling and saving one request for information: the workbook filler against
// the same job done by LibreOffice over UNO (warm office) and by openpyxl.
// One run prints all three per-document figures; the peers appear as
// benchmarks with their own medians as manual times.
//
// The template is the installation's RFI230202-01.xlsm from the build's
// program folder (its password from the Templates.ini beside it), or the
// workbook named by VANT_BENCH_TEMPLATE (likewise), or, when neither exists,
// the form bench/peers/rfi_fixture.py writes.

#include "documents/SpreadsheetSession.h"
#include "documents/TemplateFrame.h"
#include "documents/Workbook.h"
#include "settings/IniFile.h"
#include "settings/SettingsCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

using namespace vant;

namespace {

const QString kPeers = QStringLiteral(VANT_SOURCE_DIR "/bench/peers/");
constexpr int kPeerDocuments = 20;

// The values an RFI writes, in its order.
NamedValues RfiValues() {
    AppState business;
    business.BusinessName = QStringLiteral("Quillmark Builders Ltd.");
    business.BusinessAddress = QStringLiteral("12 Mill Rd");
    business.BusinessCity = QStringLiteral("Guelph");
    business.BusinessProvState = QStringLiteral("ON");
    business.BusinessPostalCode = QStringLiteral("N1H 1A1");
    business.BusinessPhone = QStringLiteral("519-555-0100");
    business.BusinessFax = QStringLiteral("519-555-0101");
    business.BusinessEmail = QStringLiteral("office@quillmark.example");
    return {
        {QLatin1String(cells::kGCName), business.BusinessName},
        {QLatin1String(cells::kTProjectNumber), QStringLiteral("24007")},
        {QLatin1String(cells::kTProjectName), QStringLiteral("Main Street Medical Centre")},
        {QLatin1String(cells::kTProjectAddress), QStringLiteral("1250 Main Street West")},
        {QLatin1String(cells::kTProjectCity), QStringLiteral("Guelph")},
        {QLatin1String(cells::kTProjectPrSt), QStringLiteral("ON")},
        {QLatin1String(cells::kTProjectPcZc), QStringLiteral("N1H 1A1")},
        {QLatin1String(cells::kGCFullInfo), BusinessFullInfo(business)},
        {QLatin1String(cells::kTRFINumber), ZeroPadded(7, 3)},
    };
}

struct BenchSetup {
    QTemporaryDir dir;
    AppState state; // TemplatesFolder set
    QString templatePath;
    QString password;
    QString outFolder;
    QString error;
    QString source;           // which template
    double fillerSeconds = 0; // per document, from the filler's own run
};

QByteArray RunPython(const QString &script, const QStringList &arguments, QString *error) {
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), QStringList{kPeers + script} + arguments);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        *error = script + QStringLiteral(": ") +
                 QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return {};
    }
    return process.readAllStandardOutput();
}

BenchSetup &Setup() {
    static BenchSetup s = [] {
        BenchSetup b;
        const QString templates = b.dir.filePath(QStringLiteral("TEMPLATES"));
        QDir().mkpath(templates);
        b.outFolder = b.dir.filePath(QStringLiteral("out"));
        QDir().mkpath(b.outFolder);
        b.state.TemplatesFolder = templates + QLatin1Char('/');

        QString given = qEnvironmentVariable("VANT_BENCH_TEMPLATE");
        if (given.isEmpty() &&
            QFile::exists(QStringLiteral(VANT_PROGRAM_DIR "/setupfiles/RFI230202-01.xlsm")))
            given = QStringLiteral(VANT_PROGRAM_DIR "/setupfiles/RFI230202-01.xlsm");
        if (!given.isEmpty()) {
            b.templatePath = b.dir.filePath(QStringLiteral("TEMPLATES/RFI.xlsm"));
            QFile::copy(given, b.templatePath);
            AppState beside;
            beside.TemplatesFolder = QFileInfo(given).absolutePath() + QLatin1Char('/');
            b.password = ReadSetting(beside, settings::TemplatePassword);
            b.source = QFileInfo(given).fileName();
        } else {
            // The fixture's own password, kept where the program keeps it.
            b.password = QStringLiteral("bench-fixture");
            b.templatePath = b.dir.filePath(QStringLiteral("TEMPLATES/RFI.xlsm"));
            RunPython(QStringLiteral("rfi_fixture.py"), {b.templatePath, b.password}, &b.error);
            b.source = QStringLiteral("rfi_fixture.py");
        }
        WriteSetting(b.state, settings::TemplatePassword, b.password);
        if (b.error.isEmpty() && b.password.isEmpty())
            b.error = QStringLiteral("no password for the template in templates.ini");
        return b;
    }();
    return s;
}

// Documents are saved as new files into a folder that, like a project's
// RFIs folder, holds only a few; the file a save will create is removed
// beforehand, outside the timing.
QString NewTarget(benchmark::State &state, const BenchSetup &s, const char *who, int64_t i) {
    const QString folder = s.outFolder + QLatin1Char('/') + QLatin1String(who);
    QDir().mkpath(folder);
    const QString target = folder + QStringLiteral("/Main Street - RFI-%1.xlsm").arg(i % 8);
    state.PauseTiming();
    QFile::remove(target);
    state.ResumeTiming();
    return target;
}

// Open the template, lift the protection, write the nine cells, protect,
// select Z8, save under a new name.
void FillOne(const BenchSetup &s, const NamedValues &values, const QString &target) {
    Workbook book(s.templatePath);
    book.UseFirstWorksheet();
    book.Unprotect(s.password);
    for (const auto &[name, text] : values)
        book.SetNamedCell(name, text);
    book.Protect(s.password);
    book.SelectCell(QStringLiteral("Z8"));
    book.SaveWorkbookAs(target);
}

void BM_Filler(benchmark::State &state) {
    BenchSetup &s = Setup();
    if (!s.error.isEmpty()) {
        state.SkipWithError(s.error.toUtf8().constData());
        return;
    }
    const NamedValues values = RfiValues();
    int64_t i = 0;
    double seconds = 0;
    for (auto _ : state) {
        const QString target = NewTarget(state, s, "filler", i++);
        const auto start = std::chrono::steady_clock::now();
        FillOne(s, values, target);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    s.fillerSeconds = seconds / double(state.iterations());
    state.SetLabel(s.source.toStdString());
}
BENCHMARK(BM_Filler)->Unit(benchmark::kMicrosecond);

// Saving over an existing document, which is flushed to the disk before it
// replaces the old file.
void BM_FillerReplacingAFile(benchmark::State &state) {
    BenchSetup &s = Setup();
    if (!s.error.isEmpty()) {
        state.SkipWithError(s.error.toUtf8().constData());
        return;
    }
    const NamedValues values = RfiValues();
    int64_t i = 0;
    const QString folder = s.outFolder + QStringLiteral("/replaced");
    QDir().mkpath(folder);
    for (auto _ : state)
        FillOne(s, values, folder + QStringLiteral("/Main Street - RFI-%1.xlsm").arg(i++ % 4));
}
BENCHMARK(BM_FillerReplacingAFile)->Unit(benchmark::kMicrosecond);

// The same through the template frame: settings read, case-resolved paths,
// the replace question (answered yes) and the hand-over.
class YesDialogs final : public Dialogs {
public:
    void Notify(const QString &, DialogIcon, const QString &) override {}
    bool AskYesNo(const QString &, DialogIcon, bool, const QString &) override { return true; }
    std::optional<QString> AskText(const QString &, const QString &, const QString &) override {
        return std::nullopt;
    }
};

class QuietDesktop final : public Desktop {
public:
    bool OpenPath(const QString &) override { return true; }
    bool OpenUrl(const QUrl &) override { return true; }
    bool OpenSpreadsheet(const QString &) override { return true; }
    bool StartApplication(DesktopApplication) override { return true; }
};

void BM_FillerThroughSession(benchmark::State &state) {
    BenchSetup &s = Setup();
    if (!s.error.isEmpty()) {
        state.SkipWithError(s.error.toUtf8().constData());
        return;
    }
    const NamedValues values = RfiValues();
    YesDialogs dialogs;
    QuietDesktop desktop;
    SystemClock clock;
    DocumentServices services{s.state, dialogs, desktop, clock};
    int64_t i = 0;
    for (auto _ : state) {
        const QString target = NewTarget(state, s, "session", i++);
        const bool done = RunSpreadsheetDocument(services, [&](SpreadsheetSession &session) {
            session.OpenTemplateWorkbook(QStringLiteral("RFI.xlsm"));
            session.SetNamedCells(values);
            session.ProtectSheet();
            session.SelectCell(QStringLiteral("Z8"));
            session.SaveWorkbookAs(target);
            session.HandToUser();
        });
        if (!done)
            state.SkipWithError("the generation failed");
    }
}
BENCHMARK(BM_FillerThroughSession)->Unit(benchmark::kMicrosecond);

void RunPeer(benchmark::State &state, const char *script) {
    BenchSetup &s = Setup();
    if (!s.error.isEmpty()) {
        state.SkipWithError(s.error.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        QString error;
        const QByteArray out = RunPython(
            QLatin1String(script),
            {s.templatePath, s.outFolder, s.password, QString::number(kPeerDocuments)}, &error);
        const QJsonObject result = QJsonDocument::fromJson(out).object();
        if (!error.isEmpty() || result.isEmpty()) {
            state.SkipWithError((error + QString::fromUtf8(out)).toUtf8().constData());
            return;
        }
        const double perDoc = result[QStringLiteral("per_doc_s")].toDouble();
        state.SetIterationTime(perDoc);
        state.counters["docs"] = result[QStringLiteral("docs")].toDouble();
        if (result.contains(QStringLiteral("cold_first_doc_s")))
            state.counters["cold_first_doc_s"] =
                result[QStringLiteral("cold_first_doc_s")].toDouble();
        if (s.fillerSeconds > 0)
            state.counters["x_filler_time"] = perDoc / s.fillerSeconds;
    }
}

void BM_Peer_LibreOfficeUno(benchmark::State &state) {
    RunPeer(state, "fill_libreoffice.py");
}
BENCHMARK(BM_Peer_LibreOfficeUno)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Peer_Openpyxl(benchmark::State &state) {
    RunPeer(state, "fill_openpyxl.py");
}
BENCHMARK(BM_Peer_Openpyxl)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
