/*
 * Maps each ProjectSetting's section and key onto the general INI reader and writer for the given
 * project file, passing their results through unchanged.
 */
#include "projects/ProjectFile.h"

#include "settings/IniFile.h"

namespace vant {

QString ReadProjectSetting(const QString &projectFile, const ProjectSetting &setting) {
    return ReadSetting(QLatin1String(setting.section), QLatin1String(setting.key), projectFile);
}

int WriteProjectSetting(const QString &projectFile, const ProjectSetting &setting,
                        const QString &value) {
    return WriteSetting(QLatin1String(setting.section), QLatin1String(setting.key), value,
                        projectFile);
}

} // namespace vant
