/*
 * Keeps registry-style keys and values in a text file, laid out as a bracketed key path line
 * followed by "name"=value lines. Each read loads and parses the whole file. Each change goes
 * through Modify, which takes a lock file, loads the file, applies the change to the key list and
 * saves it atomically through QSaveFile. Value lines are kept raw on load and decoded only when
 * queried, so lines that a change does not touch are written back as they were read. Key and value
 * names compare without regard to letter case.
 */
#include "settings/FileRegistryStore.h"

#include "settings/Ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace vant {
namespace {

// Accepts either slash, then drops leading and trailing separators: "/Software/App/" becomes
// "Software\App".
QString NormalKeyPath(const QString &keyPath) {
    QString p = keyPath;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    while (p.startsWith(QLatin1Char('\\')))
        p.remove(0, 1);
    return p;
}

bool SameName(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Backslash, quote, CR, LF and NUL become two-character escapes, so a value stays on one line
// between its quotes.
QString Escape(const QString &text) {
    QString out;
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case 0:
            out += QLatin1String("\\0");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Reads a quoted string starting at s[pos] == '"'; advances pos past it.
bool Unescape(const QString &s, qsizetype &pos, QString *out) {
    if (pos >= s.size() || s[pos] != QLatin1Char('"'))
        return false;
    ++pos;
    out->clear();
    while (pos < s.size()) {
        const QChar c = s[pos++];
        if (c == QLatin1Char('"'))
            return true;
        if (c != QLatin1Char('\\')) {
            *out += c;
            continue;
        }
        if (pos >= s.size())
            return false;
        const QChar e = s[pos++];
        switch (e.unicode()) {
        case 'r':
            *out += QLatin1Char('\r');
            break;
        case 'n':
            *out += QLatin1Char('\n');
            break;
        case '0':
            *out += QChar(0);
            break;
        default:
            *out += e;
        }
    }
    return false;
}

QString ValueLine(const RegistryValue &value) {
    // Whole numbers are written as eight hex digits of their unsigned bits: -1 becomes
    // "dword:ffffffff".
    if (const auto *n = std::get_if<std::int32_t>(&value))
        return QStringLiteral("dword:%1").arg(static_cast<quint32>(*n), 8, 16, QLatin1Char('0'));
    // Text is kept as the single-byte code page would hold it.
    const QString text = FromAnsi(ToAnsi(std::get<QString>(value).trimmed()));
    return QLatin1Char('"') + Escape(text) + QLatin1Char('"');
}

QString ReadValueLine(const QString &line) {
    if (line.startsWith(QLatin1String("dword:"))) {
        bool ok = false;
        // Reading reverses the cast, so "ffffffff" gives "-1"; hex text that does not parse gives
        // an empty string.
        const quint32 raw = line.mid(6).trimmed().toUInt(&ok, 16);
        return ok ? QString::number(static_cast<std::int32_t>(raw)) : QString();
    }
    qsizetype pos = 0;
    QString text;
    if (!Unescape(line, pos, &text))
        return {};
    // Text ends at its first zero character, as a C string would.
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

} // namespace

FileRegistryStore::FileRegistryStore(QString filePath) : m_path(std::move(filePath)) {}

QString FileRegistryStore::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quillmark/registry.reg");
}

std::vector<FileRegistryStore::Key> FileRegistryStore::Load() const {
    std::vector<Key> keys;
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return keys;
    const QString text = QString::fromUtf8(f.readAll());
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Lines are split on LF and a trailing CR is dropped, so files with either line ending load.
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            keys.push_back(Key{NormalKeyPath(line.mid(1, line.size() - 2)), {}});
            continue;
        }
        // Value lines before the first key, comment lines and blank lines are skipped.
        if (keys.empty() || !line.startsWith(QLatin1Char('"')))
            continue;
        qsizetype pos = 0;
        QString name;
        if (!Unescape(line, pos, &name) || pos >= line.size() || line[pos] != QLatin1Char('='))
            continue;
        // The text after '=' is kept undecoded; ReadValueLine interprets it when the value is
        // queried.
        keys.back().values.push_back(Value{name, line.mid(pos + 1)});
    }
    return keys;
}

