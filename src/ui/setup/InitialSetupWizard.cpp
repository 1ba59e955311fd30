/*
 * Shows a two-step setup dialog in one window by showing one of two group boxes at a time, with
 * m_step recording which. Step 1's eight line edits start with sample values and are copied into
 * m_answers when Next leaves step 1. Step 2 takes a folder and a connect-to-existing flag. Finish
 * checks the folder with checkFolder and passes the answers to the finish callback. The dialog
 * accepts only when that callback returns true, so a failed setup leaves the wizard open for
 * another try.
 */
#include "setup/InitialSetupWizard.h"

#include "platform/CasePath.h"
#include "platform/Dialogs.h"
#include "shell/Widgets.h"
#include "state/ProductInfo.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vant {
namespace {

// One business-information row: its label, starting text and length limit. nameTip chooses the
// business-name tooltip over the address tooltip.
struct Box {
    const char *label;
    const char *initial;
    int maxLength;
    bool nameTip;
};
// The row order is the order of WizardAnswers::businessInfo. The limits bound typing, for example
// 2 characters for the province or state and 7 for the postal or zip code, which "T0M 0R0" fills
// exactly.
constexpr Box kBoxes[] = {
    {"Business Name:", "ABC Builders Inc.", 30, true},
    {"Suite\\Apt && Address:", "123 Any Street", 30, false},
    {"City\\Town:", "AnyCity", 30, false},
    {"Province\\State:", "AB", 2, false},
    {"Postal\\Zip Code:", "T0M 0R0", 7, false},
    {"Telephone:", "(999) 555-1234", 20, false},
    {"Facsimile:", "(999) 555-5678", 20, false},
    {"General Email:", "office@abcbuilders.example", 50, false},
};

// The explanation names a drive on Windows and a folder elsewhere, matching the step 2 title
// chosen below.
QString StepText() {
#ifdef Q_OS_WIN
    return QStringLiteral(
        "All VANT project data will be stored in the VANTDATA folder on the drive chosen below, "
        "eg. C:\\VANTDATA\r\nIf running multiple users, the data can be stored on a SHARED "
        "NETWORK FOLDER, eg. X:\\VANTDATA\r\n\r\nThis setting can be changed later within the "
        "program setup.");
#else
    return QStringLiteral(
        "All VANT project data will be stored in the VANTDATA folder inside the folder chosen "
        "below, eg. /home/office/VANTDATA\r\nIf running multiple users, the data can be stored "
        "on a SHARED NETWORK FOLDER, eg. /mnt/office/VANTDATA\r\n\r\nThis setting can be "
        "changed later within the program setup.");
#endif
}

} // namespace

