#pragma once
// Opening and closing the address database of the current data folder, which
// the application state holds from start-up to the end of the run and across
// the switch between live and sample data.

#include "addressbook/AddressDatabase.h"
#include "state/AppState.h"

namespace vant {

// DataFolder + vant.mdb, found without regard to case.
QString AddressDatabasePath(const AppState &state);

// Opens the database of state.DataFolder into state.Database. On failure the
// state holds no database and the failure is returned for the caller's
// message.
std::optional<ErrorInfo> OpenAddressDatabase(AppState &state, const DatabaseOptions &options = {});

// Releases the database; never fails.
void CloseDatabase(AppState &state);

} // namespace vant
