#pragma once
// The records of the address database: clients, contacts (sub-trades and
// suppliers filed under a discipline), disciplines and the firm's users.
// Keys are assigned by the database when a record is first stored; a record
// not yet stored has key 0. A text field may hold no value at all
// (std::nullopt), which is not the same as the empty text.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vant {

using RecordKey = std::int64_t;
using TextField = std::optional<QString>;

struct ClientRecord {
    RecordKey ClientID = 0;
    TextField ClientBName;
    TextField ClientAddress;
    TextField ClientAddress2;
    TextField ClientCity;
    TextField ClientPRST;
    TextField ClientPCZC;
    TextField ClientBCountry;
    TextField ClientBTelephone;
    TextField ClientBFacsimile;
    TextField ClientBEmail;
    TextField ClientCName;
    TextField ClientCTelephone;
    TextField ClientCCellular;
    TextField ClientCEmail;
    TextField ClientNotes;

    bool operator==(const ClientRecord &) const = default;
};

struct ContactRecord {
    RecordKey ContactID = 0;
    TextField ContactBName;
    TextField ContactAddress;
    TextField ContactAddress2;
    TextField ContactCity;
    TextField ContactPRST;
    TextField ContactPCZC;
    TextField ContactBCountry;
    TextField ContactBTelephone;
    TextField ContactBFacsimile;
    TextField ContactBEmail;
    TextField ContactBWebsite;
    TextField ContactCName;
    TextField ContactCTelephone;
    TextField ContactCCellular;
    TextField ContactCEmail;
    // The DisciplineID of the contact's discipline; none when not filed.
    std::optional<RecordKey> ContactDiscipline;
    TextField ContactNotes;

    bool operator==(const ContactRecord &) const = default;
};

struct DisciplineRecord {
    RecordKey DisciplineID = 0;
    TextField DisciplineName;

    bool operator==(const DisciplineRecord &) const = default;
};

struct UserRecord {
    RecordKey uID = 0;
    TextField uName;
    TextField uTelephone;
    TextField uExtension;
    TextField uCellular;
    TextField uEmail;

    bool operator==(const UserRecord &) const = default;
};

// The text fields of each record by their database names, in table order
// (the key and the contact's discipline number are not text fields).
template <typename Record> struct TextColumn {
    const char *name;
    TextField Record::*member;
};

inline constexpr std::array<TextColumn<ClientRecord>, 15> kClientTextColumns = {{
    {"ClientBName", &ClientRecord::ClientBName},
    {"ClientAddress", &ClientRecord::ClientAddress},
    {"ClientAddress2", &ClientRecord::ClientAddress2},
    {"ClientCity", &ClientRecord::ClientCity},
    {"ClientPRST", &ClientRecord::ClientPRST},
    {"ClientPCZC", &ClientRecord::ClientPCZC},
    {"ClientBCountry", &ClientRecord::ClientBCountry},
    {"ClientBTelephone", &ClientRecord::ClientBTelephone},
    {"ClientBFacsimile", &ClientRecord::ClientBFacsimile},
    {"ClientBEmail", &ClientRecord::ClientBEmail},
    {"ClientCName", &ClientRecord::ClientCName},
    {"ClientCTelephone", &ClientRecord::ClientCTelephone},
    {"ClientCCellular", &ClientRecord::ClientCCellular},
    {"ClientCEmail", &ClientRecord::ClientCEmail},
    {"ClientNotes", &ClientRecord::ClientNotes},
}};

// ContactDiscipline stands between ContactCEmail and ContactNotes in the table.
inline constexpr std::array<TextColumn<ContactRecord>, 16> kContactTextColumns = {{
    {"ContactBName", &ContactRecord::ContactBName},
    {"ContactAddress", &ContactRecord::ContactAddress},
    {"ContactAddress2", &ContactRecord::ContactAddress2},
    {"ContactCity", &ContactRecord::ContactCity},
    {"ContactPRST", &ContactRecord::ContactPRST},
    {"ContactPCZC", &ContactRecord::ContactPCZC},
    {"ContactBCountry", &ContactRecord::ContactBCountry},
    {"ContactBTelephone", &ContactRecord::ContactBTelephone},
    {"ContactBFacsimile", &ContactRecord::ContactBFacsimile},
    {"ContactBEmail", &ContactRecord::ContactBEmail},
    {"ContactBWebsite", &ContactRecord::ContactBWebsite},
    {"ContactCName", &ContactRecord::ContactCName},
    {"ContactCTelephone", &ContactRecord::ContactCTelephone},
    {"ContactCCellular", &ContactRecord::ContactCCellular},
    {"ContactCEmail", &ContactRecord::ContactCEmail},
    {"ContactNotes", &ContactRecord::ContactNotes},
}};

inline constexpr std::array<TextColumn<DisciplineRecord>, 1> kDisciplineTextColumns = {{
    {"DisciplineName", &DisciplineRecord::DisciplineName},
}};

inline constexpr std::array<TextColumn<UserRecord>, 5> kUserTextColumns = {{
    {"uName", &UserRecord::uName},
    {"uTelephone", &UserRecord::uTelephone},
    {"uExtension", &UserRecord::uExtension},
    {"uCellular", &UserRecord::uCellular},
    {"uEmail", &UserRecord::uEmail},
}};

} // namespace vant
