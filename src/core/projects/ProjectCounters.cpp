/*
 * Implements the counters lock as a QLockFile beside projects.ini, plus the helpers a command uses
 * while it holds that lock. LoadCounter refreshes a cached counter from the settings file.
 * NumbersInUse gathers the leading ASCII digit run of every folder in the stage folders and the
 * deleted folder. FirstFreeCounter walks a counter upward past any number already taken. A caller
 * takes the lock, reloads the counter, finds the first free number and only then advances it, so
 * the reload and the check see what other workstations did.
 */
#include "projects/ProjectCounters.h"

#include "platform/CasePath.h"
#include "projects/ProjectTexts.h"
#include "state/AppState.h"

#include <QDirIterator>
#include <QLockFile>
#include <algorithm>
#include <limits>

namespace vant {

CountersLock::CountersLock(const AppState &state, int timeoutMs) {
    const QString path = LockFilePath(state);
    // With no projects folder there is no lock file, so m_lock stays null and m_locked stays
    // false; unlock() then never touches m_lock.
    if (path.isEmpty())
        return;
    m_lock = std::make_unique<QLockFile>(path);
    // Held for a few file operations only; a lock this old was left behind by
    // a workstation that stopped.
    m_lock->setStaleLockTime(30000);
    // tryLock waits up to timeoutMs for another holder, and takes over a lock file older than the
    // stale time set above.
    m_locked = m_lock->tryLock(timeoutMs);
}

CountersLock::~CountersLock() {
    unlock();
}

void CountersLock::unlock() {
    if (m_locked)
        m_lock->unlock();
    m_locked = false;
}

QString CountersLock::LockFilePath(const AppState &state) {
    if (state.ProjectsFolder.isEmpty())
        return {};
    return JoinPath(ResolveCase(state.ProjectsFolder), QLatin1String(kCountersLockFile));
}

QString CountersBusyText() {
    return QStringLiteral("The project counters are in use on another workstation.") +
           QLatin1String("\r\n\r\n") + QStringLiteral("Please try again in a moment.");
}

void LoadCounter(const AppState &state, const FileSetting &setting, std::int32_t &cached) {
    if (const auto value = ParseCounter(ReadSetting(state, setting)))
        cached = *value;
}

QSet<QString> NumbersInUse(const AppState &state) {
    QSet<QString> numbers;
    for (const QString *folder : {&state.BiddingFolder, &state.ActiveFolder, &state.CompletedFolder,
                                  &state.LostFolder, &state.DeletedFolder}) {
        if (folder->isEmpty())
            continue;
        QDirIterator it(ResolveCase(*folder), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        while (it.hasNext()) {
            it.next();
            const QString name = it.fileName();
            qsizetype digits = 0;
            // isDigit also accepts digits of other scripts, so the below-0x80 test keeps the
            // prefix to 0-9; for "23001 - Plaza" the prefix is "23001".
            while (digits < name.size() && name.at(digits).isDigit() &&
                   name.at(digits).unicode() < 0x80)
                ++digits;
            if (digits > 0)
                numbers.insert(name.left(digits));
        }
    }
    return numbers;
}

std::int32_t FirstFreeCounter(std::int32_t counter,
                              const std::function<QString(std::int32_t)> &numberOf,
                              const QSet<QString> &inUse) {
    // Stays below the largest value, so the next counter can still be written.
    constexpr std::int32_t last = std::numeric_limits<std::int32_t>::max() - 1;
    counter = std::min(counter, last);
    // Example: counter 5, and numberOf(5) and numberOf(6) are both in inUse, gives 7. Reaching
    // last stops the loop even when last is itself in use.
    while (counter < last && inUse.contains(numberOf(counter)))
        ++counter;
    return counter;
}

} // namespace vant
