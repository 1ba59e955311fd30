/*
 * Shows a frameless, always-on-top splash window centred on the primary screen, with the maker,
 * product name, version and build over a painted background. A one-second timer counts ticks. At
 * the fifth tick it emits showMainWindow; at the sixth it stops and closes, and WA_DeleteOnClose
 * then deletes the window.
 */
#include "shell/SplashWindow.h"

#include "state/ProductInfo.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace vant {

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("frmSplash"));
    // With these flags the splash does not take keyboard focus from other windows when shown.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(480, 270);

    auto *maker = new QLabel(QLatin1String(kMakerName), this);
    maker->setObjectName(QStringLiteral("lblCompany"));
    auto *name = new QLabel(QLatin1String(kProductLongName), this);
    name->setObjectName(QStringLiteral("lblProductName"));
    auto *version = new QLabel(VersionText(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto *build = new QLabel(BuildText(), this);
    build->setObjectName(QStringLiteral("lblBuild"));

    setStyleSheet(
        QStringLiteral("QLabel { color: #1F4E79; background: transparent; }"
                       "#lblCompany { font-size: 13pt; letter-spacing: 2px; color: #4F8BC9; }"
                       "#lblProductName { font-size: 34pt; font-weight: bold; }"
                       "#lblVersion, #lblBuild { font-size: 10pt; color: #3A5A78; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 40, 32, 24);
    layout->addWidget(maker);
    layout->addWidget(name);
    layout->addStretch();
    layout->addWidget(version);
    layout->addWidget(build);

    // Without a primary screen, the window stays at its default place.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &SplashWindow::tick);
    m_timer.start();
}

// The main window is requested one second before the splash closes, so the two are on screen
// together briefly.
void SplashWindow::tick() {
    ++m_splashTicks;
    if (m_splashTicks == 5) {
        emit showMainWindow();
    } else if (m_splashTicks == 6) {
        m_timer.stop();
        close();
    }
}

void SplashWindow::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // The background is loaded from resources on each paint; if it is missing, a dark blue
    // diagonal gradient fills in.
    const QPixmap background(QStringLiteral(":/icons/splash-background-480x270.png"));
    if (!background.isNull()) {
        p.drawPixmap(rect(), background);
    } else {
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, QColor(0x1F, 0x4E, 0x79));
        g.setColorAt(1, QColor(0x12, 0x2E, 0x48));
        p.fillRect(rect(), g);
    }
    p.setPen(QColor(0x1F, 0x4E, 0x79));
    // Shrinking the rectangle by one pixel keeps the border's right and bottom lines inside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace vant
