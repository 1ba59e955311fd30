#pragma once
// What the document generators share beyond the template frame: the
// project or blank form of a document, the questions they ask, today's date
// in a document's format, running numbers and how they are advanced, and the
// paths of templates and project documents.

#include "documents/DocumentDates.h"
#include "documents/SpreadsheetSession.h"
#include "documents/TemplateFrame.h"

#include <QString>

namespace vant {

// The documents that exist in a project form and in a form that belongs to
// no project (the blank transmittal and purchase order, the non-project
// estimate worksheet). The values are the ones the menus pass.
enum class DocumentMode : int { NonProject = 0, Project = 1 };

// Line break of the program's messages.
inline constexpr char kLineBreak[] = "\r\n";

// A Yes/No question whose default button is No; true for Yes.
bool ConfirmDocument(Dialogs &dialogs, const QString &question, DialogIcon icon);

// Today's date from the generation's clock, in the format.
QString Today(const DocumentServices &services, DateFormat format);

// The number of a purchase order or credit/extra: this year and the running
// number with at least four digits ("2024" + "0012").
QString YearNumber(const DocumentServices &services, qint64 number);

// A template's full path, found whatever the letter case on disk.
QString TemplatePath(const AppState &state, const QString &fileName);

// The full path of a document in a project's sub-folder ("40 - Documentation/
// 40-6 - RFIs", '/' between the levels).
QString ProjectDocumentPath(const ProjectLocation &project, const QString &subFolder,
                            const QString &fileName);

// The full path of a blank or non-project document's folder in the data folder.
QString DataSubFolder(const AppState &state, const char *folder);

// A project file value that becomes part of a file name: whatever the file
// holds, the document stays in its folder.
QString FileNameValue(const QString &projectFile, const ProjectSetting &setting);

// Writes used + 1 back as the next number. Throws
// SpreadsheetError(CounterNotStored) when it cannot be written: the generation
// stops rather than hand out the same number again.
void AdvanceCounter(const QString &projectFile, const ProjectSetting &setting, qint64 used);
void AdvanceCounter(const AppState &state, const FileSetting &setting, qint64 used);

} // namespace vant
