/*
 * Builds the fixed-size information panel and turns its clicks into signals that other objects act
 * on. Any edit to a box, click on a flag or change of project manager reveals the hidden Update
 * Project button through markChanged, and nothing in the panel hides it again. A change of the
 * name box rewrites the tooltip and status text of every document button from kCommands. The stage
 * icon and its tip come from showStage, which starts at bid stage. Box indexes: 0 bid #, 1 project
 * #, 2 bid close, 3 start, 4 end, 5 name, 6 address, 7 pre-bid, 8 city, 9 and 10 contact, 11
 * email, 12 prov/state.
 */
#include "projects/ProjectInfoPanel.h"

#include "shell/StatusHints.h"
#include "shell/Widgets.h"
#include "state/ProductInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vant {
namespace {

// One document button: its icon, its tooltip before any name is known, and the texts placed around
// the project name once one is.
struct Command {
    const char *icon;
    const char *tooltip;
    // Pointer texts around the project name: tooltip and status text.
    const char *before;
    const char *tipAfter;
    const char *statusAfter;
};
// Nine rows for buttons 0 to 8, index 8 being notes. Tip and status may differ: for the name "Main
// St", button 6 shows the tip "Create Main St Estimate Worksheet..." and the status "Create Main
// St Quick Estimate...".
constexpr Command kCommands[] = {
    {"cmd-costworkbook", "Open\\Edit Project Cost Workbook...", "Open\\Edit ",
     " Project Cost Workbook...", " Project Cost Workbook..."},
    {"cmd-agreement", "Create Sub-Contractor Agreement...", "Create ",
     " Sub-Contractor Agreement...", " Sub-Contractor Agreement..."},
    {"cmd-rfi", "Create Project RFI...", "Create ", " Request For Information Sheet...",
     " Request For Information Sheet..."},
    {"cmd-rfc", "Create Project RFC...", "Create ", " Request For Change Sheet...",
     " Request For Change Sheet..."},
    {"cmd-transmittal", "Create Project Transmittal...", "Create ", " Transmittal Sheet...",
     " Transmittal Sheet..."},
    {"cmd-purchaseorder", "Create a Project Purchase Order...", "Create ", " Puchase Order...",
     " Purchase Order..."},
    {"cmd-estimate", "Create a Project Estimate Worksheet...", "Create ", " Estimate Worksheet...",
     " Quick Estimate..."},
    {"cmd-creditextra", "Create a project Credit or Extra...", "Create ",
     " Project Credit\\Extra...", " Project Credit\\Extra..."},
    {"cmd-notes", "Open project notes...", "Open\\Edit ", " Project Notes...", " Project Notes..."},
};

// Indexed by stage 0 to 3, in the same order as kStageIcons.
constexpr const char *kStageTips[] = {
    "This is a BID STAGE project!",
    "This is an ACTIVE project!",
    "This is a COMPLETED project!",
    "This is a LOST BID project!",
};
constexpr const char *kStageIcons[] = {"stage-bidding", "stage-active", "stage-completed",
                                       "stage-lost"};

} // namespace

