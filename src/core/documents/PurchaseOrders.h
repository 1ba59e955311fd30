#pragma once
// Purchase orders, numbered from the counter PO that every project of the
// data folder shares (pos.ini), in a project form and as a blank form for
// printing; and credits/extras, numbered from the project file's EXT.
//
// Each takes the services of the running program and the project list's
// selected entry, tells the user every outcome through the dialogs and gives
// the full path of the saved document (empty when none was saved).

#include "documents/GeneratorSupport.h"

#include <QString>

namespace vant {

QString CreatePurchaseOrder(DocumentServices &services, const QString &selectedEntry,
                            DocumentMode mode);
QString CreateCreditExtra(DocumentServices &services, const QString &selectedEntry);

} // namespace vant
