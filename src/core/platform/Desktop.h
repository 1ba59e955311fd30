#pragma once
// Hands files, folders, web pages and the user's everyday applications to the
// desktop: the operating system's "open" on each platform.

#include <QString>
#include <QUrl>

namespace vant {

// Applications the program offers to start; each platform maps them to its
// own programs (the user's mail client, spreadsheet, and so on).
enum class DesktopApplication { Mail, Scheduler, Spreadsheet, WordProcessor, Calculator };

class Desktop {
public:
    virtual ~Desktop() = default;

    // Opens a document or folder with the application the desktop associates
    // with it. False when nothing could be started.
    virtual bool OpenPath(const QString &path) = 0;
    // Opens a web address in the user's browser.
    virtual bool OpenUrl(const QUrl &url) = 0;
    // Opens a spreadsheet file in the desktop's spreadsheet application.
    virtual bool OpenSpreadsheet(const QString &path) = 0;
    // Starts one of the everyday applications.
    virtual bool StartApplication(DesktopApplication app) = 0;
};

} // namespace vant
