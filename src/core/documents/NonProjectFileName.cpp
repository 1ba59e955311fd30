/*
 * Checks a typed file name and keeps asking until one passes. FileNameProblem runs the quick
 * checks first (blank, "..", length), then asks FileNameRefusal about the name with ".xlsm" added.
 * AskNonProjectFileName strips one exact ".xlsm" ending, checks what is left and joins it onto the
 * case-resolved folder.
 */
#include "documents/NonProjectFileName.h"

#include "platform/CasePath.h"
#include "platform/FileNames.h"

#include <QStringList>

namespace vant {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kEnding = QStringLiteral(".xlsm");
// Room for the ending within the 255 characters a file name may have.
constexpr qsizetype kMaxNameLength = 250;

} // namespace

QString FileNameProblem(const QString &name) {
    // A name of spaces only counts as blank.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please enter a name for the file.");
    // Any two dots in a row are refused, also inside a name such as "a..b".
    if (name.contains(QLatin1String("..")))
        return QStringLiteral("A file name cannot contain \"..\".");
    // 250 characters plus the five of ".xlsm" stay within 255.
    if (name.size() > kMaxNameLength)
        return QStringLiteral("A file name can have at most %1 characters.").arg(kMaxNameLength);
    // value_or turns "no refusal" into the empty text that means the name is usable.
    return FileNameRefusal(name + kEnding,
                           {QStringLiteral("A file name"), QStringLiteral("a file name")})
        .value_or(QString());
}

std::optional<QString> AskNonProjectFileName(Dialogs &dialogs, const QString &folder) {
    // The folder is resolved once, so the path the user is shown is the one the file is saved
    // under.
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
        // "Report.xlsm" is checked as "Report" and saved as folder + "Report.xlsm"; "Report.XLSM"
        // keeps its ending and becomes "Report.XLSM.xlsm".
        if (problem.isEmpty())
            return ResolveCase(JoinPath(shownFolder, name + kEnding));
        dialogs.Notify(QStringLiteral("\"%1\" cannot be used as a file name.").arg(*answer) +
                           kCrLf + kCrLf + problem,
                       DialogIcon::Warning);
        // The raw answer, ending included, becomes the next suggestion.
        suggestion = *answer;
    }
}

} // namespace vant
