#pragma once
// Message and input boxes of the desktop program: each comes to the front,
// over the window that is active, with the title, icon and default button
// the caller asks for.

#include "platform/Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace vant {

class QtDialogs final : public Dialogs {
public:
    // Input boxes open at a fixed offset from the anchor's top left corner
    // (the main window once it exists).
    void setAnchor(QWidget *anchor) { m_anchor = anchor; }

    void Notify(const QString &text, DialogIcon icon, const QString &title) override;
    bool AskYesNo(const QString &text, DialogIcon icon, bool defaultYes,
                  const QString &title) override;
    std::optional<QString> AskText(const QString &prompt, const QString &title,
                                   const QString &defaultText) override;

private:
    QWidget *parentWidget() const;
    QPointer<QWidget> m_anchor;
};

} // namespace vant
