/*
 * Stores clients, contacts, disciplines and users in a SQLite file and offers typed list, find,
 * search, add, change and delete calls over it. Each record type is described once in a TableInfo
 * specialisation (table, key, text columns and, for contacts, one number column), and generic
 * templates build their SQL from it, so column order in SELECT, INSERT and UPDATE follows
 * FieldNames together with the read and bind helpers. Open resolves the path's case, opens a
 * connection, registers the vant_contains function every search uses, forces the rollback journal,
 * enlarges the page cache and prepares the schema, in that order. Create makes a new file holding
 * the schema and the initial disciplines in one transaction and removes it on any failure.
 * Failures come back as error values carrying SQLite's code and message.
 */
#include "addressbook/AddressDatabase.h"

#include "addressbook/AddressSchema.h"
#include "addressbook/SearchPattern.h"
#include "addressbook/SqliteStatement.h"
#include "platform/CasePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace vant {
namespace {

using sqlite::LastError;
using sqlite::Statement;

// Which record lives in which table, with its key and its fields.
template <typename Record> struct TableInfo;

// Client rows: key ClientID, followed only by text columns.
template <> struct TableInfo<ClientRecord> {
    static constexpr const char *table = "Clients";
    static constexpr const char *key = "ClientID";
    static constexpr RecordKey ClientRecord::*keyMember = &ClientRecord::ClientID;
    static constexpr const auto &columns = kClientTextColumns;
};

// The only table with a field beyond its text columns; that number column is read and written
// after all of them.
template <> struct TableInfo<ContactRecord> {
    static constexpr const char *table = "Contacts";
    static constexpr const char *key = "ContactID";
    static constexpr RecordKey ContactRecord::*keyMember = &ContactRecord::ContactID;
    static constexpr const auto &columns = kContactTextColumns;
    // The one field that holds a number.
    static constexpr const char *number = "ContactDiscipline";
    static constexpr std::optional<RecordKey> ContactRecord::*numberMember =
        &ContactRecord::ContactDiscipline;
};

template <> struct TableInfo<DisciplineRecord> {
    static constexpr const char *table = "Disciplines";
    static constexpr const char *key = "DisciplineID";
    static constexpr RecordKey DisciplineRecord::*keyMember = &DisciplineRecord::DisciplineID;
    static constexpr const auto &columns = kDisciplineTextColumns;
};

template <> struct TableInfo<UserRecord> {
    static constexpr const char *table = "Users";
    static constexpr const char *key = "uID";
    static constexpr RecordKey UserRecord::*keyMember = &UserRecord::uID;
    static constexpr const auto &columns = kUserTextColumns;
};

// Switches the number column on at compile time; only ContactRecord has it, and only its TableInfo
// defines number and numberMember.
template <typename Record> constexpr bool HasNumber = std::is_same_v<Record, ContactRecord>;

// Field names after the key, in the order the statements below use them.
template <typename Record> QList<QByteArray> FieldNames() {
    using T = TableInfo<Record>;
    // Text columns first, in the order of the schema's column list, then the number column; a
    // contact with N text columns gives N+1 names.
    QList<QByteArray> names;
    for (const auto &c : T::columns)
        names << QByteArray(c.name);
    if constexpr (HasNumber<Record>)
        names << QByteArray(T::number);
    return names;
}

// Builds, for example, "SELECT ClientID, <client text columns> FROM Clients"; the key is column 0,
// which ReadRow relies on.
template <typename Record> QByteArray SelectSql() {
    using T = TableInfo<Record>;
    return "SELECT " + QByteArray(T::key) + ", " + FieldNames<Record>().join(", ") + " FROM " +
           T::table;
}

// Reads in SelectSql's order: key at 0, text columns from 1, then the contact number from the last
// column into its optional member.
template <typename Record> void ReadRow(const Statement &st, Record &r) {
    using T = TableInfo<Record>;
    r.*T::keyMember = st.ColumnKey(0);
    int i = 1;
    for (const auto &c : T::columns)
        r.*c.member = st.ColumnText(i++);
    if constexpr (HasNumber<Record>)
        r.*T::numberMember = st.ColumnOptionalKey(i);
}

// Binds the fields from index 1 on; returns the next free index.
template <typename Record> int BindFields(Statement &st, const Record &r) {
    using T = TableInfo<Record>;
    // Parameters count from 1 as SQLite numbers them; with N names the returned index is N+1,
    // which Change uses for the key.
    int i = 1;
    for (const auto &c : T::columns)
        st.BindText(i++, r.*c.member);
    if constexpr (HasNumber<Record>)
        st.BindOptionalKey(i++, r.*T::numberMember);
    return i;
}

// Prepares, lets the caller bind parameters, then steps every row into a new record; a prepare or
// step failure returns the engine's error, and a query with no rows gives an empty vector.
template <typename Record, typename Bind>
Outcome<std::vector<Record>> Query(sqlite3 *db, const QByteArray &sql, Bind bind) {
    Statement st(db, sql);
    if (st.prepareResult() != SQLITE_OK)
        return LastError(db, st.prepareResult());
    bind(st);
    std::vector<Record> records;
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW)
        ReadRow(st, records.emplace_back());
    if (rc != SQLITE_DONE)
        return LastError(db, rc);
    return records;
}

