#pragma once
// The table of icons the program ships: one line per icon, its name (the SVG
// file's base name) followed by the sizes to render, "32" for a square or
// "480x270" for a rectangle. '#' starts a comment.

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

struct IconEntry {
    QString name;
    QList<QSize> sizes;
    int line = 0;
};

struct IconManifest {
    QList<IconEntry> entries;
    QStringList errors;

    // Reads and checks the manifest; any problem lands in errors.
    static IconManifest Read(const QString &path);
    static IconManifest Parse(const QString &text);
};

// "32" -> 32x32, "480x270" -> 480x270; nothing for anything else.
std::optional<QSize> ParseIconSize(const QString &token);

// The PNG's file name for one size: tool-mail-32.png, splash-background-480x270.png.
QString RenderedFileName(const QString &name, QSize size);
