#pragma once
// Every setting the program keeps outside the project store: which file or
// registry key holds it, under which section and name, and whether it is
// scrambled. Code reads and writes settings through these entries and never
// spells a key path or a setting name itself.

#include "settings/RegistryStore.h"

#include <QString>
#include <array>

namespace vant {

struct AppState;

enum class SettingsFileKind {
    Program,        // ProgramFolder + vant.ini
    Counters,       // ProjectsFolder + projects.ini
    PurchaseOrders, // DataFolder + pos.ini
    Templates,      // TemplatesFolder + templates.ini
};

struct FileSetting {
    SettingsFileKind file;
    const char *section;
    const char *key;
};

struct RegistrySetting {
    const char *keyPath;
    const char *name;
    bool scrambled;
};

namespace settings {

inline constexpr char kMainSection[] = "MAIN";

// Registry key paths, below the current user's root.
inline constexpr char kMakerKey[] = "Software\\Quillmark";
inline constexpr char kProgramKey[] = "Software\\Quillmark\\VANT";
inline constexpr char kBusinessKey[] = "Software\\Quillmark\\VANT\\BI";
inline constexpr char kFoldersKey[] = "Software\\Quillmark\\VANT\\DD";
inline constexpr char kInstalledProductsKey[] = "Software\\Quillmark\\Installed Products";

// vant.ini
inline constexpr FileSetting SetupComplete{SettingsFileKind::Program, kMainSection,
                                           "SetupComplete"};
inline constexpr FileSetting WindowLeft{SettingsFileKind::Program, kMainSection, "Left"};
inline constexpr FileSetting WindowTop{SettingsFileKind::Program, kMainSection, "Top"};

// projects.ini
inline constexpr FileSetting NextProjectNumber{SettingsFileKind::Counters, kMainSection, "PNUM"};
inline constexpr FileSetting NextBidNumber{SettingsFileKind::Counters, kMainSection, "BNUM"};

// pos.ini
inline constexpr FileSetting NextPurchaseOrder{SettingsFileKind::PurchaseOrders, kMainSection,
                                               "PO"};
inline constexpr FileSetting BlankPurchaseOrderNumbered{SettingsFileKind::PurchaseOrders,
                                                        kMainSection, "BPO"};

// templates.ini
inline constexpr FileSetting SafetyPlanAdapted{SettingsFileKind::Templates, kMainSection, "CSP"};
// The password that protects the templates' sheets; the installation's
// templates.ini carries it.
inline constexpr FileSetting TemplatePassword{SettingsFileKind::Templates, kMainSection, "PWD"};

// Desk clock, plain values directly under the program key.
inline constexpr RegistrySetting ClockMode{kProgramKey, "TIKR", false};
inline constexpr RegistrySetting ClockFace{kProgramKey, "KFCE", false};
inline constexpr RegistrySetting HourHandColour{kProgramKey, "HHND", false};
inline constexpr RegistrySetting MinuteHandColour{kProgramKey, "MHND", false};
inline constexpr RegistrySetting SecondHandColour{kProgramKey, "SHND", false};

// Business information, scrambled.
inline constexpr RegistrySetting BusinessName{kBusinessKey, "name", true};
inline constexpr RegistrySetting BusinessAddress{kBusinessKey, "addr", true};
inline constexpr RegistrySetting BusinessCity{kBusinessKey, "city", true};
inline constexpr RegistrySetting BusinessProvState{kBusinessKey, "prst", true};
inline constexpr RegistrySetting BusinessPostalCode{kBusinessKey, "pczc", true};
inline constexpr RegistrySetting BusinessPhone{kBusinessKey, "tele", true};
inline constexpr RegistrySetting BusinessFax{kBusinessKey, "facs", true};
inline constexpr RegistrySetting BusinessEmail{kBusinessKey, "mail", true};

// Data folders, scrambled, each ending with a separator.
inline constexpr RegistrySetting DataFolder{kFoldersKey, "dpth", true};
inline constexpr RegistrySetting ProjectsFolder{kFoldersKey, "ppth", true};
inline constexpr RegistrySetting QuickQuotesFolder{kFoldersKey, "qpth", true};
inline constexpr RegistrySetting TemplatesFolder{kFoldersKey, "tpth", true};
inline constexpr RegistrySetting UpdatesFolder{kFoldersKey, "upth", true};

// In the order they are read and written.
inline constexpr std::array<RegistrySetting, 5> kClockSettings = {
    ClockMode, ClockFace, HourHandColour, MinuteHandColour, SecondHandColour};
inline constexpr std::array<RegistrySetting, 8> kBusinessSettings = {
    BusinessName,       BusinessAddress, BusinessCity, BusinessProvState,
    BusinessPostalCode, BusinessPhone,   BusinessFax,  BusinessEmail};
inline constexpr std::array<RegistrySetting, 5> kFolderSettings = {
    DataFolder, ProjectsFolder, QuickQuotesFolder, TemplatesFolder, UpdatesFolder};

// Colour texts the first start writes for the clock hands.
inline constexpr char kDefaultHandColour[] = "000|000|000";
inline constexpr char kDefaultSecondHandColour[] = "255|000|000";

} // namespace settings

// Full path of a settings file for the current data folders.
QString SettingsFilePath(const AppState &state, SettingsFileKind kind);

QString ReadSetting(const AppState &state, const FileSetting &setting);
int WriteSetting(const AppState &state, const FileSetting &setting, const QString &value);

// Reads a registry setting, unscrambled when it is kept scrambled.
QString ReadSetting(const RegistryStore &store, const RegistrySetting &setting);
// Writes a registry setting: scrambled ones as text in their stored form,
// plain ones as numbers or text by their look.
void WriteSetting(RegistryStore &store, const RegistrySetting &setting, const QString &value);

} // namespace vant
