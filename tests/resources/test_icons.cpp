// The rendered icon set: every entry of resources/icons/icons.txt is in the
// resource library at its sizes, and the rendering tool refuses broken input.

#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitIconResources() {
    // Both IconResources tests call this before loading from ":/icons".
    Q_INIT_RESOURCE(vant_icons);
}

namespace {

// One entry per icon name and size; a manifest line with two sizes gives two entries.
struct ManifestImage {
    QString name;
    QString file; // tool-mail-32.png
    QSize size;
};

// Reads the manifest on its own terms, not through the tool's parser, so a
// mistake there cannot hide here.
QList<ManifestImage> ReadManifest() {
    QFile file(QStringLiteral(VANT_SOURCE_DIR "/resources/icons/icons.txt"));
    // An EXPECT only: an unreadable manifest yields an empty list, which the size assertion in the
    // first test then catches.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QList<ManifestImage> images;
    static const QRegularExpression rectangle(QStringLiteral("^(\\d+)x(\\d+)$"));
    // Drops everything after '#', then splits on whitespace without empty parts, so blank and
    // comment-only lines give no fields and add nothing.
    for (const QString &rawLine : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList fields =
            rawLine.section(u'#', 0, 0)
                .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // Field 0 is the name and each later field a size: "NxM" gives NxM, and a plain N gives
        // NxN; "box 16 48" gives box-16.png at 16x16 and box-48.png at 48x48.
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const auto match = rectangle.match(fields[i]);
            const QSize size = match.hasMatch()
                                   ? QSize(match.captured(1).toInt(), match.captured(2).toInt())
                                   : QSize(fields[i].toInt(), fields[i].toInt());
            // The file name keeps the size field as written, so "24x24" names box-24x24.png.
            images.push_back(
                {fields[0], fields[0] + u'-' + fields[i] + QStringLiteral(".png"), size});
        }
    }
    return images;
}

// Counts the pixels whose alpha is above zero, whatever their colour.
int VisiblePixels(const QImage &image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return count;
}

TEST(IconResources, EveryManifestImageIsEmbeddedAtItsSize) {
    InitIconResources();
    const QList<ManifestImage> images = ReadManifest();
    // Guards against a manifest read that silently yields few or no entries, which would let the
    // loop pass vacuously.
    ASSERT_GT(images.size(), 40);

    for (const ManifestImage &expected : images) {
        SCOPED_TRACE(expected.file.toStdString());
        const QImage image(QStringLiteral(":/icons/") + expected.file);
        // ASSERT leaves the whole test at the first missing image.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), expected.size);
        const int pixels = image.width() * image.height();
        // Something is drawn, and not a filled block by mistake.
        EXPECT_GT(VisiblePixels(image), pixels / 20);
        if (expected.name == QStringLiteral("splash-background")) {
            // Painted as the window's background: no see-through spots.
            EXPECT_EQ(VisiblePixels(image), pixels);
            EXPECT_FALSE(image.allGray());
        } else {
            // Icons sit on whatever is behind them.
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
            EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
        }
    }
}

TEST(IconResources, ResourceFolderHoldsExactlyTheManifest) {
    InitIconResources();
    QSet<QString> expected;
    for (const ManifestImage &image : ReadManifest()) {
        expected.insert(image.file);
    }
    const QStringList listed = QDir(QStringLiteral(":/icons")).entryList(QDir::Files);
    // Comparing sets catches both an embedded file the manifest lacks and a manifest image that
    // was not embedded.
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()), expected);
}

// The tool run on a manifest and drawings of our own in a temporary folder.
struct ToolRun {
    // -1 stands for a tool that did not exit normally, such as a crash.
    int exitCode = -1;
    QString errors;
    bool wroteQrc = false;
};

// Writes the manifest and the drawings into the svg folder of a fresh temporary folder, runs the
// tool without a prefix, and reports its exit code, its stderr, and whether the resource list was
// written.
ToolRun RunTool(const QString &manifest, const QMap<QString, QByteArray> &drawings) {
    vant::test::TempFolder folder;
    const QString svgDir = folder.file(QStringLiteral("svg"));
    const QString outDir = folder.file(QStringLiteral("out"));
    EXPECT_TRUE(vant::test::MakeFolder(svgDir));
    EXPECT_TRUE(vant::test::WriteBytes(svgDir + QStringLiteral("/icons.txt"), manifest.toUtf8()));
    for (auto it = drawings.begin(); it != drawings.end(); ++it) {
        EXPECT_TRUE(vant::test::WriteBytes(svgDir + u'/' + it.key(), it.value()));
    }
    QProcess process;
    process.start(QStringLiteral(VANT_RASTERIZE_ICONS),
                  {QStringLiteral("--manifest"), svgDir + QStringLiteral("/icons.txt"),
                   QStringLiteral("--out-dir"), outDir});
    EXPECT_TRUE(process.waitForFinished(60000));
    ToolRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    run.wroteQrc = QFile::exists(outDir + QStringLiteral("/vant_icons.qrc"));
    return run;
}

