/*
 * Runs xdg-email, or the program given to the constructor, found on PATH, with the draft as UTF-8
 * arguments, and turns the outcome into a MailResult. A failure to start or a non-zero exit
 * becomes an error. A helper still running after four seconds is left alone and reported as
 * success.
 */
#include "platform/MailComposer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace vant {
namespace {

// Texts for the helper's exit codes 1 to 4; any other code is shown with its number.
QString ExitDescription(int code) {
    switch (code) {
    case 1:
        return QStringLiteral("The mail client was called incorrectly.");
    case 2:
        return QStringLiteral("The file to attach does not exist.");
    case 3:
        return QStringLiteral("No mail client is set up on this desktop.");
    case 4:
        return QStringLiteral("The mail client could not start the message.");
    default:
        return QStringLiteral("The mail client ended with code %1.").arg(code);
    }
}

} // namespace

XdgEmailComposer::XdgEmailComposer(QString program) : m_program(std::move(program)) {}

MailResult XdgEmailComposer::Compose(const MailDraft &draft) {
    // findExecutable searches PATH. An empty result becomes error 127 without starting anything.
    const QString program = QStandardPaths::findExecutable(m_program);
    if (program.isEmpty())
        return {false, 127,
                QStringLiteral("%1 was not found: no desktop mail client can be reached.")
                    .arg(m_program)};

    QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), draft.subject,
                     QStringLiteral("--body"), draft.body};
    if (!draft.attachment.isEmpty())
        args << QStringLiteral("--attach") << draft.attachment;

    // Some mail clients keep the helper waiting while the message is open; it
    // is left to run on its own then, owned by the application.
    auto *process = new QProcess(QCoreApplication::instance());
    // Forwarded channels send the helper's output to this program's own output, and nothing is
    // read back.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // deleteLater on finished frees a helper that was left running once it ends; the application
    // object, as its parent, frees it if the application ends first.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(program, args);
    if (!process->waitForStarted(5000)) {
        const QString error = process->errorString();
        process->deleteLater();
        return {false, 126, error};
    }
    // Still running after 4 s means the message is taken as open, and success is returned without
    // waiting any longer.
    if (!process->waitForFinished(4000))
        return {};
    // A crash is reported the same way as exit code 4.
    if (process->exitStatus() != QProcess::NormalExit)
        return {false, 4, ExitDescription(4)};
    const int code = process->exitCode();
    if (code != 0)
        return {false, code, ExitDescription(code)};
    return {};
}

} // namespace vant
