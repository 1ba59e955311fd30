/*
 * Tests the SQLite-backed address database through its own calls and through a raw SQLite
 * connection that works on the same file. A fixture creates and opens a fresh database with four
 * disciplines before each test. Other tests build their own files to check failed opens, file-name
 * case, journal mode, lock waits and transactions. The record tests cover key assignment, round
 * trips of fields with and without values, change and delete by key, case-insensitive name lookup
 * and wildcard search.
 */
#include "addressbook/AddressBook.h"
#include "addressbook/AddressDatabase.h"

#include "support/TestFolders.h"

#include <QFileInfo>
#include <chrono>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using namespace vant;
using vant::test::TempFolder;
using vant::test::WriteBytes;

namespace {

// Tests index this list by position, so its order matters. The accented entry checks that name
// lookup ignores case beyond ASCII.
const QStringList kDisciplines = {QStringLiteral("Concrete"), QStringLiteral("Électricité"),
                                  QStringLiteral("Framing"), QStringLiteral("Drywall")};

// Another program (or workstation) working on the file directly.
class RawConnection {
public:
    explicit RawConnection(const QString &path) {
        // Opening with the create flag turns a path that does not exist into a new, empty database
        // file.
        sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    // Temporaries like RawConnection(p).exec(...) close at the end of their statement, so the file
    // is released before the next Open.
    ~RawConnection() { sqlite3_close_v2(m_db); }
    int exec(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    // Returns the first column of the first row as text, or an empty string when the query yields
    // no row.
    QString text(const char *sql) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        QString out;
        if (sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3 *m_db = nullptr;
};

// Every field is set, so a round trip compares them all. The notes contain CR LF and both kinds of
// quote, to test how text is stored.
ClientRecord FullClient(const QString &company) {
    ClientRecord c;
    c.ClientBName = company;
    c.ClientAddress = QStringLiteral("4410 Gaetz Avenue");
    c.ClientAddress2 = QStringLiteral("Suite 200");
    c.ClientCity = QStringLiteral("Red Deer");
    c.ClientPRST = QStringLiteral("AB");
    c.ClientPCZC = QStringLiteral("T4N 3Z9");
    c.ClientBCountry = QStringLiteral("Canada");
    c.ClientBTelephone = QStringLiteral("(403) 555-0142");
    c.ClientBFacsimile = QStringLiteral("(403) 555-0143");
    c.ClientBEmail = QStringLiteral("office@example.ca");
    c.ClientCName = QStringLiteral("Dana Kowalczyk");
    c.ClientCTelephone = QStringLiteral("(403) 555-0144");
    c.ClientCCellular = QStringLiteral("(403) 555-0199");
    c.ClientCEmail = QStringLiteral("dana@example.ca");
    c.ClientNotes = QStringLiteral("Line one\r\nLine two, with 'quotes' and \"more\"");
    return c;
}

class AddressDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Create returns an error only on failure; Open returns a result that holds either the
        // database or an error.
        ASSERT_FALSE(AddressDatabase::Create(path, kDisciplines).has_value());
        auto opened = AddressDatabase::Open(path);
        ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
        db = *opened;
    }

    TempFolder dir;
    // Declared after dir, so dir already exists when this initializer calls dir.file.
    QString path = dir.file(QStringLiteral("vant.mdb"));
    std::shared_ptr<AddressDatabase> db;
};

} // namespace

TEST(AddressDatabaseOpen, FailsCleanlyAndNeverCreatesAFile) {
    TempFolder dir;
    const QString good = dir.file(QStringLiteral("good.mdb"));
    ASSERT_FALSE(AddressDatabase::Create(good, kDisciplines).has_value());

    struct Case {
        const char *name;
        std::function<void(const QString &)> make; // nullptr: no file at all
        int number;
        const char *inDescription;
    } const cases[] = {
        {"missing file", nullptr, SQLITE_CANTOPEN, "Could not find file"},
        {"not a database",
         [](const QString &p) { WriteBytes(p, QByteArray(4096, 'x').prepend("PK\x03\x04")); },
         SQLITE_NOTADB, "not a database"},
        {"empty file", [](const QString &p) { WriteBytes(p, QByteArray()); }, SQLITE_ERROR,
         "no such table: Clients"},
        {"missing table",
         [&](const QString &p) {
             // Each damaged file starts as a copy of a good database and is then altered by a raw
             // connection, so only the named defect differs.
             QFile::copy(good, p);
             RawConnection(p).exec("DROP TABLE Disciplines");
         },
         SQLITE_ERROR, "no such table: Disciplines"},
        {"missing field",
         [&](const QString &p) {
             QFile::copy(good, p);
             RawConnection(p).exec("ALTER TABLE Users DROP COLUMN uEmail");
         },
         SQLITE_ERROR, "no such column: Users.uEmail"},
        {"newer schema",
         [&](const QString &p) {
             QFile::copy(good, p);
             // Sets a schema version above the one Open accepts.
             RawConnection(p).exec("PRAGMA user_version = 99");
         },
         SQLITE_ERROR, "newer version"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, named after it, so one case cannot leave anything behind
        // for the next.
        const QString p = dir.file(QString::fromLatin1(c.name) + QStringLiteral(".mdb"));
        if (c.make)
            c.make(p);
        const auto opened = AddressDatabase::Open(p);
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.error().number, c.number);
        EXPECT_TRUE(opened.error().description.contains(QLatin1String(c.inDescription)))
            << opened.error().description.toStdString();
        // The file exists afterwards only when the case made it, so a failed Open must not create
        // the file in the missing-file case.
        EXPECT_EQ(QFileInfo::exists(p), c.make != nullptr);
    }
}

TEST(AddressDatabaseOpen, CreateRefusesAnExistingFileWhateverItsCase) {
    TempFolder dir;
    ASSERT_TRUE(WriteBytes(dir.file(QStringLiteral("VANT.mdb")), "keep me"));
    // The existing file differs from the requested name only in case, and Create must still fail
    // and leave its bytes alone.
    const auto error = AddressDatabase::Create(dir.file(QStringLiteral("vant.mdb")), kDisciplines);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(vant::test::ReadBytes(dir.file(QStringLiteral("VANT.mdb"))), "keep me");
}

TEST(AddressDatabaseOpen, SwitchesAWriteAheadFileBackToTheRollbackJournal) {
    TempFolder dir;
    const QString p = dir.file(QStringLiteral("vant.mdb"));
    ASSERT_FALSE(AddressDatabase::Create(p, kDisciplines).has_value());
    ASSERT_EQ(RawConnection(p).text("PRAGMA journal_mode = WAL"), QStringLiteral("wal"));
    {
        // The inner block closes the database before the journal mode is read back.
        auto opened = AddressDatabase::Open(p);
        ASSERT_TRUE(opened.ok());
        // A write ensures that Open's connection actually used the file before it was closed.
        ASSERT_TRUE((*opened)->AddUser(UserRecord{0, QStringLiteral("Pat"), {}, {}, {}, {}}).ok());
    }
    // After the close, the file must be in rollback-journal ("delete") mode with no -wal file
    // left.
    EXPECT_EQ(RawConnection(p).text("PRAGMA journal_mode"), QStringLiteral("delete"));
    EXPECT_FALSE(QFileInfo::exists(p + QStringLiteral("-wal")));
}

TEST(AddressBookState, OpensTheDataFoldersDatabaseAndClosesIt) {
    TempFolder dir;
    // The installer copies the file in capitals; the program asks for vant.mdb.
    ASSERT_FALSE(AddressDatabase::Create(dir.file(QStringLiteral("VANT.mdb")), kDisciplines));
    AppState state;
    state.DataFolder = dir.path();
    ASSERT_FALSE(OpenAddressDatabase(state).has_value());
    ASSERT_TRUE(state.Database);
    // These are the four disciplines passed to Create.
    EXPECT_EQ(state.Database->Disciplines()->size(), 4u);

    CloseDatabase(state);
    EXPECT_FALSE(state.Database);
    CloseDatabase(state); // closing twice is harmless

    ASSERT_FALSE(OpenAddressDatabase(state).has_value());
    // Reset also drops the open database.
    state.Reset();
    EXPECT_FALSE(state.Database);

    AppState elsewhere;
    // The folder does not exist. Opening must fail with SQLITE_CANTOPEN and create neither the
    // folder nor the file.
    elsewhere.DataFolder = dir.file(QStringLiteral("nothing-here/"));
    const auto error = OpenAddressDatabase(elsewhere);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, SQLITE_CANTOPEN);
    EXPECT_FALSE(elsewhere.Database);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("nothing-here"))));
}

