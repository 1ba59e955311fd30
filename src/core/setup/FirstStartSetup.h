#pragma once
// What the first-start wizard does when the user finishes it: store the
// business information and the clock defaults, create a new data folder (or
// connect to an existing one), refresh the sample data, record the data
// folders and mark setup as complete.

#include "addressbook/AddressDatabase.h"
#include "platform/Dialogs.h"
#include "settings/RegistryStore.h"
#include "setup/DataFolderInstaller.h"
#include "setup/InstallationLayout.h"
#include "state/AppState.h"

#include <QString>
#include <array>

namespace vant {

struct FirstStartInput {
    // Name, address, city, province or state, postal or zip code, telephone,
    // fax and e-mail, as typed.
    std::array<QString, 8> BusinessInfo;
    // Use the data folder that already exists in the chosen folder.
    bool ConnectExisting = false;
    // The folder that holds (or is to hold) the data folder VANTDATA.
    QString DataLocation;
};

enum class FirstStartOutcome {
    Completed, // setup is complete (failed side steps have been reported)
    Declined,  // the user answered No: nothing on the data side was touched
    Failed,    // the data folder cannot be used; reported, setup not complete
};

struct FirstStartResult {
    FirstStartOutcome outcome = FirstStartOutcome::Failed;
    InstallFailures failures;
};

namespace texts {
inline constexpr char kConfirmConnectExisting[] =
    "READ CAREFULLY!\r\n\r\nYou have chosen to connect to an existing company data\r\n"
    "installation. This WILL NOT CREATE OR OVERWRITE any files.\r\n\r\n"
    "If this is a stand-alone copy, choose NO and deselect the\r\n"
    "Connect to EXISTING company data...checkbox.\r\n\r\nDo you wish to continue?";
inline constexpr char kConfirmCreateNew[] =
    "READ CAREFULLY!\r\n\r\nYou have chosen to create a NEW copy of the VANT data.\r\n\r\n"
    "This WILL OVERWRITE any existing data.\r\n\r\nDo you wish to continue?";
} // namespace texts

// Finish: state.ProgramFolder must be set. Asks for confirmation before
// anything is created; reports failed steps through dialogs at the end.
// Setup is marked complete only when the data folder can be used (its
// address database opens and its counters are numbers), so that a failed
// setup runs again at the next start instead of ending in a fatal error.
FirstStartResult WriteInfo(AppState &state, RegistryStore &registry, Dialogs &dialogs,
                           const FirstStartInput &input, const DatabaseOptions &options = {});

// Whether the data folder holds what start-up and the main window need.
std::optional<ErrorInfo> CheckDataFolder(const DataPaths &paths,
                                         const DatabaseOptions &options = {});

} // namespace vant
