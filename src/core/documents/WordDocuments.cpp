/*
 * Opens three word-processor files from the templates folder with the desktop's handler. Nothing
 * in them is filled in, and failures become dialogs, never exceptions. The safety plan first reads
 * a whole-number flag from settings. While that flag is 0 it asks whether to edit, and it reports
 * each kind of failure with its own number and text. The letterhead and the fax sheet show one
 * critical message for any failure.
 */
#include "documents/WordDocuments.h"

#include "documents/GeneratorSupport.h"
#include "platform/FileOps.h"
#include "state/DataLoading.h"

namespace vant {

namespace {

const QString kCrLf = QLatin1String(kLineBreak);

// The numbers the word-processor error message shows.
constexpr int kTypeMismatch = 13;
constexpr int kFileNotFound = 53;
constexpr int kCannotStart = 429;

// Same layout as the spreadsheet error message: the number, two line breaks, then the description.
void ReportWordError(Dialogs &dialogs, int number, const QString &description) {
    dialogs.Notify(QStringLiteral("Word automation error: ") + QString::number(number) + kCrLf +
                       kCrLf + description,
                   DialogIcon::Warning);
}

// Opens a document of the templates folder with the desktop's word
// processor; a missing file counts as a failure, whatever the desktop says.
enum class OpenResult { Opened, Missing, NotStarted };

// path is filled even when the file is missing, so callers can name it. File existence is checked
// before the desktop is asked, so a missing file always gives Missing.
OpenResult OpenDocument(DocumentServices &services, const char *fileName, QString &path) {
    path = TemplatePath(services.state, QLatin1String(fileName));
    if (!FileExists(path))
        return OpenResult::Missing;
    return services.desktop.OpenPath(path) ? OpenResult::Opened : OpenResult::NotStarted;
}

// Missing and NotStarted both end in the one failure text the caller gives.
bool OpenInPlace(DocumentServices &services, const char *fileName, const QString &failure) {
    QString path;
    if (OpenDocument(services, fileName, path) == OpenResult::Opened)
        return true;
    services.dialogs.Notify(failure, DialogIcon::Critical);
    return false;
}

} // namespace

bool OpenCompanySafetyPlan(DocumentServices &services) {
    const AppState &state = services.state;
    const QString adapted = ReadSetting(state, settings::SafetyPlanAdapted);
    // A non-number stops here with the type-mismatch message, before any question or open.
    const auto value = ToWholeNumber(adapted, QString());
    if (!value) {
        ReportWordError(
            services.dialogs, kTypeMismatch,
            QStringLiteral("Type mismatch: %1 in \"%2\" holds \"%3\", which is no whole number.")
                .arg(QLatin1String(settings::SafetyPlanAdapted.key),
                     SettingsFilePath(state, settings::SafetyPlanAdapted.file), adapted));
        return false;
    }
    // Only 0 asks. Any other whole number opens directly. The flag is written as "1" after a Yes
    // and before the open, so a failed open does not bring the question back.
    if (*value == 0) {
        const QString question =
            QStringLiteral("This is a basic company safety plan template. Edit") + kCrLf +
            QStringLiteral("the document to your liking and save it. All further") + kCrLf +
            QStringLiteral("access to the company safety plan will contain your") + kCrLf +
            QStringLiteral("changes.") + kCrLf + kCrLf +
            QStringLiteral("Do you wish to edit now?  If yes, you will not be asked this again.");
        if (!services.dialogs.AskYesNo(question, DialogIcon::Question, true))
            return false;
        WriteSetting(state, settings::SafetyPlanAdapted, QStringLiteral("1"));
    }

    QString path;
    // Each outcome is handled: opened gives true, and the other two report their own number and
    // text and give false.
    switch (OpenDocument(services, kSafetyPlanFile, path)) {
    case OpenResult::Opened:
        return true;
    case OpenResult::Missing:
        ReportWordError(services.dialogs, kFileNotFound, QStringLiteral("File not found: ") + path);
        break;
    case OpenResult::NotStarted:
        ReportWordError(services.dialogs, kCannotStart,
                        QStringLiteral("No word processor could be started to open ") + path +
                            QLatin1Char('.'));
        break;
    }
    return false;
}

bool OpenLetterhead(DocumentServices &services) {
    return OpenInPlace(services, kLetterheadFile, QStringLiteral("Error with Letterhead"));
}

bool OpenFaxSheet(DocumentServices &services) {
    return OpenInPlace(services, kFaxSheetFile, QStringLiteral("Error with Facsimile"));
}

} // namespace vant
