// vant-mkdb: makes an address database file for the installation.
//
//   vant-mkdb --disciplines FILE --out FILE [--records FILE]
//
// The disciplines file lists one discipline per line (blank lines and lines
// starting with '#' are skipped). The records file is JSON with the arrays
// "Users", "Clients" and "Contacts"; each object names database fields, and
// a contact's "ContactDiscipline" names its discipline.

#include "addressbook/AddressDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cstdio>

using namespace vant;

namespace {

// Thrown from any depth and caught in main, which removes the partly built output and prints text.
struct Failure {
    QString text;
};

[[noreturn]] void Fail(const QString &text) {
    throw Failure{text};
}

QByteArray ReadFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read %1: %2").arg(path, f.errorString()));
    return f.readAll();
}

// Lines are trimmed before testing, so indented '#' comments and the carriage returns of CRLF
// files are handled too.
QStringList ReadDisciplines(const QString &path) {
    QStringList names;
    const QStringList lines = QString::fromUtf8(ReadFile(path)).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString name = line.trimmed();
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('#')))
            names << name;
    }
    if (names.isEmpty())
        Fail(QStringLiteral("%1 lists no discipline").arg(path));
    return names;
}

// Fills the record's text fields from the object; every key must be known.
template <typename Record, typename Columns>
Record FromJson(const QJsonObject &object, const Columns &columns, const QString &where,
                const QStringList &otherKeys = {}) {
    // Each key is compared with every column's name. A string is stored through the member
    // pointer, null leaves the field at its default, and any other type, such as a number, fails.
    // Keys in otherKeys are left for the caller.
    Record r;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (otherKeys.contains(it.key()))
            continue;
        bool known = false;
        for (const auto &c : columns) {
            if (it.key() == QLatin1String(c.name)) {
                known = true;
                if (it->isString())
                    r.*c.member = it->toString();
                else if (!it->isNull())
                    Fail(QStringLiteral("%1: %2 is not a text").arg(where, it.key()));
            }
        }
        if (!known)
            Fail(QStringLiteral("%1: unknown field %2").arg(where, it.key()));
    }
    return r;
}

void Check(const Outcome<RecordKey> &added, const QString &where) {
    if (!added)
        Fail(QStringLiteral("%1: %2").arg(where, added.error().description));
}

void AddRecords(AddressDatabase &db, const QString &path) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(ReadFile(path), &parseError);
    if (doc.isNull())
        Fail(QStringLiteral("%1: %2").arg(path, parseError.errorString()));
    const QJsonObject root = doc.object();
    // Table names are checked before any insert, so a misspelt table fails before the database is
    // touched.
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QString table = it.key();
        if (table != QLatin1String("Users") && table != QLatin1String("Clients") &&
            table != QLatin1String("Contacts"))
            Fail(QStringLiteral("%1: unknown table %2").arg(path, table));
    }

    // Users, then Clients, then Contacts are added within one InTransaction call; an error it
    // returns is turned into a Failure below.
    const auto error = db.InTransaction([&]() -> std::optional<ErrorInfo> {
        int n = 0;
        // A missing table gives an empty array and adds nothing. A non-object element becomes an
        // empty object, which adds a record whose fields are all left at their defaults.
        for (const QJsonValue v : root.value(QLatin1String("Users")).toArray()) {
            // The element's index, as in Users[2], labels every message about it.
            const QString where = QStringLiteral("Users[%1]").arg(n++);
            Check(db.AddUser(FromJson<UserRecord>(v.toObject(), kUserTextColumns, where)), where);
        }
        n = 0;
        for (const QJsonValue v : root.value(QLatin1String("Clients")).toArray()) {
            const QString where = QStringLiteral("Clients[%1]").arg(n++);
            Check(db.AddClient(FromJson<ClientRecord>(v.toObject(), kClientTextColumns, where)),
                  where);
        }
        n = 0;
        const QString disciplineKey = QStringLiteral("ContactDiscipline");
        for (const QJsonValue v : root.value(QLatin1String("Contacts")).toArray()) {
            const QString where = QStringLiteral("Contacts[%1]").arg(n++);
            const QJsonObject object = v.toObject();
            auto contact =
                FromJson<ContactRecord>(object, kContactTextColumns, where, {disciplineKey});
            // The discipline is looked up by name among those Create wrote; without the key, the
            // contact keeps its default discipline.
            if (object.contains(disciplineKey)) {
                const QString name = object.value(disciplineKey).toString();
                const auto id = db.DisciplineIdByName(name);
                // The outer check catches a failed lookup and the inner one a name with no match.
                // A non-string value is read as empty text and looked up like that.
                if (!id || !id->has_value())
                    Fail(QStringLiteral("%1: no discipline named '%2'").arg(where, name));
                contact.ContactDiscipline = **id;
            }
            Check(db.AddContact(contact), where);
        }
        return std::nullopt;
    });
    if (error)
        Fail(error->description);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString disciplinesFile, outFile, recordsFile;
    // Arguments are read in pairs: an unknown option is skipped together with its value, and a
    // repeated option takes its last value.
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--disciplines"))
            disciplinesFile = args[i + 1];
        else if (args[i] == QLatin1String("--out"))
            outFile = args[i + 1];
        else if (args[i] == QLatin1String("--records"))
            recordsFile = args[i + 1];
    }
    // args includes the program name, so an even count means some option lacks its value.
    if (disciplinesFile.isEmpty() || outFile.isEmpty() || args.size() % 2 == 0) {
        std::fprintf(stderr, "usage: vant-mkdb --disciplines FILE --out FILE [--records FILE]\n");
        return 2;
    }

    try {
        const QStringList disciplines = ReadDisciplines(disciplinesFile);
        // The output is rebuilt from its sources every time.
        QFile::remove(outFile);
        // The database is created with the disciplines only; records go in afterwards through a
        // separate Open.
        if (const auto error = AddressDatabase::Create(outFile, disciplines))
            Fail(error->description);
        if (!recordsFile.isEmpty()) {
            auto db = AddressDatabase::Open(outFile);
            if (!db)
                Fail(db.error().description);
            AddRecords(**db, recordsFile);
        }
    } catch (const Failure &f) {
        // After any failure the partly built file is removed, so no incomplete database is left
        // behind.
        QFile::remove(outFile);
        std::fprintf(stderr, "vant-mkdb: %s\n", qPrintable(f.text));
        return 1;
    }
    return 0;
}
