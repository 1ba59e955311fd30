/*
 * Builds one image showing each icon's sizes side by side, with its name underneath.
 * MakeContactSheet first enlarges the images if asked, then Layout places one cell per entry in
 * shelf rows and reports the panel size. PaintPanel draws that same layout twice, stacked: dark
 * ink on white above, white ink on mid-grey below. Placed points into the entry list, so that list
 * must outlive the layout.
 */
#include "ContactSheet.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kSheetWidth = 1200; // at most
constexpr int kMargin = 16;
constexpr int kGap = 8;      // between the sizes of one icon
constexpr int kCellGap = 24; // between icons
constexpr int kLabelGap = 4; // between an icon and its name

struct Placed {
    const ContactSheetEntry *entry;
    QPoint origin;
    QSize cell;
};

// The width adds kGap between neighbours and the height is the tallest image: 16, 32 and 48 pixel
// squares give 16+8+32+8+48 = 112 by 48. An entry with no images gives 0x0.
QSize ImagesSize(const ContactSheetEntry &entry) {
    int width = 0;
    int height = 0;
    for (const QImage &image : entry.images) {
        width += image.width() + (width > 0 ? kGap : 0);
        height = std::max(height, image.height());
    }
    return {width, height};
}

// The family an icon belongs to: "tool" for tool-mail.
QString Family(const QString &name) {
    // The text before the first '-'; a name without '-' is its own family.
    return name.section(u'-', 0, 0);
}

// Shelf layout: cells left to right, a new row for each family of icons and
// whenever the width is used up.
QList<Placed> Layout(const QList<ContactSheetEntry> &entries, const QFontMetrics &metrics,
                     QSize &panelSize) {
    QList<Placed> placed;
    int x = kMargin;
    int y = kMargin;
    int rowHeight = 0;
    int right = 0;
    QString family;
    for (const ContactSheetEntry &entry : entries) {
        const bool newFamily = Family(entry.name) != family;
        family = Family(entry.name);
        const QSize images = ImagesSize(entry);
        const QSize cell(std::max(images.width(), metrics.horizontalAdvance(entry.name)),
                         images.height() + kLabelGap + metrics.height());
        // A break happens only once the row already holds a cell, so the first entry never breaks.
        // A cell wider than kSheetWidth sits alone on its row and widens the panel.
        if (x > kMargin && (newFamily || x + cell.width() > kSheetWidth - kMargin)) {
            x = kMargin;
            y += rowHeight + kCellGap;
            rowHeight = 0;
        }
        placed.push_back({&entry, QPoint(x, y), cell});
        right = std::max(right, x + cell.width());
        x += cell.width() + kCellGap;
        rowHeight = std::max(rowHeight, cell.height());
    }
    // right already includes the left margin, so adding kMargin gives equal margins. The sheet is
    // as wide as its widest row, which may be less than kSheetWidth.
    panelSize = QSize(right + kMargin, y + rowHeight + kMargin);
    return placed;
}

void PaintPanel(QPainter &painter, const QList<Placed> &placed, QRect panel,
                const QColor &background, const QColor &ink) {
    const int top = panel.top();
    painter.fillRect(panel, background);
    painter.setPen(ink);
    for (const Placed &cell : placed) {
        // Layout gives origins for a panel starting at y 0; adding top moves the second copy down.
        const QPoint origin = cell.origin + QPoint(0, top);
        const int imagesHeight = ImagesSize(*cell.entry).height();
        int x = origin.x();
        for (const QImage &image : cell.entry->images) {
            // Bottom-aligned so the sizes of one icon compare easily.
            painter.drawImage(QPoint(x, origin.y() + imagesHeight - image.height()), image);
            x += image.width() + kGap;
        }
        // The label box is as wide as the cell, which was sized to fit the name's advance.
        const QRect label(origin.x(), origin.y() + imagesHeight + kLabelGap, cell.cell.width(),
                          painter.fontMetrics().height());
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, cell.entry->name);
    }
}

} // namespace

QImage MakeContactSheet(QList<ContactSheetEntry> entries, int zoom) {
    if (zoom > 1) {
        for (ContactSheetEntry &entry : entries) {
            for (QImage &image : entry.images) {
                // FastTransformation repeats pixels, so zoom 3 turns a 32x32 icon into 96x96 sharp
                // blocks.
                image = image.scaled(image.size() * zoom, Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation);
            }
        }
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    QSize panel;
    const QList<Placed> placed = Layout(entries, metrics, panel);

    // Twice the panel height holds both copies, and each PaintPanel fills its own half completely.
    QImage sheet(panel.width(), 2 * panel.height(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&sheet);
    painter.setFont(font);
    PaintPanel(painter, placed, QRect(QPoint(0, 0), panel), Qt::white, QColor(0x40, 0x40, 0x40));
    PaintPanel(painter, placed, QRect(QPoint(0, panel.height()), panel), QColor(0x80, 0x80, 0x80),
               Qt::white);
    return sheet;
}
