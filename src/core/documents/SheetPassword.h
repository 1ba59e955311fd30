#pragma once
// The two ways a workbook keeps a sheet's protection password: the legacy
// 16-bit hash (password="CBEB") and the salted, spun hash
// (algorithmName="SHA-512" hashValue saltValue spinCount).

#include <QByteArray>
#include <QString>
#include <optional>

namespace vant {

// Four upper-case hexadecimal digits, over the password's Windows-1252 bytes.
QString LegacyPasswordHash(const QString &password);

// The salted hash in base64: H = hash(salt + password as UTF-16LE), then
// spinCount times H = hash(H + iteration as 4-byte little endian). Nothing
// for an algorithm this program does not know (it knows SHA-512, SHA-384,
// SHA-256, SHA-1 and MD5).
std::optional<QByteArray> SpunPasswordHash(const QString &algorithm, const QByteArray &salt,
                                           quint32 spinCount, const QString &password);

// True when the password gives the stored salted hash (raw bytes). A match is
// remembered for the rest of the run, so a template that keeps its password
// this way costs the full computation only once.
bool SpunPasswordMatches(const QString &algorithm, const QByteArray &salt, quint32 spinCount,
                         const QByteArray &storedHash, const QString &password);

} // namespace vant
