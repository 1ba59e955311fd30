/*
 * Keeps the address database's tables in step with kSchemaVersion, which is stored in the file's
 * user_version. CreateSchema runs every upgrade step from version 0 and then stamps the version.
 * PrepareSchema reads the version, refuses a file from a newer program, upgrades an older non-zero
 * one under a write lock, and then checks every table for its expected fields. The expected field
 * names are built from the record column arrays plus each key, so the check follows
 * AddressRecords.h.
 */
#include "addressbook/AddressSchema.h"

#include "addressbook/AddressRecords.h"
#include "addressbook/SqliteStatement.h"

#include <QStringList>
#include <array>

namespace vant::schema {
namespace {

// Step i brings version i to version i + 1. Released steps never change.
constexpr std::array<const char *, kSchemaVersion> kUpgradeSteps = {
    // 0 -> 1: the four tables. AUTOINCREMENT keeps a deleted record's key from
    // coming back, so a key seen on another workstation never names a
    // different record later.
    "CREATE TABLE Clients ("
    " ClientID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " ClientBName TEXT, ClientAddress TEXT, ClientAddress2 TEXT, ClientCity TEXT,"
    " ClientPRST TEXT, ClientPCZC TEXT, ClientBCountry TEXT, ClientBTelephone TEXT,"
    " ClientBFacsimile TEXT, ClientBEmail TEXT, ClientCName TEXT, ClientCTelephone TEXT,"
    " ClientCCellular TEXT, ClientCEmail TEXT, ClientNotes TEXT);"
    "CREATE TABLE Contacts ("
    " ContactID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " ContactBName TEXT, ContactAddress TEXT, ContactAddress2 TEXT, ContactCity TEXT,"
    " ContactPRST TEXT, ContactPCZC TEXT, ContactBCountry TEXT, ContactBTelephone TEXT,"
    " ContactBFacsimile TEXT, ContactBEmail TEXT, ContactBWebsite TEXT, ContactCName TEXT,"
    " ContactCTelephone TEXT, ContactCCellular TEXT, ContactCEmail TEXT,"
    " ContactDiscipline INTEGER, ContactNotes TEXT);"
    "CREATE TABLE Disciplines ("
    " DisciplineID INTEGER PRIMARY KEY AUTOINCREMENT, DisciplineName TEXT);"
    "CREATE TABLE Users ("
    " uID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " uName TEXT, uTelephone TEXT, uExtension TEXT, uCellular TEXT, uEmail TEXT);",
};

// One table's name and the fields it must have; CheckTables only tests that each listed field is
// present, so extra fields in the file are accepted.
struct TableCheck {
    const char *table;
    QStringList fields;
};

// The key field comes first, then each column's name in the array's order; for Users that gives
// uID, uName, uTelephone, uExtension, uCellular, uEmail.
template <typename Columns> QStringList Names(const char *key, const Columns &columns) {
    QStringList names{QLatin1String(key)};
    for (const auto &c : columns)
        names << QLatin1String(c.name);
    return names;
}

std::array<TableCheck, 4> Tables() {
    QStringList contactFields = Names("ContactID", kContactTextColumns);
    // ContactDiscipline is not a text column, so it is appended by hand; its place in the list
    // does not matter because the check only tests membership.
    contactFields << QStringLiteral("ContactDiscipline");
    return {{
        {"Clients", Names("ClientID", kClientTextColumns)},
        {"Contacts", contactFields},
        {"Disciplines", Names("DisciplineID", kDisciplineTextColumns)},
        {"Users", Names("uID", kUserTextColumns)},
    }};
}

// A file that has never been stamped reads 0, SQLite's default user_version.
Outcome<int> ReadVersion(sqlite3 *db) {
    sqlite::Statement st(db, QByteArrayLiteral("PRAGMA user_version"));
    if (st.prepareResult() != SQLITE_OK)
        return sqlite::LastError(db, st.prepareResult());
    const int rc = st.Step();
    if (rc != SQLITE_ROW)
        return sqlite::LastError(db, rc);
    return sqlite3_column_int(st.get(), 0);
}

// Runs steps from..kSchemaVersion-1 and then stamps the version; with from 0 and kSchemaVersion 1
// it creates the four tables and writes user_version = 1. It opens no transaction itself: the
// caller supplies one.
std::optional<ErrorInfo> ApplySteps(sqlite3 *db, int from) {
    for (int v = from; v < kSchemaVersion; ++v) {
        if (auto error = sqlite::Execute(db, kUpgradeSteps[static_cast<std::size_t>(v)]))
            return error;
    }
    const QByteArray stamp = "PRAGMA user_version = " + QByteArray::number(kSchemaVersion);
    return sqlite::Execute(db, stamp.constData());
}

// BEGIN IMMEDIATE takes the write lock up front, waiting under the busy timeout, so two
// workstations cannot both run the steps; the version is read again under the lock for that
// reason.
std::optional<ErrorInfo> Upgrade(sqlite3 *db) {
    if (auto error = sqlite::Execute(db, "BEGIN IMMEDIATE"))
        return error;
    // Another workstation may have upgraded while we waited for the lock.
    const Outcome<int> version = ReadVersion(db);
    std::optional<ErrorInfo> error;
    if (!version)
        error = version.error();
    else if (*version < kSchemaVersion)
        error = ApplySteps(db, *version);
    if (error) {
        // A failure of the rollback itself is ignored, so the error that is returned is the one
        // that caused it.
        sqlite::Execute(db, "ROLLBACK");
        return error;
    }
    return sqlite::Execute(db, "COMMIT");
}

std::optional<ErrorInfo> CheckTables(sqlite3 *db) {
    for (const TableCheck &t : Tables()) {
        sqlite::Statement st(db, "PRAGMA table_info(" + QByteArray(t.table) + ")");
        if (st.prepareResult() != SQLITE_OK)
            return sqlite::LastError(db, st.prepareResult());
        QStringList present;
        int rc;
        while ((rc = st.Step()) == SQLITE_ROW)
            present << st.ColumnText(1).value_or(QString());
        if (rc != SQLITE_DONE)
            return sqlite::LastError(db, rc);
        if (present.isEmpty())
            return ErrorInfo{SQLITE_ERROR,
                             QStringLiteral("no such table: ") + QLatin1String(t.table)};
        for (const QString &field : t.fields) {
            if (!present.contains(field, Qt::CaseInsensitive))
                return ErrorInfo{SQLITE_ERROR, QStringLiteral("no such column: ") +
                                                   QLatin1String(t.table) + QLatin1Char('.') +
                                                   field};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<ErrorInfo> CreateSchema(sqlite3 *db) {
    return ApplySteps(db, 0);
}

std::optional<ErrorInfo> PrepareSchema(sqlite3 *db) {
    const Outcome<int> version = ReadVersion(db);
    if (!version)
        return version.error();
    if (*version > kSchemaVersion) {
        return ErrorInfo{SQLITE_ERROR,
                         QStringLiteral("The address database was made by a newer version of "
                                        "the program (schema %1, this program knows %2).")
                             .arg(*version)
                             .arg(kSchemaVersion)};
    }
    // Version 0 is not upgraded: an unstamped file gets no tables here, and the table check below
    // reports it, for example as "no such table: Clients".
    if (*version > 0 && *version < kSchemaVersion) {
        if (auto error = Upgrade(db))
            return error;
    }
    // This also runs after an upgrade, so a file whose steps succeeded but whose tables still lack
    // a field is refused.
    return CheckTables(db);
}

} // namespace vant::schema
