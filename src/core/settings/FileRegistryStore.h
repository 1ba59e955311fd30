#pragma once
// The per-user settings store on systems without a registry: one text file,
// by default $XDG_CONFIG_HOME/Quillmark/registry.reg, with the registry's key
// paths, value names and the two kinds of value:
//
//   [Software\Quillmark\VANT]
//   "TIKR"=dword:00000000
//   "HHND"="000|000|000"
//
// Every change rewrites the file atomically under a lock file, so two
// processes of one user never lose each other's values.

#include "settings/RegistryStore.h"

#include <vector>

namespace vant {

class FileRegistryStore final : public RegistryStore {
public:
    explicit FileRegistryStore(QString filePath = DefaultPath());

    static QString DefaultPath();
    const QString &filePath() const { return m_path; }

    QString QueryValue(const QString &keyPath, const QString &name) const override;
    void SetValue(const QString &keyPath, const QString &name, const RegistryValue &value) override;
    void CreateKey(const QString &keyPath) override;
    bool KeyExists(const QString &keyPath) const override;

private:
    struct Value {
        QString name;
        QString line; // the value's line as stored, without the name
    };
    struct Key {
        QString path;
        std::vector<Value> values;
    };

    static void AddKey(std::vector<Key> &keys, const QString &path);
    std::vector<Key> Load() const;
    bool Save(const std::vector<Key> &keys) const;
    template <typename Change> void Modify(Change change);

    QString m_path;
};

} // namespace vant
