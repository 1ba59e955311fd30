#pragma once
// The file name of a blank or non-project document, typed by the user. The
// name can only ever name a file in the given folder.

#include "platform/Dialogs.h"

#include <QString>
#include <optional>

namespace vant {

// Why a typed name cannot be a file name (a message for the user), or the
// empty text when it can. The name is checked as typed, before ".xlsm" is
// added.
QString FileNameProblem(const QString &name);

// Asks for the name ("Save As", default "FILENAME") and gives folder + name +
// ".xlsm"; an answer that already ends in ".xlsm" keeps its one ending. A
// name that is no file name is explained and asked for again; Cancel gives
// nothing.
std::optional<QString> AskNonProjectFileName(Dialogs &dialogs, const QString &folder);

} // namespace vant