ProjectInfoPanel::ProjectInfoPanel(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("frmProjectInfo"));
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(kSize);
    setAutoFillBackground(true);
    // The selectors use object names and the lblPI property, so renaming txtPI_5, cmdProject_9 or
    // lblTitle drops their styling.
    setStyleSheet(
        QStringLiteral("#frmProjectInfo { background: rgb(236,233,216); }"
                       "QLabel[lblPI=\"true\"], QCheckBox { background: rgb(236,233,216); }"
                       "#lblTitle { font-weight: bold; color: #1F4E79; }"
                       "#txtPI_5 { font-weight: bold; font-size: 11pt; }"
                       "#cmdProject_9 { color: #b00000; font-weight: bold; }"));

    for (int i = 0; i < kBoxCount; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtPI_%1").arg(i));
        SelectAllOnFocus(box);
        // textChanged fires for setText as well as for typing, so filling the boxes from code also
        // reveals Update Project.
        connect(box, &QLineEdit::textChanged, this, &ProjectInfoPanel::markChanged);
        m_boxes[static_cast<std::size_t>(i)] = box;
    }
    for (int i : {0, 1, 5})
        box(i)->setAlignment(Qt::AlignCenter);
    // The date boxes 2, 3, 4 and 7 change only through the calendar or setBoxText; the name box 5
    // is also disabled.
    for (int i : {2, 3, 4, 5, 7})
        box(i)->setReadOnly(true);
    box(5)->setEnabled(false);
    for (int i : {2, 3, 4, 7})
        box(i)->setMinimumWidth(158);
    // Two letters for the province or state, in a box sized to fit them.
    box(12)->setMaxLength(2);
    box(12)->setFixedWidth(36);
    // A second receiver on box 5: a name change both marks the panel changed and rewrites the
    // button texts.
    connect(box(5), &QLineEdit::textChanged, this, &ProjectInfoPanel::refreshPointerTexts);

    m_title = new QLabel(QStringLiteral("- NO PROJECT SELECTED"), this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("imgIcon"));
    m_icon->setFixedSize(48, 48);

    // The lblPI property is what the style sheet matches; the label index is its own and does not
    // follow the box index.
    auto label = [this](int index, const char *text) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QStringLiteral("lblPI_%1").arg(index));
        l->setProperty("lblPI", true);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // The index is the calendar target, 0 bid close, 1 start, 2 end, 3 pre-bid meeting, so cmdPI_3
    // sits on the second row.
    auto dateButton = [this](int index, const char *tip) {
        auto *b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QStringLiteral("cmdPI_%1").arg(index));
        b->setToolTip(QLatin1String(tip));
        b->setAccessibleName(b->toolTip());
        SetStatusHint(b, b->toolTip());
        b->setFixedWidth(28);
        connect(b, &QPushButton::clicked, this, [this, index] { emit calendarRequested(index); });
        return b;
    };

    m_mandatory = new QCheckBox(QStringLiteral("MANDATORY"), this);
    m_mandatory->setObjectName(QStringLiteral("chkMand"));
    m_faxAmended = new QCheckBox(QStringLiteral("FAX AMENDED"), this);
    m_faxAmended->setObjectName(QStringLiteral("chkFA"));
    // clicked, unlike toggled, is not sent by setChecked, so only the user's clicks mark a change.
    connect(m_mandatory, &QCheckBox::clicked, this, &ProjectInfoPanel::markChanged);
    connect(m_faxAmended, &QCheckBox::clicked, this, &ProjectInfoPanel::markChanged);

    m_estimator = new QComboBox(this);
    m_estimator->setObjectName(QStringLiteral("cboEstimator"));
    m_estimator->setToolTip(QStringLiteral("Choose project manager for project..."));
    SetStatusHint(m_estimator, m_estimator->toolTip());
    // Unlike the checkboxes, this also fires when the index changes from code, which
    // setProjectManagers undoes.
    connect(m_estimator, &QComboBox::currentIndexChanged, this, &ProjectInfoPanel::markChanged);

    auto *full = new QPushButton(QStringLiteral("FULL"), this);
    full->setObjectName(QStringLiteral("cmdFull"));
    full->setToolTip(QStringLiteral("Open\\Edit Full Project Address Information..."));
    SetStatusHint(full, full->toolTip());
    connect(full, &QPushButton::clicked, this, &ProjectInfoPanel::fullInfoRequested);
    auto *map = new QPushButton(QStringLiteral("MAP"), this);
    map->setObjectName(QStringLiteral("cmdMAP"));
    map->setToolTip(QStringLiteral("Open map to project location..."));
    SetStatusHint(map, map->toolTip());
    connect(map, &QPushButton::clicked, this, &ProjectInfoPanel::mapRequested);
    QToolButton *clients =
        MakePictureButton(this, QStringLiteral("cmdClients"), QStringLiteral("link-contracts"),
                          QStringLiteral("Open Client Management Screen to select or edit..."), 24);
    SetStatusHint(clients, clients->toolTip());
    connect(clients, &QToolButton::clicked, this, &ProjectInfoPanel::clientsRequested);

    // Heading: stage icon, title and the project's name line.
    auto *heading = new QGridLayout;
    // The icon spans both heading rows, beside the title and the name box.
    heading->addWidget(m_icon, 0, 0, 2, 1);
    heading->addWidget(m_title, 0, 1);
    heading->addWidget(box(5), 1, 1);
    heading->addWidget(full, 1, 2);
    heading->addWidget(map, 1, 3);
    heading->setColumnStretch(1, 1);

    auto *left = new QGridLayout;
    left->addWidget(label(0, "Bid # :"), 0, 0);
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(box(0));
    numbers->addWidget(label(1, "Project # :"));
    numbers->addWidget(box(1));
    left->addLayout(numbers, 0, 1);
    left->addWidget(label(5, "Address :"), 1, 0);
    left->addWidget(box(6), 1, 1);
    left->addWidget(label(7, "City\\Prov-State :"), 2, 0);
    auto *city = new QHBoxLayout;
    city->addWidget(box(8));
    city->addWidget(box(12));
    left->addLayout(city, 2, 1);
    left->addWidget(label(8, "Contact :"), 3, 0);
    auto *contact = new QHBoxLayout;
    // The two contact boxes share the row's width 3 to 2.
    contact->addWidget(box(9), 3);
    contact->addWidget(box(10), 2);
    contact->addWidget(clients);
    left->addLayout(contact, 3, 1);
    left->addWidget(label(9, "Email :"), 4, 0);
    left->addWidget(box(11), 4, 1);

    auto *right = new QGridLayout;
    right->addWidget(label(2, "Bid Close Date :"), 0, 0);
    right->addWidget(box(2), 0, 1);
    right->addWidget(dateButton(0, "Click to choose date and time..."), 0, 2);
    right->addWidget(label(6, "Pre-Bid Meeting :"), 1, 0);
    right->addWidget(box(7), 1, 1);
    right->addWidget(dateButton(3, "Click to choose date and time..."), 1, 2);
    right->addWidget(label(3, "Est. Project Start Date :"), 2, 0);
    right->addWidget(box(3), 2, 1);
    right->addWidget(dateButton(1, "Click to choose date..."), 2, 2);
    right->addWidget(label(4, "Est. Project End Date :"), 3, 0);
    right->addWidget(box(4), 3, 1);
    right->addWidget(dateButton(2, "Click to choose date..."), 3, 2);
    right->addWidget(label(10, "Project Manager:"), 4, 0);
    right->addWidget(m_estimator, 4, 1, 1, 2);
    right->setHorizontalSpacing(4);
    left->setHorizontalSpacing(4);

    auto *details = new QHBoxLayout;
    details->addLayout(left, 1);
    details->addSpacing(6);
    details->addLayout(right, 0);

    auto *commands = new QHBoxLayout;
    commands->setSpacing(2);
    // kCommandCount - 1 buttons, 0 to 8; index 9 belongs to the Update Project button built below.
    for (int i = 0; i < kCommandCount - 1; ++i) {
        QToolButton *b = MakePictureButton(this, QStringLiteral("cmdProject_%1").arg(i),
                                           QLatin1String(kCommands[i].icon),
                                           QString::fromUtf8(kCommands[i].tooltip), 32);
        SetStatusHint(b, b->toolTip());
        connect(b, &QToolButton::clicked, this, [this, i] { emit commandClicked(i); });
        commands->addWidget(b);
        m_commands[static_cast<std::size_t>(i)] = b;
    }
    commands->addStretch();
    // The two flags of the bid: the pre-bid meeting is mandatory, the bid
    // close was amended by fax.
    commands->addWidget(m_mandatory);
    commands->addWidget(m_faxAmended);
    commands->addSpacing(8);
    m_update = new QPushButton(QStringLiteral("Update Project"), this);
    m_update->setObjectName(QStringLiteral("cmdProject_9"));
    m_update->setToolTip(QStringLiteral("Click to save changes to project..."));
    SetStatusHint(m_update, m_update->toolTip());
    // Hidden until the first change calls markChanged.
    m_update->setVisible(false);
    // Saving goes out through the same signal as the documents, with index 9.
    connect(m_update, &QPushButton::clicked, this, [this] { emit commandClicked(kUpdateButton); });
    commands->addWidget(m_update);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    layout->addLayout(heading);
    layout->addLayout(details);
    layout->addStretch();
    layout->addLayout(commands);

    // Sets the bid-stage icon, so the panel never starts without one.
    showStage(0);
}