// The flags give a fixed-size dialog with only a title bar and a close button.
InitialSetupWizard::InitialSetupWizard(Dialogs &dialogs,
                                       std::function<bool(const WizardAnswers &)> finish,
                                       QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_dialogs(dialogs), m_finish(std::move(finish)) {
    setObjectName(QStringLiteral("frmInitialSetup"));
    setWindowTitle(QLatin1String(kWindowCaption) + QStringLiteral(" - Initial Setup"));

    auto *title = new QLabel(QStringLiteral("Quillmark Sitewright"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold; color: #1F4E79;"));
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(QPixmap(IconPath(QStringLiteral("logo"), 128)));
    logo->setFixedSize(140, 140);
    logo->setAlignment(Qt::AlignCenter);

    // Step 1: business information.
    m_frames[0] = new QGroupBox(QStringLiteral("Step 1 - Enter Business Information"), this);
    m_frames[0]->setObjectName(QStringLiteral("frameIS_0"));
    auto *warning = new QLabel(
        QStringLiteral("This information CANNOT be changed!!  Be sure to enter correctly!!"),
        m_frames[0]);
    warning->setObjectName(QStringLiteral("lblWarning"));
    warning->setAlignment(Qt::AlignCenter);
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    auto *form = new QFormLayout;
    // Eight rows match both kBoxes and the size of m_boxes.
    for (int i = 0; i < 8; ++i) {
        const Box &b = kBoxes[i];
        auto *box = new QLineEdit(QString::fromUtf8(b.initial), m_frames[0]);
        box->setObjectName(QStringLiteral("txtBI_%1").arg(i));
        box->setMaxLength(b.maxLength);
        box->setToolTip(b.nameTip
                            ? QStringLiteral("Enter your business name, 30 character maximum.")
                            : QStringLiteral("Enter your business address, 30 character maximum."));
        SelectAllOnFocus(box);
        // "&&" shows as one "&" in a label that names its box.
        form->addRow(QString::fromUtf8(b.label), box);
        m_boxes[static_cast<std::size_t>(i)] = box;
    }
    auto *step1 = new QVBoxLayout(m_frames[0]);
    step1->addWidget(warning);
    step1->addLayout(form);

    // Step 2: where the data lives.
#ifdef Q_OS_WIN
    const QString step2Title = QStringLiteral("Step 2 - Select Data Drive");
#else
    const QString step2Title = QStringLiteral("Step 2 - Select Data Folder");
#endif
    m_frames[1] = new QGroupBox(step2Title, this);
    m_frames[1]->setObjectName(QStringLiteral("frameIS_1"));
    auto *explain = new QLabel(StepText(), m_frames[1]);
    explain->setObjectName(QStringLiteral("lblStep"));
    explain->setWordWrap(true);
    // The folder box starts at the home folder with native separators and a trailing separator.
    m_folder = new QLineEdit(QDir::toNativeSeparators(WithTrailingSeparator(QDir::homePath())),
                             m_frames[1]);
    m_folder->setObjectName(QStringLiteral("Drive1"));
    m_folder->setToolTip(QStringLiteral("The folder that holds, or will hold, VANTDATA"));
    SelectAllOnFocus(m_folder);
    auto *browseButton = new QPushButton(QStringLiteral("&Browse..."), m_frames[1]);
    browseButton->setObjectName(QStringLiteral("cmdBrowse"));
    connect(browseButton, &QPushButton::clicked, this, &InitialSetupWizard::browse);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browseButton);
    m_existing = new QCheckBox(QStringLiteral("Connect to EXISTING company data..."), m_frames[1]);
    m_existing->setObjectName(QStringLiteral("chkExisting"));
    m_existing->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    auto *doNot = new QLabel(QStringLiteral("DO NOT OVERWRITE DATA!"), m_frames[1]);
    doNot->setObjectName(QStringLiteral("lblDoNot"));
    doNot->setStyleSheet(QStringLiteral("color: #c00000;"));
    auto *step2 = new QVBoxLayout(m_frames[1]);
    step2->addWidget(explain);
    step2->addSpacing(8);
    step2->addLayout(folderRow);
    step2->addSpacing(8);
    step2->addWidget(m_existing);
    step2->addWidget(doNot);
    step2->addStretch();

    m_previous = new QPushButton(QStringLiteral("&Previous"), this);
    m_previous->setObjectName(QStringLiteral("cmdStep_1"));
    m_next = new QPushButton(QStringLiteral("&Next"), this);
    m_next->setObjectName(QStringLiteral("cmdStep_0"));
    m_next->setDefault(true);
    connect(m_next, &QPushButton::clicked, this, &InitialSetupWizard::next);
    connect(m_previous, &QPushButton::clicked, this, &InitialSetupWizard::previous);

    auto *frames = new QVBoxLayout;
    frames->addWidget(m_frames[0]);
    frames->addWidget(m_frames[1]);
    auto *middle = new QHBoxLayout;
    middle->addWidget(logo, 0, Qt::AlignTop);
    middle->addLayout(frames, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    // The dialog opens on step 1, so step 2 starts hidden and Previous starts disabled.
    setFixedSize(700, 440);
    m_frames[1]->hide();
    m_previous->setEnabled(false);
    // The dialog is centred on the primary screen's free area; when there is no primary screen it
    // stays where Qt places it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void InitialSetupWizard::next() {
    // Step 1 answers are taken only here, so edits made after going back with Previous are
    // captured on the next Next.
    if (m_step == 1) {
        for (std::size_t i = 0; i < 8; ++i)
            m_answers.businessInfo[i] = m_boxes[i]->text();
        m_previous->setEnabled(true);
        m_frames[0]->hide();
        m_frames[1]->show();
        m_next->setText(QStringLiteral("&Finish"));
        m_step = 2;
        return;
    }
    m_answers.connectExisting = m_existing->isChecked();
    // Surrounding spaces are trimmed before the check, and the stored location gets native
    // separators and a trailing separator.
    const QString folder = m_folder->text().trimmed();
    if (!checkFolder(folder, m_answers.connectExisting))
        return;
    m_answers.dataLocation = WithTrailingSeparator(QDir::toNativeSeparators(folder));
    // Without a finish callback, or when it returns false, the dialog stays open on step 2.
    if (m_finish && m_finish(m_answers))
        accept();
}

void InitialSetupWizard::previous() {
    // Previous does nothing on step 1. On step 2 it restores the step 1 view, and the typed values
    // stay in their boxes.
    if (m_step != 2)
        return;
    m_next->setText(QStringLiteral("&Next"));
    m_step = 1;
    m_frames[1]->hide();
    m_frames[0]->show();
    m_previous->setEnabled(false);
    m_boxes[0]->setFocus();
}

void InitialSetupWizard::browse() {
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Choose the folder for VANTDATA"), m_folder->text());
    // A cancelled folder dialog returns an empty string and leaves the box unchanged.
    if (!chosen.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(WithTrailingSeparator(chosen)));
}

// An empty path or one that is not an existing folder is always rejected. When connecting to
// existing data, the folder must also contain a VANTDATA folder, found through ResolveCase. For
// new data, VANTDATA need not exist yet.
bool InitialSetupWizard::checkFolder(const QString &folder, bool connect) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_dialogs.Notify(QStringLiteral("The folder \"") + folder +
                             QStringLiteral("\" does not exist or cannot be reached.\r\n\r\n"
                                            "Choose the folder that holds, or will hold, "
                                            "VANTDATA."),
                         DialogIcon::Warning);
        return false;
    }
    if (connect && !QFileInfo(ResolveCase(JoinPath(folder, QStringLiteral("VANTDATA")))).isDir()) {
        m_dialogs.Notify(QStringLiteral("There is no VANTDATA folder in \"") + folder +
                             QStringLiteral("\" to connect to.\r\n\r\nChoose the folder that "
                                            "holds the company's VANTDATA folder, or untick "
                                            "Connect to EXISTING company data..."),
                         DialogIcon::Warning);
        return false;
    }
    return true;
}

} // namespace vant
