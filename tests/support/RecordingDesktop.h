#pragma once
// A Desktop stand-in for tests: records everything handed to it and reports
// the outcome the test chooses.

#include "platform/Desktop.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace vant::test {

class RecordingDesktop final : public Desktop {
public:
    // What opening a path, a spreadsheet or a web page reports.
    bool opens = true;
    bool startsApplications = true;

    QStringList paths;
    QStringList spreadsheets;
    QList<QUrl> urls;
    QList<DesktopApplication> applications;

    bool OpenPath(const QString &path) override {
        paths << path;
        return opens;
    }
    bool OpenUrl(const QUrl &url) override {
        urls << url;
        return opens;
    }
    bool OpenSpreadsheet(const QString &path) override {
        spreadsheets << path;
        return opens;
    }
    bool StartApplication(DesktopApplication app) override {
        applications << app;
        return startsApplications;
    }
};

} // namespace vant::test