QString ProjectInfoPanel::boxText(int index) const {
    return box(index)->text();
}

void ProjectInfoPanel::setBoxText(int index, const QString &text) {
    box(index)->setText(text);
}

void ProjectInfoPanel::setTitle(const QString &title) {
    m_title->setText(title);
}

QString ProjectInfoPanel::title() const {
    return m_title->text();
}

void ProjectInfoPanel::showStage(int stage) {
    // An out-of-range stage leaves the previous icon and tip unchanged.
    if (stage < 0 || stage > 3)
        return;
    m_icon->setPixmap(QPixmap(IconPath(QLatin1String(kStageIcons[stage]), 48)));
    m_icon->setToolTip(QLatin1String(kStageTips[stage]));
    m_icon->setAccessibleName(m_icon->toolTip());
    // The status text is the window caption, not the stage tip.
    SetStatusHint(m_icon, QLatin1String(kWindowCaption));
}

void ProjectInfoPanel::setProjectManagers(const QStringList &names) {
    // clear and addItems move the current index, which calls markChanged; saving and restoring
    // visibility stops a refill from showing Update Project.
    const bool wasVisible = m_update->isVisible();
    const int chosen = m_estimator->currentIndex();
    m_estimator->clear();
    m_estimator->addItems(names);
    // A choice past the new end becomes -1: with index 2 chosen and a new list of 2 names, nothing
    // is chosen and projectManagerText returns empty.
    m_estimator->setCurrentIndex(chosen < names.size() ? chosen : -1);
    m_update->setVisible(wasVisible);
}

QString ProjectInfoPanel::projectManagerText() const {
    return m_estimator->currentText();
}

void ProjectInfoPanel::markChanged() {
    // Only shows the button; the panel never hides it after this.
    m_update->setVisible(true);
}

void ProjectInfoPanel::refreshPointerTexts() {
    // An empty name leaves two spaces, as in "Create  Transmittal Sheet...".
    const QString name = boxText(5);
    for (int i = 0; i < kCommandCount - 1; ++i) {
        const Command &c = kCommands[i];
        QToolButton *b = m_commands[static_cast<std::size_t>(i)];
        SetPictureButtonTip(b, QString::fromUtf8(c.before) + name + QString::fromUtf8(c.tipAfter));
        SetStatusHint(b, QString::fromUtf8(c.before) + name + QString::fromUtf8(c.statusAfter));
    }
}

} // namespace vant
