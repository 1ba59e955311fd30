#pragma once
// The one record of where the program and its data live, who the business is
// and what the user has selected. Created once at start-up and handed by
// reference to whoever needs it.

#include <QString>
#include <cstdint>
#include <memory>

namespace vant {

class AddressDatabase;

// Stage of a project, and the stage shown in the project list.
enum class Stage : int { Bidding = 0, Active = 1, Completed = 2, Lost = 3 };

struct AppState {
    // Paths end with the native separator.
    QString ProgramFolder;
    QString SettingsFile;
    bool IsSetupComplete = false;

    QString BusinessName;
    QString BusinessAddress;
    QString BusinessCity;
    QString BusinessProvState;
    QString BusinessPostalCode;
    QString BusinessPhone;
    QString BusinessFax;
    QString BusinessEmail;

    QString ClockMode;
    QString ClockFace;
    QString HourHandColour;
    QString MinuteHandColour;
    QString SecondHandColour;

    QString DataFolder;
    QString ProjectsFolder;
    QString QuickQuotesFolder;
    QString TemplatesFolder;
    QString UpdatesFolder;

    QString BiddingFolder;
    QString ActiveFolder;
    QString CompletedFolder;
    QString LostFolder;
    QString DeletedFolder;
    QString NewFoldersFolder;

    std::int32_t NextProjectNumber = 0;
    std::int32_t NextBidNumber = 0;
    int SelectedStage = 0;
    QString ProjectFile;
    QString FilesTitle;
    int CalendarTarget = 0;
    bool CalendarViewOnly = false;
    bool ClientsBrowseOnly = false;
    std::int64_t BackupItemTotal = 0;

    // The open address database of the data folder; empty while closed.
    std::shared_ptr<AddressDatabase> Database;

    // Back to the start-up values: empty texts, zero numbers, false flags,
    // the bid stage shown.
    void Reset() { *this = AppState{}; }

    Stage selectedStage() const { return static_cast<Stage>(SelectedStage); }
};

} // namespace vant
