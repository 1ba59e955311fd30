/*
 * Computes both sheet-protection password hashes and checks a password against the salted one. The
 * legacy hash folds the password's ANSI bytes through a 15-bit rotation. The salted hash runs
 * QCryptographicHash over the salt and the UTF-16LE text, then spins it. The matcher remembers
 * successful checks in a process-wide set guarded by a mutex.
 */
#include "documents/SheetPassword.h"

#include "settings/Ansi.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QSet>
#include <QtEndian>

namespace vant {

namespace {

// Rotates left within 15 bits: bit 14 wraps to bit 0 and bit 15 is dropped, so 0x4000 gives
// 0x0001.
quint16 Rotate15(quint16 v) {
    return quint16(((v << 1) & 0x7FFF) | ((v >> 14) & 1));
}

std::optional<QCryptographicHash::Algorithm> AlgorithmNamed(const QString &name) {
    struct Known {
        const char *name;
        QCryptographicHash::Algorithm algorithm;
    };
    static const Known known[] = {
        {"SHA-512", QCryptographicHash::Sha512}, {"SHA-384", QCryptographicHash::Sha384},
        {"SHA-256", QCryptographicHash::Sha256}, {"SHA-1", QCryptographicHash::Sha1},
        {"MD5", QCryptographicHash::Md5},
    };
    // Names match without regard to case, so "sha-512" finds SHA-512; an unknown name gives
    // nothing.
    for (const Known &k : known) {
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return k.algorithm;
    }
    return std::nullopt;
}

} // namespace

QString LegacyPasswordHash(const QString &password) {
    const QByteArray bytes = ToAnsi(password);
    quint16 hash = 0;
    // Bytes are taken last to first. Example for "a" (0x61): the loop gives 0x61, the rotation
    // gives 0xC2, the length 1 makes 0xC3, and 0xCE4B turns that into "CE88".
    for (qsizetype i = bytes.size() - 1; i >= 0; --i)
        hash = Rotate15(hash) ^ quint8(bytes[i]);
    hash = Rotate15(hash);
    hash ^= quint16(bytes.size());
    hash ^= 0xCE4B;
    return QStringLiteral("%1").arg(hash, 4, 16, QLatin1Char('0')).toUpper();
}

std::optional<QByteArray> SpunPasswordHash(const QString &algorithm, const QByteArray &salt,
                                           quint32 spinCount, const QString &password) {
    const auto method = AlgorithmNamed(algorithm);
    if (!method)
        return std::nullopt;
    // One little-endian 16-bit unit per QChar, so characters outside the basic plane go in as
    // their surrogate pairs.
    QByteArray utf16(password.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < password.size(); ++i)
        qToLittleEndian<quint16>(password[i].unicode(), utf16.data() + 2 * i);

    QCryptographicHash h(*method);
    h.addData(salt);
    h.addData(utf16);
    QByteArray value = h.result();
    char counter[4];
    // A spinCount of 0 leaves the first hash as the result.
    for (quint32 i = 0; i < spinCount; ++i) {
        qToLittleEndian<quint32>(i, counter);
        h.reset();
        h.addData(value);
        h.addData(QByteArrayView(counter, 4));
        value = h.result();
    }
    return value.toBase64();
}

bool SpunPasswordMatches(const QString &algorithm, const QByteArray &salt, quint32 spinCount,
                         const QByteArray &storedHash, const QString &password) {
    // Only a digest of each matched combination is kept, never the password.
    QCryptographicHash key(QCryptographicHash::Sha256);
    key.addData(algorithm.toUpper().toUtf8());
    key.addData(QByteArray::number(spinCount));
    key.addData(salt.toBase64());
    key.addData(storedHash.toBase64());
    key.addData(password.toUtf8());
    const QByteArray id = key.result();

    static QMutex mutex;
    static QSet<QByteArray> matched;
    {
        const QMutexLocker lock(&mutex);
        if (matched.contains(id))
            return true;
    }
    // The mutex is not held during the hash, so other threads are not kept waiting through the
    // spin; two threads may compute the same match, and the set absorbs the duplicate.
    const auto hash = SpunPasswordHash(algorithm, salt, spinCount, password);
    // Failures are not remembered, so a wrong password costs the full computation every time.
    if (!hash || QByteArray::fromBase64(*hash) != storedHash)
        return false;
    const QMutexLocker lock(&mutex);
    matched.insert(id);
    return true;
}

} // namespace vant
