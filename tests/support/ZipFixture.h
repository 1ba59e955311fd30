#pragma once
// Writes and reads zip packages for tests, independently of the workbook
// filler's own package code.

#include <QByteArray>
#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace vant::test {

using PartList = std::vector<std::pair<std::string, QByteArray>>;

struct ZipEntry {
    std::string name;
    QByteArray data;       // uncompressed
    QByteArray compressed; // the bytes as stored in the archive
};

// Writes the parts, deflated, in the given order. False on failure.
bool WriteZip(const QString &path, const PartList &parts);

// Every entry in archive order; empty when the file is no readable zip.
std::vector<ZipEntry> ReadZip(const QString &path);

// One entry's uncompressed data; empty when missing.
QByteArray ZipPart(const QString &path, const std::string &name);

} // namespace vant::test
