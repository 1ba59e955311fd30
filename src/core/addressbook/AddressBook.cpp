/*
 * Locates the data folder's address database by case-insensitive path lookup, opens it into the
 * application state and releases it; an empty data folder yields no path and an error.
 */
#include "addressbook/AddressBook.h"

#include "platform/CasePath.h"
#include "projects/DataFolderLayout.h"

namespace vant {

QString AddressDatabasePath(const AppState &state) {
    if (state.DataFolder.isEmpty())
        return {};
    return ResolveCase(JoinPath(state.DataFolder, QLatin1String(layout::kDatabaseFile)));
}

std::optional<ErrorInfo> OpenAddressDatabase(AppState &state, const DatabaseOptions &options) {
    // Released first, so a failed open leaves no connection to the previous file.
    state.Database.reset();
    const QString path = AddressDatabasePath(state);
    if (path.isEmpty()) {
        return ErrorInfo{errors::kPathNotFound,
                         QStringLiteral("No data folder is set, so there is no address "
                                        "database to open.")};
    }
    auto opened = AddressDatabase::Open(path, options);
    if (!opened)
        return opened.error();
    state.Database = std::move(*opened);
    return std::nullopt;
}

void CloseDatabase(AppState &state) {
    state.Database.reset();
}

} // namespace vant