// The square covers 4 to 20 of a 24-unit view box in one solid colour, which gives the pixel
// checks below known margins.
const QByteArray kSquare =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><rect x="4" y="4" width="16" height="16" fill="#1F4E79"/></svg>)svg";

TEST(RasterizeIcons, RendersTheManifestAndListsItsImages) {
    vant::test::TempFolder folder;
    const QString svgDir = folder.file(QStringLiteral("svg"));
    const QString outDir = folder.file(QStringLiteral("out"));
    ASSERT_TRUE(vant::test::MakeFolder(svgDir));
    ASSERT_TRUE(vant::test::WriteBytes(svgDir + QStringLiteral("/box.svg"), kSquare));
    ASSERT_TRUE(vant::test::WriteBytes(svgDir + QStringLiteral("/icons.txt"),
                                       "# test\nbox  16 48   # two sizes\n"));
    QProcess process;
    process.start(QStringLiteral(VANT_RASTERIZE_ICONS),
                  {QStringLiteral("--manifest"), svgDir + QStringLiteral("/icons.txt"),
                   QStringLiteral("--out-dir"), outDir, QStringLiteral("--prefix"),
                   QStringLiteral("/pics")});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    const QImage small(outDir + QStringLiteral("/box-16.png"));
    const QImage large(outDir + QStringLiteral("/box-48.png"));
    EXPECT_EQ(small.size(), QSize(16, 16));
    EXPECT_EQ(large.size(), QSize(48, 48));
    // The square covers 4..20 of 24: transparent margin, solid brand blue inside.
    EXPECT_EQ(qAlpha(large.pixel(2, 2)), 0);
    EXPECT_EQ(large.pixel(24, 24), qRgba(0x1F, 0x4E, 0x79, 0xFF));

    const QString qrc =
        QString::fromUtf8(vant::test::ReadBytes(outDir + QStringLiteral("/vant_icons.qrc")));
    EXPECT_TRUE(qrc.contains(QStringLiteral("<qresource prefix=\"/pics\">")));
    EXPECT_TRUE(qrc.contains(QStringLiteral("<file>box-16.png</file>")));
    EXPECT_TRUE(qrc.contains(QStringLiteral("<file>box-48.png</file>")));
}

TEST(RasterizeIcons, RefusesBrokenInputWithoutWritingTheList) {
    const QByteArray filtered =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><filter id="f"/><rect width="24" height="24" filter="url(#f)"/></svg>)svg";
    const QByteArray bitmap =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><image width="24" height="24" href="data:image/png;base64,AAAA"/></svg>)svg";
    const QByteArray unresolved =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><rect width="24" height="24" fill="url(#nothere)"/></svg>)svg";
    const QByteArray empty =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"/>)svg";
    const struct {
        const char *what;
        QString manifest;
        QMap<QString, QByteArray> drawings;
        // Each case must exit with code 1, name its message in stderr, and leave no resource list
        // behind.
        QString message; // part of what the tool must say
    } cases[] = {
        {"drawing missing",
         QStringLiteral("box 24\nlid 24\n"),
         {{"box.svg", kSquare}},
         QStringLiteral("lid.svg")},
        {"drawing not listed",
         QStringLiteral("box 24\n"),
         {{"box.svg", kSquare}, {"stray.svg", kSquare}},
         QStringLiteral("stray.svg")},
        {"size not a number",
         QStringLiteral("box 24 big\n"),
         {{"box.svg", kSquare}},
         QStringLiteral("'big'")},
        {"size listed twice",
         QStringLiteral("box 24 24x24\n"),
         {{"box.svg", kSquare}},
         QStringLiteral("twice")},
        {"icon listed twice",
         QStringLiteral("box 24\nbox 32\n"),
         {{"box.svg", kSquare}},
         QStringLiteral("twice")},
        {"no sizes", QStringLiteral("box\n"), {{"box.svg", kSquare}}, QStringLiteral("no sizes")},
        {"name that is not a file name",
         QStringLiteral("../box 24\n"),
         {{"box.svg", kSquare}},
         QStringLiteral("not an icon name")},
        {"shape does not match the view box",
         QStringLiteral("box 48x24\n"),
         {{"box.svg", kSquare}},
         QStringLiteral("distorted")},
        {"feature Qt SVG skips",
         QStringLiteral("box 24\n"),
         {{"box.svg", filtered}},
         QStringLiteral("<filter>")},
        {"embedded bitmap",
         QStringLiteral("box 24\n"),
         {{"box.svg", bitmap}},
         QStringLiteral("<image>")},
        {"colour that refers to nothing",
         QStringLiteral("box 24\n"),
         {{"box.svg", unresolved}},
         QStringLiteral("#nothere")},
        {"nothing visible",
         QStringLiteral("box 24\n"),
         {{"box.svg", empty}},
         QStringLiteral("nothing visible")},
        {"not SVG at all",
         QStringLiteral("box 24\n"),
         {{"box.svg", "<html>"}},
         QStringLiteral("box.svg")},
    };
    // SCOPED_TRACE labels each failure with the case being run, since all cases share one test.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = RunTool(c.manifest, c.drawings);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
        EXPECT_FALSE(run.wroteQrc);
    }
}

} // namespace