TEST_F(AddressDatabaseTest, AddedRecordsGetEngineKeysAndReadBackUnchanged) {
    const ClientRecord first = FullClient(QStringLiteral("Arm & Leg Gas Ltd."));
    ClientRecord second;              // only some fields: the rest have no value
    second.ClientBName = QString(""); // an empty text is not "no value"
    second.ClientCName = QStringLiteral("Zoë Tremblay");
    second.ClientID = 77; // ignored: the engine assigns keys

    const auto k1 = db->AddClient(first);
    const auto k2 = db->AddClient(second);
    ASSERT_TRUE(k1.ok() && k2.ok());
    EXPECT_GT(*k1, 0);
    // Keys increase in the order records are added.
    EXPECT_GT(*k2, *k1);

    const auto all = db->Clients();
    ASSERT_TRUE(all.ok());
    ASSERT_EQ(all->size(), 2u);
    ClientRecord expectedFirst = first;
    expectedFirst.ClientID = *k1;
    ClientRecord expectedSecond = second;
    expectedSecond.ClientID = *k2;
    // Clients() lists records in key order, and each record matches the input except for the key
    // the database assigned.
    EXPECT_EQ((*all)[0], expectedFirst);
    EXPECT_EQ((*all)[1], expectedSecond);
    EXPECT_TRUE((*all)[1].ClientBName.has_value());
    EXPECT_FALSE((*all)[1].ClientAddress.has_value());

    const auto found = db->FindClient(*k2);
    ASSERT_TRUE(found.ok() && found->has_value());
    EXPECT_EQ(**found, expectedSecond);
    // An unknown key is not an error: the call succeeds with an empty optional.
    const auto none = db->FindClient(*k2 + 100);
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->has_value());
}

