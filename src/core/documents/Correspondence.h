#pragma once
// The numbered correspondence of a project: requests for information (RFI)
// and for change (RFC) and transmittals, each numbered from its counter in
// the project file's LOGS section; and the blank transmittal for printing,
// which belongs to no project.
//
// Each takes the services of the running program and the project list's
// selected entry, tells the user every outcome through the dialogs and
// gives the full path of the saved document (empty when none was saved).

#include "documents/GeneratorSupport.h"

#include <QString>

namespace vant {

QString CreateRFI(DocumentServices &services, const QString &selectedEntry);
QString CreateRFC(DocumentServices &services, const QString &selectedEntry);
QString CreateTransmittal(DocumentServices &services, const QString &selectedEntry,
                          DocumentMode mode);

} // namespace vant
