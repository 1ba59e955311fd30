/*
 * Reads and writes the notes file whole. Reading picks the decoding by a leading UTF-8 byte-order
 * mark, or else uses the Windows-1252 conversion, and turns CRLF and lone CR into LF. Writing does
 * the reverse and picks the encoding by whether all of the text fits Windows-1252.
 */
#include "projects/ProjectNotes.h"

#include "platform/CasePath.h"
#include "settings/Ansi.h"

#include <QFile>
#include <QSaveFile>

namespace vant {
namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

} // namespace

QString ReadProjectNotes(const QString &path) {
    QFile f(ResolveCase(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.readAll();
    QString text =
        data.startsWith(kUtf8Bom) ? QString::fromUtf8(data.mid(kUtf8Bom.size())) : FromAnsi(data);
    // CRLF is folded first so each pair becomes one LF; the next step then catches lone CRs, so
    // "a\r\nb\rc" gives "a\nb\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool WriteProjectNotes(const QString &path, const QString &text) {
    QString body = text;
    // Folding CRLF to LF first keeps an existing CRLF from turning into CR CR LF in the next step.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    body += QLatin1String("\r\n");
    const QByteArray bytes = IsAnsiRepresentable(body) ? ToAnsi(body) : kUtf8Bom + body.toUtf8();

    QSaveFile save(ResolveCase(path));
    save.setDirectWriteFallback(false);
    if (!save.open(QIODevice::WriteOnly))
        return false;
    if (save.write(bytes) != bytes.size()) {
        save.cancelWriting();
        return false;
    }
    return save.commit();
}

} // namespace vant
