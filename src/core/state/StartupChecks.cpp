/*
 * Reads a setting's text as a flag, reports SetupComplete as a flag or as a type mismatch that
 * names the program settings file, and takes the single-instance lock. ReadSetupComplete depends
 * on ReadFlag. InstanceLock decides its result once, in its constructor.
 */
#include "state/StartupChecks.h"

#include "settings/SettingsCatalogue.h"
#include "state/AppState.h"

#include <QDir>
#include <QLockFile>
#include <QRegularExpression>

namespace vant {

std::optional<bool> ReadFlag(const QString &text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Accepts signed decimals such as "+3", "0.5", ".5" or "7.". Exponents, inner spaces and empty
    // text fail this match, so they give no flag; "0.0" matches and gives false.
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble() != 0.0;
}

Outcome<bool> ReadSetupComplete(const AppState &state) {
    const QString text = ReadSetting(state, settings::SetupComplete);
    if (const std::optional<bool> flag = ReadFlag(text))
        return *flag;
    return ErrorInfo{
        errors::kTypeMismatch,
        QStringLiteral("Type mismatch: SetupComplete in %1 holds \"%2\", not True, "
                       "False or a number.")
            .arg(QDir::toNativeSeparators(SettingsFilePath(state, SettingsFileKind::Program)),
                 text)};
}

InstanceLock::InstanceLock(const QString &lockFolder) {
    QDir().mkpath(lockFolder);
    m_lock = std::make_unique<QLockFile>(QDir(lockFolder).filePath(QStringLiteral("vant.lock")));
    // A lock left by a crashed copy is recognised by its dead process id.
    m_lock->setStaleLockTime(0);
    // A timeout of 0 makes a single attempt without waiting; the lock stays held for as long as
    // m_lock lives.
    m_acquired = m_lock->tryLock(0);
}

InstanceLock::~InstanceLock() = default;

} // namespace vant
