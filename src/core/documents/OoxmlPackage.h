#pragma once
// An Office Open XML package held in memory: its parts are read on demand,
// the XML parts parsed once, and saving rewrites only the parts that were
// changed or removed. Every other part keeps its compressed bytes and its
// place in the archive.

#include "documents/XmlUtil.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace vant {

struct Relationship {
    std::string id;
    std::string type;
    std::string target; // part name without a leading '/', or the external address
    bool external = false;
};

class OoxmlPackage final {
public:
    // Takes the package's bytes; displayName names it in error messages.
    // Throws SpreadsheetError(CannotOpen) when the bytes are no zip archive.
    OoxmlPackage(QByteArray bytes, QString displayName);
    ~OoxmlPackage();
    OoxmlPackage(const OoxmlPackage &) = delete;
    OoxmlPackage &operator=(const OoxmlPackage &) = delete;

    // The part's name as stored (part names ignore case); empty when missing.
    std::string Find(std::string_view partName) const;

    // The parsed part, or nullptr when the package has no such part. Throws
    // SpreadsheetError(CannotOpen) when the part is damaged.
    pugi::xml_document *Xml(std::string_view partName);

    // The relationships of a part ("" for the package's own), targets
    // resolved to part names.
    std::vector<Relationship> Relationships(std::string_view sourcePart);
    // The relationships part of a part: "xl/_rels/workbook.xml.rels".
    static std::string RelationshipsPartOf(std::string_view sourcePart);

    // The content type [Content_Types].xml gives the part.
    std::string ContentType(std::string_view partName);

    void MarkChanged(std::string_view partName);
    void Remove(std::string_view partName);

    // The whole package with the changes applied. Throws
    // SpreadsheetError(SaveFailed).
    QByteArray Save(const QString &target);

private:
    struct Part {
        std::unique_ptr<pugi::xml_document> xml;
        bool changed = false;
    };
    std::string ReadRaw(const std::string &entry) const;

    QByteArray m_bytes;
    QString m_displayName;
    zip *m_zip = nullptr;
    std::map<std::string, std::string> m_entries; // lower-case name -> stored name
    std::map<std::string, Part> m_parts;          // by stored name
    std::vector<std::string> m_removed;
};

} // namespace vant
