#include "sheet/zip_reader.h"

#include <zip.h>

#include <memory>
#include <string_view>

#include "sheet/xlsx_error.h"

namespace qrv::sheet {
namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using File = std::unique_ptr<zip_file_t, FileCloser>;

constexpr std::size_t kChunk = 64 * 1024;

Archive OpenArchive(const std::uint8_t* data, std::size_t size) {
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
    return Archive(archive);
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

class Inflater {
  public:
    explicit Inflater(const ZipLimits& limits) : limits_(limits) {}

    std::string Read(zip_t* archive, zip_uint64_t index, const std::string& name) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_COMP_SIZE))
            FailRead("cannot read the archive entry \"" + name + "\"");
        File file(zip_fopen_index(archive, index, 0));
        if (!file)
            FailRead("cannot open the archive entry \"" + name + "\" (" + zip_strerror(archive) +
                     ")");
        std::string bytes;
        char chunk[kChunk];
        for (;;) {
            zip_int64_t got = zip_fread(file.get(), chunk, sizeof chunk);
            if (got < 0) FailRead("the archive entry \"" + name + "\" is damaged");
            if (got == 0) break;
            bytes.append(chunk, static_cast<std::size_t>(got));
            total_ += static_cast<std::uint64_t>(got);
            CheckSizes(bytes.size(), stat.comp_size, name);
        }
        return bytes;
    }

  private:
    void CheckSizes(std::uint64_t entry, std::uint64_t compressed, const std::string& name) const {
        if (entry > limits_.max_entry_size)
            FailRead("the archive entry \"" + name + "\" inflates past the size limit");
        if (total_ > limits_.max_total_size)
            FailRead("the archive inflates past the total size limit");
        if (entry > limits_.ratio_floor && entry / limits_.max_ratio > compressed)
            FailRead("the archive entry \"" + name + "\" has an implausible compression ratio");
    }

    const ZipLimits& limits_;
    std::uint64_t total_ = 0;
};

}  // namespace

std::map<std::string, std::string> ReadZip(const std::uint8_t* data, std::size_t size,
                                           const ZipLimits& limits) {
    Archive archive = OpenArchive(data, size);
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.max_entries)
        FailRead("the archive holds too many entries");
    std::map<std::string, std::string> entries;
    Inflater inflater(limits);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const char* raw_name = zip_get_name(archive.get(), i, ZIP_FL_ENC_GUESS);
        if (!raw_name) FailRead("the archive has an entry without a name");
        std::string name = raw_name;
        CheckEntryName(name);
        if (name.back() == '/') continue;
        std::string bytes = inflater.Read(archive.get(), i, name);
        if (!entries.emplace(name, std::move(bytes)).second)
            FailRead("the archive holds the entry \"" + name + "\" twice");
    }
    return entries;
}

}  // namespace qrv::sheet
