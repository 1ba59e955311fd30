#pragma once
// Names in a data folder are matched without regard to case, as they are on
// the file systems the data folders come from. These helpers find the entry
// that is really there on a case-sensitive file system.

#include <QString>

namespace vant {

// Returns path with every component that exists under another letter case
// replaced by the name found on disk. Components that do not exist at all are
// kept as given, so the result can also name a file about to be created.
QString ResolveCase(const QString &path);

// Joins a folder path and a relative part ("40 - Documentation/40-6 - RFIs")
// with exactly one separator between them; the result uses native separators.
QString JoinPath(const QString &folder, const QString &relative);

// The folder path with a trailing separator, as paths are kept in the
// application state.
QString WithTrailingSeparator(const QString &folder);

} // namespace vant
