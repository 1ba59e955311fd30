/*
 * Reads and rewrites an Office Open XML workbook package held in memory. The constructor opens the
 * bytes read-only and indexes the entry names by lower case. Xml parses a part on first request
 * and caches it, and Relationships and ContentType read the package's bookkeeping parts through
 * it. MarkChanged and Remove record edits, and Save reopens the original bytes writable, replaces
 * each changed part with bytes deflated here, deletes removed parts and returns the new archive.
 * Part names are matched regardless of letter case and leading slashes.
 */
#include "documents/OoxmlPackage.h"

#include "documents/SpreadsheetError.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <zip.h>
#include <zlib.h>

namespace vant {

namespace {

// Lowers ASCII letters only; every other byte, UTF-8 included, stays as it is.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The size test comes first, so names of different length are never copied.
    return a.size() == b.size() && Lower(a) == Lower(b);
}

std::string_view WithoutSlash(std::string_view name) {
    // Strips every leading slash, so "//xl/workbook.xml" becomes "xl/workbook.xml".
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    return name;
}

// A relationship target relative to the folder of its source part.
std::string ResolveTarget(std::string_view sourcePart, std::string_view target) {
    std::vector<std::string> parts;
    std::string_view base;
    // A target with a leading slash starts at the package root; any other starts in the source
    // part's folder, which is the root when the source has no slash.
    if (!target.empty() && target.front() == '/') {
        target.remove_prefix(1);
    } else {
        const size_t slash = sourcePart.rfind('/');
        base = slash == std::string_view::npos ? std::string_view() : sourcePart.substr(0, slash);
    }
    auto push = [&parts](std::string_view path) {
        size_t start = 0;
        // The "<=" also handles the piece after the last slash, and empty pieces are skipped.
        while (start <= path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string_view::npos)
                end = path.size();
            const std::string_view piece = path.substr(start, end - start);
            // ".." drops the previous level and is ignored at the root; from
            // "xl/worksheets/sheet1.xml", "../drawings/drawing1.xml" resolves to
            // "xl/drawings/drawing1.xml".
            if (piece == "..") {
                if (!parts.empty())
                    parts.pop_back();
            } else if (!piece.empty() && piece != ".") {
                parts.emplace_back(piece);
            }
            start = end + 1;
        }
    };
    push(base);
    push(target);
    std::string out;
    for (const std::string &p : parts) {
        if (!out.empty())
            out += '/';
        out += p;
    }
    return out;
}

// A pugixml writer that appends to a string, so Save can collect a serialised part in memory.
class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string &out) : m_out(out) {}
    void write(const void *data, size_t size) override {
        m_out.append(static_cast<const char *>(data), size);
    }

private:
    std::string &m_out;
};

QString ZipMessage(zip_error_t *error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

// A changed part, deflated here: the archive library compresses replaced
// entries at its strongest level, which costs several times the whole rest
// of a fill on the repetitive XML of a worksheet.
struct DeflatedPart {
    // The compressed bytes, which DeflatedSource hands over in pieces.
    std::string data;
    // The uncompressed size, reported to the archive next to the compressed one.
    zip_uint64_t size = 0;
    zip_uint32_t crc = 0;
    // Read position within data, reset on each open.
    zip_uint64_t offset = 0;
    time_t mtime = 0;
    // Error reported when the archive asks after a refused command.
    zip_error_t error;
};

// One compressor per thread, reset for each part: setting one up costs more
// than compressing a small part with it.
class Deflater {
public:
    Deflater() {
        // Level 1 with negative window bits gives raw deflate without a zlib header, as a zip
        // entry stores it; a failed set-up makes every later Deflate return false.
        m_ready = deflateInit2(&m_z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater() {
        if (m_ready)
            deflateEnd(&m_z);
    }
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    bool Deflate(const std::string &text, std::string &out) {
        if (!m_ready || deflateReset(&m_z) != Z_OK)
            return false;
        // deflateBound is an upper bound, so one Z_FINISH call can finish the stream; the output
        // is then cut to what was written, total_out having been zeroed by the reset.
        out.resize(deflateBound(&m_z, uLong(text.size())));
        m_z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data()));
        m_z.avail_in = uInt(text.size());
        m_z.next_out = reinterpret_cast<Bytef *>(out.data());
        m_z.avail_out = uInt(out.size());
        const bool done = deflate(&m_z, Z_FINISH) == Z_STREAM_END;
        out.resize(m_z.total_out);
        return done;
    }

private:
    z_stream m_z{};
    bool m_ready = false;
};

bool Deflate(const std::string &text, DeflatedPart &out) {
    // Made on the first call in each thread and kept for that thread's later calls.
    thread_local Deflater deflater;
    if (!deflater.Deflate(text, out.data))
        return false;
    out.size = text.size();
    // The CRC is taken over the uncompressed text, as the zip format expects.
    out.crc = zip_uint32_t(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(text.data()),
                                 uInt(text.size())));
    out.mtime = time(nullptr);
    zip_error_init(&out.error);
    return true;
}

