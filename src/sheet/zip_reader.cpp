#include "sheet/zip_reader.h"

#include <zip.h>

#include <vector>

#include "sheet/xlsx_error.h"

namespace qrv::sheet {
namespace {

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using File = std::unique_ptr<zip_file_t, FileCloser>;

constexpr std::size_t kChunk = 64 * 1024;

zip_t* OpenArchive(const std::uint8_t* data, std::size_t size) {
    // libzip would open no bytes as a new, empty archive.
    if (size == 0) FailRead("not a zip archive (no bytes)");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    if (!source) FailRead("out of memory opening the archive");
    int flags = ZIP_RDONLY | ZIP_CHECKCONS;
    zip_t* archive = zip_open_from_source(source, flags, &error);
    if (!archive) {
        zip_source_free(source);
        std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        FailRead("not a zip archive or a damaged one (" + why + ")");
    }
    zip_error_fini(&error);
    return archive;
}

// A name that stays inside the package: relative, no "..", no drive letter,
// no backslash (a separator on Windows).
void CheckEntryName(std::string_view name) {
    bool bad = name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
               name.find(':') != std::string_view::npos;
    for (std::size_t start = 0; !bad && start <= name.size();) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") bad = true;
        start = end + 1;
    }
    if (bad) FailRead("the archive holds an unsafe entry name \"" + std::string(name) + "\"");
}

}  // namespace

ZipReader::ZipReader(const std::uint8_t* data, std::size_t size, const ZipLimits& limits)
    : limits_(limits), archive_(OpenArchive(data, size)) {
    try {
        zip_int64_t count = zip_get_num_entries(archive_, 0);
        if (count < 0 || static_cast<std::uint64_t>(count) > limits_.max_entries)
            FailRead("the archive holds too many entries");
        for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
            const char* raw_name = zip_get_name(archive_, i, ZIP_FL_ENC_GUESS);
            if (!raw_name) FailRead("the archive has an entry without a name");
            std::string name = raw_name;
            CheckEntryName(name);
            if (name.back() == '/') continue;
            if (!entries_.emplace(name, i).second)
                FailRead("the archive holds the entry \"" + name + "\" twice");
        }
    } catch (...) {
        zip_discard(archive_);
        throw;
    }
}

ZipReader::~ZipReader() { zip_discard(archive_); }

std::string ZipReader::Read(const std::string& name) {
    std::string bytes;
    Stream(name, [&](std::string_view piece) { bytes.append(piece); });
    return bytes;
}

void ZipReader::Stream(const std::string& name, const std::function<void(std::string_view)>& sink) {
    auto found = entries_.find(name);
    if (found == entries_.end()) FailRead("the package has no part \"" + name + "\"");
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, found->second, 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_COMP_SIZE))
        FailRead("cannot read the archive entry \"" + name + "\"");
    File file(zip_fopen_index(archive_, found->second, 0));
    if (!file)
        FailRead("cannot open the archive entry \"" + name + "\" (" + zip_strerror(archive_) + ")");
    std::vector<char> chunk(kChunk);
    std::uint64_t inflated = 0;
    for (;;) {
        zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
        if (got < 0) FailRead("the archive entry \"" + name + "\" is damaged");
        if (got == 0) break;
        inflated += static_cast<std::uint64_t>(got);
        total_ += static_cast<std::uint64_t>(got);
        CheckSizes(inflated, stat.comp_size, name);
        sink(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
}

void ZipReader::CheckSizes(std::uint64_t entry, std::uint64_t compressed,
                           const std::string& name) const {
    if (entry > limits_.max_entry_size)
        FailRead("the archive entry \"" + name + "\" inflates past the size limit");
    if (total_ > limits_.max_total_size) FailRead("the archive inflates past the total size limit");
    if (entry > limits_.ratio_floor && entry / limits_.max_ratio > compressed)
        FailRead("the archive entry \"" + name + "\" has an implausible compression ratio");
}

}  // namespace qrv::sheet
