#pragma once
// The calendar that fills the information panel's date boxes: a month
// calendar and, for the two date-and-time boxes, an hour, minute and AM/PM
// picker. In view-only mode it only shows dates.

#include <QDialog>
#include <array>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace vant {

struct AppState;
class Clock;

class CalendarWindow final : public QDialog {
    Q_OBJECT
public:
    CalendarWindow(AppState &state, const Clock &clock, QWidget *mainWindow);

    // Opens for the date button `target` (0 bid close, 1 start, 2 end,
    // 3 pre-bid meeting), or only retargets it when already open.
    void openFor(int target);
    bool viewOnly() const { return m_viewOnly; }
    bool timeShown() const;

    QCalendarWidget *calendar() const { return m_calendar; }
    QScrollBar *arrows(int index) const { return m_arrows[static_cast<std::size_t>(index)]; }
    QLineEdit *timeBox(int index) const { return m_time[static_cast<std::size_t>(index)]; }

    // The text OK writes for the current choice.
    QString chosenText() const;

signals:
    // OK: the text for the box of the target.
    void chosen(int target, const QString &text);

protected:
    void done(int result) override;

private:
    void showTime();

    AppState &m_state;
    const Clock &m_clock;
    QCalendarWidget *m_calendar = nullptr;
    std::array<QLineEdit *, 3> m_time{};
    std::array<QScrollBar *, 3> m_arrows{};
    QLabel *m_at = nullptr;
    bool m_viewOnly = false;
};

} // namespace vant
