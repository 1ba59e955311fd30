#pragma once
// The project cost workbook: one long-lived workbook per project, made once
// from the cost workbook template and then refreshed in place with the
// project and business values the information panel shows at that moment.
// Everything else the user entered in it is kept.

#include "documents/GeneratorSupport.h"

#include <QString>

namespace vant {

// The information panel's boxes as displayed, unsaved edits included.
struct InformationPanelValues {
    QString bidNumber;      // txtPI(0)
    QString projectNumber;  // txtPI(1)
    QString bidClose;       // txtPI(2), date and time
    QString startDate;      // txtPI(3)
    QString name;           // txtPI(5)
    QString address;        // txtPI(6)
    QString city;           // txtPI(8)
    QString provState;      // txtPI(12)
    QString projectManager; // cboEstimator, as displayed
};

// Where the selected project's workbook lies: "00 - PCWS" of the project
// folder, named after the panel's bid number.
QString CostWorkbookPath(const ProjectLocation &project, const QString &bidNumber);

// Opens (creating it from the template when missing), refreshes, saves and
// hands over the selected project's cost workbook. Gives its full path,
// empty when it could not be made or refreshed.
QString OpenProjectCostWorkbook(DocumentServices &services, const QString &selectedEntry,
                                const InformationPanelValues &panel);

} // namespace vant
