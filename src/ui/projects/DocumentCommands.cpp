/*
 * Connects the menu actions and the information panel's command buttons to the functions that make
 * each document. Every command except the letterhead and fax sheet goes through run, which shows
 * the busy pointer, builds a DocumentServices from the stored Services, passes the list panel's
 * selected entry to the maker and swallows anything it throws. Panel buttons and their matching
 * menu items share runPanelCommand, so index i means the same document from either side. A menu
 * name that FindMenuAction cannot find gets no connection and raises no error.
 */
#include "projects/DocumentCommands.h"

#include "documents/Correspondence.h"
#include "documents/CostWorkbook.h"
#include "documents/EstimatesAndAgreements.h"
#include "documents/PurchaseOrders.h"
#include "documents/SiteForms.h"
#include "documents/SpreadsheetSession.h"
#include "documents/WordDocuments.h"
#include "projects/ProjectInfoPanel.h"
#include "projects/ProjectListPanel.h"
#include "shell/MenuTree.h"

#include <QAction>
#include <QMainWindow>

namespace vant {

DocumentCommands::DocumentCommands(Services services, QMainWindow *window, ProjectListPanel *list,
                                   ProjectInfoPanel *info)
    : QObject(window), m_services(services), m_window(window), m_list(list), m_info(info) {
    // The position of each name is the runPanelCommand case it runs: index 2 "mnuProjectsRFI" runs
    // case 2, CreateRFI.
    static constexpr const char *kPanelMenus[] = {
        "mnuProjectsEstimate", "mnuProjectsSCAgreement", "mnuProjectsRFI",     "mnuProjectsRFC",
        "mnuProjectsTXM",      "mnuProjectsPO",          "mnuExtrasQuotation", "mnuProjectsCE"};
    // The 8 is the length of kPanelMenus; a new name needs a new runPanelCommand case as well as a
    // larger count.
    for (int i = 0; i < 8; ++i)
        connectMenu(kPanelMenus[i], [this, i] { runPanelCommand(i); });
    connect(m_info, &ProjectInfoPanel::commandClicked, this, [this](int index) {
        // The panel also emits 8 (notes) and 9 (Update Project); this range leaves both to other
        // receivers.
        if (index >= 0 && index < 8)
            runPanelCommand(index);
    });

    for (const SiteForm &form : kSiteForms) {
        // The lambda keeps a reference to the kSiteForms element, so the table must outlive this
        // object.
        connectMenu(form.menuItem, [this, &form] {
            run([&](DocumentServices &s, const QString &entry) {
                // The project manager is read when the menu item runs, not when it is connected.
                CreateSiteForm(s, entry, form, m_info->projectManagerText());
            });
        });
    }
    connectMenu("mnuSafetyPlan", [this] {
        run([](DocumentServices &s, const QString &) { OpenCompanySafetyPlan(s); });
    });
    connectMenu("mnuExtrasBlankTx", [this] {
        run([](DocumentServices &s, const QString &entry) {
            CreateTransmittal(s, entry, DocumentMode::NonProject);
        });
    });
    connectMenu("mnuExtrasBlankPO", [this] {
        run([](DocumentServices &s, const QString &entry) {
            CreatePurchaseOrder(s, entry, DocumentMode::NonProject);
        });
    });
    // The letterhead and the fax sheet only hand a file to the desktop.
    connectMenu("mnuExtrasBlankLetterhead", [this] {
        // Built here instead of through run: no busy pointer, no selected entry, and an exception
        // is not caught.
        DocumentServices s{m_services.state, m_services.dialogs, m_services.desktop,
                           m_services.clock};
        OpenLetterhead(s);
    });
    connectMenu("mnuExtrasBlankFax", [this] {
        DocumentServices s{m_services.state, m_services.dialogs, m_services.desktop,
                           m_services.clock};
        OpenFaxSheet(s);
    });
}

void DocumentCommands::connectMenu(const char *name, std::function<void()> command) {
    // A null action leaves the command unconnected; the lambda is simply dropped.
    if (QAction *action = FindMenuAction(m_window, QLatin1String(name)))
        connect(action, &QAction::triggered, this, std::move(command));
}

template <typename Make> void DocumentCommands::run(Make make) {
    // A local, so it stays for the whole call and goes when run returns, also after a caught
    // exception.
    BusyPointer busy;
    DocumentServices services{m_services.state, m_services.dialogs, m_services.desktop,
                              m_services.clock};
    try {
        // The entry is empty when nothing is selected in the list, and each maker receives it as
        // is.
        make(services, m_list->selectedEntry());
    } catch (...) {
        // The documents report their own failures; nothing escapes to the window.
    }
}

void DocumentCommands::runPanelCommand(int index) {
    // Copying the pointer lets the lambda use the panel without capturing this.
    const ProjectInfoPanel *info = m_info;
    run([index, info](DocumentServices &s, const QString &entry) {
        switch (index) {
        case 0: {
            // Box indexes follow the panel: 0 bid #, 1 project #, 2 bid close, 3 start, 5 name, 6
            // address, 8 city, 12 prov/state; unsaved edits are included.
            InformationPanelValues panel;
            panel.bidNumber = info->boxText(0);
            panel.projectNumber = info->boxText(1);
            panel.bidClose = info->boxText(2);
            panel.startDate = info->boxText(3);
            panel.name = info->boxText(5);
            panel.address = info->boxText(6);
            panel.city = info->boxText(8);
            panel.provState = info->boxText(12);
            panel.projectManager = info->projectManagerText();
            OpenProjectCostWorkbook(s, entry, panel);
            break;
        }
        case 1:
            CreateSubContractorAgreement(s, entry);
            break;
        case 2:
            CreateRFI(s, entry);
            break;
        case 3:
            CreateRFC(s, entry);
            break;
        case 4:
            // Project mode here, NonProject for the blank menu items in the constructor.
            CreateTransmittal(s, entry, DocumentMode::Project);
            break;
        case 5:
            CreatePurchaseOrder(s, entry, DocumentMode::Project);
            break;
        case 6:
            CreateQuickEstimate(s, entry, DocumentMode::Project, info->projectManagerText());
            break;
        case 7:
            CreateCreditExtra(s, entry);
            break;
        // Out-of-range indexes do nothing, because the callers only ever pass 0 to 7.
        default:
            break;
        }
    });
}

} // namespace vant
