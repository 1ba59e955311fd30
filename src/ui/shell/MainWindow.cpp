/*
 * Builds and runs the main window. The constructor creates the menu tree, status bar and four
 * panels, fixes the window size from them and wires menu commands by object name. It then loads
 * the saved position, counters and projects, and starts three timers. The hint panel is fed by an
 * application-wide StatusHints filter, and a second panel steps through texts every 5 seconds. A
 * 250 ms timer repaints the lock-key panels. A 1 s timer, running only while sample data is open,
 * blinks the sample marker between the window title and the file browser title. Closing saves the
 * position and closes the database.
 */
#include "shell/MainWindow.h"

#include "addressbook/AddressBook.h"
#include "browser/FileBrowserPanel.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "projects/DataFolderLayout.h"
#include "projects/ProjectCounters.h"
#include "projects/ProjectInfoPanel.h"
#include "projects/ProjectListPanel.h"
#include "projects/ProjectsController.h"
#include "settings/SettingsCatalogue.h"
#include "shell/KeyStates.h"
#include "shell/MenuTree.h"
#include "shell/StatusHints.h"
#include "shell/Widgets.h"
#include "state/AppState.h"
#include "state/DataLoading.h"
#include "state/ProductInfo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

namespace vant {
namespace {

// The window position is stored in twips, so a stored 1500 becomes 150 pixels on load, and saving
// multiplies back by the same factor.
constexpr int kTwipsPerPixel = 15;

// Makes a sunken status panel. A positive width fixes the panel and centres its text; 0 leaves it
// free to stretch with the default alignment.
QLabel *StatusPanel(QWidget *parent, const QString &name, const QString &text, int width) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    if (width > 0) {
        label->setFixedWidth(width);
        label->setAlignment(Qt::AlignCenter);
    }
    return label;
}

} // namespace

// The constructor shows the last entry first, and rotateStatusText then starts again from the
// first.
QStringList MainWindow::RotatingTexts() {
    return {QStringLiteral("Checking project schedules..."),
            QStringLiteral("Checking for VANT updates..."),
            QStringLiteral("Checking scheduled appointments..."),
            QStringLiteral("Need Help? View our online video tutorials...")};
}

namespace {

// Commands whose windows are not part of the program yet: shown, but disabled.
const QSet<QString> &UnavailableCommands() {
    // Built once on the first call and handed to the projects controller through setUnavailable
    // before its first load.
    static const QSet<QString> names{
        // documents
        QStringLiteral("mnuProjectsEstimate"), QStringLiteral("mnuProjectsSCAgreement"),
        QStringLiteral("mnuProjectsRFI"), QStringLiteral("mnuProjectsRFC"),
        QStringLiteral("mnuProjectsTXM"), QStringLiteral("mnuProjectsPO"),
        QStringLiteral("mnuExtrasQuotation"), QStringLiteral("mnuProjectsCE"),
        QStringLiteral("mnuSiteSignIn"), QStringLiteral("mnuSiteDailyRecord"),
        QStringLiteral("mnuSiteAttendance"), QStringLiteral("mnuSiteOrientation"),
        QStringLiteral("mnuSiteMeetingReport"), QStringLiteral("mnuSiteToolbox"),
        QStringLiteral("mnuSiteTimeSheet"), QStringLiteral("mnuSafetyPlan"),
        QStringLiteral("mnuSafetyChecklist"), QStringLiteral("mnuSafetyEIS"),
        QStringLiteral("mnuSafetyERSE"), QStringLiteral("mnuSafetyEPF"),
        QStringLiteral("mnuSafetyHA"), QStringLiteral("mnuSafetyNMR"),
        QStringLiteral("mnuSafetyAccident"), QStringLiteral("mnuSafetyENF"),
        QStringLiteral("mnuSafetySMR"), QStringLiteral("mnuExtrasBlankTx"),
        QStringLiteral("mnuExtrasBlankPO"), QStringLiteral("mnuExtrasBlankLetterhead"),
        QStringLiteral("mnuExtrasBlankFax"), QStringLiteral("cmdProject_0"),
        QStringLiteral("cmdProject_1"), QStringLiteral("cmdProject_2"),
        QStringLiteral("cmdProject_3"), QStringLiteral("cmdProject_4"),
        QStringLiteral("cmdProject_5"), QStringLiteral("cmdProject_6"),
        QStringLiteral("cmdProject_7"),
        // address screens, setup, backup, about
        QStringLiteral("mnuToolsClients"), QStringLiteral("mnuToolsContacts"),
        QStringLiteral("cmdClients"), QStringLiteral("mnuToolsSetup"), QStringLiteral("cmdTools_7"),
        QStringLiteral("mnuHelpAbout")};
    return names;
}

} // namespace

