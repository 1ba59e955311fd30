// Build-time tool: renders the program's SVG icons to PNG files, writes the
// resource list that embeds them, and on request a contact sheet of the set.

#include "ContactSheet.h"
#include "IconManifest.h"
#include "IconRenderer.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace {

// One buffered stream is reused for every message; it flushes when the static is destroyed after
// main returns.
QTextStream &Err() {
    static QTextStream stream(stderr);
    return stream;
}

bool WriteImage(const QImage &image, const QString &path, QStringList &errors) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and only replaces the target on commit, so a failed
    // write leaves any earlier file in place.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        errors << QStringLiteral("%1: cannot write: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool WriteQrc(const QString &path, const QString &prefix, const QStringList &files,
              QStringList &errors) {
    // The prefix is escaped for XML but file names are written as given; they come from
    // RenderedFileName, and manifest names are limited to lower-case letters, digits and '-'.
    QByteArray text = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"" +
                      prefix.toHtmlEscaped().toUtf8() + "\">\n";
    for (const QString &file : files) {
        text += "    <file>" + file.toUtf8() + "</file>\n";
    }
    text += "</qresource>\n</RCC>\n";
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        errors << QStringLiteral("%1: cannot write: %2").arg(path, out.errorString());
        return false;
    }
    return true;
}

// Every drawing in the folder must be listed, so none is drawn and then forgotten.
QStringList UnlistedDrawings(const QDir &svgDir, const IconManifest &manifest) {
    QSet<QString> listed;
    for (const IconEntry &entry : manifest.entries) {
        listed.insert(entry.name + QStringLiteral(".svg"));
    }
    QStringList errors;
    // Only the folder's top level is searched, and names are compared exactly, so Tool.svg beside
    // a listed tool entry is reported.
    for (const QString &file : svgDir.entryList({QStringLiteral("*.svg")}, QDir::Files)) {
        if (!listed.contains(file)) {
            errors << QStringLiteral("%1: not listed in the manifest").arg(svgDir.filePath(file));
        }
    }
    return errors;
}

} // namespace