template <typename Record> Outcome<std::vector<Record>> ListAll(sqlite3 *db) {
    // Rows come back in rowid order rather than in whatever order the engine picks.
    return Query<Record>(db, SelectSql<Record>() + " ORDER BY rowid", [](Statement &) {});
}

template <typename Record> Outcome<std::optional<Record>> FindByKey(sqlite3 *db, RecordKey id) {
    // An empty optional when no row has the key; if several match, only the first is returned.
    const QByteArray sql = SelectSql<Record>() + " WHERE " + TableInfo<Record>::key + " = ?1";
    auto found = Query<Record>(db, sql, [id](Statement &st) { st.BindKey(1, id); });
    if (!found)
        return found.error();
    if (found->empty())
        return std::optional<Record>{};
    return std::optional<Record>{found->front()};
}

template <typename Record>
Outcome<std::vector<Record>> Search(sqlite3 *db, const char *field, const QString &text) {
    // The column name is spliced into the SQL, but only the fixed names from ClientField and
    // ContactField reach it; the typed text goes in as parameter ?1, so quotes in it need no
    // escaping. Example: "... WHERE vant_contains(?1, ClientBName) ORDER BY rowid".
    const QByteArray sql =
        SelectSql<Record>() + " WHERE vant_contains(?1, " + field + ") ORDER BY rowid";
    return Query<Record>(db, sql, [&text](Statement &st) { st.BindText(1, text); });
}

template <typename Record>
Outcome<std::vector<RecordKey>> SearchKeys(sqlite3 *db, const char *field, const QString &text) {
    using T = TableInfo<Record>;
    // The same filter as Search, but only the key column is read, so no record is built per match.
    Statement st(db, "SELECT " + QByteArray(T::key) + " FROM " + T::table +
                         " WHERE vant_contains(?1, " + field + ") ORDER BY rowid");
    if (st.prepareResult() != SQLITE_OK)
        return LastError(db, st.prepareResult());
    st.BindText(1, text);
    std::vector<RecordKey> keys;
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW)
        keys.push_back(st.ColumnKey(0));
    if (rc != SQLITE_DONE)
        return LastError(db, rc);
    return keys;
}

// Parameters are numbered ?1..?N in FieldNames order, matching BindFields; the key column is left
// out, so SQLite assigns it. A contact with N text columns gets N+1 parameters, the last for
// ContactDiscipline.
template <typename Record> Outcome<RecordKey> Add(sqlite3 *db, const Record &r) {
    using T = TableInfo<Record>;
    const QList<QByteArray> names = FieldNames<Record>();
    QList<QByteArray> params;
    for (qsizetype i = 1; i <= names.size(); ++i)
        params << "?" + QByteArray::number(i);
    Statement st(db, "INSERT INTO " + QByteArray(T::table) + " (" + names.join(", ") +
                         ") VALUES (" + params.join(", ") + ")");
    if (st.prepareResult() != SQLITE_OK)
        return LastError(db, st.prepareResult());
    BindFields(st, r);
    const int rc = st.Step();
    if (rc != SQLITE_DONE)
        return LastError(db, rc);
    // The new row's rowid, returned as the record's key.
    return static_cast<RecordKey>(sqlite3_last_insert_rowid(db));
}

