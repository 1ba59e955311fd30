#pragma once
// Conversion between the program's Unicode strings and the single-byte
// Windows-1252 text kept in settings files and registry values, so that a
// data folder reads the same on every platform.

#include <QByteArray>
#include <QString>

namespace vant {

// Every byte maps to one character; the five bytes Windows-1252 leaves
// undefined map to the control characters of the same code, so any byte
// sequence survives a round trip.
QString FromAnsi(const QByteArray &bytes);

// Characters that Windows-1252 cannot hold become '?'.
QByteArray ToAnsi(const QString &text);

// True when every character of text has a Windows-1252 byte.
bool IsAnsiRepresentable(const QString &text);

} // namespace vant