bool FileRegistryStore::Save(const std::vector<Key> &keys) const {
    QString text = QStringLiteral("; Quillmark per-user settings\n");
    for (const Key &key : keys) {
        // Key paths are written without escaping, just as Load reads them back between the
        // brackets.
        text += QLatin1Char('\n') + QLatin1Char('[') + key.path + QLatin1String("]\n");
        for (const Value &v : key.values)
            text += QLatin1Char('"') + Escape(v.name) + QLatin1String("\"=") + v.line +
                    QLatin1Char('\n');
    }
    QSaveFile save(m_path);
    save.setDirectWriteFallback(false);
    if (!save.open(QIODevice::WriteOnly))
        return false;
    save.write(text.toUtf8());
    return save.commit();
}

template <typename Change> void FileRegistryStore::Modify(Change change) {
    const QFileInfo info(m_path);
    // The folder must exist for both the lock file and the save.
    if (!QDir().mkpath(info.absolutePath()))
        return;
    QLockFile lock(m_path + QStringLiteral(".lock"));
    // A lock older than ten seconds counts as stale and can be taken over; after five seconds of
    // waiting the change is dropped and the file stays as it was.
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(5000))
        return;
    // Load, change and save all run while the lock is held, so writers that also go through Modify
    // do not overwrite each other's changes.
    std::vector<Key> keys = Load();
    change(keys);
    Save(keys);
}

QString FileRegistryStore::QueryValue(const QString &keyPath, const QString &name) const {
    const QString path = NormalKeyPath(keyPath);
    for (const Key &key : Load()) {
        if (!SameName(key.path, path))
            continue;
        for (const Value &v : key.values) {
            if (SameName(v.name, name))
                return ReadValueLine(v.line);
        }
        // Only the first matching key is searched; a value missing from it gives an empty string.
        return {};
    }
    return {};
}

void FileRegistryStore::SetValue(const QString &keyPath, const QString &name,
                                 const RegistryValue &value) {
    const QString path = NormalKeyPath(keyPath);
    if (path.isEmpty())
        return;
    Modify([&](std::vector<Key> &keys) {
        // AddKey first makes sure the key and its parents exist, so the loop below always finds a
        // match.
        AddKey(keys, path);
        for (Key &key : keys) {
            if (!SameName(key.path, path))
                continue;
            for (Value &v : key.values) {
                if (SameName(v.name, name)) {
                    v.line = ValueLine(value);
                    return;
                }
            }
            key.values.push_back(Value{name, ValueLine(value)});
            return;
        }
    });
}

void FileRegistryStore::CreateKey(const QString &keyPath) {
    const QString path = NormalKeyPath(keyPath);
    // Checking first avoids a locked rewrite of the file when the key already exists.
    if (path.isEmpty() || KeyExists(path))
        return;
    Modify([&](std::vector<Key> &keys) { AddKey(keys, path); });
}

bool FileRegistryStore::KeyExists(const QString &keyPath) const {
    const QString path = NormalKeyPath(keyPath);
    if (path.isEmpty())
        return false;
    for (const Key &key : Load()) {
        if (SameName(key.path, path))
            return true;
    }
    return false;
}

void FileRegistryStore::AddKey(std::vector<Key> &keys, const QString &path) {
    // Creating a key creates every missing parent, as the registry does.
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString current;
    for (const QString &part : parts) {
        current = current.isEmpty() ? part : current + QLatin1Char('\\') + part;
        bool found = false;
        for (const Key &key : keys) {
            if (SameName(key.path, current)) {
                found = true;
                break;
            }
        }
        if (!found)
            keys.push_back(Key{current, {}});
    }
}

} // namespace vant
