#pragma once
// What the windows work with: the application state and the platform's
// services, created once at start-up and handed to every window.

namespace vant {

struct AppState;
class Clock;
class Desktop;
class Dialogs;
class RegistryStore;

struct Services {
    AppState &state;
    Dialogs &dialogs;
    Desktop &desktop;
    RegistryStore &registry;
    const Clock &clock;
};

// Shows the busy pointer while alive, and the default pointer again however
// the scope is left.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

} // namespace vant