template <typename Record> Outcome<bool> Change(sqlite3 *db, const Record &r) {
    using T = TableInfo<Record>;
    const QList<QByteArray> names = FieldNames<Record>();
    QList<QByteArray> sets;
    for (qsizetype i = 0; i < names.size(); ++i)
        sets << names[i] + " = ?" + QByteArray::number(i + 1);
    Statement st(db, "UPDATE " + QByteArray(T::table) + " SET " + sets.join(", ") + " WHERE " +
                         T::key + " = ?" + QByteArray::number(names.size() + 1));
    if (st.prepareResult() != SQLITE_OK)
        return LastError(db, st.prepareResult());
    const int keyIndex = BindFields(st, r);
    st.BindKey(keyIndex, r.*T::keyMember);
    const int rc = st.Step();
    if (rc != SQLITE_DONE)
        return LastError(db, rc);
    // False when no row had the key; that is not treated as an error.
    return sqlite3_changes(db) > 0;
}

template <typename Record> Outcome<bool> Delete(sqlite3 *db, RecordKey id) {
    using T = TableInfo<Record>;
    Statement st(db, "DELETE FROM " + QByteArray(T::table) + " WHERE " + T::key + " = ?1");
    if (st.prepareResult() != SQLITE_OK)
        return LastError(db, st.prepareResult());
    st.BindKey(1, id);
    const int rc = st.Step();
    if (rc != SQLITE_DONE)
        return LastError(db, rc);
    // Likewise false for a key that matched no row.
    return sqlite3_changes(db) > 0;
}

// vant_contains(typed text, field): 1 when the field holds a text that
// contains the typed text as SearchPattern reads it, 0 for a field without a
// value. The compiled pattern is kept for the rows of one query.
void ContainsFunction(sqlite3_context *ctx, int, sqlite3_value **argv) {
    // A NULL field matches nothing, even for empty typed text.
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // SQLite can keep auxdata for an argument that stays the same across rows, such as the bound
    // ?1, so the pattern is compiled once per query; on the first row, or whenever the engine has
    // dropped it, a fresh one is built.
    auto *pattern = static_cast<SearchPattern *>(sqlite3_get_auxdata(ctx, 0));
    std::unique_ptr<SearchPattern> fresh;
    if (!pattern) {
        // sqlite3_value_bytes is read after sqlite3_value_text, so the length is that of the UTF-8
        // text.
        const auto *typed = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
        fresh =
            std::make_unique<SearchPattern>(QString::fromUtf8(typed, sqlite3_value_bytes(argv[0])));
        pattern = fresh.get();
    }
    // Matches works on the field's UTF-8 bytes directly, with no QString made per row.
    const auto *value = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int length = sqlite3_value_bytes(argv[1]);
    // The result is computed before ownership passes to SQLite, which may free the auxdata at
    // once, even inside sqlite3_set_auxdata.
    sqlite3_result_int(ctx, pattern->Matches(value, static_cast<std::size_t>(length)) ? 1 : 0);
    // Without the hand-over, fresh would delete the pattern when the call ends; after release,
    // SQLite owns it and frees it with the deleter.
    if (fresh) {
        sqlite3_set_auxdata(ctx, 0, fresh.release(),
                            [](void *p) { delete static_cast<SearchPattern *>(p); });
    }
}

// Any value other than Company searches the contact-person name column.
const char *ClientField(ClientSearchField field) {
    return field == ClientSearchField::Company ? "ClientBName" : "ClientCName";
}

const char *ContactField(ContactSearchField field) {
    return field == ContactSearchField::Company ? "ContactBName" : "ContactCName";
}

// SQLite takes file names as UTF-8; on Windows the path goes in with native separators as UTF-8,
// elsewhere in the 8-bit encoding Qt uses for file names.
QByteArray EngineFileName(const QString &path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(absolute).toUtf8();
#else
    return QFile::encodeName(absolute);
#endif
}

// The file is shared on network folders: keep the rollback journal.
std::optional<ErrorInfo> UseRollbackJournal(sqlite3 *db) {
    Statement st(db, QByteArrayLiteral("PRAGMA journal_mode = DELETE"));
    if (st.prepareResult() != SQLITE_OK)
        return LastError(db, st.prepareResult());
    const int rc = st.Step();
    if (rc != SQLITE_ROW)
        return LastError(db, rc);
    const QString mode = st.ColumnText(0).value_or(QString());
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) {
        return ErrorInfo{SQLITE_BUSY,
                         QStringLiteral("The address database is in journal mode '%1' and "
                                        "another workstation keeps it from being changed.")
                             .arg(mode)};
    }
    return std::nullopt;
}

} // namespace

// Takes ownership of the connection; the destructor closes it.
AddressDatabase::AddressDatabase(sqlite3 *db, QString path) : m_db(db), m_path(std::move(path)) {}

