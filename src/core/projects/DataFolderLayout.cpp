/*
 * Derives the stage folders in AppState from ProjectsFolder and returns one of them by stage
 * number. ComputeStageFolders has to run after ProjectsFolder changes, before StageFolder reads
 * the fields.
 */
#include "projects/DataFolderLayout.h"

#include "platform/CasePath.h"

namespace vant {

void ComputeStageFolders(AppState &state) {
    auto folder = [&](const char *name) {
        // Each folder is ProjectsFolder joined with a layout name and ending in a separator:
        // "/data/PROJECTS" gives "/data/PROJECTS/Bidding/" in native form.
        return WithTrailingSeparator(JoinPath(state.ProjectsFolder, QLatin1String(name)));
    };
    // With no projects folder, all six fields are cleared instead of holding bare relative names.
    if (state.ProjectsFolder.isEmpty()) {
        state.BiddingFolder = state.ActiveFolder = state.CompletedFolder = state.LostFolder =
            state.DeletedFolder = state.NewFoldersFolder = QString();
        return;
    }
    state.BiddingFolder = folder(layout::kBiddingFolder);
    state.ActiveFolder = folder(layout::kActiveFolder);
    state.CompletedFolder = folder(layout::kCompletedFolder);
    state.LostFolder = folder(layout::kLostFolder);
    state.DeletedFolder = folder(layout::kDeletedFolder);
    state.NewFoldersFolder = folder(layout::kNewFoldersFolder);
}

QString StageFolder(const AppState &state, int stage) {
    // Stage numbers 0 to 3 follow the order of kStageCaptions. Deleted and New Folders have no
    // stage number, and any other value gives an empty path.
    switch (stage) {
    case 0:
        return state.BiddingFolder;
    case 1:
        return state.ActiveFolder;
    case 2:
        return state.CompletedFolder;
    case 3:
        return state.LostFolder;
    default:
        return {};
    }
}

} // namespace vant
