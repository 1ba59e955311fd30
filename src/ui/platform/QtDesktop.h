#pragma once
// The desktop's "open": documents and folders with their associated
// application, web pages in the browser, and the user's everyday programs,
// looked up among the programs a Linux desktop usually has.

#include "platform/Desktop.h"

#include <QStringList>

namespace vant {

class QtDesktop final : public Desktop {
public:
    bool OpenPath(const QString &path) override;
    bool OpenUrl(const QUrl &url) override;
    bool OpenSpreadsheet(const QString &path) override;
    bool StartApplication(DesktopApplication app) override;

    // The first of the candidate commands found on the search path, each with
    // its leading arguments; empty when none is installed.
    static QStringList FindProgram(const QList<QStringList> &candidates);
};

} // namespace vant
