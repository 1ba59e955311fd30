#pragma once
// The two counters of projects.ini, BNUM and PNUM, are shared by every
// workstation of a data folder. A number is read, checked against the
// numbers already carried by project folders and advanced while the counters
// lock is held, so two workstations never hand out the same number.

#include "settings/SettingsCatalogue.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QLockFile;

namespace vant {

struct AppState;

// Beside projects.ini; every workstation spells it the same way.
inline constexpr char kCountersLockFile[] = "projects.ini.lock";
// How long a command waits for another workstation to finish with the counters.
inline constexpr int kCountersLockTimeoutMs = 10000;

// Holds the counters lock while alive (or until unlock()).
class CountersLock final {
public:
    CountersLock(const AppState &state, int timeoutMs);
    ~CountersLock();
    CountersLock(const CountersLock &) = delete;
    CountersLock &operator=(const CountersLock &) = delete;

    bool locked() const { return m_locked; }
    void unlock();

    // The lock file of a projects folder.
    static QString LockFilePath(const AppState &state);

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_locked = false;
};

// Told when the lock could not be taken in time.
QString CountersBusyText();

// Reads a counter of projects.ini into cached; a text that is no counter
// leaves cached as it was.
void LoadCounter(const AppState &state, const FileSetting &setting, std::int32_t &cached);

// The leading numbers ("23001", "2023001") of every folder in the four stage
// folders and the deleted-projects folder.
QSet<QString> NumbersInUse(const AppState &state);

// The first counter from `counter` on whose number (numberOf(counter)) no
// project folder carries yet; never the largest 32-bit value, so one more
// can always be stored.
std::int32_t FirstFreeCounter(std::int32_t counter,
                              const std::function<QString(std::int32_t)> &numberOf,
                              const QSet<QString> &inUse);

} // namespace vant
