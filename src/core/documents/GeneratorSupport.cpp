/*
 * Small helpers the generators share: a Yes/No question, today's date from the services' clock,
 * year-prefixed numbers, case-resolved template and document paths, and the advancing of running
 * numbers. Numbers are written back only after their document was saved by the caller, and a
 * failed write throws, so the generation stops rather than reuse a number.
 */
#include "documents/GeneratorSupport.h"

#include "platform/CasePath.h"
#include "platform/FileNames.h"
#include "settings/IniFile.h"

namespace vant {

namespace {

// The message names the number that could not be stored, the key it belongs under and the file.
SpreadsheetError CounterNotStored(const QString &file, const char *key, qint64 next) {
    return SpreadsheetError(SpreadsheetErrorCode::CounterNotStored,
                            QStringLiteral("The next number (%1) could not be stored as %2 in "
                                           "\"%3\". Nothing was saved, so no number is used "
                                           "twice.")
                                .arg(QString::number(next), QLatin1String(key), file));
}

} // namespace

bool ConfirmDocument(Dialogs &dialogs, const QString &question, DialogIcon icon) {
    return dialogs.AskYesNo(question, icon, false);
}

QString Today(const DocumentServices &services, DateFormat format) {
    return FormatDate(services.clock.Now().date(), format);
}

QString YearNumber(const DocumentServices &services, qint64 number) {
    // Number 12 in 2024 gives "20240012"; a number with more than four digits keeps all of them.
    return Today(services, DateFormat::Year) + ZeroPadded(number, 4);
}

QString TemplatePath(const AppState &state, const QString &fileName) {
    return ResolveCase(JoinPath(state.TemplatesFolder, fileName));
}

QString ProjectDocumentPath(const ProjectLocation &project, const QString &subFolder,
                            const QString &fileName) {
    return ResolveCase(JoinPath(JoinPath(project.folder, subFolder), fileName));
}

QString DataSubFolder(const AppState &state, const char *folder) {
    // The trailing separator lets the folder be shown to the user and have a file name joined onto
    // it.
    return WithTrailingSeparator(ResolveCase(JoinPath(state.DataFolder, QLatin1String(folder))));
}

QString FileNameValue(const QString &projectFile, const ProjectSetting &setting) {
    return SafeFileNamePart(ReadProjectSetting(projectFile, setting));
}

void AdvanceCounter(const QString &projectFile, const ProjectSetting &setting, qint64 used) {
    // A write that reports 0 counts as failed; with used = 7 the text "8" is stored.
    if (WriteProjectSetting(projectFile, setting, QString::number(used + 1)) == 0)
        throw CounterNotStored(projectFile, setting.key, used + 1);
}

void AdvanceCounter(const AppState &state, const FileSetting &setting, qint64 used) {
    // Same as the project-file form, but for a program setting; the message names the settings
    // file's path.
    if (WriteSetting(state, setting, QString::number(used + 1)) == 0)
        throw CounterNotStored(SettingsFilePath(state, setting.file), setting.key, used + 1);
}

} // namespace vant
