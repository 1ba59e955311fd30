#pragma once
// The enabled state of the panels and menus with and without a selected
// project, as data: the window looks each control up by its object name
// ("cmdProject_3", "mnuProjectsRFI") and applies the state.

#include <QString>
#include <map>
#include <optional>

namespace vant {

struct ControlState {
    bool enabled = false;
    // Set only for controls whose visibility changes (the "Update Project"
    // button is hidden).
    std::optional<bool> visible;
    // Text boxes whose text is cleared.
    bool emptied = false;
};

using ControlStates = std::map<QString, ControlState>;

// The states SetSelectionControls(selected) applies while the list shows
// selectedStage.
ControlStates SelectionControls(bool selected, int selectedStage);

// The four move commands (mnuProjectsMoveBidding, ...Active, ...Completed,
// ...Lost) after a project of stage is selected; they override the states of
// SelectionControls(true).
ControlStates MoveCommandStates(int stage);

} // namespace vant
