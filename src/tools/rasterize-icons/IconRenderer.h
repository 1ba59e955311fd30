#pragma once
// Renders one SVG drawing to images of the sizes asked for. Strict on purpose:
// Qt SVG quietly skips what it does not support, so a drawing may use only the
// elements it draws, and any complaint it makes while loading or drawing
// counts as an error; the build stops on either.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class IconRenderer final {
public:
    // Loads the drawing; check errors() before rendering.
    explicit IconRenderer(const QString &svgPath);

    const QStringList &errors() const { return m_errors; }

    // A transparent image of exactly `size`, the drawing's view box scaled to fill
    // it. A size whose shape differs from the view box's, or a drawing that leaves
    // every pixel transparent, is reported in errors() and gives a null image.
    QImage render(QSize size);

private:
    QString m_path;
    QByteArray m_contents;
    QStringList m_errors;
};
