#pragma once
// Puts the file browser's current file into a new message of the user's mail
// client, with a subject and body for the user to replace.

#include <QString>

namespace vant {

class Dialogs;
class MailComposer;

inline constexpr char kMailSubject[] = "TYPE YOUR SUBJECT...";
inline constexpr char kMailBody[] = "TYPE MESSAGE BODY HERE...";

// The message opens without an attachment, and without a word about it, when
// the file is gone. A failure shows the error box naming "qmSendMail".
void qmSendMail(MailComposer &composer, Dialogs &dialogs, const QString &folder,
                const QString &fileName);

} // namespace vant
