#pragma once
// Helpers for tests that work on real files in a temporary folder.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <ostream>

QT_BEGIN_NAMESPACE
// Readable QString values in test failure messages.
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace vant::test {

// A fresh temporary folder, removed after the test.
class TempFolder {
public:
    TempFolder();
    // The folder, with a trailing separator.
    QString path() const;
    // path() joined with a relative name.
    QString file(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};

QByteArray ReadBytes(const QString &path);
bool WriteBytes(const QString &path, const QByteArray &bytes);
bool MakeFolder(const QString &path);

} // namespace vant::test