TEST_F(AddressDatabaseTest, ChangeAndDeleteWorkByKeyAndReportMissingRecords) {
    const RecordKey a = *db->AddClient(FullClient(QStringLiteral("Alpha")));
    const RecordKey b = *db->AddClient(FullClient(QStringLiteral("Bravo")));

    ClientRecord changed = FullClient(QStringLiteral("Bravo Renamed"));
    changed.ClientID = b;
    // Checks that a change can clear a field back to no value.
    changed.ClientNotes.reset();
    ASSERT_TRUE(*db->ChangeClient(changed));
    EXPECT_EQ(**db->FindClient(b), changed);
    EXPECT_EQ((*db->FindClient(a))->ClientBName, QStringLiteral("Alpha"));

    ClientRecord ghost = changed;
    ghost.ClientID = b + 50;
    // Changing a key that does not exist succeeds with false and adds no record.
    const auto missing = db->ChangeClient(ghost);
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(*missing);
    EXPECT_EQ(db->Clients()->size(), 2u);

    ASSERT_TRUE(*db->DeleteClient(a));
    // A second delete of the same key reports false.
    EXPECT_FALSE(*db->DeleteClient(a));
    ASSERT_EQ(db->Clients()->size(), 1u);
    // A deleted key is never handed out again.
    const RecordKey c = *db->AddClient(FullClient(QStringLiteral("Charlie")));
    EXPECT_GT(c, b);
}

