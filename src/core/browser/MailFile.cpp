/*
 * Fills a mail draft with the placeholder subject and body and hands it to MailComposer. The named
 * file is attached only when its path, resolved to the on-disk letter case, is a visible regular
 * file. A failed result is shown with its number and description in a critical box.
 */
#include "browser/MailFile.h"

#include "platform/CasePath.h"
#include "platform/Dialogs.h"
#include "platform/MailComposer.h"

#include <QFileInfo>

namespace vant {

void qmSendMail(MailComposer &composer, Dialogs &dialogs, const QString &folder,
                const QString &fileName) {
    MailDraft draft{QLatin1String(kMailSubject), QLatin1String(kMailBody), {}};
    if (!fileName.isEmpty()) {
        const QFileInfo file(ResolveCase(JoinPath(folder, fileName)));
        if (file.isFile() && !file.isHidden())
            draft.attachment = file.absoluteFilePath();
    }
    const MailResult result = composer.Compose(draft);
    if (result.ok)
        return;
    dialogs.Notify(QStringLiteral("The following error has occurred\r\n\r\nError Number: ") +
                       QString::number(result.errorNumber) +
                       QStringLiteral("\r\nError Source: qmSendMail\r\nError Description: ") +
                       result.description,
                   DialogIcon::Critical);
}

} // namespace vant
