#pragma once
// Everything core operations tell or ask the user goes through this interface:
// the desktop program shows message and input boxes, tests script the answers
// and check every text shown.

#include "state/ProductInfo.h"

#include <QString>
#include <optional>

namespace vant {

enum class DialogIcon { None, Information, Warning, Question, Critical };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message with an OK button.
    virtual void Notify(const QString &text, DialogIcon icon,
                        const QString &title = QLatin1String(kMessageTitle)) = 0;

    // A Yes/No question; true for Yes. defaultYes chooses the default button.
    virtual bool AskYesNo(const QString &text, DialogIcon icon, bool defaultYes,
                          const QString &title = QLatin1String(kMessageTitle)) = 0;

    // A one-line text input; std::nullopt when the user cancels.
    virtual std::optional<QString> AskText(const QString &prompt, const QString &title,
                                           const QString &defaultText) = 0;
};

} // namespace vant