AddressDatabase::~AddressDatabase() {
    // close_v2 defers the close while statements remain unfinalized and does nothing for a null
    // handle.
    sqlite3_close_v2(m_db);
}

Outcome<std::shared_ptr<AddressDatabase>> AddressDatabase::Open(const QString &path,
                                                                const DatabaseOptions &options) {
    // A path that resolves to nothing, or to a folder, gives a cannot-open error naming the path
    // as given.
    const QString resolved = ResolveCase(path);
    if (resolved.isEmpty() || !QFileInfo(resolved).isFile()) {
        return ErrorInfo{
            SQLITE_CANTOPEN,
            QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(path))};
    }
    sqlite3 *db = nullptr;
    // One connection serves one thread at a time, so the engine need not lock
    // around every column it hands out.
    const int rc = sqlite3_open_v2(EngineFileName(resolved).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        ErrorInfo error = LastError(db, rc);
        // SQLite usually allocates a handle even when the open fails, so it is closed once its
        // message has been read.
        sqlite3_close_v2(db);
        return error;
    }
    // Wrapped before the remaining setup, so every early return below closes the connection
    // through the destructor.
    std::shared_ptr<AddressDatabase> database(new AddressDatabase(db, resolved));
    // Waits up to this many milliseconds on a lock held by another connection before reporting
    // busy.
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    // Deterministic lets SQLite treat calls with equal arguments alike; innocuous, where the
    // headers define it, marks the function usable from views and triggers even when SQLite's
    // trusted_schema setting is off.
    int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
#ifdef SQLITE_INNOCUOUS
    flags |= SQLITE_INNOCUOUS;
#endif
    const int fnRc = sqlite3_create_function_v2(db, "vant_contains", 2, flags, nullptr,
                                                &ContainsFunction, nullptr, nullptr, nullptr);
    if (fnRc != SQLITE_OK)
        return LastError(db, fnRc);
    if (auto error = UseRollbackJournal(db))
        return *error;
    // Room for a large address book, so a search keystroke reads from memory.
    // The engine drops cached pages whenever another workstation changes the
    // file.
    if (auto error = sqlite::Execute(db, "PRAGMA cache_size = -32768"))
        return *error;
    if (auto error = schema::PrepareSchema(db))
        return *error;
    return database;
}

