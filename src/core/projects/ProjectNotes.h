#pragma once
// The project's free notes file, prjNotes.txt: plain text with CRLF line
// ends. Text that Windows-1252 can hold is stored in it, as every program on
// any workstation reads it; anything else is stored as UTF-8 with a byte-order
// mark, so no typed character is ever lost.

#include <QString>

namespace vant {

// The notes as text with "\n" line ends; empty when the file is missing or
// unreadable.
QString ReadProjectNotes(const QString &path);

// Writes the text followed by one line break, replacing the file atomically.
// False when the file could not be written; the old file then stays as it was.
bool WriteProjectNotes(const QString &path, const QString &text);

} // namespace vant
