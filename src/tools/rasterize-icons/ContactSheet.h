#pragma once
// A montage of every rendered icon at its real sizes, once on white and once on
// mid-grey, for judging the set by eye.

#include <QImage>
#include <QList>
#include <QString>

struct ContactSheetEntry {
    QString name;
    QList<QImage> images; // one per size, shown side by side at 1:1
};

// zoom > 1 enlarges every icon pixel for pixel, to judge its details.
QImage MakeContactSheet(QList<ContactSheetEntry> entries, int zoom = 1);