// Hands the archive the deflated bytes with their sizes and checksum, so it
// stores them as they are.
zip_int64_t DeflatedSource(void *userdata, void *data, zip_uint64_t length,
                           zip_source_cmd_t command) {
    // userdata is a DeflatedPart owned by Save's vector.
    auto *part = static_cast<DeflatedPart *>(userdata);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Opening rewinds, so the archive can read the data again.
        part->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Returns 0 once all the data has been handed over, which ends the read.
        const zip_uint64_t n = std::min<zip_uint64_t>(length, part->data.size() - part->offset);
        std::memcpy(data, part->data.data() + part->offset, n);
        part->offset += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                    ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
        st->size = part->size;
        st->comp_size = part->data.size();
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = part->crc;
        st->encryption_method = ZIP_EM_NONE;
        st->mtime = part->mtime;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        // Copies the recorded error into the buffer the archive supplies.
        return zip_error_to_data(&part->error, data, length);
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        // Every command not listed as supported is refused.
        zip_error_set(&part->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

OoxmlPackage::OoxmlPackage(QByteArray bytes, QString displayName)
    : m_bytes(std::move(bytes)), m_displayName(std::move(displayName)) {
    zip_error_t error;
    zip_error_init(&error);
    // The buffer source reads m_bytes in place and is told not to free it; m_bytes is a member, so
    // it lives as long as the archive.
    zip_source_t *source =
        zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
    if (source)
        m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!m_zip) {
        // After a failed open the source still belongs to the caller and is freed here.
        if (source)
            zip_source_free(source);
        const QString reason = ZipMessage(&error);
        zip_error_fini(&error);
        throw SpreadsheetError(SpreadsheetErrorCode::CannotOpen,
                               QStringLiteral("The workbook \"%1\" is damaged or no workbook "
                                              "file: %2.")
                                   .arg(m_displayName, reason));
    }
    zip_error_fini(&error);
    // Maps each lower-cased name to its name as stored; for two names differing only in case,
    // emplace keeps the first.
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (const char *name = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_RAW))
            m_entries.emplace(Lower(name), name);
    }
}

OoxmlPackage::~OoxmlPackage() {
    // Closes the archive without writing anything back.
    if (m_zip)
        zip_discard(m_zip);
}

std::string OoxmlPackage::Find(std::string_view partName) const {
    const auto it = m_entries.find(Lower(WithoutSlash(partName)));
    if (it == m_entries.end())
        return {};
    // A removed part counts as absent from then on.
    if (std::find(m_removed.begin(), m_removed.end(), it->second) != m_removed.end())
        return {};
    return it->second;
}

