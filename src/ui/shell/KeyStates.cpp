/*
 * Reads the Caps, Num and Scroll Lock indicators through XKB on Linux under X11; elsewhere, or
 * with no X display, it returns all three false with known left false.
 */
#include "shell/KeyStates.h"

#include <QGuiApplication>

#if __has_include(<X11/XKBlib.h>) && defined(Q_OS_LINUX)
#include <X11/XKBlib.h>
#define VANT_HAVE_XKB 1
#endif

namespace vant {

LockStates ReadLockStates() {
    LockStates s;
#ifdef VANT_HAVE_XKB
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return s;
    auto named = [&](const char *name) {
        // Passing True asks only for an existing atom, so a name the server lacks gives None and
        // reads as off.
        const Atom atom = XInternAtom(display, name, True);
        Bool on = False;
        if (atom != None && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
            return on == True;
        return false;
    };
    s.caps = named("Caps Lock");
    s.num = named("Num Lock");
    s.scroll = named("Scroll Lock");
    s.known = true;
#endif
    return s;
}

} // namespace vant
