/*
 * Reads and writes single entries of sectioned text files at the byte level. Both entry points
 * split the file into Line records that keep each line's own ending and locate the section and key
 * with Find. The writer then edits that line list and joins it back, so untouched lines keep their
 * bytes and line ends exactly. Names are compared case-insensitively after FromAnsi conversion,
 * and the writer replaces the whole file through QSaveFile.
 */
#include "settings/IniFile.h"

#include "platform/CasePath.h"
#include "settings/Ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <vector>

namespace vant {
namespace {

// Joining text and eol for every line, in order, gives back the original bytes.
struct Line {
    QByteArray text; // without its line end
    QByteArray eol;  // "\r\n", "\n", "\r" or empty for a last line without one
};

// Splits at CR or LF, so "a\r\nb\rc" gives ("a","\r\n"), ("b","\r") and ("c",""); empty input
// gives no lines, and a final line end adds no empty last line.
std::vector<Line> SplitLines(const QByteArray &data) {
    std::vector<Line> lines;
    qsizetype start = 0;
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        Line line{data.mid(start, i - start), {}};
        // CR followed by LF is one two-byte end; skipping the LF keeps it from ending a second,
        // empty line.
        if (c == '\r' && i + 1 < n && data[i + 1] == '\n') {
            line.eol = QByteArrayLiteral("\r\n");
            ++i;
        } else {
            line.eol = QByteArray(1, c);
        }
        lines.push_back(std::move(line));
        start = i + 1;
    }
    // Text after the last line end becomes a line with an empty eol.
    if (start < n)
        lines.push_back(Line{data.mid(start), {}});
    return lines;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArray TrimBlanks(const QByteArray &s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// Section name of a section line, or a null array for any other line.
QByteArray SectionName(const QByteArray &line) {
    // "  [ MAIN ] x" gives "MAIN": text after ']' is ignored, and without a ']' the rest of the
    // line is the name.
    const QByteArray t = TrimBlanks(line);
    if (!t.startsWith('['))
        return {};
    qsizetype close = t.indexOf(']');
    if (close < 0)
        close = t.size();
    QByteArray name = TrimBlanks(t.mid(1, close - 1));
    // "[]" must still count as a section line, so an empty name is made non-null; null stays
    // reserved for lines that are not sections.
    if (name.isNull())
        name = QByteArray("");
    return name;
}

bool NamesMatch(const QByteArray &a, const QString &b) {
    return FromAnsi(a).compare(b, Qt::CaseInsensitive) == 0;
}

// Splits an entry line at its first '='; false for lines without one.
bool SplitEntry(const QByteArray &line, QByteArray *key, QByteArray *value) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    *key = TrimBlanks(line.left(eq));
    // The value is optional, so Find can pass nullptr when it only needs the key.
    if (value)
        *value = TrimBlanks(line.mid(eq + 1));
    return true;
}

QByteArray Unquote(const QByteArray &v) {
    // Only one matching pair is removed: "\"x\"" gives x, while "'x\"" and a lone quote stay as
    // they are.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

struct Location {
    qsizetype sectionLine = -1; // index of the section line
    qsizetype sectionEnd = -1;  // index after its last line
    qsizetype keyLine = -1;     // index of the key's entry
};

// Only the first section with a matching name is searched. sectionEnd is the next section line or
// the line count, and keyLine is the first matching entry before it, or -1.
Location Find(const std::vector<Line> &lines, const QString &section, const QString &key) {
    Location loc;
    const auto n = static_cast<qsizetype>(lines.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QByteArray name = SectionName(lines[i].text);
        if (!name.isNull() && NamesMatch(name, section)) {
            loc.sectionLine = i;
            break;
        }
    }
    if (loc.sectionLine < 0)
        return loc;
    loc.sectionEnd = n;
    for (qsizetype i = loc.sectionLine + 1; i < n; ++i) {
        if (!SectionName(lines[i].text).isNull()) {
            loc.sectionEnd = i;
            break;
        }
        QByteArray k;
        // Testing keyLine first keeps the first occurrence, while the loop still runs on to find
        // sectionEnd.
        if (loc.keyLine < 0 && SplitEntry(lines[i].text, &k, nullptr) && NamesMatch(k, key))
            loc.keyLine = i;
    }
    return loc;
}

bool ReadWholeFile(const QString &path, QByteArray *data) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *data = f.readAll();
    // A read error after opening also fails, so callers never work on partial data.
    return f.error() == QFileDevice::NoError;
}

// A value must stay on its line: a line break inside would start new entries,
// and a NUL ends the text as the platform's writer would take it.
QString SingleLine(const QString &value) {
    // "a\r\nb\0c" becomes "a b": text from the NUL on is dropped, and each line end becomes one
    // space.
    QString v = value;
    const qsizetype nul = v.indexOf(QChar(0));
    if (nul >= 0)
        v.truncate(nul);
    // CRLF is replaced before lone CR and LF, so it gives one space rather than two.
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

bool IsReadOnly(const QFileInfo &info) {
    // The mode's write bits stand for the read-only attribute; the access
    // check behind WriteUser would ignore them for a privileged user.
    return !(info.permissions() &
             (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

} // namespace

// The value is unquoted, then cut to kMaxSettingLength bytes before decoding.
QString ReadSetting(const QString &section, const QString &key, const QString &file) {
    QByteArray data;
    if (file.isEmpty() || !ReadWholeFile(ResolveCase(file), &data))
        return {};
    const std::vector<Line> lines = SplitLines(data);
    const Location loc = Find(lines, section, key);
    if (loc.keyLine < 0)
        return {};
    QByteArray k;
    QByteArray v;
    SplitEntry(lines[static_cast<std::size_t>(loc.keyLine)].text, &k, &v);
    return FromAnsi(Unquote(v).left(kMaxSettingLength));
}

int WriteSetting(const QString &section, const QString &key, const QString &value,
                 const QString &file) {
    if (file.isEmpty() || section.isEmpty() || key.isEmpty())
        return 0;
    const QString path = ResolveCase(file);
    const QFileInfo info(path);
    // The folder must exist, but the file need not; a missing file starts as an empty line list
    // and is created.
    if (!info.absoluteDir().exists())
        return 0;

    QByteArray data;
    if (info.exists()) {
        // An existing path must be a writable regular file that reads completely, or nothing is
        // written.
        if (!info.isFile() || IsReadOnly(info) || !ReadWholeFile(path, &data))
            return 0;
    }

    std::vector<Line> lines = SplitLines(data);
    const Location loc = Find(lines, section, key);
    const QByteArray crlf = QByteArrayLiteral("\r\n");
    const QByteArray newValue = ToAnsi(SingleLine(value));

    // A line that gets a new line after it needs an end first, or the two would join into one
    // line.
    auto ensureEol = [&](qsizetype index) {
        Line &l = lines[static_cast<std::size_t>(index)];
        if (l.eol.isEmpty())
            l.eol = crlf;
    };

    // The existing name, trimmed but in its own case, is kept; everything after '=' is replaced,
    // including any quotes.
    if (loc.keyLine >= 0) {
        Line &l = lines[static_cast<std::size_t>(loc.keyLine)];
        QByteArray k;
        SplitEntry(l.text, &k, nullptr);
        l.text = k + '=' + newValue;
    } else if (loc.sectionLine >= 0) {
        // After the last non-blank line of the section.
        qsizetype after = loc.sectionLine;
        // With the lines "[MAIN]", "A=1", "" and "[X]", after becomes 1, so the new entry goes
        // before the blank line.
        for (qsizetype i = loc.sectionLine + 1; i < loc.sectionEnd; ++i) {
            if (!TrimBlanks(lines[static_cast<std::size_t>(i)].text).isEmpty())
                after = i;
        }
        ensureEol(after);
        lines.insert(lines.begin() + after + 1, Line{ToAnsi(key) + '=' + newValue, crlf});
    } else {
        // A new section goes at the end of the file, after the last line is given a line end if it
        // lacked one.
        if (!lines.empty())
            ensureEol(static_cast<qsizetype>(lines.size()) - 1);
        lines.push_back(Line{'[' + ToAnsi(section) + ']', crlf});
        lines.push_back(Line{ToAnsi(key) + '=' + newValue, crlf});
    }

    QByteArray out;
    // Only a size estimate, to avoid reallocations while joining.
    out.reserve(data.size() + newValue.size() + key.size() + section.size() + 8);
    for (const Line &l : lines) {
        out += l.text;
        out += l.eol;
    }

    QSaveFile save(path);
    // Without the direct-write fallback, the file is only ever replaced whole at commit, never
    // written over in place.
    save.setDirectWriteFallback(false);
    if (!save.open(QIODevice::WriteOnly))
        return 0;
    // A short write cancels, leaving the old file as it was.
    if (save.write(out) != out.size()) {
        save.cancelWriting();
        return 0;
    }
    return save.commit() ? 1 : 0;
}

} // namespace vant
