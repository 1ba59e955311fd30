#include "documents/NonProjectFileName.h"

#include "platform/CasePath.h"

#include <QStringList>

namespace vant {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kEnding = QStringLiteral(".xlsm");
// Room for the ending within the 255 characters a file name may have.
constexpr qsizetype kMaxNameLength = 250;

bool IsReservedDeviceName(const QString &name) {
    // Windows keeps these names for devices, with any ending.
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList fixed = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                      QStringLiteral("AUX"), QStringLiteral("NUL")};
    if (fixed.contains(base))
        return true;
    return base.size() == 4 &&
           (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))) &&
           base[3] >= QLatin1Char('0') && base[3] <= QLatin1Char('9');
}

} // namespace

QString FileNameProblem(const QString &name) {
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please enter a name for the file.");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c))
            return QStringLiteral("A file name cannot contain any of the characters "
                                  "\\ / : * ? \" < > | or control characters.");
    }
    if (name.contains(QLatin1String("..")))
        return QStringLiteral("A file name cannot contain \"..\".");
    if (IsReservedDeviceName(name))
        return QStringLiteral("\"%1\" is reserved by the system and cannot be used as a file "
                              "name.")
            .arg(name.section(QLatin1Char('.'), 0, 0).trimmed());
    if (name.size() > kMaxNameLength)
        return QStringLiteral("A file name can have at most %1 characters.").arg(kMaxNameLength);
    return {};
}

std::optional<QString> AskNonProjectFileName(Dialogs &dialogs, const QString &folder) {
    const QString shownFolder = WithTrailingSeparator(ResolveCase(folder));
    const QString prompt = QStringLiteral("Enter filename to save as...") + kCrLf + kCrLf +
                           QStringLiteral("All NON-PROJECT files are saved to:") + kCrLf + kCrLf +
                           shownFolder;
    QString suggestion = QStringLiteral("FILENAME");
    for (;;) {
        const std::optional<QString> answer =
            dialogs.AskText(prompt, QStringLiteral("Save As"), suggestion);
        if (!answer)
            return std::nullopt;
        QString name = *answer;
        if (name.endsWith(kEnding)) // exactly ".xlsm": other cases keep theirs
            name.chop(kEnding.size());
        const QString problem = FileNameProblem(name);
        if (problem.isEmpty())
            return ResolveCase(JoinPath(shownFolder, name + kEnding));
        dialogs.Notify(QStringLiteral("\"%1\" cannot be used as a file name.").arg(*answer) +
                           kCrLf + kCrLf + problem,
                       DialogIcon::Warning);
        suggestion = *answer;
    }
}

} // namespace vant
