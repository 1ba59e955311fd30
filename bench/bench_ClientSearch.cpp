// One keystroke in the client search: the query on 50,000 clients plus
// reading every matching record, for a few typical search texts.

#include "addressbook/AddressDatabase.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vant;

namespace {

// Number of client rows the fixture inserts; every benchmark below searches this one table, so
// match counts scale with it.
constexpr int kClients = 50000;

// Company names are built as place, trade and ending, so 15 places, 12 trades and 6 endings give
// at most 1,080 distinct names spread over the rows; Smithson and Goldsmith both contain "smith".
const char *const kPlaces[] = {"Prairie",  "Summit",    "Northland", "Chinook",   "Aspen",
                               "Glacier",  "Bow River", "Red Deer",  "Parkland",  "Sylvan",
                               "Smithson", "Goldsmith", "Westview",  "Blackfoot", "Béton"};
const char *const kTrades[] = {"Concrete", "Framing", "Electric",   "Plumbing",
                               "Roofing",  "Drywall", "Mechanical", "Glazing",
                               "Steel",    "Paving",  "Builders",   "Holdings"};
const char *const kEndings[] = {"Ltd.", "Inc.", "Co.", "& Sons", "Contracting", "Group"};
const char *const kFirst[] = {"Dale", "Marjorie", "Kevin", "Anika",  "Trevor", "Lorraine",
                              "Ravi", "Tanya",    "Brent", "Hélène", "Owen",   "Sue"};
const char *const kLast[] = {"Armstrong", "Heath",   "Olesky", "Sorensen", "Bakker", "Fjeld",
                             "Gill",      "Klassen", "Smith",  "Bélanger", "Price",  "Chan"};

// Pseudo-random pick driven by a caller-owned seed: each call advances the seed and picks one
// entry, so the same starting seed yields the same picks on every run. Example: seed 2023 becomes
// 3323326356; shifted right by 16 that is 50709, and 50709 % 15 = 9 picks "Sylvan" from kPlaces.
template <std::size_t N> const char *Pick(const char *const (&list)[N], unsigned &seed) {
    // Unsigned arithmetic wraps modulo 2^32, so the product cannot overflow into undefined
    // behaviour.
    seed = seed * 1103515245u + 12345u;
    // Only bits 16 and up choose the entry; the low bits of such an update repeat with short
    // periods.
    return list[(seed >> 16) % N];
}

// Builds a fresh database in a temporary folder and fills it with kClients clients; the folder and
// its file are removed when the fixture is destroyed.
struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<AddressDatabase> db;

    // Creation with one discipline, then opening, then one transaction of inserts; any failure
    // ends the process with abort, so no benchmark runs against a half-filled table.
    Fixture() {
        const QString path = dir.filePath(QStringLiteral("vant.mdb"));
        if (AddressDatabase::Create(path, {QStringLiteral("Concrete")}))
            std::abort();
        db = *AddressDatabase::Open(path);
        // A fixed seed, so every run searches the same generated names.
        unsigned seed = 2023;
        // All inserts share one transaction, so SQLite commits once instead of after each of the
        // 50,000 rows; the first failing insert returns its error and InTransaction rolls the
        // whole batch back.
        const auto error = db->InTransaction([&]() -> std::optional<ErrorInfo> {
            for (int i = 0; i < kClients; ++i) {
                ClientRecord c;
                c.ClientBName = QStringLiteral("%1 %2 %3")
                                    .arg(QString::fromUtf8(Pick(kPlaces, seed)),
                                         QString::fromUtf8(Pick(kTrades, seed)),
                                         QString::fromUtf8(Pick(kEndings, seed)));
                // Example: client 9005 gets "105 - 45 Avenue" (100 + 9005 % 9000 = 105, 9005 % 80
                // = 45).
                c.ClientAddress = QStringLiteral("%1 - %2 Avenue").arg(100 + i % 9000).arg(i % 80);
                c.ClientAddress2 = QString();
                c.ClientCity = QStringLiteral("Red Deer");
                c.ClientPRST = QStringLiteral("AB");
                c.ClientPCZC = QStringLiteral("T4N 4C2");
                c.ClientBCountry = QStringLiteral("Canada");
                c.ClientBTelephone = QStringLiteral("(403) 555-0170");
                c.ClientBFacsimile = QStringLiteral("(403) 555-0171");
                // Emails carry the row number, so each is unique.
                c.ClientBEmail = QStringLiteral("office%1@example.com").arg(i);
                c.ClientCName = QStringLiteral("%1 %2").arg(QString::fromUtf8(Pick(kFirst, seed)),
                                                            QString::fromUtf8(Pick(kLast, seed)));
                c.ClientCTelephone = QStringLiteral("(403) 555-0172");
                c.ClientCCellular = QStringLiteral("(403) 555-0173");
                c.ClientCEmail = QStringLiteral("contact%1@example.com").arg(i);
                // Every third client (i = 0, 3, 6, ...) gets notes, 16,667 of the 50,000, so the
                // records read back vary in size.
                if (i % 3 == 0)
                    c.ClientNotes = QStringLiteral("Pays on the 25th. Wants weekly site reports.");
                if (auto added = db->AddClient(c); !added)
                    return added.error();
            }
            return std::nullopt;
        });
        if (error)
            std::abort();
    }
};

