/*
 * Picks a date, and for targets 0 and 3 also a time, and emits chosen with the text and the
 * AppState's CalendarTarget. openFor resets the window and places it over the main window, or only
 * changes the target when it is already open. Three read-only boxes show the hour, minute and
 * AM/PM, set by scroll bars through showTime. done clears CalendarViewOnly, so a caller wanting a
 * view-only calendar sets it before each openFor.
 */
#include "projects/CalendarWindow.h"

#include "extras/NotesWindow.h"
#include "platform/Clock.h"
#include "projects/ProjectTexts.h"
#include "shell/StatusHints.h"
#include "state/AppState.h"
#include "state/ProductInfo.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vant {

CalendarWindow::CalendarWindow(AppState &state, const Clock &clock, QWidget *mainWindow)
    : QDialog(mainWindow, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::WindowStaysOnTopHint),
      m_state(state), m_clock(clock) {
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QLatin1String(kMessageTitle));
    SetStatusHint(this, QLatin1String(kWindowCaption));

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("Calendar1"));
    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    SetStatusHint(m_calendar, QStringLiteral("Click to select date..."));

    m_at = new QLabel(QStringLiteral("@"), this);
    m_at->setObjectName(QStringLiteral("lblAt"));
    auto *time = new QHBoxLayout;
    time->addStretch();
    time->addWidget(m_at);
    // Scroll bar ranges: hour 1 to 12, minute 0 to 59, and 0 for AM or 1 for PM.
    const int ranges[3][2] = {{1, 12}, {0, 59}, {0, 1}};
    for (int i = 0; i < 3; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtTime_%1").arg(i));
        // Values change only through the scroll bars.
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(36);
        auto *arrows = new QScrollBar(Qt::Vertical, this);
        arrows->setObjectName(QStringLiteral("vsTime_%1").arg(i));
        arrows->setRange(ranges[i][0], ranges[i][1]);
        // The up arrow raises the value.
        arrows->setInvertedAppearance(true);
        arrows->setFixedSize(16, box->sizeHint().height());
        connect(arrows, &QScrollBar::valueChanged, this, &CalendarWindow::showTime);
        time->addWidget(box);
        time->addWidget(arrows);
        if (i == 0) {
            auto *colon = new QLabel(QStringLiteral(":"), this);
            time->addWidget(colon);
        }
        m_time[static_cast<std::size_t>(i)] = box;
        m_arrows[static_cast<std::size_t>(i)] = arrows;
    }
    time->addStretch();

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdCal_0"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCal_1"));
    connect(ok, &QPushButton::clicked, this, [this] {
        // A view-only calendar closes without reporting a date.
        if (!m_viewOnly)
            emit chosen(m_state.CalendarTarget, chosenText());
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addLayout(time);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CalendarWindow::openFor(int target) {
    m_state.CalendarTarget = target;
    // The date, time and view-only mode of the open window stay as they are.
    if (isVisible()) {
        // Already open: only the target changes.
        raise();
        return;
    }
    m_viewOnly = m_state.CalendarViewOnly;
    m_calendar->setSelectedDate(m_clock.Now().date());
    // Each opening starts at 2:00 PM.
    m_arrows[0]->setValue(2);
    m_arrows[1]->setValue(0);
    m_arrows[2]->setValue(1);
    showTime();
    // Only targets 0 and 3 take a time, and never in view-only mode.
    const bool withTime = !m_viewOnly && (target == 0 || target == 3);
    m_at->setVisible(withTime);
    for (std::size_t i = 0; i < 3; ++i) {
        m_time[i]->setVisible(withTime);
        m_arrows[i]->setVisible(withTime);
    }
    if (auto *main = parentWidget())
        PlaceOverMainWindow(this, main);
    show();
    raise();
}

bool CalendarWindow::timeShown() const {
    return m_time[0]->isVisible();
}

void CalendarWindow::showTime() {
    m_time[0]->setText(QString::number(m_arrows[0]->value()));
    // Minutes are padded to two digits, so 5 shows as "05".
    m_time[1]->setText(QStringLiteral("%1").arg(m_arrows[1]->value(), 2, 10, QLatin1Char('0')));
    m_time[2]->setText(m_arrows[2]->value() == 1 ? QStringLiteral("PM") : QStringLiteral("AM"));
}

QString CalendarWindow::chosenText() const {
    const QDate date = m_calendar->selectedDate();
    const int target = m_state.CalendarTarget;
    // Targets other than 0 and 3 get the date alone.
    if (target != 0 && target != 3)
        return DateText(date);
    // 12 AM becomes hour 0 and 12 PM hour 12; 2 PM becomes 2 + 12 = 14.
    int hour = m_arrows[0]->value() % 12;
    if (m_arrows[2]->value() == 1)
        hour += 12;
    return DateTimeText(QDateTime(date, QTime(hour, m_arrows[1]->value())));
}

void CalendarWindow::done(int result) {
    // Runs on OK, Cancel and Escape alike, so view-only mode lasts one opening.
    m_state.CalendarViewOnly = false;
    QDialog::done(result);
}

} // namespace vant