TEST_F(AddressDatabaseTest, ContactsKeepTheirDisciplineAndDisciplinesAreFoundByName) {
    const auto disciplines = db->Disciplines();
    ASSERT_TRUE(disciplines.ok());
    ASSERT_EQ(disciplines->size(), 4u);
    // Disciplines come back in the order Create received them.
    EXPECT_EQ((*disciplines)[1].DisciplineName, QStringLiteral("Électricité"));

    struct Case {
        QString name;
        std::optional<RecordKey> id;
    } const cases[] = {
        {QStringLiteral("Concrete"), (*disciplines)[0].DisciplineID},
        {QStringLiteral("cONCRETE"), (*disciplines)[0].DisciplineID},
        {QStringLiteral("ÉLECTRICITÉ"), (*disciplines)[1].DisciplineID},
        {QStringLiteral("électricité"), (*disciplines)[1].DisciplineID},
        {QStringLiteral("Discipline"), std::nullopt},
        {QStringLiteral("Concrete "), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto id = db->DisciplineIdByName(c.name);
        ASSERT_TRUE(id.ok());
        EXPECT_EQ(*id, c.id);
    }

    ContactRecord framer;
    framer.ContactBName = QStringLiteral("Prairie Framing Co.");
    framer.ContactDiscipline = (*disciplines)[2].DisciplineID;
    ContactRecord unfiled;
    unfiled.ContactBName = QStringLiteral("Odd Jobs");
    const RecordKey f = *db->AddContact(framer);
    const RecordKey u = *db->AddContact(unfiled);
    EXPECT_EQ((*db->FindContact(f))->ContactDiscipline, (*disciplines)[2].DisciplineID);
    // A contact added without a discipline reads back with no value, not with a key of zero.
    EXPECT_FALSE((*db->FindContact(u))->ContactDiscipline.has_value());
    const auto discipline = db->FindDiscipline(*(*db->FindContact(f))->ContactDiscipline);
    EXPECT_EQ((*discipline)->DisciplineName, QStringLiteral("Framing"));

    framer.ContactID = f;
    // Clearing the discipline and saving the change removes the link.
    framer.ContactDiscipline.reset();
    ASSERT_TRUE(*db->ChangeContact(framer));
    EXPECT_FALSE((*db->FindContact(f))->ContactDiscipline.has_value());
    ASSERT_TRUE(*db->DeleteContact(u));
    EXPECT_EQ(db->Contacts()->size(), 1u);
}

TEST_F(AddressDatabaseTest, UserNamesFollowRecordOrderAndKeepEveryPosition) {
    const RecordKey a = *db->AddUser(UserRecord{0,
                                                QStringLiteral("Gord Lindqvist"),
                                                QStringLiteral("(403) 555-0110"),
                                                QStringLiteral("21"),
                                                {},
                                                {}});
    const RecordKey b = *db->AddUser(UserRecord{0, std::nullopt, {}, {}, {}, {}});
    (void)db->AddUser(UserRecord{0, QStringLiteral("Priya Natarajan"), {}, {}, {}, {}});
    // Names follow record order, and a user with no name still holds its place as an empty string.
    EXPECT_EQ(*db->UserNames(), (QStringList{QStringLiteral("Gord Lindqvist"), QString(),
                                             QStringLiteral("Priya Natarajan")}));

    UserRecord renamed = **db->FindUser(b);
    renamed.uName = QStringLiteral("Marc-André Roy");
    ASSERT_TRUE(*db->ChangeUser(renamed));
    ASSERT_TRUE(*db->DeleteUser(a));
    // After the rename and the delete, the renamed user takes its place in the list and the
    // deleted user's entry is gone.
    EXPECT_EQ(*db->UserNames(),
              (QStringList{QStringLiteral("Marc-André Roy"), QStringLiteral("Priya Natarajan")}));
}

TEST_F(AddressDatabaseTest, SearchesMatchSubstringsWithWildcardsAndSkipFieldsWithoutValue) {
    // Adds a client with only the company and contact fields filled, and returns its key.
    const auto add = [&](std::optional<QString> company, std::optional<QString> contact) {
        ClientRecord c;
        c.ClientBName = std::move(company);
        c.ClientCName = std::move(contact);
        return *db->AddClient(c);
    };
    const RecordKey smithson = add(QStringLiteral("Smithson Ltd"), QStringLiteral("Al Brandt"));
    const RecordKey goldsmith = add(QStringLiteral("Goldsmith & Sons"), QStringLiteral("Bea Ng"));
    const RecordKey percent = add(QStringLiteral("100% Drywall_Co"), std::nullopt);
    const RecordKey quote = add(QStringLiteral("O'Brien Électrique"), QStringLiteral("Élise Roy"));
    // An empty text and a missing value are kept apart by the searches below.
    const RecordKey empty = add(QString(""), QStringLiteral(""));
    const RecordKey none = add(std::nullopt, std::nullopt);
    (void)none;

    using Keys = std::vector<RecordKey>;
    struct Case {
        const char *text;
        ClientSearchField field;
        Keys expected;
    } const cases[] = {
        {"smith", ClientSearchField::Company, {smithson, goldsmith}},
        {"SMITH", ClientSearchField::Company, {smithson, goldsmith}},
        {"ltd", ClientSearchField::Company, {smithson}},
        {"s*n", ClientSearchField::Company, {smithson, goldsmith}},
        {"b*que", ClientSearchField::Company, {quote}},
        {"gold*sons", ClientSearchField::Company, {goldsmith}},
        {"sm?th", ClientSearchField::Company, {smithson, goldsmith}},
        {"sm??th", ClientSearchField::Company, {}},
        {"%", ClientSearchField::Company, {percent}},
        {"l_", ClientSearchField::Company, {percent}},
        {"_", ClientSearchField::Company, {percent}},
        {"'", ClientSearchField::Company, {quote}},
        {"o'b", ClientSearchField::Company, {quote}},
        {"électrique", ClientSearchField::Company, {quote}},
        {"ÉLECTRIQUE", ClientSearchField::Company, {quote}},
        {"electrique", ClientSearchField::Company, {}},
        {"", ClientSearchField::Company, {smithson, goldsmith, percent, quote, empty}},
        {"*", ClientSearchField::Company, {smithson, goldsmith, percent, quote, empty}},
        {"?", ClientSearchField::Company, {smithson, goldsmith, percent, quote}},
        {"", ClientSearchField::Contact, {smithson, goldsmith, quote, empty}},
        {"é", ClientSearchField::Contact, {quote}},
        {"b", ClientSearchField::Contact, {smithson, goldsmith}},
        {"zz", ClientSearchField::Contact, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) +
                     (c.field == ClientSearchField::Company ? " (company)" : " (contact)"));
        const auto found = db->SearchClients(c.field, QString::fromUtf8(c.text));
        ASSERT_TRUE(found.ok()) << found.error().description.toStdString();
        Keys keys;
        for (const ClientRecord &r : *found)
            keys.push_back(r.ClientID);
        EXPECT_EQ(keys, c.expected);
        // The keys-only search must return the same keys in the same order as the full search.
        const auto onlyKeys = db->SearchClientKeys(c.field, QString::fromUtf8(c.text));
        ASSERT_TRUE(onlyKeys.ok());
        EXPECT_EQ(*onlyKeys, c.expected);
    }
}

