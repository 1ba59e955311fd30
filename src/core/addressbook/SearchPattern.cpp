#include "addressbook/SearchPattern.h"

#include <QChar>
#include <QList>
#include <algorithm>

namespace vant {
namespace {

// Outside the Unicode range, so no character can be mistaken for them.
constexpr char32_t kAnyRun = 0x110000;
constexpr char32_t kAnyOne = 0x110001;

char32_t Fold(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    return QChar::toCaseFolded(c);
}

// Decodes one character at pos and advances pos; a malformed byte counts as
// one replacement character so that matching never stalls.
char32_t Next(const unsigned char *s, std::size_t length, std::size_t &pos) {
    const unsigned char b = s[pos];
    if (b < 0x80) {
        ++pos;
        return b;
    }
    int extra = 0;
    char32_t c = 0;
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        c = b & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + extra >= length) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char cont = s[pos + i];
        if ((cont & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    pos += extra + 1;
    return c;
}

} // namespace

SearchPattern::SearchPattern(const QString &typed) {
    m_pattern.reserve(typed.size() + 2);
    m_pattern.push_back(kAnyRun);
    for (const char32_t c : typed.toUcs4()) {
        if (c == U'*') {
            if (m_pattern.back() != kAnyRun)
                m_pattern.push_back(kAnyRun);
        } else if (c == U'?') {
            m_pattern.push_back(kAnyOne);
        } else {
            m_pattern.push_back(Fold(c));
        }
    }
    if (m_pattern.back() != kAnyRun)
        m_pattern.push_back(kAnyRun);
    m_plainText = std::count(m_pattern.begin(), m_pattern.end(), kAnyRun) == 2 &&
                  std::count(m_pattern.begin(), m_pattern.end(), kAnyOne) == 0;
}

bool SearchPattern::Matches(const char *utf8, std::size_t length) const {
    // Fold the value once; field values are short, so the stack nearly always
    // holds them. A value never has more characters than bytes.
    constexpr std::size_t kStack = 256;
    char32_t stack[kStack];
    std::vector<char32_t> heap;
    char32_t *value = stack;
    if (length > kStack) {
        heap.resize(length);
        value = heap.data();
    }
    const auto *s = reinterpret_cast<const unsigned char *>(utf8);
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < length;) {
        const unsigned char b = s[pos];
        if (b < 0x80) {
            value[n++] = (b >= 'A' && b <= 'Z') ? b + ('a' - 'A') : b;
            ++pos;
        } else {
            value[n++] = Fold(Next(s, length, pos));
        }
    }

    const char32_t *p = m_pattern.data();
    const std::size_t count = m_pattern.size();
    if (m_plainText) {
        // "*text*": a plain substring search.
        return std::search(value, value + n, p + 1, p + count - 1) != value + n;
    }
    std::size_t pi = 0;
    std::size_t vi = 0;
    // Where the last '*' was and where in the value it resumes from.
    std::size_t starP = count;
    std::size_t starV = 0;
    while (vi < n) {
        if (pi < count && p[pi] == kAnyRun) {
            starP = pi++;
            starV = vi;
        } else if (pi < count && (p[pi] == kAnyOne || p[pi] == value[vi])) {
            ++pi;
            ++vi;
        } else if (starP != count) {
            // Let the last '*' swallow one more character and try again.
            pi = starP + 1;
            vi = ++starV;
        } else {
            return false;
        }
    }
    while (pi < count && p[pi] == kAnyRun)
        ++pi;
    return pi == count;
}

bool SearchPattern::Matches(const QString &value) const {
    const QByteArray bytes = value.toUtf8();
    return Matches(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace vant
