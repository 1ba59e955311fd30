/*
 * Stores a widget's status hint as a dynamic property, and as an event filter sends the hint for
 * whatever the pointer enters or moves over to the show callback. The filter climbs from the
 * watched widget through its parents and uses the first hint it finds, or the fallback text when
 * none is found.
 */
#include "shell/StatusHints.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace vant {

void SetStatusHint(QWidget *widget, const QString &hint) {
    widget->setProperty(kStatusHintProperty, hint);
}

StatusHints::StatusHints(std::function<void(const QString &)> show, QString fallback,
                         QObject *parent)
    : QObject(parent), m_show(std::move(show)), m_fallback(std::move(fallback)) {}

bool StatusHints::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        for (auto *w = qobject_cast<QWidget *>(watched); w; w = w->parentWidget()) {
            const QVariant hint = w->property(kStatusHintProperty);
            if (hint.isValid()) {
                m_show(hint.toString());
                return false;
            }
            // The window check comes after the property check, so a window's own hint still
            // counts, but the search never climbs past the window into another one.
            if (w->isWindow())
                break;
        }
        if (qobject_cast<QWidget *>(watched))
            m_show(m_fallback);
    }
    // Every path returns false, so the event still reaches the watched object.
    return false;
}

} // namespace vant
