#pragma once
// The address database vant.mdb in the data folder: clients, contacts,
// disciplines and users. The file is an SQLite database opened shared, so
// several workstations can use one data folder on a network share: a rollback
// journal (never write-ahead logging, which needs shared memory that network
// file systems do not give) and a busy timeout, so a workstation waits for
// another's short write instead of failing.
//
// Every operation is a complete statement: nothing stays locked between calls,
// and a change or delete names its record by key. One AddressDatabase is used
// by one thread at a time (the program's user-interface thread).

#include "addressbook/AddressRecords.h"
#include "state/ErrorInfo.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace vant {

struct DatabaseOptions {
    // How long an operation waits for another workstation's lock.
    int busyTimeoutMs = 5000;
};

enum class ClientSearchField { Company, Contact };  // ClientBName, ClientCName
enum class ContactSearchField { Company, Contact }; // ContactBName, ContactCName

class AddressDatabase final {
public:
    // Opens an existing database. A missing file, a file that is not a
    // database, a file locked beyond the busy timeout and a file without the
    // four tables and their fields are failures; nothing is created.
    static Outcome<std::shared_ptr<AddressDatabase>> Open(const QString &path,
                                                          const DatabaseOptions &options = {});

    // Makes a new, empty database with the tables and the given disciplines.
    // Refuses to touch an existing file.
    static std::optional<ErrorInfo> Create(const QString &path, const QStringList &disciplines);

    ~AddressDatabase();
    AddressDatabase(const AddressDatabase &) = delete;
    AddressDatabase &operator=(const AddressDatabase &) = delete;

    const QString &path() const { return m_path; }

    // Every record in the database's own order (the order records were added).
    Outcome<std::vector<ClientRecord>> Clients() const;
    Outcome<std::vector<ContactRecord>> Contacts() const;
    Outcome<std::vector<DisciplineRecord>> Disciplines() const;
    Outcome<std::vector<UserRecord>> Users() const;

    // Look-up by key: std::nullopt inside the outcome when there is none.
    Outcome<std::optional<ClientRecord>> FindClient(RecordKey id) const;
    Outcome<std::optional<ContactRecord>> FindContact(RecordKey id) const;
    Outcome<std::optional<DisciplineRecord>> FindDiscipline(RecordKey id) const;
    Outcome<std::optional<UserRecord>> FindUser(RecordKey id) const;

    // The first discipline whose name equals name without regard to case.
    Outcome<std::optional<RecordKey>> DisciplineIdByName(const QString &name) const;

    // Every user's uName in record order; a user without a name gives "".
    // A project keeps its manager as a position in this list.
    Outcome<QStringList> UserNames() const;

    // The live searches: records whose field contains text (SearchPattern);
    // a record whose field holds no value never matches.
    Outcome<std::vector<ClientRecord>> SearchClients(ClientSearchField field,
                                                     const QString &text) const;
    Outcome<std::vector<ContactRecord>> SearchContacts(ContactSearchField field,
                                                       const QString &text) const;

    // The keys of the records those searches find, in the same order: for a
    // screen that already shows every record and only narrows its rows.
    Outcome<std::vector<RecordKey>> SearchClientKeys(ClientSearchField field,
                                                     const QString &text) const;
    Outcome<std::vector<RecordKey>> SearchContactKeys(ContactSearchField field,
                                                      const QString &text) const;

    // Add stores every field of the record (its key is ignored) and returns
    // the key the database assigned.
    Outcome<RecordKey> AddClient(const ClientRecord &record);
    Outcome<RecordKey> AddContact(const ContactRecord &record);
    Outcome<RecordKey> AddUser(const UserRecord &record);

    // Change stores every field of the record under its key; false when no
    // record has that key (another workstation may have deleted it).
    Outcome<bool> ChangeClient(const ClientRecord &record);
    Outcome<bool> ChangeContact(const ContactRecord &record);
    Outcome<bool> ChangeUser(const UserRecord &record);

    // false when no record has the key.
    Outcome<bool> DeleteClient(RecordKey id);
    Outcome<bool> DeleteContact(RecordKey id);
    Outcome<bool> DeleteUser(RecordKey id);

    // Runs work as one write transaction: its changes are stored together or,
    // when work reports a failure, not at all. For bulk loads.
    std::optional<ErrorInfo> InTransaction(const std::function<std::optional<ErrorInfo>()> &work);

private:
    AddressDatabase(sqlite3 *db, QString path);

    sqlite3 *m_db;
    QString m_path;
};

} // namespace vant
