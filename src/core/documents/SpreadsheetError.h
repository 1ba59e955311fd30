#pragma once
// Failures of the workbook filler and of a document generation. Each carries
// a number and a description, which the error path shows to the user.

#include <QString>
#include <exception>

namespace vant {

// The failure numbers of the workbook layer. The values are stable: users
// quote them when they call for help.
enum class SpreadsheetErrorCode : int {
    TypeMismatch = 13,        // a stored number that is not a whole number
    CannotOpen = 1001,        // missing, unreadable or damaged package
    NotAWorkbook = 1002,      // a package, but no spreadsheet workbook
    MissingSheet = 1003,      // no such worksheet
    MissingName = 1004,       // no such name for the current worksheet
    NotFillable = 1005,       // a name or address that is no single cell here
    WrongPassword = 1006,     // the password does not open the sheet protection
    SaveFailed = 1007,        // the workbook could not be written
    ProtectedCell = 1008,     // writing a locked cell of a protected sheet
    MissingPassword = 1009,   // the template password setting is empty
    CounterNotStored = 1010,  // the next running number could not be written back
    UnexpectedFailure = 1099, // anything else that went wrong
};

class SpreadsheetError : public std::exception {
public:
    SpreadsheetError(SpreadsheetErrorCode code, QString description);

    SpreadsheetErrorCode code() const { return m_code; }
    int number() const { return static_cast<int>(m_code); }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    SpreadsheetErrorCode m_code;
    QString m_description;
    QByteArray m_what;
};

// The user chose not to go on (declined replacing a file, cancelled a
// prompt): the generation ends quietly with nothing saved.
class GenerationCancelled : public std::exception {
public:
    const char *what() const noexcept override { return "cancelled by the user"; }
};

} // namespace vant
