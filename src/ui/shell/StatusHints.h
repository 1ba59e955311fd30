#pragma once
// Writes the hint of the control under the pointer into the status bar.
// A control declares its hint with the dynamic property "statusHint"; the
// nearest ancestor with one speaks for controls without their own, and a
// window's background gives the default hint.

#include <QObject>
#include <functional>

class QWidget;

namespace vant {

inline constexpr char kStatusHintProperty[] = "statusHint";

void SetStatusHint(QWidget *widget, const QString &hint);

class StatusHints final : public QObject {
    Q_OBJECT
public:
    StatusHints(std::function<void(const QString &)> show, QString fallback, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(const QString &)> m_show;
    QString m_fallback;
};

} // namespace vant
