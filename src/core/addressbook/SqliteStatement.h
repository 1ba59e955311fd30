#pragma once
// Small helpers over the SQLite C interface for the address database's own
// code: a prepared statement that finalises itself, and the engine's failure
// as an ErrorInfo. Nothing outside addressbook/ uses this header.

#include "addressbook/AddressRecords.h"
#include "state/ErrorInfo.h"

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

namespace vant::sqlite {

// The engine's result code and its message for the connection's last failure.
ErrorInfo LastError(sqlite3 *db, int rc);

class Statement {
public:
    Statement(sqlite3 *db, const QByteArray &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // SQLITE_OK when the text compiled.
    int prepareResult() const { return m_prepareRc; }
    sqlite3_stmt *get() const { return m_stmt; }

    void BindText(int index, const TextField &value);
    void BindText(int index, const QString &value);
    void BindKey(int index, RecordKey value);
    void BindOptionalKey(int index, const std::optional<RecordKey> &value);

    // SQLITE_ROW, SQLITE_DONE or a failure code.
    int Step() { return sqlite3_step(m_stmt); }

    TextField ColumnText(int index) const;
    RecordKey ColumnKey(int index) const;
    std::optional<RecordKey> ColumnOptionalKey(int index) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    int m_prepareRc;
};

// Runs SQL without results (several statements allowed); nullopt on success.
std::optional<ErrorInfo> Execute(sqlite3 *db, const char *sql);

} // namespace vant::sqlite
