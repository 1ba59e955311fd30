#pragma once
// One value at a time from the program's sectioned settings files (vant.ini,
// pos.ini, projects.ini, templates.ini and every project's vant.prj).
//
// Format: Windows-1252 text with CRLF line ends; "[SECTION]" lines; "KEY=value"
// entries. Section and key names match without regard to case, the first
// occurrence counts, values are trimmed and lose one pair of enclosing quotes.

#include <QString>

namespace vant {

// Longest value ReadSetting returns; longer values are cut.
inline constexpr int kMaxSettingLength = 254;

// The value of key in section of file, or the empty text when the file, the
// section or the key is missing. Never throws.
QString ReadSetting(const QString &section, const QString &key, const QString &file);

// Writes one value: an existing entry is replaced in place, a missing key is
// added at the end of its section, a missing section at the end of the file,
// a missing file is created. The file is replaced atomically, so readers see
// the old or the new content and a failed write leaves it as it was.
// Returns non-zero on success and 0 on failure (missing folder, read-only
// file, disk full). Never throws.
int WriteSetting(const QString &section, const QString &key, const QString &value,
                 const QString &file);

} // namespace vant
