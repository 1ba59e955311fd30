/*
 * Turns the version constants into display texts and builds the update marker's address.
 */
#include "state/ProductInfo.h"

namespace vant {

// The minor number is padded to two digits: 3 and 5 give "Version 3.05".
QString VersionText() {
    return QStringLiteral("Version %1.%2")
        .arg(kVersionMajor)
        .arg(kVersionMinor, 2, 10, QLatin1Char('0'));
}

QString BuildText() {
    // The revision is padded to four digits: 42 gives "Build: 0042".
    return QStringLiteral("Build: %1").arg(kVersionRevision, 4, 10, QLatin1Char('0'));
}

QString ListedVersionText() {
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

QString UpdateMarkerAddress() {
    return QLatin1String(kMakerSite) + QLatin1String(kUpdateMarkerPath);
}

} // namespace vant