int main(int argc, char *argv[]) {
    // Rendering needs no window system; only the contact sheet's labels need
    // fonts, and with them a GUI application, which is kept off screen.
    const bool wantsSheet = std::any_of(argv, argv + argc, [](const char *argument) {
        // This is scanned before any Qt object exists because the choice of application class
        // depends on it; the prefix match also catches --contact-sheet=path.
        return qstrncmp(argument, "--contact-sheet", 15) == 0;
    });
    std::unique_ptr<QCoreApplication> app;
    if (wantsSheet) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            // A QT_QPA_PLATFORM already set by the caller is kept.
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders the icons of a manifest to PNG files and a Qt resource list."));
    parser.addHelpOption();
    const QCommandLineOption manifestOption(
        QStringLiteral("manifest"), QStringLiteral("The icon table."), QStringLiteral("file"));
    const QCommandLineOption svgDirOption(
        QStringLiteral("svg-dir"),
        QStringLiteral("Where the drawings are (default: the manifest's folder)."),
        QStringLiteral("dir"));
    const QCommandLineOption outDirOption(QStringLiteral("out-dir"),
                                          QStringLiteral("Where the PNG files and the .qrc go."),
                                          QStringLiteral("dir"));
    const QCommandLineOption qrcOption(
        QStringLiteral("qrc"),
        QStringLiteral("Name of the resource list (default vant_icons.qrc)."),
        QStringLiteral("name"), QStringLiteral("vant_icons.qrc"));
    const QCommandLineOption prefixOption(QStringLiteral("prefix"),
                                          QStringLiteral("Resource prefix (default /icons)."),
                                          QStringLiteral("prefix"), QStringLiteral("/icons"));
    const QCommandLineOption sheetOption(QStringLiteral("contact-sheet"),
                                         QStringLiteral("Also write a montage of every icon."),
                                         QStringLiteral("png"));
    const QCommandLineOption zoomOption(
        QStringLiteral("zoom"),
        QStringLiteral("Show the icons n times enlarged, pixel for pixel (default 1)."),
        QStringLiteral("n"), QStringLiteral("1"));
    parser.addOptions({manifestOption, svgDirOption, outDirOption, qrcOption, prefixOption,
                       sheetOption, zoomOption});
    parser.process(*app);

    bool zoomIsNumber = false;
    const int zoom = parser.value(zoomOption).toInt(&zoomIsNumber);
    // Exit code 2 marks wrong usage; 1 is used for problems with the icons or files.
    if (!zoomIsNumber || zoom < 1 || zoom > 8) {
        Err() << "rasterize-icons: --zoom takes a number from 1 to 8\n";
        return 2;
    }
    // At least one of --out-dir and --contact-sheet is required so that the run produces
    // something; both together also work.
    if (!parser.isSet(manifestOption) ||
        (!parser.isSet(outDirOption) && !parser.isSet(sheetOption))) {
        Err() << "rasterize-icons: needs --manifest and --out-dir or --contact-sheet\n";
        return 2;
    }

    const QString manifestPath = parser.value(manifestOption);
    const IconManifest manifest = IconManifest::Read(manifestPath);
    QStringList errors = manifest.errors;
    const QDir svgDir(parser.isSet(svgDirOption) ? parser.value(svgDirOption)
                                                 : QFileInfo(manifestPath).absolutePath());
    // The unlisted-drawing check runs only on a clean manifest, because a manifest with errors may
    // lack names.
    if (errors.isEmpty()) {
        errors << UnlistedDrawings(svgDir, manifest);
    }

    const bool writeFiles = parser.isSet(outDirOption);
    const QDir outDir(parser.value(outDirOption));
    // mkpath on "." creates the output folder and any missing parents.
    if (writeFiles && !outDir.mkpath(QStringLiteral("."))) {
        errors << QStringLiteral("%1: cannot create the folder").arg(outDir.path());
    }

    // Every drawing is tried even after one failed, so one run reports them all.
    QStringList written;
    QList<ContactSheetEntry> sheet;
    // With any earlier error nothing is rendered; the later steps still run, and their
    // errors.isEmpty checks skip them.
    const QList<IconEntry> toRender = errors.isEmpty() ? manifest.entries : QList<IconEntry>{};
    for (const IconEntry &entry : toRender) {
        IconRenderer renderer(svgDir.filePath(entry.name + QStringLiteral(".svg")));
        ContactSheetEntry sheetEntry{entry.name, {}};
        for (const QSize size : entry.sizes) {
            const QImage image = renderer.render(size);
            if (image.isNull()) {
                // render has already recorded why it failed, and it would return null for every
                // remaining size, so the entry stops here.
                break;
            }
            const QString fileName = RenderedFileName(entry.name, size);
            // Without --out-dir the images are only kept for the sheet, but their names are still
            // collected in written.
            if (writeFiles && !WriteImage(image, outDir.filePath(fileName), errors)) {
                break;
            }
            written << fileName;
            sheetEntry.images << image;
        }
        // Taken once after the loop, so errors from the constructor and from every size are added
        // together.
        errors << renderer.errors();
        // An entry with missing images still goes on the list, but the sheet is only drawn when no
        // error occurred, and then every entry has all its sizes.
        sheet << sheetEntry;
    }

    // The .qrc is written only after every PNG succeeded, so it lists only files that were
    // written.
    if (errors.isEmpty() && writeFiles) {
        WriteQrc(outDir.filePath(parser.value(qrcOption)), parser.value(prefixOption), written,
                 errors);
    }
    if (errors.isEmpty() && parser.isSet(sheetOption)) {
        // A failed sheet write adds to errors, which makes the exit code 1.
        WriteImage(MakeContactSheet(sheet, zoom), parser.value(sheetOption), errors);
    }

    for (const QString &error : errors) {
        Err() << error << '\n';
    }
    return errors.isEmpty() ? 0 : 1;
}
