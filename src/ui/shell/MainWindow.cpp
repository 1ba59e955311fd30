#include "shell/MainWindow.h"

#include "platform/Desktop.h"
#include "settings/SettingsCatalogue.h"
#include "shell/KeyStates.h"
#include "shell/MenuTree.h"
#include "shell/StatusHints.h"
#include "state/AppState.h"
#include "state/ProductInfo.h"
#include "state/StartupChecks.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QUrl>

namespace vant {
namespace {

constexpr int kTwipsPerPixel = 15;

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

QStringList MainWindow::RotatingTexts() {
    return {QStringLiteral("Checking project schedules..."),
            QStringLiteral("Checking for VANT updates..."),
            QStringLiteral("Checking scheduled appointments..."),
            QStringLiteral("Need Help? View our online video tutorials...")};
}

MainWindow::MainWindow(Services services, QWidget *parent)
    : QMainWindow(parent), m_services(services) {
    setObjectName(QStringLiteral("mdiMain"));
    setWindowTitle(QLatin1String(kWindowCaption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kFixedSize);

    BuildMenuTree(menuBar());
    buildStatusBar();
    connectMenus();

    m_scheduling.setObjectName(QStringLiteral("tmrScheduling"));
    m_scheduling.setInterval(5000);
    connect(&m_scheduling, &QTimer::timeout, this, &MainWindow::rotateStatusText);
    m_sampleData.setObjectName(QStringLiteral("tmrSampleData"));
    m_sampleData.setInterval(1000);
    m_keyStates.setInterval(250);
    connect(&m_keyStates, &QTimer::timeout, this, &MainWindow::refreshKeyStates);

    auto *hints = new StatusHints([this](const QString &t) { showHint(t); },
                                  QLatin1String(kWindowCaption), this);
    qApp->installEventFilter(hints);

    loadPosition();
    m_rotating->setText(RotatingTexts().last());
    m_schedulerStep = 0;
    showHint(QLatin1String(kWindowCaption));
    m_scheduling.start();
    m_keyStates.start();
    refreshKeyStates();
}

void MainWindow::buildStatusBar() {
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("sb1"));
    bar->setSizeGripEnabled(false);
    m_hint = StatusPanel(bar, QStringLiteral("sb1_1"), QString(), 0);
    m_rotating = StatusPanel(bar, QStringLiteral("sb1_2"), QString(), 290);
    m_rotating->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_caps = StatusPanel(bar, QStringLiteral("sb1_3"), QStringLiteral("CAPS"), 46);
    m_num = StatusPanel(bar, QStringLiteral("sb1_4"), QStringLiteral("NUM"), 46);
    m_ins = StatusPanel(bar, QStringLiteral("sb1_5"), QStringLiteral("INS"), 46);
    m_scrl = StatusPanel(bar, QStringLiteral("sb1_6"), QStringLiteral("SCRL"), 46);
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

void MainWindow::rotateStatusText() {
    const QStringList texts = RotatingTexts();
    m_rotating->setText(texts.at(m_schedulerStep));
    m_schedulerStep = static_cast<quint8>((m_schedulerStep + 1) % texts.size());
}

void MainWindow::refreshKeyStates() {
    const LockStates locks = ReadLockStates();
    auto show = [](QLabel *panel, bool on) { panel->setEnabled(on); };
    show(m_caps, locks.caps);
    show(m_num, locks.num);
    show(m_scrl, locks.scroll);
    show(m_ins, m_insertMode);
}

void MainWindow::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Insert) {
        m_insertMode = !m_insertMode;
        refreshKeyStates();
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::loadPosition() {
    const AppState &state = m_services.state;
    const auto left = ReadWholeNumber(ReadSetting(state, settings::WindowLeft));
    const auto top = ReadWholeNumber(ReadSetting(state, settings::WindowTop));
    if (left && top)
        move(*left / kTwipsPerPixel, *top / kTwipsPerPixel);
}

void MainWindow::savePosition() {
    const AppState &state = m_services.state;
    const QPoint p = pos();
    WriteSetting(state, settings::WindowLeft, QString::number(p.x() * kTwipsPerPixel));
    WriteSetting(state, settings::WindowTop, QString::number(p.y() * kTwipsPerPixel));
}

void MainWindow::closeEvent(QCloseEvent *event) {
    savePosition();
    emit closing();
    event->accept();
}

void MainWindow::changeEvent(QEvent *event) {
    if (event->type() == QEvent::WindowStateChange &&
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    QMainWindow::changeEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    if (!isMinimized() && size() != kFixedSize)
        resize(kFixedSize);
}

void MainWindow::openWebPage(const char *path) {
    m_services.desktop.OpenUrl(QUrl(QLatin1String(kMakerSite) + QLatin1String(path)));
}

void MainWindow::connectMenus() {
    auto on = [this](const char *name, auto slot) {
        if (QAction *a = FindMenuAction(this, QLatin1String(name)))
            connect(a, &QAction::triggered, this, slot);
    };
    on("mnuFileExit", [this] { close(); });
    on("mnuHelpOnline", [this] { openWebPage("/products/vant/help/vanthelp.html"); });
    on("mnuHelpVideos", [this] { openWebPage("/products/vant/help/vantvideos.html"); });
    on("mnuHelpComments", [this] { openWebPage("/support/comments.html"); });
    on("mnuHelpBUG", [this] { openWebPage("/support/bugreport.html"); });
}

} // namespace vant