std::optional<ErrorInfo> AddressDatabase::Create(const QString &path,
                                                 const QStringList &disciplines) {
    // Refuses to overwrite: an existing file, found regardless of case, is an error and stays
    // untouched.
    if (QFileInfo::exists(ResolveCase(path))) {
        return ErrorInfo{
            SQLITE_CANTOPEN,
            QStringLiteral("The file '%1' already exists.").arg(QDir::toNativeSeparators(path))};
    }
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(EngineFileName(path).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::optional<ErrorInfo> error;
    if (rc != SQLITE_OK)
        error = LastError(db, rc);
    // Journal mode and BEGIN IMMEDIATE in one call, so the schema and the disciplines are written
    // as one transaction.
    if (!error)
        error = sqlite::Execute(db, "PRAGMA journal_mode = DELETE; BEGIN IMMEDIATE");
    if (!error)
        error = schema::CreateSchema(db);
    // Disciplines are added in list order, so their keys ascend in that order; the loop stops at
    // the first error.
    for (qsizetype i = 0; !error && i < disciplines.size(); ++i) {
        DisciplineRecord d;
        d.DisciplineName = disciplines[i];
        const Outcome<RecordKey> added = Add(db, d);
        if (!added)
            error = added.error();
    }
    if (!error)
        error = sqlite::Execute(db, "COMMIT");
    // Closed in every case, including after a failed open.
    sqlite3_close_v2(db);
    // A failed creation leaves no partial file behind.
    if (error)
        QFile::remove(path);
    return error;
}

Outcome<std::vector<ClientRecord>> AddressDatabase::Clients() const {
    return ListAll<ClientRecord>(m_db);
}
Outcome<std::vector<ContactRecord>> AddressDatabase::Contacts() const {
    return ListAll<ContactRecord>(m_db);
}
Outcome<std::vector<DisciplineRecord>> AddressDatabase::Disciplines() const {
    return ListAll<DisciplineRecord>(m_db);
}
Outcome<std::vector<UserRecord>> AddressDatabase::Users() const {
    return ListAll<UserRecord>(m_db);
}

Outcome<std::optional<ClientRecord>> AddressDatabase::FindClient(RecordKey id) const {
    return FindByKey<ClientRecord>(m_db, id);
}
Outcome<std::optional<ContactRecord>> AddressDatabase::FindContact(RecordKey id) const {
    return FindByKey<ContactRecord>(m_db, id);
}
Outcome<std::optional<DisciplineRecord>> AddressDatabase::FindDiscipline(RecordKey id) const {
    return FindByKey<DisciplineRecord>(m_db, id);
}
Outcome<std::optional<UserRecord>> AddressDatabase::FindUser(RecordKey id) const {
    return FindByKey<UserRecord>(m_db, id);
}

Outcome<std::optional<RecordKey>> AddressDatabase::DisciplineIdByName(const QString &name) const {
    // A few dozen rows: compared here, so accented names match too.
    const auto all = Disciplines();
    if (!all)
        return all.error();
    for (const DisciplineRecord &d : *all) {
        // Rows without a name are skipped; the first name equal regardless of case wins, and no
        // match gives an empty optional rather than an error.
        if (d.DisciplineName && d.DisciplineName->compare(name, Qt::CaseInsensitive) == 0)
            return std::optional<RecordKey>{d.DisciplineID};
    }
    return std::optional<RecordKey>{};
}

Outcome<QStringList> AddressDatabase::UserNames() const {
    const auto users = Users();
    if (!users)
        return users.error();
    QStringList names;
    for (const UserRecord &u : *users)
        names << u.uName.value_or(QString());
    return names;
}

Outcome<std::vector<ClientRecord>> AddressDatabase::SearchClients(ClientSearchField field,
                                                                  const QString &text) const {
    return Search<ClientRecord>(m_db, ClientField(field), text);
}

Outcome<std::vector<ContactRecord>> AddressDatabase::SearchContacts(ContactSearchField field,
                                                                    const QString &text) const {
    return Search<ContactRecord>(m_db, ContactField(field), text);
}

// Keys only, in rowid order, for a view that already holds every record and only filters its rows.
Outcome<std::vector<RecordKey>> AddressDatabase::SearchClientKeys(ClientSearchField field,
                                                                  const QString &text) const {
    return SearchKeys<ClientRecord>(m_db, ClientField(field), text);
}

Outcome<std::vector<RecordKey>> AddressDatabase::SearchContactKeys(ContactSearchField field,
                                                                   const QString &text) const {
    return SearchKeys<ContactRecord>(m_db, ContactField(field), text);
}

Outcome<RecordKey> AddressDatabase::AddClient(const ClientRecord &record) {
    return Add(m_db, record);
}
Outcome<RecordKey> AddressDatabase::AddContact(const ContactRecord &record) {
    return Add(m_db, record);
}
Outcome<RecordKey> AddressDatabase::AddUser(const UserRecord &record) {
    return Add(m_db, record);
}

// The record's key picks the row; true only if a row was changed.
Outcome<bool> AddressDatabase::ChangeClient(const ClientRecord &record) {
    return Change(m_db, record);
}
Outcome<bool> AddressDatabase::ChangeContact(const ContactRecord &record) {
    return Change(m_db, record);
}
Outcome<bool> AddressDatabase::ChangeUser(const UserRecord &record) {
    return Change(m_db, record);
}

Outcome<bool> AddressDatabase::DeleteClient(RecordKey id) {
    return Delete<ClientRecord>(m_db, id);
}
Outcome<bool> AddressDatabase::DeleteContact(RecordKey id) {
    return Delete<ContactRecord>(m_db, id);
}
Outcome<bool> AddressDatabase::DeleteUser(RecordKey id) {
    return Delete<UserRecord>(m_db, id);
}

std::optional<ErrorInfo>
AddressDatabase::InTransaction(const std::function<std::optional<ErrorInfo>()> &work) {
    // BEGIN IMMEDIATE takes the write lock up front, so a busy database fails here, before work
    // runs, and no rollback is needed.
    if (auto error = sqlite::Execute(m_db, "BEGIN IMMEDIATE"))
        return error;
    std::optional<ErrorInfo> error = work();
    if (!error)
        error = sqlite::Execute(m_db, "COMMIT");
    // Runs when work or COMMIT failed; the rollback's own result is dropped so the first error
    // reaches the caller.
    if (error)
        sqlite::Execute(m_db, "ROLLBACK");
    return error;
}

} // namespace vant
