#pragma once
// The address screens' live search: the typed text is looked for anywhere in
// a field, without regard to letter case (accented letters included). A typed
// '*' stands for any run of characters and '?' for exactly one; every other
// character, '%', '_' and quotes among them, stands for itself.

#include <QString>
#include <cstddef>
#include <vector>

namespace vant {

class SearchPattern {
public:
    explicit SearchPattern(const QString &typed);

    // value is UTF-8 text, as the database keeps it.
    bool Matches(const char *utf8, std::size_t length) const;
    bool Matches(const QString &value) const;

private:
    std::vector<char32_t> m_pattern; // case-folded, with wildcard markers
    bool m_plainText = false;        // no wildcard typed: "*text*"
};

} // namespace vant
