/*
 * Turns catalogue entries into storage calls. File settings get their path from the folders in
 * AppState and go through the ini reader and writer. Registry settings go through a RegistryStore,
 * with Scramble and Unscramble applied to entries marked scrambled.
 */
#include "settings/SettingsCatalogue.h"

#include "platform/CasePath.h"
#include "settings/IniFile.h"
#include "settings/Scrambler.h"
#include "state/AppState.h"

namespace vant {

namespace {

QString FileIn(const QString &folder, const char *name) {
    // No folder known yet: no file, rather than one relative to wherever we run.
    return folder.isEmpty() ? QString() : JoinPath(folder, QLatin1String(name));
}

} // namespace

// A folder not yet set in AppState gives an empty path, which the readers and writers below treat
// as a missing file.
QString SettingsFilePath(const AppState &state, SettingsFileKind kind) {
    switch (kind) {
    case SettingsFileKind::Program:
        return FileIn(state.ProgramFolder, "vant.ini");
    case SettingsFileKind::Counters:
        return FileIn(state.ProjectsFolder, "projects.ini");
    case SettingsFileKind::PurchaseOrders:
        return FileIn(state.DataFolder, "pos.ini");
    case SettingsFileKind::Templates:
        return FileIn(state.TemplatesFolder, "templates.ini");
    }
    // Reached only for a value outside the listed cases.
    return {};
}

QString ReadSetting(const AppState &state, const FileSetting &setting) {
    const QString file = SettingsFilePath(state, setting.file);
    // An unknown file gives "" without calling the ini reader, which would also give "" for an
    // empty name.
    if (file.isEmpty())
        return {};
    return ReadSetting(QLatin1String(setting.section), QLatin1String(setting.key), file);
}

int WriteSetting(const AppState &state, const FileSetting &setting, const QString &value) {
    const QString file = SettingsFilePath(state, setting.file);
    if (file.isEmpty())
        return 0;
    return WriteSetting(QLatin1String(setting.section), QLatin1String(setting.key), value, file);
}

QString ReadSetting(const RegistryStore &store, const RegistrySetting &setting) {
    const QString stored =
        store.QueryValue(QLatin1String(setting.keyPath), QLatin1String(setting.name));
    // A missing value comes back as "", and Unscramble turns that into "" as well.
    return setting.scrambled ? Unscramble(stored) : stored;
}

void WriteSetting(RegistryStore &store, const RegistrySetting &setting, const QString &value) {
    const QString keyPath = QLatin1String(setting.keyPath);
    const QString name = QLatin1String(setting.name);
    // Scrambled values are always stored as text, so scrambled digits are never stored as a
    // number.
    if (setting.scrambled)
        store.SetValue(keyPath, name, RegistryValue{Scramble(value)});
    else
        store.SetValueByLook(keyPath, name, value);
}

} // namespace vant
