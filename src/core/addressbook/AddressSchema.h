#pragma once
// The address database's tables, versioned in the file's user_version: a new
// file is created at the current version, an older one is brought up to date
// step by step, and every opened file is checked for the four tables with all
// of their fields.

#include "state/ErrorInfo.h"

#include <optional>
#include <sqlite3.h>

namespace vant::schema {

inline constexpr int kSchemaVersion = 1;

// Creates the tables in an empty database, inside the caller's transaction.
std::optional<ErrorInfo> CreateSchema(sqlite3 *db);

// Upgrades an older schema and checks the tables and fields. A file without a
// version is not created here: a file that lacks the tables is reported.
std::optional<ErrorInfo> PrepareSchema(sqlite3 *db);

} // namespace vant::schema