std::string OoxmlPackage::ReadRaw(const std::string &entry) const {
    const auto damaged = [&] {
        return SpreadsheetError(SpreadsheetErrorCode::CannotOpen,
                                QStringLiteral("The part %1 of the workbook \"%2\" is damaged.")
                                    .arg(QString::fromStdString(entry), m_displayName));
    };
    zip_stat_t st;
    zip_stat_init(&st);
    // The uncompressed size is needed to size the buffer.
    if (zip_stat(m_zip, entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw damaged();
    zip_file_t *file = zip_fopen(m_zip, entry.c_str(), 0);
    if (!file)
        throw damaged();
    std::string data(size_t(st.size), '\0');
    const zip_int64_t read = zip_fread(file, data.data(), st.size);
    // Reading past the end checks the stored checksum.
    char extra;
    const zip_int64_t more = zip_fread(file, &extra, 1);
    zip_fclose(file);
    // A short read, or an extra read that does not give 0, means the part is damaged.
    if (read != zip_int64_t(st.size) || more != 0)
        throw damaged();
    return data;
}

pugi::xml_document *OoxmlPackage::Xml(std::string_view partName) {
    const std::string entry = Find(partName);
    if (entry.empty())
        return nullptr;
    // The entry is created empty and erased again when parsing fails, so a later call tries again.
    Part &part = m_parts[entry];
    if (!part.xml) {
        const std::string raw = ReadRaw(entry);
        auto doc = std::make_unique<pugi::xml_document>();
        const pugi::xml_parse_result result =
            doc->load_buffer(raw.data(), raw.size(), xml::kParseOptions, pugi::encoding_auto);
        if (!result || !xml::Root(*doc)) {
            m_parts.erase(entry);
            throw SpreadsheetError(SpreadsheetErrorCode::CannotOpen,
                                   QStringLiteral("The part %1 of the workbook \"%2\" is "
                                                  "damaged: %3.")
                                       .arg(QString::fromStdString(entry), m_displayName,
                                            QString::fromUtf8(result.description())));
        }
        // Written back as UTF-8, so the declaration must say so.
        for (pugi::xml_node n = doc->first_child(); n; n = n.next_sibling()) {
            if (n.type() == pugi::node_declaration && n.attribute("encoding"))
                n.attribute("encoding").set_value("UTF-8");
        }
        part.xml = std::move(doc);
    }
    // Each call returns the same cached document, so edits gather there until Save.
    return part.xml.get();
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and an empty source part gives
// "_rels/.rels".
std::string OoxmlPackage::RelationshipsPartOf(std::string_view sourcePart) {
    sourcePart = WithoutSlash(sourcePart);
    const size_t slash = sourcePart.rfind('/');
    if (slash == std::string_view::npos)
        return "_rels/" + std::string(sourcePart) + ".rels";
    return std::string(sourcePart.substr(0, slash)) + "/_rels/" +
           std::string(sourcePart.substr(slash + 1)) + ".rels";
}

// A missing relationships part gives an empty list; only Relationship elements are kept.
std::vector<Relationship> OoxmlPackage::Relationships(std::string_view sourcePart) {
    std::vector<Relationship> out;
    const pugi::xml_document *doc = Xml(RelationshipsPartOf(sourcePart));
    if (!doc)
        return out;
    for (pugi::xml_node r = xml::Root(*doc).first_child(); r; r = r.next_sibling()) {
        if (!xml::Is(r, "Relationship"))
            continue;
        Relationship rel;
        rel.id = xml::Attr(r, "Id");
        rel.type = xml::Attr(r, "Type");
        // External targets are kept as written; internal ones are resolved against the source
        // part.
        rel.external = SameIgnoringCase(xml::Attr(r, "TargetMode"), "External");
        rel.target = rel.external ? std::string(xml::Attr(r, "Target"))
                                  : ResolveTarget(WithoutSlash(sourcePart), xml::Attr(r, "Target"));
        out.push_back(std::move(rel));
    }
    return out;
}

std::string OoxmlPackage::ContentType(std::string_view partName) {
    const pugi::xml_document *doc = Xml("[Content_Types].xml");
    if (!doc)
        return {};
    // The PartName values carry a leading slash, so one is added before comparing.
    const std::string name = "/" + std::string(WithoutSlash(partName));
    const size_t dot = name.rfind('.');
    const std::string_view extension =
        dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot + 1);
    std::string byDefault;
    // A matching Override wins at once; for Default the last matching extension is kept.
    for (pugi::xml_node n = xml::Root(*doc).first_child(); n; n = n.next_sibling()) {
        if (xml::Is(n, "Override") && SameIgnoringCase(xml::Attr(n, "PartName"), name))
            return std::string(xml::Attr(n, "ContentType"));
        if (xml::Is(n, "Default") && SameIgnoringCase(xml::Attr(n, "Extension"), extension))
            byDefault = xml::Attr(n, "ContentType");
    }
    return byDefault;
}

// Only parts already loaded through Xml have a document to write, so other names are passed over.
void OoxmlPackage::MarkChanged(std::string_view partName) {
    const std::string entry = Find(partName);
    const auto it = m_parts.find(entry);
    if (it != m_parts.end())
        it->second.changed = true;
}

void OoxmlPackage::Remove(std::string_view partName) {
    const std::string entry = Find(partName);
    if (entry.empty())
        return;
    // The cached document is dropped, so edits to it are not written.
    m_parts.erase(entry);
    m_removed.push_back(entry);
}

QByteArray OoxmlPackage::Save(const QString &target) {
    const auto failed = [&](const QString &reason) {
        return SpreadsheetError(
            SpreadsheetErrorCode::SaveFailed,
            QStringLiteral("The workbook cannot be saved as \"%1\": %2.").arg(target, reason));
    };

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source =
        zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
    // Flags 0 open a fresh source over the same bytes for writing, leaving m_bytes untouched.
    zip_t *archive = source ? zip_open_from_source(source, 0, &error) : nullptr;
    if (!archive) {
        if (source)
            zip_source_free(source);
        const QString reason = ZipMessage(&error);
        zip_error_fini(&error);
        throw failed(reason);
    }
    zip_error_fini(&error);
    // The archive writes its result back into the source; keep it to read.
    zip_source_keep(source);

    // Discarding drops every change made to the archive, then frees the kept source.
    const auto giveUp = [&](const QString &reason) {
        zip_discard(archive);
        zip_source_free(source);
        return failed(reason);
    };

    // The deflated parts must live until the archive is closed.
    std::vector<std::unique_ptr<DeflatedPart>> deflated;
    std::string text;
    for (const auto &[entry, part] : m_parts) {
        if (!part.changed)
            continue;
        text.clear();
        StringWriter writer(text);
        // format_no_declaration only stops pugixml adding its own declaration; one kept from
        // parsing is written, with the encoding Xml set.
        part.xml->save(writer, "", pugi::format_raw | pugi::format_no_declaration,
                       pugi::encoding_utf8);
        // Each part is allocated on its own, so the pointer given to the source stays valid while
        // the vector grows.
        auto &out = deflated.emplace_back(std::make_unique<DeflatedPart>());
        if (!Deflate(text, *out))
            throw giveUp(QStringLiteral("the part %1 could not be compressed")
                             .arg(QString::fromStdString(entry)));
        const zip_int64_t index = zip_name_locate(archive, entry.c_str(), ZIP_FL_ENC_RAW);
        zip_source_t *data = zip_source_function(archive, DeflatedSource, out.get());
        if (index < 0 || !data)
            throw giveUp(QString::fromUtf8(zip_strerror(archive)));
        if (zip_file_replace(archive, zip_uint64_t(index), data, 0) != 0) {
            // A source the archive did not take is still freed here.
            zip_source_free(data);
            throw giveUp(QString::fromUtf8(zip_strerror(archive)));
        }
    }
    for (const std::string &entry : m_removed) {
        const zip_int64_t index = zip_name_locate(archive, entry.c_str(), ZIP_FL_ENC_RAW);
        // Removed entries no longer in the archive are passed over.
        if (index >= 0)
            zip_delete(archive, zip_uint64_t(index));
    }
    // Closing writes the new archive into the kept source.
    if (zip_close(archive) != 0)
        throw giveUp(QString::fromUtf8(zip_strerror(archive)));

    QByteArray out;
    zip_stat_t st;
    zip_stat_init(&st);
    // Reads the whole new archive back as one block.
    bool ok = zip_source_open(source) == 0;
    if (ok && zip_source_stat(source, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
        out.resize(qsizetype(st.size));
        ok = zip_source_read(source, out.data(), st.size) == zip_int64_t(st.size);
    } else {
        ok = false;
    }
    zip_source_close(source);
    // Releases the reference kept for reading.
    zip_source_free(source);
    if (!ok)
        throw failed(QStringLiteral("the package could not be assembled"));
    return out;
}

} // namespace vant