TEST_F(AddressDatabaseTest, ContactSearchUsesTheChosenField) {
    ContactRecord a;
    a.ContactBName = QStringLiteral("Chinook Concrete");
    a.ContactCName = QStringLiteral("Ravi Gill");
    ContactRecord b;
    b.ContactBName = QStringLiteral("Gill Plumbing");
    b.ContactCName = QStringLiteral("Tom Ward");
    const RecordKey ka = *db->AddContact(a);
    const RecordKey kb = *db->AddContact(b);
    // "gill" appears in only one company name and in a different contact name, which shows that
    // the chosen field alone is searched.
    const auto byCompany = db->SearchContacts(ContactSearchField::Company, QStringLiteral("gill"));
    const auto byContact = db->SearchContacts(ContactSearchField::Contact, QStringLiteral("gill"));
    ASSERT_EQ(byCompany->size(), 1u);
    EXPECT_EQ(byCompany->front().ContactID, kb);
    ASSERT_EQ(byContact->size(), 1u);
    EXPECT_EQ(byContact->front().ContactID, ka);
    EXPECT_EQ(*db->SearchContactKeys(ContactSearchField::Contact, QStringLiteral("GILL")),
              std::vector<RecordKey>{ka});
    EXPECT_EQ(*db->SearchContactKeys(ContactSearchField::Company, QStringLiteral("*")),
              (std::vector<RecordKey>{ka, kb}));
}

