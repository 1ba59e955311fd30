/*
 * Wraps the SQLite C calls the address code needs. A failure becomes an ErrorInfo, and a Statement
 * owns one compiled statement from construction to destruction. Its bind and read methods convert
 * between TextField or RecordKey and SQLite's values, with NULL standing for a missing value.
 */
#include "addressbook/SqliteStatement.h"

namespace vant::sqlite {

ErrorInfo LastError(sqlite3 *db, int rc) {
    // Masking to the low byte turns an extended code such as SQLITE_BUSY_SNAPSHOT into its primary
    // SQLITE_BUSY, so callers compare against primary codes.
    const int primary = rc & 0xFF;
    const char *message = db ? sqlite3_errmsg(db) : sqlite3_errstr(primary);
    return ErrorInfo{primary, QString::fromUtf8(message)};
}

// Only the first statement in sql is compiled, because the tail is discarded. On failure m_stmt
// stays null, and finalising a null statement does nothing.
Statement::Statement(sqlite3 *db, const QByteArray &sql) : m_db(db) {
    m_prepareRc =
        sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &m_stmt, nullptr);
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

void Statement::BindText(int index, const TextField &value) {
    if (value)
        BindText(index, *value);
    else
        sqlite3_bind_null(m_stmt, index);
}

void Statement::BindText(int index, const QString &value) {
    const QByteArray bytes = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because bytes is destroyed
    // when this method returns.
    sqlite3_bind_text64(m_stmt, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                        SQLITE_TRANSIENT, SQLITE_UTF8);
}

void Statement::BindKey(int index, RecordKey value) {
    sqlite3_bind_int64(m_stmt, index, value);
}

void Statement::BindOptionalKey(int index, const std::optional<RecordKey> &value) {
    if (value)
        BindKey(index, *value);
    else
        sqlite3_bind_null(m_stmt, index);
}

TextField Statement::ColumnText(int index) const {
    // The type is checked first so that a NULL column gives nullopt while an empty text gives an
    // empty string. The text is fetched before its byte count, the order SQLite documents.
    if (sqlite3_column_type(m_stmt, index) == SQLITE_NULL)
        return std::nullopt;
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index));
    const int bytes = sqlite3_column_bytes(m_stmt, index);
    return QString::fromUtf8(text, bytes);
}

RecordKey Statement::ColumnKey(int index) const {
    return sqlite3_column_int64(m_stmt, index);
}

std::optional<RecordKey> Statement::ColumnOptionalKey(int index) const {
    if (sqlite3_column_type(m_stmt, index) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(m_stmt, index);
}

std::optional<ErrorInfo> Execute(sqlite3 *db, const char *sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return LastError(db, rc);
    return std::nullopt;
}

} // namespace vant::sqlite
