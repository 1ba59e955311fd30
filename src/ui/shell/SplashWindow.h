#pragma once
// The splash window shown while the program starts: product name, version
// and build. Its one-second timer asks for the main window on the fifth tick
// and closes the splash on the sixth.

#include <QTimer>
#include <QWidget>

class QLabel;

namespace vant {

class SplashWindow final : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget *parent = nullptr);

    qint16 ticks() const { return m_splashTicks; }
    QTimer *timer() { return &m_timer; }

signals:
    // The fifth tick: time to show the main window.
    void showMainWindow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void tick();

    QTimer m_timer;
    qint16 m_splashTicks = 0;
};

} // namespace vant
