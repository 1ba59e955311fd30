/*
 * Shows message, yes/no and text input boxes modally over the active window. Each box is built on
 * the stack, parented by parentWidget, and run through Run, which brings it to the front before
 * exec blocks. The anchor set by setAnchor is the parent when no window is active and also places
 * input boxes.
 */
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace vant {
namespace {

QMessageBox::Icon BoxIcon(DialogIcon icon) {
    switch (icon) {
    case DialogIcon::Information:
        return QMessageBox::Information;
    case DialogIcon::Warning:
        return QMessageBox::Warning;
    case DialogIcon::Question:
        return QMessageBox::Question;
    case DialogIcon::Critical:
        return QMessageBox::Critical;
    case DialogIcon::None:
        break;
    }
    // DialogIcon::None and any unlisted value give a box without an icon.
    return QMessageBox::NoIcon;
}

// Input boxes sit this far right of and below the anchor's corner.
constexpr QPoint kInputOffset(67, 33);

int Run(QDialog &box) {
    // Modal for the whole application, not only its parent.
    box.setWindowModality(Qt::ApplicationModal);
    // Shown, raised and activated before exec so the box comes to the front even over stay-on-top
    // tool windows.
    box.show();
    box.raise();
    box.activateWindow();
    return box.exec();
}

} // namespace

QWidget *QtDialogs::parentWidget() const {
    // Prefers the active window; otherwise the anchor, which QPointer makes null once the anchor
    // is destroyed.
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return m_anchor;
}

void QtDialogs::Notify(const QString &text, DialogIcon icon, const QString &title) {
    QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Ok, parentWidget());
    box.setObjectName(QStringLiteral("messageBox"));
    Run(box);
}

bool QtDialogs::AskYesNo(const QString &text, DialogIcon icon, bool defaultYes,
                         const QString &title) {
    QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, parentWidget());
    box.setObjectName(QStringLiteral("questionBox"));
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    // Escape and the close box answer No.
    box.setEscapeButton(QMessageBox::No);
    return Run(box) == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::AskText(const QString &prompt, const QString &title,
                                          const QString &defaultText) {
    QInputDialog box(parentWidget());
    box.setObjectName(QStringLiteral("inputBox"));
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.setInputMode(QInputDialog::TextInput);
    box.setMinimumWidth(380);
    if (m_anchor)
        box.move(m_anchor->geometry().topLeft() + kInputOffset);
    // Cancel gives nullopt, so an accepted empty text can be told apart from a cancel.
    if (Run(box) != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

} // namespace vant
