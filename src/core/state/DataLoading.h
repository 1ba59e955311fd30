#pragma once
// Filling the application state's data side: at start-up from the per-user
// settings, and when the user switches between the live data and the sample
// data beside the program. Each loader stops at its first failure and hands
// back the failure for the caller's message; the list and the windows are
// the caller's.

#include "addressbook/AddressDatabase.h"
#include "settings/RegistryStore.h"
#include "state/AppState.h"
#include "state/ErrorInfo.h"

#include <QString>
#include <optional>

namespace vant {

// A settings value that must be a whole number ("12", " -3 "); anything else,
// the empty text included, is a type mismatch, and a number beyond 32 bits an
// overflow. what names the value in the description.
Outcome<std::int32_t> ToWholeNumber(const QString &text, const QString &what);

// Start-up's data part, in order: business information, clock values and data
// folders from the registry; the check that pos.ini's BPO is a number; the
// address database. The failure is fatal for the caller.
std::optional<ErrorInfo> LoadStartupData(AppState &state, const RegistryStore &registry,
                                         const DatabaseOptions &options = {});

// "Error: " + number + " - " + description + two line breaks + "Cannot continue!"
QString FatalStartupMessage(const ErrorInfo &error);

// Switches the state to the live data whose folders the registry holds:
// program folder and settings file, the five data folders, the address
// database, the counters of projects.ini and the stage folders. Close the
// database before. On failure the steps after the failing one have not run,
// and the result is "Live data error: " + number + two line breaks +
// description.
std::optional<QString> LoadLiveData(AppState &state, const RegistryStore &registry,
                                    const QString &programFolder,
                                    const DatabaseOptions &options = {});

// The same for ProgramFolder/SAMPLEDATA, without the registry; failures read
// "Sample data error: ...".
std::optional<QString> LoadSampleData(AppState &state, const QString &programFolder,
                                      const DatabaseOptions &options = {});

// Whether the program folder carries sample data to switch to.
bool SampleDataAvailable(const QString &programFolder);

// Whether the state shows the sample data (its data folder is SAMPLEDATA).
bool ViewingSampleData(const AppState &state);

} // namespace vant
