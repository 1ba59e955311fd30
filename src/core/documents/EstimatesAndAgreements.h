#pragma once
// Estimate worksheets (numbered from the project file's QTE, or a
// non-project worksheet saved under a typed name) and sub-contractor
// agreements (one per sub-contractor and project, not numbered).
//
// Each takes the services of the running program and the project list's
// selected entry, tells the user every outcome through the dialogs and gives
// the full path of the saved document (empty when none was saved).

#include "documents/GeneratorSupport.h"

#include <QString>

namespace vant {

// projectManager: the project manager as the information panel shows it,
// written into the project worksheet.
QString CreateQuickEstimate(DocumentServices &services, const QString &selectedEntry,
                            DocumentMode mode, const QString &projectManager = QString());

inline constexpr char kSubContractorPlaceholder[] = "SUB-CONTRACTOR NAME";

QString CreateSubContractorAgreement(DocumentServices &services, const QString &selectedEntry);

// The sub-contractor's name for an agreement: asked until it can be part of
// a file name; an empty answer or Cancel gives the placeholder.
QString AskSubContractorName(Dialogs &dialogs);

} // namespace vant