TEST_F(AddressDatabaseTest, SecondWorkstationWaitsForALockInsteadOfFailing) {
    auto other = AddressDatabase::Open(path);
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE((*other)->AddClient(FullClient(QStringLiteral("Seen Elsewhere"))).ok());
    EXPECT_EQ(db->Clients()->size(), 1u);

    // The raw connection holds an exclusive lock for 300 ms on another thread. AddClient must wait
    // and then succeed, so the test passes only if the default lock wait is longer than that.
    RawConnection holder(path);
    ASSERT_EQ(holder.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder.exec("COMMIT");
    });
    const auto added = db->AddClient(FullClient(QStringLiteral("Waited")));
    release.join();
    ASSERT_TRUE(added.ok()) << added.error().description.toStdString();
    // The second connection sees both records, one added by each connection.
    EXPECT_EQ((*other)->Clients()->size(), 2u);
}

TEST_F(AddressDatabaseTest, ALockHeldPastTheTimeoutIsReportedAsLocked) {
    RawConnection holder(path);
    ASSERT_EQ(holder.exec("BEGIN EXCLUSIVE"), SQLITE_OK);

    // With a short lock wait, the open itself fails while the exclusive lock is held.
    const auto opened = AddressDatabase::Open(path, DatabaseOptions{50});
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().number, SQLITE_BUSY);
    EXPECT_EQ(opened.error().description, QStringLiteral("database is locked"));

    holder.exec("COMMIT");
    auto impatient = AddressDatabase::Open(path, DatabaseOptions{50});
    ASSERT_TRUE(impatient.ok());
    ASSERT_EQ(holder.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    // A write during a fresh lock fails the same way. After the rollback nothing was stored.
    const auto added = (*impatient)->AddClient(FullClient(QStringLiteral("Too late")));
    ASSERT_FALSE(added.ok());
    EXPECT_EQ(added.error().number, SQLITE_BUSY);
    holder.exec("ROLLBACK");
    EXPECT_TRUE((*impatient)->Clients()->empty());
}

TEST_F(AddressDatabaseTest, TransactionStoresAllOrNothing) {
    // The record is added inside the transaction, and returning an error rolls it back.
    const auto failed = db->InTransaction([&]() -> std::optional<ErrorInfo> {
        db->AddClient(FullClient(QStringLiteral("One")));
        return ErrorInfo{1, QStringLiteral("stop")};
    });
    ASSERT_TRUE(failed.has_value());
    EXPECT_TRUE(db->Clients()->empty());

    // Returning no error commits all three additions.
    const auto stored = db->InTransaction([&]() -> std::optional<ErrorInfo> {
        for (int i = 0; i < 3; ++i)
            db->AddClient(FullClient(QString::number(i)));
        return std::nullopt;
    });
    EXPECT_FALSE(stored.has_value());
    EXPECT_EQ(db->Clients()->size(), 3u);
}
