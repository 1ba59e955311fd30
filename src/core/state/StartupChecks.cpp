#include "state/StartupChecks.h"

#include <QDir>
#include <QLockFile>
#include <QRegularExpression>

namespace vant {

StartupError TypeMismatch() {
    return {kTypeMismatch, QStringLiteral("Type mismatch")};
}

std::optional<bool> ReadFlag(const QString &text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble() != 0.0;
}

std::optional<int> ReadWholeNumber(const QString &text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QString FatalErrorText(const StartupError &error) {
    return QStringLiteral("Error: ") + QString::number(error.number) + QStringLiteral(" - ") +
           error.description + QStringLiteral("\r\n\r\nCannot continue!");
}

InstanceLock::InstanceLock(const QString &lockFolder) {
    QDir().mkpath(lockFolder);
    m_lock = std::make_unique<QLockFile>(QDir(lockFolder).filePath(QStringLiteral("vant.lock")));
    // A lock left by a crashed copy is recognised by its dead process id.
    m_lock->setStaleLockTime(0);
    m_acquired = m_lock->tryLock(0);
}

InstanceLock::~InstanceLock() = default;

} // namespace vant
