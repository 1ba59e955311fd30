#pragma once
// Decisions start-up takes before any window opens: whether another copy of
// the program runs, whether setup has been completed, and the wording of the
// fatal error that ends a start which cannot go on.

#include <QString>
#include <memory>
#include <optional>

class QLockFile;

namespace vant {

// An error that ends start-up: a number and the platform's description.
struct StartupError {
    int number = 0;
    QString description;
};

// The conversion error of a text that is neither a number nor True/False.
inline constexpr int kTypeMismatch = 13;
StartupError TypeMismatch();

// Reads a setting's text as a flag: a number is true unless it is 0, the
// words True and False count in any case; anything else (the empty text too)
// is no flag at all.
std::optional<bool> ReadFlag(const QString &text);

// Reads a setting's text as a whole number; nothing for an empty or
// non-numeric text.
std::optional<int> ReadWholeNumber(const QString &text);

// "Error: 13 - Type mismatch" + two line breaks + "Cannot continue!".
QString FatalErrorText(const StartupError &error);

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
