/*
 * Writes and reads zip archives through libzip. WriteZip adds each part straight from its
 * in-memory buffer and commits everything on close. ReadZip walks the entries by index and keeps
 * both their inflated and their stored bytes, and ZipPart searches that list by name.
 */
#include "support/ZipFixture.h"

#include <zip.h>

namespace vant::test {

bool WriteZip(const QString &path, const PartList &parts) {
    int error = 0;
    zip_t *archive = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto &[name, data] : parts) {
        zip_source_t *source =
            zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        // The source is freed and the archive discarded, so nothing is written when any part fails
        // to add.
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // The data is written here, and a failing close gives false.
    return zip_close(archive) == 0;
}

namespace {

QByteArray ReadEntry(zip_t *archive, zip_uint64_t index, zip_flags_t flags, zip_uint64_t size) {
    QByteArray out(qsizetype(size), '\0');
    zip_file_t *file = zip_fopen_index(archive, index, flags);
    if (!file)
        return {};
    const zip_int64_t read = zip_fread(file, out.data(), size);
    zip_fclose(file);
    // A short read gives an empty array, the same as a failed open.
    return read == zip_int64_t(size) ? out : QByteArray();
}

} // namespace

std::vector<ZipEntry> ReadZip(const QString &path) {
    std::vector<ZipEntry> out;
    int error = 0;
    zip_t *archive = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    if (!archive)
        return out;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0)
            continue;
        ZipEntry e;
        e.name = st.name;
        e.data = ReadEntry(archive, zip_uint64_t(i), 0, st.size);
        // ZIP_FL_COMPRESSED reads the raw stored bytes, comp_size long, so tests can see how an
        // entry was stored.
        e.compressed = ReadEntry(archive, zip_uint64_t(i), ZIP_FL_COMPRESSED, st.comp_size);
        out.push_back(std::move(e));
    }
    // The archive is read-only, so discarding it just closes it.
    zip_discard(archive);
    return out;
}

QByteArray ZipPart(const QString &path, const std::string &name) {
    for (const ZipEntry &e : ReadZip(path)) {
        if (e.name == name)
            return e.data;
    }
    return {};
}

} // namespace vant::test
