/*
 * Dialog that edits one project file's name, address and next document numbers. Each kFields row
 * ties a box to a project setting: the constructor reads every setting into its box, and Save
 * writes every box back. Only when all writes succeed does it emit saved with the first four boxes
 * and close; otherwise it warns and stays open. The bid and active numbers are shown as labels,
 * read once and never written.
 */
#include "projects/FullProjectInfoWindow.h"

#include "extras/NotesWindow.h"
#include "platform/Dialogs.h"
#include "projects/ProjectFile.h"
#include "shell/StatusHints.h"
#include "shell/Widgets.h"
#include "state/ProductInfo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vant {
namespace {

// One form row; maxLength 0 means no limit and a null tooltip means no tooltip or status hint.
struct Field {
    const char *label;
    const char *tooltip;
    ProjectSetting setting;
    int maxLength;
};
// Row order is the box index: rows 0 to 3 feed the saved signal, and the row count must equal
// kBoxCount because both loops index kFields up to it.
const Field kFields[] = {
    {"Project Name:", nullptr, projectfile::Name, 0},
    {"Address:", nullptr, projectfile::Address, 0},
    {"City:", nullptr, projectfile::City, 0},
    {"Prov\\State:", nullptr, projectfile::ProvState, 2},
    {"Post\\Zip Code:", nullptr, projectfile::PostalCode, 7},
    {"Next RFI#:", "The NEXT RFI number to use...", projectfile::NextRfi, 0},
    {"Next RFC#:", "The NEXT RFC number to use...", projectfile::NextRfc, 0},
    {"Next TXM#:", "The NEXT Transmittal number to use...", projectfile::NextTransmittal, 0},
    {"Next Quote#:", "The NEXT Quote\\Estimate number to use...", projectfile::NextQuote, 0},
    {"Next CE#:", "The NEXT Credit\\Extra number to use...", projectfile::NextCreditExtra, 0},
};

} // namespace

FullProjectInfoWindow::FullProjectInfoWindow(Dialogs &dialogs, QString projectFile,
                                             QWidget *mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::WindowStaysOnTopHint),
      m_dialogs(dialogs), m_file(std::move(projectFile)) {
    setObjectName(QStringLiteral("frmFullProjectInfo"));
    setWindowTitle(QLatin1String(kMessageTitle) + QStringLiteral(" - Project Information"));
    SetStatusHint(this, QLatin1String(kWindowCaption));

    // Read only here, so a change in the file while the dialog is open is not shown.
    auto *bid = new QLabel(
        QStringLiteral("Bid Number:  ") + ReadProjectSetting(m_file, projectfile::BidNumber), this);
    bid->setObjectName(QStringLiteral("lblBidNumber"));
    auto *job = new QLabel(QStringLiteral("Active Number:  ") +
                               ReadProjectSetting(m_file, projectfile::ProjectNumber),
                           this);
    job->setObjectName(QStringLiteral("lblJobNumber"));

    auto *form = new QFormLayout;
    for (int i = 0; i < kBoxCount; ++i) {
        const Field &f = kFields[i];
        auto *box = new QLineEdit(ReadProjectSetting(m_file, f.setting), this);
        box->setObjectName(QStringLiteral("txtFPI_%1").arg(i));
        // Prov/state takes 2 characters and postal code 7, enough for "A1B 2C3".
        if (f.maxLength > 0)
            box->setMaxLength(f.maxLength);
        if (f.tooltip) {
            box->setToolTip(QString::fromUtf8(f.tooltip));
            SetStatusHint(box, box->toolTip());
        }
        SelectAllOnFocus(box);
        form->addRow(QString::fromUtf8(f.label), box);
        m_boxes[static_cast<std::size_t>(i)] = box;
    }

    auto *saveButton = new QPushButton(QStringLiteral("Save"), this);
    saveButton->setObjectName(QStringLiteral("cmdFPI_0"));
    // Without auto-default, focusing Save does not take Enter away from Cancel.
    saveButton->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdFPI_1"));
    // Enter cancels: nothing is written by accident.
    cancel->setDefault(true);
    connect(saveButton, &QPushButton::clicked, this, [this] {
        // A failed save keeps the dialog open with the user's text still in the boxes.
        if (save())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *numbers = new QHBoxLayout;
    numbers->addWidget(bid);
    numbers->addStretch();
    numbers->addWidget(job);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(numbers);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    PlaceOverMainWindow(this, mainWindow);
}

bool FullProjectInfoWindow::save() {
    // Every box is written even after a failure; the flag only collects the outcome, with 0 from
    // WriteProjectSetting counting as failed.
    bool allWritten = true;
    for (int i = 0; i < kBoxCount; ++i) {
        if (WriteProjectSetting(m_file, kFields[i].setting, box(i)->text()) == 0)
            allWritten = false;
    }
    if (!allWritten) {
        m_dialogs.Notify(QStringLiteral("Data File Error!"), DialogIcon::Warning);
        return false;
    }
    // Boxes 0 to 3 are name, address, city and prov/state, in kFields order.
    emit saved(box(0)->text(), box(1)->text(), box(2)->text(), box(3)->text());
    return true;
}

} // namespace vant
