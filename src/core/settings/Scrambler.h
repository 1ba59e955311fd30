#pragma once
// The stored form of the business information and data folder paths in the
// per-user settings: a repeating-key exclusive-or over the text's
// single-byte codes, written as upper-case hex pairs after a six-digit count
// of the hex digits ("ABC" gives "000006" followed by six hex digits).
// It keeps the values from casual reading; it is not encryption.

#include <QByteArray>
#include <QString>

namespace vant {

inline constexpr int kScramblerKeyLength = 128;

// The 128-byte key, joined afresh on every call.
QByteArray BuildKey();

QString Scramble(const QString &text);
QString Unscramble(const QString &stored);

} // namespace vant
