#include "sheet/zip_writer.h"

#include <zip.h>

#include "qrvvesmar/error.h"

namespace qrv::sheet {
namespace {

// 1980-01-01 00:00, the earliest time a zip header can hold.
constexpr time_t kFixedTime = 315532800;
// zlib's own default level. libzip's default is the slowest level, which
// costs twice the time for a few percent of size on sheet XML.
constexpr zip_uint32_t kDeflateLevel = 6;

[[noreturn]] void FailWrite(const std::string& what) {
    throw Error(errnum::kBadWorkbook, "Cannot write the workbook: " + what);
}

// Owns a reference to a libzip source.
struct SourceRef {
    zip_source_t* source;
    ~SourceRef() { zip_source_free(source); }
};

std::vector<std::uint8_t> TakeBytes(zip_source_t* buffer) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0)
        FailWrite("cannot read the archive back");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
    zip_int64_t got = zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    if (got < 0 || static_cast<std::size_t>(got) != bytes.size())
        FailWrite("cannot read the archive back");
    return bytes;
}

void AddEntry(zip_t* archive, const std::string& name, const std::string& bytes) {
    zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_int64_t index = data ? zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        if (data) zip_source_free(data);
        FailWrite("cannot add \"" + name + "\"");
    }
    auto at = static_cast<zip_uint64_t>(index);
    zip_file_set_mtime(archive, at, kFixedTime, 0);
    zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, kDeflateLevel);
}

}  // namespace

std::vector<std::uint8_t> WriteZip(const ZipEntries& entries) {
    // libzip writes nothing at all for an archive without entries.
    if (entries.empty()) FailWrite("no parts to write");
    zip_error_t error;
    zip_error_init(&error);
    SourceRef buffer{zip_source_buffer_create(nullptr, 0, 0, &error)};
    if (!buffer.source) FailWrite("out of memory");
    zip_t* archive = zip_open_from_source(buffer.source, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive) FailWrite("cannot create the archive");
    zip_source_keep(buffer.source);  // the archive's reference; SourceRef keeps ours
    try {
        for (const auto& [name, bytes] : entries) AddEntry(archive, name, bytes);
    } catch (const Error&) {
        zip_discard(archive);
        throw;
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        FailWrite("cannot finish the archive");
    }
    return TakeBytes(buffer.source);
}

}  // namespace qrv::sheet
