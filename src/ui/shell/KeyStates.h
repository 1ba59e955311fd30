#pragma once
// The keyboard's lock states for the status bar: CAPS, NUM and SCRL as the
// keyboard's own indicators report them, INS as the insert/overwrite toggle
// the Insert key flips.

#include <QObject>

namespace vant {

struct LockStates {
    bool caps = false;
    bool num = false;
    bool scroll = false;
    bool known = false; // false where the platform cannot tell
};

// Reads the indicators of the display's keyboard.
LockStates ReadLockStates();

} // namespace vant
