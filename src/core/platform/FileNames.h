#pragma once
// Whether a typed text may become the name of a file or folder. A name is
// refused when the file system of any platform the data folder may live on
// would refuse it, or when it could reach outside its folder.

#include <QString>
#include <optional>

namespace vant {

// What the name is for, as the refusal speaks of it: "A file name", "A project
// name" and so on.
struct NameKind {
    QString what;     // "A file name"
    QString asObject; // "a file name"
};

// The reason to refuse name, or nothing when it is fine: path separators,
// "." and "..", the characters : * ? " < > |, control characters, a trailing
// dot or blank, device names Windows reserves (CON, LPT1, with or without an
// extension), or more than 255 bytes.
std::optional<QString> FileNameRefusal(const QString &name, const NameKind &kind);

// Device names Windows reserves, with or without an extension ("con.txt").
bool IsReservedDeviceName(const QString &name);

// Replaces what a name read from a file may not carry into a file name
// (separators, reserved characters, control characters, trailing dots and
// blanks) by "_", so it always stays inside its folder.
QString SafeFileNamePart(const QString &text);

} // namespace vant
