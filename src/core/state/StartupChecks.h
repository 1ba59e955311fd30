#pragma once
// Decisions start-up takes before any window opens: whether another copy of
// the program runs, and whether setup has been completed.

#include "state/ErrorInfo.h"

#include <QString>
#include <memory>
#include <optional>

class QLockFile;

namespace vant {

struct AppState;

// Reads a setting's text as a flag: a number is true unless it is 0, the
// words True and False count in any case; anything else (the empty text too)
// is no flag at all.
std::optional<bool> ReadFlag(const QString &text);

// SetupComplete of the program settings file as a flag; a text that is no
// flag is a type mismatch, which ends start-up.
Outcome<bool> ReadSetupComplete(const AppState &state);

// Holds the program's single-instance lock while alive.
class InstanceLock {
public:
    // lockFolder: where the lock lives (the user's runtime folder).
    explicit InstanceLock(const QString &lockFolder);
    ~InstanceLock();
    // True when this process now owns the lock; false when another running
    // copy of the program holds it.
    bool acquired() const { return m_acquired; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_acquired = false;
};

} // namespace vant
