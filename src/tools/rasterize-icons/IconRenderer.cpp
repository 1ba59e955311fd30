/*
 * Loads one SVG file, rejects elements and attributes outside a fixed list, and renders the
 * drawing with Qt SVG into transparent images. The constructor reads and checks the file once;
 * render builds a fresh QSvgRenderer from the stored bytes for each size. SvgComplaints swaps in
 * its own message handler for the length of a check, so that warnings from the qt.svg categories
 * become errors. Every error from either call collects in m_errors, and once one exists, render
 * returns null images.
 */
#include "IconRenderer.h"

#include <QFile>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>
#include <utility>

namespace {

// Collects what Qt SVG reports while a drawing is loaded or painted.
class SvgComplaints final {
public:
    // s_active holds a single collector, and the destructor reinstalls the handler saved here, so
    // instances are used one at a time, each scoped to one load or render.
    SvgComplaints() {
        s_active = this;
        m_previous = qInstallMessageHandler(&SvgComplaints::handle);
    }
    ~SvgComplaints() {
        qInstallMessageHandler(m_previous);
        s_active = nullptr;
    }
    SvgComplaints(const SvgComplaints &) = delete;
    SvgComplaints &operator=(const SvgComplaints &) = delete;

    QStringList take() { return std::exchange(m_messages, {}); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text) {
        // Comparing only six characters also matches every sub-category under qt.svg.
        const bool fromSvg =
            context.category != nullptr && qstrncmp(context.category, "qt.svg", 6) == 0;
        // Debug and info output from Qt SVG, and all messages from other categories, are passed on
        // instead of collected.
        if (s_active != nullptr && type != QtDebugMsg && type != QtInfoMsg && fromSvg) {
            s_active->m_messages << text;
            return;
        }
        // When no earlier handler was returned, a message that is not collected is dropped.
        if (s_active != nullptr && s_active->m_previous != nullptr) {
            s_active->m_previous(type, context, text);
        }
    }

    static inline SvgComplaints *s_active = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
};

// What the icons may be made of. Qt SVG draws these; it silently leaves out
// filters, masks, clip paths, markers and unknown elements, and text and
// bitmaps would make an icon depend on fonts or hide a picture in a drawing.
QStringList VocabularyErrors(const QByteArray &contents) {
    static const QSet<QString> elements = {QStringLiteral("svg"),
                                           QStringLiteral("g"),
                                           QStringLiteral("defs"),
                                           QStringLiteral("title"),
                                           QStringLiteral("desc"),
                                           QStringLiteral("path"),
                                           QStringLiteral("rect"),
                                           QStringLiteral("circle"),
                                           QStringLiteral("ellipse"),
                                           QStringLiteral("line"),
                                           QStringLiteral("polyline"),
                                           QStringLiteral("polygon"),
                                           QStringLiteral("use"),
                                           QStringLiteral("stop"),
                                           QStringLiteral("linearGradient"),
                                           QStringLiteral("radialGradient")};
    static const QSet<QString> attributes = {
        QStringLiteral("filter"),       QStringLiteral("mask"),       QStringLiteral("clip-path"),
        QStringLiteral("marker-start"), QStringLiteral("marker-mid"), QStringLiteral("marker-end")};
    QStringList errors;
    // Reading stops at the first XML error, so elements after it are not checked; that error is
    // added at the end.
    QXmlStreamReader xml(contents);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString name = xml.name().toString();
        // xml.name() is the local name, so a namespace prefix does not get an element past the
        // list.
        if (!elements.contains(name)) {
            errors << QStringLiteral("line %1: <%2> is not allowed in an icon")
                          .arg(xml.lineNumber())
                          .arg(name);
        }
        for (const QXmlStreamAttribute &attribute : xml.attributes()) {
            if (attributes.contains(attribute.name().toString())) {
                errors << QStringLiteral("line %1: %2= is not allowed in an icon")
                              .arg(xml.lineNumber())
                              .arg(attribute.name().toString());
            }
        }
    }
    if (xml.hasError()) {
        errors << QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    }
    return errors;
}

bool HasVisiblePixel(const QImage &image) {
    for (int y = 0; y < image.height(); ++y) {
        // Reading rows as QRgb relies on 32-bit pixels, which the ARGB32_Premultiplied image from
        // render has; any pixel whose alpha is above zero counts.
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) != 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

IconRenderer::IconRenderer(const QString &svgPath) : m_path(svgPath) {
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errors << QStringLiteral("%1: cannot read: %2").arg(svgPath, file.errorString());
        return;
    }
    m_contents = file.readAll();
    for (const QString &error : VocabularyErrors(m_contents)) {
        m_errors << m_path + QStringLiteral(": ") + error;
    }
    // A drawing that breaks the vocabulary is never handed to Qt SVG.
    if (!m_errors.isEmpty()) {
        return;
    }
    // The collector must exist before QSvgRenderer is built, because parsing warnings are emitted
    // during its construction.
    SvgComplaints complaints;
    QSvgRenderer renderer(m_contents);
    for (const QString &message : complaints.take()) {
        m_errors << m_path + QStringLiteral(": ") + message;
    }
    if (!renderer.isValid()) {
        m_errors << m_path + QStringLiteral(": not a drawing Qt SVG can read");
    } else if (renderer.viewBoxF().isEmpty()) {
        m_errors << m_path + QStringLiteral(": needs a viewBox");
    }
}

QImage IconRenderer::render(QSize size) {
    // Any recorded error, including one from an earlier size, makes every later call return null;
    // main relies on this to end an entry's size loop.
    if (!m_errors.isEmpty()) {
        return {};
    }
    SvgComplaints complaints;
    QSvgRenderer renderer(m_contents);
    const QRectF viewBox = renderer.viewBoxF();
    // Shapes are compared as width-to-height ratios with a 0.01 tolerance. A 24x24 box fits 32x32
    // (1.0 each), while a 480x270 box (1.778) is refused at 480x280 (1.714).
    const double boxShape = viewBox.width() / viewBox.height();
    const double imageShape = double(size.width()) / size.height();
    if (std::abs(boxShape - imageShape) > 0.01) {
        m_errors << QStringLiteral("%1: a %2x%3 view box would be distorted at %4x%5")
                        .arg(m_path)
                        .arg(viewBox.width())
                        .arg(viewBox.height())
                        .arg(size.width())
                        .arg(size.height());
        return {};
    }

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // 96 dpi, whatever application object the tool runs under, so the same
    // drawing always gives the same file.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The inner scope ends the QPainter before the complaints are taken and the pixels are
        // inspected.
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    for (const QString &message : complaints.take()) {
        m_errors << m_path + QStringLiteral(": ") + message;
    }
    if (!m_errors.isEmpty()) {
        return {};
    }
    // A drawing that paints only fully transparent pixels at this size is treated as a failure.
    if (!HasVisiblePixel(image)) {
        m_errors << QStringLiteral("%1: nothing visible at %2x%3")
                        .arg(m_path)
                        .arg(size.width())
                        .arg(size.height());
        return {};
    }
    return image;
}
