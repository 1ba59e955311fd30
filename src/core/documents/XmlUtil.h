#pragma once
// Small helpers over pugixml for the package parts of a workbook. Producers
// differ in namespace prefixes ("x:row", per-element xmlns), so elements are
// matched on their local names; new elements take their parent's prefix.

#include <pugixml.hpp>

#include <QString>
#include <cstring>
#include <string>
#include <string_view>

namespace vant::xml {

// Keep everything a producer wrote: whitespace-only text (a cell holding
// " "), comments, processing instructions, the declaration, and raw line ends.
inline constexpr unsigned kParseOptions = (pugi::parse_default & ~pugi::parse_eol) |
                                          pugi::parse_ws_pcdata | pugi::parse_declaration |
                                          pugi::parse_comments | pugi::parse_pi;

inline std::string_view LocalName(const pugi::xml_node &node) {
    const char *name = node.name();
    const char *colon = std::strchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

inline bool Is(const pugi::xml_node &node, std::string_view local) {
    return node.type() == pugi::node_element && LocalName(node) == local;
}

inline pugi::xml_node Child(const pugi::xml_node &parent, std::string_view local) {
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (Is(c, local))
            return c;
    }
    return {};
}

// The root element of a document (skipping the declaration and comments).
inline pugi::xml_node Root(const pugi::xml_document &doc) {
    for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element)
            return c;
    }
    return {};
}

// "x:row" when the parent is "x:sheetData", "row" when it has no prefix.
inline std::string PrefixedName(const pugi::xml_node &parent, std::string_view local) {
    const std::string_view name(parent.name());
    const size_t colon = name.find(':');
    std::string out;
    if (colon != std::string_view::npos)
        out.assign(name.substr(0, colon + 1));
    out.append(local);
    return out;
}

// Attributes with any prefix are rare; these are the unprefixed ones.
inline std::string_view Attr(const pugi::xml_node &node, const char *name) {
    return node.attribute(name).value();
}

inline bool AttrIsTrue(const pugi::xml_node &node, const char *name) {
    const std::string_view v = Attr(node, name);
    return v == "1" || v == "true";
}

inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

inline std::string ToUtf8(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// Sets an attribute, adding it when missing.
inline void SetAttr(pugi::xml_node node, const char *name, const char *value) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a)
        a = node.append_attribute(name);
    a.set_value(value);
}

} // namespace vant::xml