// A function-local static: built on the first call, which happens outside any timed loop, and
// shared by all benchmarks in the run.
Fixture &Shared() {
    static Fixture fixture;
    return fixture;
}

// Times the full search, which reads every matching record; the match count of the last iteration
// is reported as the "matches" counter, so runs with different texts can be compared.
void ClientSearch(benchmark::State &state, ClientSearchField field, const char *text) {
    AddressDatabase &db = *Shared().db;
    const QString typed = QString::fromUtf8(text);
    std::size_t matches = 0;
    for (auto _ : state) {
        const auto found = db.SearchClients(field, typed);
        if (!found)
            state.SkipWithError("search failed");
        matches = found->size();
        // Keeps the compiler from dropping the result, and with it the call, as unused.
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
}

// For a screen that shows every client already and only narrows its rows.
void ClientKeySearch(benchmark::State &state, ClientSearchField field, const char *text) {
    AddressDatabase &db = *Shared().db;
    const QString typed = QString::fromUtf8(text);
    std::size_t matches = 0;
    for (auto _ : state) {
        const auto found = db.SearchClientKeys(field, typed);
        if (!found)
            state.SkipWithError("search failed");
        matches = found->size();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
}

} // namespace

BENCHMARK_CAPTURE(ClientSearch, company_smith, ClientSearchField::Company, "smith")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClientSearch, company_prairie_concrete, ClientSearchField::Company,
                  "prairie concrete")
    ->Unit(benchmark::kMillisecond);
// The text is passed exactly as typed; what * and ? mean is decided by the search pattern inside
// the database.
BENCHMARK_CAPTURE(ClientSearch, company_wildcard, ClientSearchField::Company, "b*ild?rs")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClientSearch, company_accented, ClientSearchField::Company, "BÉTON")
    ->Unit(benchmark::kMillisecond);
// "zzq" occurs in none of the word lists above, and only the company column is compared.
BENCHMARK_CAPTURE(ClientSearch, company_no_match, ClientSearchField::Company, "zzq")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClientSearch, contact_gill, ClientSearchField::Contact, "gill")
    ->Unit(benchmark::kMillisecond);
// The first keystroke: one letter matches most of the table.
BENCHMARK_CAPTURE(ClientSearch, company_one_letter, ClientSearchField::Company, "a")
    ->Unit(benchmark::kMillisecond);
// Cleared search box: every client.
BENCHMARK_CAPTURE(ClientSearch, all_clients, ClientSearchField::Company, "")
    ->Unit(benchmark::kMillisecond);

// The same texts as above, but only keys come back, so the gap to ClientSearch is the cost of
// reading the records.
BENCHMARK_CAPTURE(ClientKeySearch, company_smith, ClientSearchField::Company, "smith")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClientKeySearch, company_one_letter, ClientSearchField::Company, "a")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClientKeySearch, all_clients, ClientSearchField::Company, "")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
