#pragma once
// The main window: a fixed-size frame holding the project list, the project
// information panel, the file browser and the extras toolbar, with the menu
// bar, the status bar and its timers.

#include "shell/Services.h"

#include <QMainWindow>
#include <QTimer>

class QLabel;

namespace vant {

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Services services, QWidget *parent = nullptr);

    // The rotating status texts, in their order.
    static QStringList RotatingTexts();

    QString statusHint() const;
    QString statusText() const;
    void showHint(const QString &text);

    // Designed size in pixels (15480 by 11185 twips at 15 twips a pixel).
    static constexpr QSize kFixedSize{1032, 746};

signals:
    // The window is closing: the database is to be closed.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildStatusBar();
    void loadPosition();
    void savePosition();
    void rotateStatusText();
    void refreshKeyStates();
    void openWebPage(const char *path);
    void connectMenus();

    Services m_services;
    QLabel *m_hint = nullptr;
    QLabel *m_rotating = nullptr;
    QLabel *m_caps = nullptr;
    QLabel *m_num = nullptr;
    QLabel *m_ins = nullptr;
    QLabel *m_scrl = nullptr;
    QTimer m_scheduling;
    QTimer m_sampleData;
    QTimer m_keyStates;
    quint8 m_schedulerStep = 0;
    bool m_insertMode = true;
};

} // namespace vant
