// Filled workbooks read back by readers we did not write: openpyxl and
// LibreOffice.

#include "documents/Workbook.h"

#include "support/TestFolders.h"
#include "support/WorkbookFixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>
#include <gtest/gtest.h>

using namespace vant;
using namespace vant::test;

namespace {

QString Q(const char *s) {
    return QString::fromUtf8(s);
}

// One written value: sheet is the worksheet to switch to, name is what SetNamedCell receives (B5
// and C7 are plain addresses), and text is the value expected back.
struct Filled {
    const char *sheet;
    const char *name;
    const char *cell; // where openpyxl finds it
    const char *text;
};

// Values as the documents write them: business and project texts with the
// characters that need care in XML and in spreadsheet files.
const Filled kFilled[] = {
    {"Request", "GCName", "Request!B2", "Smith & Sons <Ltd> \"Quality\" Builders"},
    {"Request", "TProjectName", "Request!B4", "Main Street \u2013 Phase 2 \u6771\u4eac"},
    {"Request", "TDate", "Request!B8", "  Mar 05, 2024"},
    {"Request", "B5", "Request!B5", "keep _x0041_ as typed"},
    {"Request", "C7", "Request!C7", "between A7 and D7"},
    {"Bob's Data", "Notes", "Bob's Data!C3", "O'Brien's note"},
};

// Fills the fixture the way the documents do: each sheet is unprotected before its write, then the
// first sheet is protected with a new password, Z8 is selected, and the file is saved as
// filled.xlsm, whose path is returned.
QString FillFixture(const TempFolder &dir) {
    const QString source = dir.file(Q("template.xlsm"));
    // An EXPECT rather than an ASSERT, so a failed fixture write is reported and the later
    // read-backs fail visibly.
    EXPECT_TRUE(WriteFormWorkbook(source));
    Workbook book(source);
    book.Unprotect(QLatin1String(kFixturePassword));
    for (const Filled &f : kFilled) {
        book.UseWorksheet(Q(f.sheet));
        book.Unprotect(QLatin1String(kFixturePassword));
        book.SetNamedCell(Q(f.name), Q(f.text));
    }
    book.UseFirstWorksheet();
    book.Protect(Q("m52830tz"));
    book.SelectCell(Q("Z8"));
    const QString target = dir.file(Q("filled.xlsm"));
    book.SaveWorkbookAs(target);
    return target;
}

// Failures of the run are recorded as non-fatal expectations, and stdout is returned either way,
// so callers still reach their own checks on the output.
QByteArray RunTool(const QString &program, const QStringList &arguments, int timeoutMs) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(timeoutMs)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

} // namespace

TEST(WorkbookInterop, OpenpyxlReadsValuesNamesAndProtection) {
    TempFolder dir;
    const QString filled = FillFixture(dir);
    const QByteArray out = RunTool(
        Q("/usr/bin/python3"),
        {Q(VANT_SOURCE_DIR "/tests/interop/read_workbook.py"), filled, Q("m52830tz")}, 60000);
    const QJsonObject read = QJsonDocument::fromJson(out).object();
    ASSERT_FALSE(read.isEmpty()) << out.constData();

    const QJsonObject cells = read[Q("cells")].toObject();
    for (const Filled &f : kFilled) {
        // openpyxl leaves the "_xHHHH_" escapes of spreadsheet files as they
        // are stored; LibreOffice, like Excel, undoes them (below).
        const QString expected = Q(f.text).replace(Q("_x0041_"), Q("_x005F_x0041_"));
        EXPECT_EQ(cells[Q(f.cell)].toString(), expected) << f.cell;
    }
    // Cells nobody wrote keep their values and formulas.
    EXPECT_EQ(cells[Q("Request!A1")].toString(), Q("REQUEST FOR INFORMATION"));
    EXPECT_EQ(cells[Q("Request!C6")].toString(), Q("=B2&\"!\""));
    EXPECT_EQ(cells[Q("Bob's Data!B2")].toString(), Q("before"));

    const QJsonObject names = read[Q("names")].toObject();
    EXPECT_EQ(names[Q("GCName")].toArray().at(0).toString(), Q("Request!$B$2"));
    EXPECT_EQ(names[Q("TDate@0")].toArray().at(0).toString(), Q("Request!$B$8"));
    EXPECT_EQ(names[Q("TProjectName")].toArray().at(0).toString(), Q("Request!$B$4:$D$4"));
    // Counts every defined name the script reports, so a save that adds or drops a name changes
    // this number.
    EXPECT_EQ(names.size(), 12);

    const QJsonObject protection = read[Q("protection")].toObject();
    EXPECT_TRUE(protection[Q("sheet")].toBool());
    EXPECT_EQ(protection[Q("password")].toString(), Q("863D"));
    EXPECT_TRUE(protection[Q("matchesTemplatePassword")].toBool());
    EXPECT_EQ(read[Q("activeCell")].toString(), Q("Z8"));
    // The saved file asks readers to recalculate on load; the LibreOffice test checks that a
    // formula then shows the new value.
    EXPECT_TRUE(read[Q("fullCalcOnLoad")].toBool());
}

TEST(WorkbookInterop, LibreOfficeShowsValuesAndRecalculates) {
    const QString office = QStandardPaths::findExecutable(Q("soffice"));
    ASSERT_FALSE(office.isEmpty()) << "LibreOffice is not installed";
    TempFolder dir;
    const QString filled = FillFixture(dir);
    // A profile folder unique to this run, removed after the conversion, so the LibreOffice run
    // does not use a shared user profile.
    const QString profile =
        QDir::tempPath() + Q("/vant-lo-") + QUuid::createUuid().toString(QUuid::Id128);
    // The CSV is written to the same folder as the input, named after it, hence filled.csv below;
    // the expected rows are comma-separated with text in double quotes.
    RunTool(office,
            {Q("-env:UserInstallation=file://") + profile, Q("--headless"), Q("--convert-to"),
             Q("csv:Text - txt - csv (StarCalc):44,34,76,1"), Q("--outdir"), dir.path(), filled},
            180000);
    QDir(profile).removeRecursively();

    const QString csv = QString::fromUtf8(ReadBytes(dir.file(Q("filled.csv"))));
    ASSERT_FALSE(csv.isEmpty());
    // rows[0] is spreadsheet row 1, so rows[1] holds row 2, where B2 has the business name and its
    // quotes are doubled as CSV requires.
    const QStringList rows = csv.split(Q("\n"));
    ASSERT_GE(rows.size(), 8);
    EXPECT_EQ(rows[1], Q("\"From: \",\"Smith & Sons <Ltd> \"\"Quality\"\" Builders\",,"));
    EXPECT_EQ(rows[3], Q(",\"Main Street \u2013 Phase 2 \u6771\u4eac\",,"));
    // Unlike openpyxl above, the text shows exactly as typed, with no extra escape.
    EXPECT_EQ(rows[4], Q(",\"keep _x0041_ as typed\",,"));
    // The formula reads the new value, not its old stored result.
    EXPECT_EQ(rows[5], Q(",,\"Smith & Sons <Ltd> \"\"Quality\"\" Builders!\","))
        << csv.toStdString();
    EXPECT_EQ(rows[6], Q("7,,\"between A7 and D7\",14"));
    // Row 8 keeps the leading spaces of the date text.
    EXPECT_EQ(rows[7], Q(",\"  Mar 05, 2024\",,0"));
}
