/*
 * Computes control states as a map from object name to state, with no widgets involved.
 * SelectionControls fills the map in a fixed order, and a later assignment to the same name
 * replaces an earlier one; the single-control exceptions after each range rely on this.
 * MoveCommandStates derives the four move menus from a stage table, and its entries are meant to
 * be applied after those of SelectionControls(true).
 */
#include "projects/SelectionControls.h"

#include <array>

namespace vant {
namespace {

// Only enabled is set; visible stays unset and emptied stays false.
ControlState Enabled(bool on) {
    ControlState c;
    c.enabled = on;
    return c;
}

// Builds the object name of one member of a control array: ("cmdQLink", 10) gives "cmdQLink_10".
QString Indexed(const char *name, int index) {
    return QLatin1String(name) + QLatin1Char('_') + QString::number(index);
}

void SetRange(ControlStates &states, const char *name, int count, bool enabled,
              bool emptied = false) {
    // Names run from name_0 to name_(count-1), and each gets a fresh state, so any earlier setting
    // for those names is replaced.
    for (int i = 0; i < count; ++i)
        states[Indexed(name, i)] = ControlState{enabled, std::nullopt, emptied};
}

constexpr std::array<const char *, 14> kAlwaysEnabledMenus = {
    "mnuFile",           "mnuFileExit",      "mnuProjects",
    "mnuExtras",         "mnuExtrasBlankPO", "mnuExtrasBlankLetterhead",
    "mnuExtrasBlankFax", "mnuExtrasBlankTx", "mnuTools",
    "mnuToolsClients",   "mnuToolsContacts", "mnuToolsSetup",
    "mnuHelp",           "mnuHelpAbout"};

constexpr std::array<const char *, 17> kProjectMenus = {"mnuProjectsMove",
                                                        "mnuProjectsMoveBidding",
                                                        "mnuProjectsMoveActive",
                                                        "mnuProjectsMoveCompleted",
                                                        "mnuProjectsMoveLost",
                                                        "mnuProjectsDelete",
                                                        "mnuProjectsEstimate",
                                                        "mnuProjectsSCAgreement",
                                                        "mnuProjectsRFI",
                                                        "mnuProjectsRFC",
                                                        "mnuProjectsTXM",
                                                        "mnuProjectsPO",
                                                        "mnuExtrasQuotation",
                                                        "mnuProjectsCE",
                                                        "mnuProjectsNotes",
                                                        "mnuSite",
                                                        "mnuSafety"};

constexpr std::array<const char *, 6> kPanelControls = {"cmdMAP",  "cmdFull",      "chkFA",
                                                        "chkMand", "cboEstimator", "cmdClients"};

} // namespace

ControlStates SelectionControls(bool selected, int selectedStage) {
    ControlStates s;
    const bool bidStage = selectedStage == 0;
    // A new project can be started only while the bid-stage list (stage 0) is shown, whether or
    // not a project is selected.
    s[QStringLiteral("cmdNewProject")] = Enabled(bidStage);
    s[QStringLiteral("mnuProjectsNewProject")] = Enabled(bidStage);
    for (const char *menu : kAlwaysEnabledMenus)
        s[QLatin1String(menu)] = Enabled(true);

    // The five file buttons are disabled with and without a selection.
    SetRange(s, "cmdFiles", 5, false);
    SetRange(s, "cmdQLink", 12, selected);
    if (!selected) // the estimate worksheets link stays usable without a project
        s[Indexed("cmdQLink", 10)].enabled = true;
    SetRange(s, "cmdProject", 10, selected);
    // Without a selection the 13 info boxes are disabled and marked to be cleared; with one they
    // are enabled and keep their text.
    SetRange(s, "txtPI", 13, selected, !selected);
    // This comes after SetRange, so it overrides the range's value for txtPI_5.
    s[Indexed("txtPI", 5)].enabled = false; // the name box is never typed into
    SetRange(s, "cmdPI", 4, selected);
    for (const char *control : kPanelControls)
        s[QLatin1String(control)] = Enabled(selected);
    for (const char *menu : kProjectMenus)
        s[QLatin1String(menu)] = Enabled(selected);

    // "Update Project" shows only once something in the panel changes.
    s[Indexed("cmdProject", 9)].visible = false;
    return s;
}

ControlStates MoveCommandStates(int stage) {
    // To Bidding, To Active, To Completed, To Lost.
    static constexpr std::array<std::array<bool, 4>, 4> table = {{
        {false, true, false, true},  // bid stage
        {true, false, true, false},  // active
        {false, true, false, false}, // completed
        {true, false, false, false}, // lost
    }};
    std::array<bool, 4> row{};
    // A stage outside 0 to 3 keeps the zeroed row, so all four move commands are disabled.
    if (stage >= 0 && stage < 4)
        row = table[static_cast<std::size_t>(stage)];
    return ControlStates{
        {QStringLiteral("mnuProjectsMoveBidding"), Enabled(row[0])},
        {QStringLiteral("mnuProjectsMoveActive"), Enabled(row[1])},
        {QStringLiteral("mnuProjectsMoveCompleted"), Enabled(row[2])},
        {QStringLiteral("mnuProjectsMoveLost"), Enabled(row[3])},
    };
}

} // namespace vant
