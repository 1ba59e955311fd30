/*
 * Builds icon-only tool buttons from resource pictures chosen by name and size, keeps a button's
 * tooltip and accessible name in step, and makes text boxes select all their text on focus through
 * one shared event filter.
 */
#include "shell/Widgets.h"

#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace vant {
namespace {

class SelectAllFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::FocusIn) {
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                // After the click that gave the focus has placed the cursor.
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        // The filter only observes, so the focus event is still delivered.
        return false;
    }
};

} // namespace

QString IconPath(const QString &name, int size) {
    // For example, name "tool-mail" and size 32 give ":/icons/tool-mail-32.png".
    return QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size);
}

QToolButton *MakePictureButton(QWidget *parent, const QString &objectName, const QString &icon,
                               const QString &tooltip, int size) {
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(QIcon(IconPath(icon, size)));
    button->setIconSize(QSize(size, size));
    // This leaves a 6-pixel margin on each side of the icon, so size 32 gives a 44 by 44 button.
    button->setFixedSize(size + 12, size + 12);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    SetPictureButtonTip(button, tooltip);
    return button;
}

void SetPictureButtonTip(QToolButton *button, const QString &tooltip) {
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
}

void SelectAllOnFocus(QLineEdit *box) {
    // One parentless filter is created on the first call and shared by every box after that.
    static auto *filter = new SelectAllFilter;
    box->installEventFilter(filter);
}

} // namespace vant