MainWindow::MainWindow(Services services, MailComposer &mail, QWidget *parent)
    : QMainWindow(parent), m_services(services) {
    setObjectName(QStringLiteral("mdiMain"));
    setWindowTitle(QLatin1String(kWindowCaption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // The menus must exist before connectMenus, which finds each command by object name. The
    // status bar must exist before the height sum below reads its size hint.
    BuildMenuTree(menuBar());
    buildStatusBar();
    buildPanels(mail);
    // The width is the list and info panels side by side; the height is the menu bar, the list
    // panel and the status bar stacked.
    m_fixedSize = QSize(ProjectListPanel::kSize.width() + ProjectInfoPanel::kSize.width(),
                        menuBar()->sizeHint().height() + ProjectListPanel::kSize.height() +
                            statusBar()->sizeHint().height());
    setFixedSize(m_fixedSize);
    connectMenus();

    // All three timers are children of the window, so Qt deletes them with it.
    m_scheduling = new QTimer(this);
    m_sampleData = new QTimer(this);
    m_keyStates = new QTimer(this);
    m_scheduling->setObjectName(QStringLiteral("tmrScheduling"));
    // Every 5 s the rotating text advances; every 1 s the sample marker blinks; every 250 ms the
    // lock keys are polled.
    m_scheduling->setInterval(5000);
    connect(m_scheduling, &QTimer::timeout, this, &MainWindow::rotateStatusText);
    m_sampleData->setObjectName(QStringLiteral("tmrSampleData"));
    m_sampleData->setInterval(1000);
    connect(m_sampleData, &QTimer::timeout, this, &MainWindow::toggleSampleMarker);
    m_keyStates->setInterval(250);
    connect(m_keyStates, &QTimer::timeout, this, &MainWindow::refreshKeyStates);

    // StatusHints is installed on the whole application, so it sees events of every widget. It
    // reports text through this callback into the hint panel and is given the window caption.
    auto *hints = new StatusHints([this](const QString &t) { showHint(t); },
                                  QLatin1String(kWindowCaption), this);
    qApp->installEventFilter(hints);

    // Loading: position, status text, counters, stage folders, panels.
    loadPosition();
    // Starts on the last text so that the first 5 s tick, with step 0, moves on to the first.
    m_rotating->setText(RotatingTexts().last());
    AppState &state = m_services.state;
    // Counters and stage folders go into the shared state before the projects controller loads its
    // lists.
    LoadCounter(state, settings::NextProjectNumber, state.NextProjectNumber);
    LoadCounter(state, settings::NextBidNumber, state.NextBidNumber);
    m_schedulerStep = 0;
    ComputeStageFolders(state);
    showHint(QLatin1String(kWindowCaption));
    m_projects->setUnavailable(UnavailableCommands());
    m_projects->load();
    // Project manager names are filled only when a database is open and it returns a list.
    if (state.Database) {
        if (auto names = state.Database->UserNames())
            m_info->setProjectManagers(*names);
    }
    m_scheduling->start();
    m_keyStates->start();
    // Paints the lock panels at once rather than waiting for the first 250 ms tick.
    refreshKeyStates();
}

void MainWindow::buildStatusBar() {
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("sb1"));
    bar->setSizeGripEnabled(false);
    // The hint panel gets width 0 so it stretches; the others are fixed. The rotating panel is set
    // back to left alignment after StatusPanel centred it.
    m_hint = StatusPanel(bar, QStringLiteral("sb1_1"), QString(), 0);
    m_rotating = StatusPanel(bar, QStringLiteral("sb1_2"), QString(), 290);
    m_rotating->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_caps = StatusPanel(bar, QStringLiteral("sb1_3"), QStringLiteral("CAPS"), 46);
    m_num = StatusPanel(bar, QStringLiteral("sb1_4"), QStringLiteral("NUM"), 46);
    m_ins = StatusPanel(bar, QStringLiteral("sb1_5"), QStringLiteral("INS"), 46);
    m_scrl = StatusPanel(bar, QStringLiteral("sb1_6"), QStringLiteral("SCRL"), 46);
    // addWidget puts the stretching hint on the left; permanent widgets line up on the right in
    // the order added.
    bar->addWidget(m_hint, 1);
    bar->addPermanentWidget(m_rotating);
    for (QLabel *l : {m_caps, m_num, m_ins, m_scrl})
        bar->addPermanentWidget(l);
}

QString MainWindow::statusHint() const {
    return m_hint->text();
}
QString MainWindow::statusText() const {
    return m_rotating->text();
}
void MainWindow::showHint(const QString &text) {
    m_hint->setText(text);
}

// Shows the text at the current step, then advances with wrap-around: with four texts, step 3
// shows the last text and becomes 0.
void MainWindow::rotateStatusText() {
    const QStringList texts = RotatingTexts();
    m_rotating->setText(texts.at(m_schedulerStep));
    m_schedulerStep = static_cast<quint8>((m_schedulerStep + 1) % texts.size());
}

void MainWindow::refreshKeyStates() {
    const LockStates locks = ReadLockStates();
    // An enabled panel shows its key as on, and a disabled, greyed one as off. Where the platform
    // cannot tell, all three read off. INS follows the window's own flag, which starts true.
    auto show = [](QLabel *panel, bool on) { panel->setEnabled(on); };
    show(m_caps, locks.caps);
    show(m_num, locks.num);
    show(m_scrl, locks.scroll);
    show(m_ins, m_insertMode);
}

// Qt passes a key press up to the window only when the focused child leaves it unhandled; the
// event still goes to the base class afterwards.
void MainWindow::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Insert) {
        m_insertMode = !m_insertMode;
        refreshKeyStates();
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::loadPosition() {
    const AppState &state = m_services.state;
    const auto left = ToWholeNumber(ReadSetting(state, settings::WindowLeft), QString());
    const auto top = ToWholeNumber(ReadSetting(state, settings::WindowTop), QString());
    // Without both, the window keeps its designed place.
    if (left && top)
        move(*left / kTwipsPerPixel, *top / kTwipsPerPixel);
}

// Writes pos(), the frame's top-left corner, in twips, so that the next start's loadPosition
// restores it.
void MainWindow::savePosition() {
    const AppState &state = m_services.state;
    const QPoint p = pos();
    WriteSetting(state, settings::WindowLeft, QString::number(p.x() * kTwipsPerPixel));
    WriteSetting(state, settings::WindowTop, QString::number(p.y() * kTwipsPerPixel));
}

// The position is saved before the database is closed. The event is always accepted, so closing is
// never refused here.
void MainWindow::closeEvent(QCloseEvent *event) {
    savePosition();
    CloseDatabase(m_services.state);
    event->accept();
}

void MainWindow::buildPanels(MailComposer &mail) {
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("mdiClient"));
    // The workspace colour for the frame only; the panels keep their own.
    central->setAttribute(Qt::WA_StyledBackground);
    central->setStyleSheet(QStringLiteral("QWidget#mdiClient { background-color: #8c959f; }"));
    setCentralWidget(central);

    // Panels are placed at absolute coordinates with no layout: the list at the top-left, the info
    // panel to its right, the file browser under the info panel and the extras frame under the
    // browser.
    m_list = new ProjectListPanel(central);
    m_list->move(0, 0);
    m_info = new ProjectInfoPanel(central);
    m_info->move(ProjectListPanel::kSize.width(), 0);
    m_browser = new FileBrowserPanel(m_services.state, m_services.dialogs, m_services.desktop, mail,
                                     central);
    m_browser->move(ProjectListPanel::kSize.width(), ProjectInfoPanel::kSize.height());

    // The extras toolbar's place below the file browser.
    auto *extras = new QFrame(central);
    extras->setObjectName(QStringLiteral("frmExtras"));
    extras->setFrameShape(QFrame::StyledPanel);
    // The extras frame is 780 by 93 and, unlike the panels, uses a layout for its logo and name.
    extras->setFixedSize(780, 93);
    extras->move(ProjectListPanel::kSize.width(),
                 ProjectInfoPanel::kSize.height() + FileBrowserPanel::kSize.height());
    extras->setStyleSheet(QStringLiteral(
        "#frmExtras { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1F4E79,"
        " stop:1 #2E75B6); } QLabel { color: white; background: transparent; }"));
    auto *logo = new QLabel(extras);
    // The logo is requested at size 128 and scaled here to fit 64 by 64 with its aspect ratio
    // kept.
    logo->setPixmap(QPixmap(IconPath(QStringLiteral("logo"), 128))
                        .scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto *name = new QLabel(QStringLiteral("<b style='font-size:16pt'>Quillmark Sitewright</b>"
                                           "<br>Projects, paperwork and people in one place"),
                            extras);
    auto *row = new QHBoxLayout(extras);
    row->setContentsMargins(14, 6, 14, 6);
    row->addWidget(logo);
    row->addWidget(name, 1);

    // Built last, since it is given all three panels.
    m_projects = new ProjectsController(m_services, this, m_list, m_info, m_browser);
}

// Needs the list panel to have a stage button at index 0.
void MainWindow::focusFirstStage() {
    m_list->stageButton(0)->setFocus();
}

// The command's caption serves as the state flag: it reads "Open Live Data" only while sample data
// is loaded. Without the command, this returns false.
bool MainWindow::showingSampleData() const {
    const QAction *a = FindMenuAction(this, QStringLiteral("mnuFileSampleData"));
    return a && a->text() == QLatin1String("Open Live Data");
}

// Switches to whichever data set is not open now. If sample data is wanted but missing, it warns
// and returns before the database is closed, so the live data stays in use. Otherwise it closes
// the database and loads the other set; on success it resets the stage caption and reloads the
// projects. The command caption, blink timer and title change after either load outcome.
void MainWindow::switchData() {
    // Keeps the wait pointer up until the method returns, on every path.
    BusyPointer busy;
    AppState &state = m_services.state;
    QAction *command = FindMenuAction(this, QStringLiteral("mnuFileSampleData"));
    const bool toSample = !showingSampleData();
    const QString programFolder = state.ProgramFolder;
    if (toSample && !SampleDataAvailable(programFolder)) {
        m_services.dialogs.Notify(
            QStringLiteral("Sample data is missing, continuing with LIVE DATA!"),
            DialogIcon::Warning);
        return;
    }
    CloseDatabase(state);
    const std::optional<QString> error =
        toSample ? LoadSampleData(state, programFolder)
                 : LoadLiveData(state, m_services.registry, programFolder);
    if (error) {
        m_services.dialogs.Notify(*error, DialogIcon::Warning);
    } else {
        m_list->setStageCaption(QStringLiteral("BID-STAGE"));
        m_projects->load();
    }
    command->setText(toSample ? QStringLiteral("Open Live Data")
                              : QStringLiteral("Open Sample Data"));
    // Going to sample data starts the 1 s blink; going back stops it and sets the plain title.
    if (toSample) {
        m_sampleData->start();
        setWindowTitle(QLatin1String(kWindowCaption) + QStringLiteral(" - SAMPLE DATA"));
    } else {
        m_sampleData->stop();
        setWindowTitle(QLatin1String(kWindowCaption));
    }
    // The controller resets the panel titles after every switch that got past the missing-data
    // check.
    m_projects->resetTitles();
}

// Runs each second while sample data is open. When the window title is plain, the marker moves
// onto it and off the file browser title; otherwise the reverse, so the words "SAMPLE DATA"
// alternate between the two.
void MainWindow::toggleSampleMarker() {
    const QString plain = QLatin1String(kWindowCaption);
    const QString files = m_services.state.FilesTitle;
    if (windowTitle() == plain) {
        setWindowTitle(plain + QStringLiteral(" - SAMPLE DATA"));
        m_browser->setTitle(files);
    } else {
        setWindowTitle(plain);
        m_browser->setTitle(files + QStringLiteral(" - SAMPLE DATA"));
    }
}

// The window cannot stay maximised or full-screen: such a state change is undone by clearing just
// those flags, keeping any others such as minimised.
void MainWindow::changeEvent(QEvent *event) {
    if (event->type() == QEvent::WindowStateChange &&
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    QMainWindow::changeEvent(event);
}

// Snaps back to the fixed size after any other resize. This is skipped while minimised, and before
// the constructor has computed the size, when m_fixedSize is still an invalid default QSize.
void MainWindow::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    if (!isMinimized() && m_fixedSize.isValid() && size() != m_fixedSize)
        resize(m_fixedSize);
}

// The path is appended to the maker's site address as given, so each path passed here starts with
// a slash.
void MainWindow::openWebPage(const char *path) {
    m_services.desktop.OpenUrl(QUrl(QLatin1String(kMakerSite) + QLatin1String(path)));
}

void MainWindow::connectMenus() {
    // Connects each named command; a name not found is skipped without error. Slots run with this
    // as context, so connections end with the window.
    auto on = [this](const char *name, auto slot) {
        if (QAction *a = FindMenuAction(this, QLatin1String(name)))
            connect(a, &QAction::triggered, this, slot);
    };
    on("mnuFileSampleData", [this] { switchData(); });
    on("mnuFileExit", [this] { close(); });
    on("mnuHelpOnline", [this] { openWebPage("/products/vant/help/vanthelp.html"); });
    on("mnuHelpVideos", [this] { openWebPage("/products/vant/help/vantvideos.html"); });
    on("mnuHelpComments", [this] { openWebPage("/support/comments.html"); });
    on("mnuHelpBUG", [this] { openWebPage("/support/bugreport.html"); });
}

} // namespace vant
