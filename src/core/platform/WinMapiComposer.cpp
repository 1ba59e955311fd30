/*
 * Hands a draft to the Windows mail client by loading MAPI32.DLL at run time and calling
 * MAPISendMail with its dialog flag, so the user finishes and sends the message. Texts go through
 * ToAnsi because the call takes narrow strings. The library is freed on every path once it has
 * loaded.
 */
#include "platform/WinMapiComposer.h"

#include "settings/Ansi.h"

#include <windows.h>
#include <mapi.h>

#include <QDir>
#include <QFileInfo>

namespace vant {

MailResult WinMapiComposer::Compose(const MailDraft &draft) {
    HMODULE mapi = LoadLibraryW(L"MAPI32.DLL");
    if (!mapi)
        return {false, 429, QStringLiteral("No mail client is set up for Simple MAPI.")};
    auto send = reinterpret_cast<LPMAPISENDMAIL>(GetProcAddress(mapi, "MAPISendMail"));
    if (!send) {
        FreeLibrary(mapi);
        return {false, 429, QStringLiteral("The mail client offers no Simple MAPI.")};
    }

    // These byte arrays must stay alive until send returns, because the MAPI structures point into
    // their data.
    QByteArray subject = ToAnsi(draft.subject);
    QByteArray body = ToAnsi(draft.body);
    QByteArray path = ToAnsi(QDir::toNativeSeparators(draft.attachment));
    QByteArray name = ToAnsi(QFileInfo(draft.attachment).fileName());

    MapiFileDesc file{};
    // Setting nPosition to -1 ties the attachment to no position in the body text.
    file.nPosition = static_cast<ULONG>(-1);
    file.lpszPathName = path.data();
    file.lpszFileName = name.data();

    MapiMessage message{};
    message.lpszSubject = subject.data();
    message.lpszNoteText = body.data();
    // Without an attachment, nFileCount stays 0 and file is never read.
    if (!draft.attachment.isEmpty()) {
        message.nFileCount = 1;
        message.lpFiles = &file;
    }
    // The client shows the message for the user to complete and send.
    const ULONG result = send(0, 0, &message, MAPI_DIALOG | MAPI_LOGON_UI, 0);
    FreeLibrary(mapi);
    // A message the user cancels counts as success and returns the default result, with ok true.
    if (result == SUCCESS_SUCCESS || result == MAPI_USER_ABORT)
        return {};
    return {false, static_cast<int>(result),
            QStringLiteral("The mail client refused the message (Simple MAPI code %1).").arg(result)};
}

}  // namespace vant
